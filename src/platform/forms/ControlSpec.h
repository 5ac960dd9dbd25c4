#pragma once

#include "platform/forms/Units.h"

#include <QString>
#include <string_view>

namespace platform {

enum class Kind {
    Button,  // command button: Enter or Space presses it when focused
    Label,
    TextBox,  // single line, read-only, no wrap
    TextArea,  // multi-line, read-only, wraps, vertical scroll bar
    CheckBox,
    Frame,  // a captioned group that other controls may sit in
    Shape,  // rectangle, filled or outlined, optionally rounded
    Line,
    Picture,  // shows the program icon
    StatusBar,  // text, date and time panels along the bottom edge
};

enum class Align { Left, Right, Centre };

inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// One control of a window's layout, as the window's table lists it. Places and sizes are in
// twips within the client area, or within the frame that the control sits in; a line runs from
// (x, y) to (x2, y2). A name with a number ("Command" + 26) names one of a generated series; an
// index places it in a control array.
struct ControlSpec {
    Kind kind = Kind::Label;
    std::string_view name {};
    int number = -1;
    int index = -1;
    std::string_view frame {};  // the frame it sits in, listed earlier in the same table
    int x = 0, y = 0, w = 0, h = 0;
    int x2 = 0, y2 = 0;
    std::string_view caption {};  // the text shown; a text box's initial text
    std::string_view description {};  // what a screen reader says of it beyond its caption
    double points = 9.0;
    bool bold = false;
    Colour fore = kNoColour;  // text colour, or a shape's or line's border colour
    Colour back = kNoColour;  // background or fill; kNoColour keeps the system's
    bool transparent = false;  // a label that lets what lies beneath show through
    bool autoSize = false;  // a label that fits itself to its text, top-left fixed
    Align align = Align::Left;
    bool filled = false;
    bool rounded = false;
    bool border = false;  // a label's or text box's single border
    bool tabStop = true;  // false keeps a control that takes focus out of the keyboard's order
    bool cancel = false;  // the button that Esc presses
    int above = 0;  // drawing layers above its kind's own, for a control that covers others
    int borderPx = 1;
    int statusTextWidth = 0;  // status bar: width of the text panel in twips
    int statusClockWidth = 0;  // status bar: width of the date and of the time panel

    QString objectName() const;
};

}  // namespace platform
