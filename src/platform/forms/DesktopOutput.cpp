#include "platform/forms/Output.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>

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

void saveFile(QWidget* opener, const QString& title, const QString& fileName, const QString& filter, const QByteArray& bytes,
              std::function<void(bool written, const QString& why)> done)
{
    // A folder that does not exist would leave the dialog in a made-up path under the current one.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString suggested = QDir(folder).filePath(fileName);
    auto* dialog = new QFileDialog(opener, title, suggested, filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QFileInfo(fileName).suffix());
    dialog->selectFile(suggested);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [bytes, done](const QString& path) {
        // Written whole or not at all: a file half written would read as something shorter.
        QSaveFile file(path);
        const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
        done(written, written ? QString() : file.errorString());
    });
    dialog->open();
}

}  // namespace platform
