#pragma once

#include "platform/forms/ControlSpec.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <optional>

namespace platform {

// A command button whose caption wraps inside the button, so long Japanese captions fit
// small cells; Enter presses it like Space does.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent);

    // Size first, caption second, as the boards turn their cards.
    void setCaption(double points, const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QSize sizeHint() const override;
};

// A read-only single-line text box. Tab reaches it with nothing selected: a line edit would
// select its whole text, and screen readers read a selection as news of its own.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent);

    // Where the character at offset is drawn, in the box's own coordinates.
    QRect characterRect(int offset) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
};

// A label whose caption keeps its letters whole where the substitute face would cut them off:
// set narrower when too wide, and lifted to end at the bottom edge when its line is too tall.
class FormLabel : public QLabel {
    Q_OBJECT
public:
    FormLabel(const QString& caption, QWidget* parent);

    // Call once the label has its font, size and caption.
    void fitCaption();
    // The caption's baseline, when the label places it itself.
    std::optional<qreal> baseline() const { return baseline_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<qreal> baseline_;
};

// A rectangle drawn in the window's background layer.
class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    ShapeWidget(const ControlSpec& spec, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor border_;
    QColor fill_;
    bool filled_;
    bool rounded_;
    int borderPx_;
};

// A straight line between two points, drawn in the window's background layer.
class LineWidget : public QWidget {
    Q_OBJECT
public:
    LineWidget(const ControlSpec& spec, QWidget* parent);

    QPoint from() const { return from_; }
    QPoint to() const { return to_; }
    int widthPx() const { return widthPx_; }
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint from_;
    QPoint to_;
    int widthPx_;
    QColor colour_;
};

// Creates the control a table row describes, placed, captioned and coloured, inside parent.
QWidget* createControl(const ControlSpec& spec, QWidget* parent);

// Far more than a box shows a pupil, and little enough to lay out at once: a text box or area
// would take minutes over a value of megabytes.
inline constexpr qsizetype kMaxShownText = 10000;
// Ends the part of a longer text that a box shows.
inline constexpr std::string_view kCutMark = "…（以下略）";

// Puts text into a text box or text area; the only way text goes into them. A text box shows the
// start of a text too long for it; the rest comes into view as the caret moves, and the text is
// its tooltip. Of a text longer than kMaxShownText, a box or area shows, and a tooltip holds,
// that many characters and kCutMark.
void setText(QWidget* box, const QString& text);

// Drawing layer of a control: shapes at the bottom, then labels and pictures, then lines, then
// the controls that take input; a row's "above" lifts its control by as many layers.
int stackingLayer(const ControlSpec& spec);
bool takesFocus(Kind kind);

}  // namespace platform
