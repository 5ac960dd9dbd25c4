#pragma once

#include <QString>

class QWidget;

namespace platform {

// What the system under the program provides: on the desktop, the system's own fonts and
// translations; in the browser, the copies bundled with the program.

// Makes the face that the form face stands for available to the toolkit.
void provideFormFace();
// Where the toolkit's translations of its own texts lie.
QString translationsFolder();
// Leaves the program once its windows are closed.
void leaveProgram();
// Tells the system about each window from its first painting on: the page marks when and where
// every window shown appears and when it has gone, so that the page's own timing and tests can
// follow the program.
void reportWindows();
// No control of the program takes typed text: where the system would raise an on-screen keyboard
// for whatever has the focus, as a tablet's browser does, it is told not to.
void declineTypedText();
// Keeps every window whole where the screen can be smaller than the program's windows and change
// its size under them, as a browser's page does: the windows are shown smaller there, all alike.
void fitWindowsToScreen();
// Counts in a window about to be placed and shown, before it is placed: where the windows are shown
// smaller to fit the screen, they may have to be smaller still.
void makeRoomOnScreen(const QWidget* window);

}  // namespace platform
