#pragma once

#include "platform/forms/Program.h"
#include "support/CoreSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <limits>

namespace testsupport {

inline constexpr int kModalDeadlineMs = 15000;

// Names every window still open and closes it, so that a test that waits for one fails instead
// of hanging.
inline void closeOpenWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) {
            qWarning() << "still open:" << w << w->windowTitle();
            w->close();
        }
}

// Runs `call`, which opens windows, and tells whether it returned without running an event loop
// of its own, as a modal showing that waits for its window would. Such a call is let go: the
// modal windows it opened are closed from its loop.
inline bool returnsAtOnce(const std::function<void()>& call)
{
    bool looped = false;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&looped] {
        // The test runs no event loop: only one of the call's own raises the level. (Qt itself
        // delivers events while it shows a splash-like window outside any loop.)
        if (QThread::currentThread()->loopLevel() == 0)
            return;
        looped = true;
        for (int tries = 0; tries < 100 && QApplication::activeModalWidget(); ++tries)
            QApplication::activeModalWidget()->close();
    });
    probe.start();
    call();
    probe.stop();
    return !looped;
}

// Runs `trigger`, which opens modal windows and returns at once, and hands each modal window
// that takes the screen to `answer`, once, up to `most` of them; tells how many it answered.
// Returns once `most` were answered, or, short of that, once no modal window is left open, and
// every answered window has closed and what follows its closing has run. `opened` is a modal
// window already open. A trigger that waits instead answers nothing.
inline int answerModals(const std::function<void()>& trigger, const std::function<void(QWidget*)>& answer, int most,
                        QWidget* opened = nullptr)
{
    int answered = 0;
    QList<QPointer<QWidget>> seen {opened};
    QList<QPointer<QWidget>> answeredWindows;
    QElapsedTimer waiting;
    const auto settled = [&] {
        for (;;) {
            // What follows a closing runs from the event loop, and may open the next window.
            QCoreApplication::sendPostedEvents();
            QWidget* modal = QApplication::activeModalWidget();
            if (answered == most || !modal || seen.contains(modal) || !modal->isVisible())
                break;
            seen << modal;
            answeredWindows << modal;
            ++answered;
            waiting.restart();
            answer(modal);
        }
        const bool open = std::any_of(answeredWindows.cbegin(), answeredWindows.cend(),
                                      [](const QPointer<QWidget>& w) { return w && w->isVisible(); });
        return answered > 0 && !open && (answered == most || !QApplication::activeModalWidget());
    };
    // Only an event loop run inside the trigger fires this before the trigger has returned.
    bool returned = false, waitedInside = false;
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [&] {
        if (!returned) {
            waitedInside = true;
            qWarning() << "the trigger waits in an event loop of its own";
            closeOpenWindows();
        }
    });
    stuck.start(kModalDeadlineMs);
    trigger();
    returned = true;
    stuck.stop();
    if (waitedInside)
        return 0;
    waiting.start();
    // A window that never comes, or another one in its place, would hang the test.
    bool done = false;
    const bool waited = QTest::qWaitFor(
            [&] {
                done = settled();
                return done || waiting.elapsed() > kModalDeadlineMs;
            },
            std::numeric_limits<int>::max());
    if (!waited || !done)
        closeOpenWindows();
    return answered;
}

// Runs `trigger`, which opens a modal window, hands that window to `answer` (which must close
// it), waits until it has gone and tells whether one opened. `opened` is a modal window that is already open.
inline bool answerModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& answer,
                        QWidget* opened = nullptr)
{
    return answerModals(trigger, answer, 1, opened) == 1;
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
