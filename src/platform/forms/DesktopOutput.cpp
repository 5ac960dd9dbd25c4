#include "platform/forms/Output.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

namespace platform {

bool canPrint()
{
    return true;
}

void printPages(QWidget* opener, const QString& documentName, const QPageLayout& pageLayout,
                std::function<void(QPagedPaintDevice&)> paint)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(documentName);
    printer->setPageLayout(pageLayout);
    auto* dialog = new QPrintDialog(printer.get(), opener);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The connection holds the printer until the dialog has gone.
    QObject::connect(dialog, qOverload<QPrinter*>(&QPrintDialog::accepted), dialog,
                     [printer, paint](QPrinter*) { paint(*printer); });
    dialog->open();
}

void saveFile(QWidget* opener, const QString& fileName, const QString& filter, const QByteArray& bytes,
              std::function<void(bool written)> done)
{
    auto* dialog = new QFileDialog(opener, QString(), fileName, filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->selectFile(fileName);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [bytes, done](const QString& path) {
        QSaveFile file(path);
        const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
        done(written);
    });
    dialog->open();
}

}  // namespace platform
