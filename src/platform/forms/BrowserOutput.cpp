#include "platform/forms/Output.h"

#include <QFileDialog>

namespace platform {

bool canPrint()
{
    return false;
}

void printPages(QWidget*, const QString&, const QPageLayout&, std::function<void(QPagedPaintDevice&)>)
{ }

void saveFile(QWidget*, const QString&, const QString& fileName, const QString&, const QByteArray& bytes,
              std::function<void(bool written, const QString& why)> done)
{
    // The browser asks where, as it does with every download.
    QFileDialog::saveFileContent(bytes, fileName);
    done(true, QString());
}

}  // namespace platform
