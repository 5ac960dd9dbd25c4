#pragma once

#include "platform/forms/Units.h"
#include "platform/text/Utf8.h"

#include <QString>
#include <span>
#include <string_view>

namespace platform {

enum class Kind {
    Button,  // command button: Enter or Space presses it when focused
    Label,
    TextBox,  // single line, read-only, no wrap
    TextArea,  // multi-line, read-only, wraps, vertical scroll bar
    CheckBox,
    OptionButton,  // one of its frame's choices: picking it drops the others; arrows move between them
    Frame,  // a captioned group that other controls may sit in
    Shape,  // rectangle, filled or outlined, optionally rounded
    Line,
    Picture,  // shows the program icon
    StatusBar,  // text, date and time panels along the bottom edge
};

enum class Align { Left, Right, Centre };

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

namespace layout {

// Whether a row's object name, its name followed by its number if it has one, is text.
constexpr bool named(const ControlSpec& row, std::string_view text)
{
    if (!text.starts_with(row.name))
        return false;
    text.remove_prefix(row.name.size());
    if (row.number < 0)
        return text.empty();
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || (value == 0 && c == '0' && text.size() > 1))
            return false;
        value = value * 10 + (c - '0');
    }
    return !text.empty() && value == row.number;
}

// "Command" numbered 26 and "Command26" are one control.
constexpr bool sameControl(const ControlSpec& a, const ControlSpec& b)
{
    if (a.index != b.index)
        return false;
    if (a.number < 0)
        return named(b, a.name);
    if (b.number < 0)
        return named(a, b.name);
    return a.name == b.name && a.number == b.number;
}

// What can be wrong with a table, in the order a row is checked.
enum class Fault { None, NoName, NegativeSize, ListedTwice, FrameNotListedBefore };

// The first faulty row of a table and its fault.
struct Finding {
    Fault fault = Fault::None;
    std::size_t row = 0;
};

// How a form tells a fault; a constant table's fault stops the compiler at the function of the
// same words below.
constexpr std::string_view faultText(Fault fault)
{
    switch (fault) {
    case Fault::None: break;
    case Fault::NoName: return "a control has no name";
    case Fault::NegativeSize: return "a control has a negative size";
    case Fault::ListedTwice: return "a control is listed twice";
    case Fault::FrameNotListedBefore: return "a frame is not listed before its controls";
    }
    return {};
}

// The one check of a table, whether it is a constant or made at run time: a row without a name,
// a size below zero, a control listed twice, a control in a frame not listed before it.
constexpr Finding firstFault(std::span<const ControlSpec> rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ControlSpec& row = rows[i];
        if (row.name.empty())
            return {Fault::NoName, i};
        if (row.w < 0 || row.h < 0)
            return {Fault::NegativeSize, i};
        for (std::size_t earlier = 0; earlier < i; ++earlier)
            if (sameControl(rows[earlier], row))
                return {Fault::ListedTwice, i};
        if (!row.frame.empty()) {
            const ControlSpec frame {.kind = Kind::Frame, .name = row.frame};
            bool listed = false;
            for (std::size_t earlier = 0; earlier < i && !listed; ++earlier)
                listed = rows[earlier].kind == Kind::Frame && sameControl(rows[earlier], frame);
            if (!listed)
                return {Fault::FrameNotListedBefore, i};
        }
    }
    return {};
}

// Called only when a constant table has a fault: the compiler's error names it.
void aControlHasNoName();
void aControlHasANegativeSize();
void aControlIsListedTwice();
void aFrameIsNotListedBeforeItsControls();

// True where the table has no fault; fails to compile, naming the fault, where it has one: for
// static_assert beside a constant table. A form checks the table it is built from as it is built.
consteval bool valid(std::span<const ControlSpec> rows)
{
    switch (firstFault(rows).fault) {
    case Fault::None: break;
    case Fault::NoName: aControlHasNoName(); break;
    case Fault::NegativeSize: aControlHasANegativeSize(); break;
    case Fault::ListedTwice: aControlIsListedTwice(); break;
    case Fault::FrameNotListedBefore: aFrameIsNotListedBeforeItsControls(); break;
    }
    return true;
}

}  // namespace layout

}  // namespace platform
