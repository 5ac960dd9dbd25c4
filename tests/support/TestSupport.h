#pragma once

#include "platform/forms/Program.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sys/stat.h>

namespace testsupport {

inline constexpr int kModalDeadlineMs = 15000;

// Runs `trigger`, which waits in a modal window, hands that window to `answer` (which must
// close it) and tells whether one opened. `opened` is a modal window that is already open.
inline bool answerModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& answer,
                        QWidget* opened = nullptr)
{
    bool answered = false;
    QTimer poll;
    poll.setInterval(10);
    QElapsedTimer waiting;
    waiting.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == opened || !modal->isVisible()) {
            // A window that never comes, or another one in its place, would hang the test:
            // name what is open and close it, so the test fails instead.
            if (waiting.elapsed() > kModalDeadlineMs) {
                poll.stop();
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible()) {
                        qWarning() << "still open:" << w << w->windowTitle();
                        w->close();
                    }
            }
            return;
        }
        poll.stop();
        answered = true;
        answer(modal);
    });
    poll.start();
    trigger();
    return answered;
}

// The control that has the keyboard focus in a freshly opened window, once that window has
// taken the focus from its opener; keys sent before then would reach the opener.
inline QWidget* focusIn(QWidget* window)
{
    const auto ownsFocus = [window] {
        return QApplication::focusWidget() && QApplication::focusWidget()->window() == window;
    };
    return QTest::qWaitFor(ownsFocus, 5000) ? QApplication::focusWidget() : window->focusWidget();
}

// The next control that Tab moves to from w, in a window that is shown or not; null when the
// chain comes round to w again. Like Tab, it passes over disabled controls.
inline QWidget* nextFocusable(QWidget* w)
{
    QWidget* next = w;
    do
        next = next->nextInFocusChain();
    while (next != w && (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(next->window()) || !next->isEnabled()));
    return next == w ? nullptr : next;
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

// A test main that sets the program up as it starts, fonts and translations included.
#define QUORVANE_TEST_MAIN(TestClass)                                                                                       \
    int main(int argc, char* argv[])                                                                                        \
    {                                                                                                                       \
        QApplication app(argc, argv);                                                                                       \
        platform::Program::initialise();                                                                                    \
        TestClass test;                                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                             \
    }
