#pragma once

#include <functional>

class QObject;
class QWidget;

namespace platform {

// Runs then once, from the event loop, after window has gone: closed, hidden by the program or
// destroyed, whichever comes first. As with a connection, then runs in context's name (the
// application's where none is given) and not at all if context is destroyed first, so whatever it
// captures of context is safe to use.
void afterWindowGone(QWidget* window, QObject* context, std::function<void()> then);

}  // namespace platform
