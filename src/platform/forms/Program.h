#pragma once

#include <QString>

class QPixmap;

namespace platform {

// Services of the running program: its set-up and icon, its directory, whether another copy
// runs, and ending at once.
namespace Program {

// Fonts, the toolkit's Japanese texts and the style; call once after QApplication.
void initialise();

// Gives every window the program icon, at 16 to 64 pixels, from the first call on.
void ensureWindowIcon();
// The icon as a 32-pixel picture on a window.
QPixmap iconPicture();

QString directory();
// A file name looked up in the program's directory only.
QString pathBeside(const QString& fileName);

// True when another copy holds the per-user lock. A copy that crashed leaves a stale lock, which
// is taken over. Defined with what the system provides, in DesktopSystem.cpp or BrowserSystem.cpp.
bool anotherInstanceRunning();

// Closes every window without asking and leaves the event loop.
void end();

}  // namespace Program

}  // namespace platform
