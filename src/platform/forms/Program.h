#pragma once

#include <QString>

class QPixmap;

namespace platform {

// Services of the running program: its set-up and icon, its directory, whether another copy
// runs, and ending at once.
class Program {
public:
    // Fonts, the toolkit's Japanese texts and the style; call once after QApplication.
    static void initialise();

    // Gives every window the program icon, at 16 to 64 pixels, from the first call on.
    static void ensureWindowIcon();
    // The icon as a 32-pixel picture on a window.
    static QPixmap iconPicture();

    static QString directory();
    // A file name looked up in the program's directory only.
    static QString pathBeside(const QString& fileName);

    // True when another copy holds the per-user lock. A copy that crashed leaves a stale
    // lock, which is taken over.
    static bool anotherInstanceRunning();

    // Closes every window without asking and leaves the event loop.
    static void end();
};

}  // namespace platform
