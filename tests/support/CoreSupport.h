#pragma once

// What tests of layers without widgets share; support/TestSupport.h adds the windows' helpers.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <string_view>
#include <sys/stat.h>

namespace testsupport {

// Delivers every event already due, deferred deletes included, until none is left: a check that
// something did not happen is made only once it could have. A timer that is always due (an
// interval of 0) would keep the queue full, hence the bound.
inline void processPendingEvents()
{
    constexpr int kMaxRounds = 1000;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int round = 0; round < kMaxRounds; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!dispatcher->processEvents(QEventLoop::AllEvents))
            return;
    }
}

// Writes a fixture file; a test without its fixture would prove nothing, so failing stops it.
inline QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

// What a reader must refuse in place of a file: a "folder", a "pipe" or a "device" (a link to
// /dev/zero). A pipe that an interrupted run left behind serves as it is.
inline bool placeNonRegular(const QString& path, const QString& kind)
{
    if (kind == QLatin1String("folder"))
        return QDir().mkdir(path);
    if (kind == QLatin1String("pipe")) {
        struct stat status { };
        const QByteArray name = QFile::encodeName(path);
        return (lstat(name.constData(), &status) == 0 && S_ISFIFO(status.st_mode)) || mkfifo(name.constData(), 0600) == 0;
    }
    return QFile::link(QStringLiteral("/dev/zero"), path);
}

inline QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace testsupport
