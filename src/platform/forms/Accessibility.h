#pragma once

namespace platform {

// The object name of the widget through which a window announces news to screen readers.
inline constexpr char kAnnouncerName[] = "announcer";

// Tells screen readers what the program's windows, announcements and text boxes are, where the
// toolkit alone would not: a window would be a filler, and a text box would lose its last
// character to a screen reader. Program::initialise calls it.
void installAccessibility();

}  // namespace platform
