#pragma once

#include <QRect>

class QWidget;

namespace platform {

// Places a window that is about to be shown: its frame centred over its opener's frame when
// overOpener is set and it has one, else over the available area of the opener's screen (or
// the primary screen). A window's frame is known only once it is shown; the opener's frame
// stands in for the one a framed window will get. The frame stays inside the screen's available
// area; a window larger than that keeps its title bar and top-left corner on it.
void centreWindow(QWidget* window, const QWidget* opener, bool overOpener, bool framed);

// The rectangle moved onto the screen where it runs off, its top and left edges last, so that on
// a screen smaller than the window its title bar and top-left corner stay in view.
QRect keptOnScreen(QRect rect, const QRect& screen);

// True where the window system places top-level windows itself and leaves their title bars to
// each program, as Wayland's compositors do: a window can be put over another only as its
// popup, and the program draws the title bars with the buttons it wants.
bool windowSystemPlacesWindows();

}  // namespace platform
