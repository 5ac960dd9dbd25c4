#pragma once

#include "platform/forms/Program.h"
#include "support/CoreSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace testsupport {

inline constexpr int kModalDeadlineMs = 15000;

// Runs `trigger`, which waits in modal windows, and hands each modal window that takes the
// screen to `answer`, once, up to `most` of them; tells how many it answered. The window of the
// last answer must close for `trigger` to return. `opened` is a modal window already open.
inline int answerModals(const std::function<void()>& trigger, const std::function<void(QWidget*)>& answer, int most,
                        QWidget* opened = nullptr)
{
    int answered = 0;
    QList<QPointer<QWidget>> seen {opened};
    QTimer poll;
    poll.setInterval(1);
    QElapsedTimer waiting;
    waiting.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || seen.contains(modal) || !modal->isVisible()) {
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
        seen << modal;
        waiting.restart();
        if (++answered == most) {
            poll.stop();
            answer(modal);
        } else {
            // Not from inside the poll: an answer may open a modal window of its own, whose
            // loop needs the poll running.
            QTimer::singleShot(0, modal, [modal, &answer] { answer(modal); });
        }
    });
    poll.start();
    trigger();
    return answered;
}

// Runs `trigger`, which waits in a modal window, hands that window to `answer` (which must
// close it) and tells whether one opened. `opened` is a modal window that is already open.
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
