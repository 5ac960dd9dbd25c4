#include "platform/forms/Output.h"

#include "platform/forms/WindowGone.h"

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
    auto accepted = std::make_shared<bool>(false);
    QObject::connect(dialog, qOverload<QPrinter*>(&QPrintDialog::accepted), dialog,
                     [accepted](QPrinter*) { *accepted = true; });
    // The pages are printed once the dialog has gone, so that paint may close its opener.
    afterWindowGone(dialog, opener, [printer, paint, accepted] {
        if (*accepted)
            paint(*printer);
    });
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
    auto path = std::make_shared<QString>();
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [path](const QString& selected) { *path = selected; });
    // Written once the dialog has gone, so that done may close its opener.
    afterWindowGone(dialog, opener, [path, bytes, done] {
        if (path->isEmpty())
            return;
        // Written whole or not at all: a file half written would read as something shorter.
        QSaveFile file(*path);
        const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
        done(written, written ? QString() : file.errorString());
    });
    dialog->open();
}

}  // namespace platform
