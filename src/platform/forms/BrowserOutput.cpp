#include "platform/forms/Output.h"

#include <QWidget>
#include <emscripten.h>

// The browser asks where, or puts it in the downloads, as it does with every download.
// clang-format off
EM_JS(void, quorvaneDownload, (const char* name, const char* bytes, int size), {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([HEAPU8.slice(bytes, bytes + size)]));
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    // Once the browser has taken the bytes.
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
});
// clang-format on

namespace platform {

bool canPrint()
{
    return false;
}

void printPages(QWidget*, const QString&, const QPageLayout&, std::function<void(QPagedPaintDevice&)>)
{ }

void saveFile(QWidget* opener, const QString&, const QString& fileName, const QString&, const QByteArray& bytes,
              std::function<void(bool written, const QString& why)> done)
{
    quorvaneDownload(fileName.toUtf8().constData(), bytes.constData(), int(bytes.size()));
    QMetaObject::invokeMethod(
            opener, [done] { done(true, QString()); }, Qt::QueuedConnection);
}

}  // namespace platform
