#include "platform/forms/Font.h"
#include "platform/forms/Program.h"
#include "platform/forms/System.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <fontconfig/fontconfig.h>
#include <memory>

namespace platform {

// The toolkit's own font database reads the same configuration, which is made once a process.
FontConfigurationAhead::FontConfigurationAhead() : reader_([] { FcInit(); })
{ }

void FontConfigurationAhead::finish()
{
    if (reader_.joinable())
        reader_.join();
}

void provideFormFace()
{ }

void leaveProgram()
{
    // Leaving the loops only makes sense while one runs; leaving none keeps later loops usable.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void reportWindows()
{ }

void declineTypedText()
{ }

void fitWindowsToScreen()
{ }

void makeRoomOnScreen(const QWidget*)
{ }

QString translationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool Program::anotherInstanceRunning()
{
    static std::unique_ptr<QLockFile> lock;
    if (lock && lock->isLocked())
        return false;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    lock = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("quorvane.lock")));
    // A holder that died leaves its process id behind; tryLock() removes such a lock at once.
    return !lock->tryLock(0);
}

}  // namespace platform
