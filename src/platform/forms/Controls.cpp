#include "platform/forms/Controls.h"

#include "platform/forms/Font.h"
#include "platform/forms/Program.h"
#include "platform/forms/StatusBar.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace platform {

namespace {

constexpr int kCaptionMarginPx = 2;
// The least size a button's caption shrinks to.
constexpr double kLeastCaptionPoints = 6;
constexpr int kLineEditMarginPx = 2;  // the space a line edit keeps on either side of its text

// The start of a text that is too long to lay out at once, with the mark that it goes on.
QString shownPart(const QString& text)
{
    if (text.size() <= kMaxShownText)
        return text;
    qsizetype end = kMaxShownText;
    if (text[end - 1].isHighSurrogate())
        --end;
    return text.first(end) + toQString(kCutMark);
}

Qt::Alignment toQt(Align align)
{
    switch (align) {
    case Align::Right: return Qt::AlignRight;
    case Align::Centre: return Qt::AlignHCenter;
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

void setColours(QWidget* widget, const ControlSpec& spec, QPalette::ColorRole backRole)
{
    QPalette palette = widget->palette();
    if (spec.fore != kNoColour) {
        palette.setColor(QPalette::WindowText, toQColor(spec.fore));
        palette.setColor(QPalette::Text, toQColor(spec.fore));
    }
    if (spec.back != kNoColour)
        palette.setColor(backRole, toQColor(spec.back));
    widget->setPalette(palette);
}

QWidget* createLabel(const ControlSpec& spec, QWidget* parent)
{
    auto* label = new FormLabel(toQString(spec.caption), parent);
    label->setFont(formFont(spec.points, spec.bold));
    label->setAlignment(toQt(spec.align) | Qt::AlignTop);
    label->setWordWrap(false);
    setColours(label, spec, QPalette::Window);
    label->setAutoFillBackground(!spec.transparent);
    if (spec.border)
        label->setFrameShape(QFrame::Box);
    label->setGeometry(pxRect(spec.x, spec.y, spec.w, spec.h));
    if (spec.autoSize)
        label->resize(label->sizeHint());
    else
        label->fitCaption();
    return label;
}

QWidget* createTextBox(const ControlSpec& spec, QWidget* parent)
{
    auto* box = new TextBox(parent);
    box->setFrame(spec.border);
    box->setFont(formFont(spec.points, spec.bold));
    box->setTextMargins(0, 0, 0, 0);
    setColours(box, spec, QPalette::Base);
    box->setGeometry(pxRect(spec.x, spec.y, spec.w, spec.h));
    // A box taller than its line shows the text along its top edge; one that is not splits what
    // the substitute face's taller line loses between top and bottom.
    const Qt::Alignment vertical = box->height() > box->sizeHint().height() ? Qt::AlignTop : Qt::AlignVCenter;
    box->setAlignment(toQt(spec.align) | vertical);
    setText(box, toQString(spec.caption));
    return box;
}

QWidget* createTextArea(const ControlSpec& spec, QWidget* parent)
{
    auto* area = new QPlainTextEdit(parent);
    area->setReadOnly(true);
    area->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    area->setFrameShape(QFrame::NoFrame);
    area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    area->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Wrapped text never scrolls sideways, even where a line cannot break inside the box.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->document()->setDocumentMargin(0);
    setColours(area, spec, QPalette::Base);
    area->setGeometry(pxRect(spec.x, spec.y, spec.w, spec.h));
    return area;
}

QWidget* createButton(const ControlSpec& spec, QWidget* parent)
{
    auto* button = new CommandButton(parent);
    button->setText(toQString(spec.caption));
    button->setGeometry(pxRect(spec.x, spec.y, spec.w, spec.h));
    return button;
}

// A check box that a click anywhere in its laid-out rectangle toggles, not only on its mark and
// caption.
class CheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

QWidget* createCheckBox(const ControlSpec& spec, QWidget* parent)
{
    auto* box = new CheckBox(toQString(spec.caption), parent);
    // A button's own role would fill it in the button colour.
    box->setBackgroundRole(QPalette::Window);
    setColours(box, spec, QPalette::Window);
    box->setAutoFillBackground(spec.back != kNoColour);
    box->setGeometry(pxRect(spec.x, spec.y, spec.w, spec.h));
    return box;
}

QWidget* createOptionButton(const ControlSpec& spec, QWidget* parent)
{
    auto* option = new QRadioButton(toQString(spec.caption), parent);
    setColours(option, spec, QPalette::Window);
    option->setAutoFillBackground(spec.back != kNoColour);
    option->setGeometry(pxRect(spec.x, spec.y, spec.w, spec.h));
    return option;
}

QWidget* createFrame(const ControlSpec& spec, QWidget* parent)
{
    auto* frame = new QGroupBox(toQString(spec.caption), parent);
    setColours(frame, spec, QPalette::Window);
    frame->setAutoFillBackground(spec.back != kNoColour);
    frame->setGeometry(pxRect(spec.x, spec.y, spec.w, spec.h));
    return frame;
}

QWidget* createPicture(const ControlSpec& spec, QWidget* parent)
{
    auto* picture = new QLabel(parent);
    const QPixmap icon = Program::iconPicture();
    picture->setPixmap(icon);
    setColours(picture, spec, QPalette::Window);
    picture->setAutoFillBackground(spec.back != kNoColour);
    picture->setGeometry(QRect(pxPoint(spec.x, spec.y), icon.deviceIndependentSize().toSize()));
    return picture;
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
}

QRect TextBox::characterRect(int offset) const
{
    const QString shown = text();
    if (offset < 0 || offset >= shown.size())
        return {};
    // Measured from the caret, which the box places wherever it has scrolled its text.
    const QFontMetrics metrics(font());
    const QRect caret = cursorRect();
    const int lineStart = caret.center().x() - metrics.horizontalAdvance(shown.left(cursorPosition()));
    const int left = metrics.horizontalAdvance(shown.left(offset));
    const int right = metrics.horizontalAdvance(shown.left(offset + 1));
    return {lineStart + left, caret.top(), right - left, caret.height()};
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason) {
        QLineEdit::focusInEvent(event);
        return;
    }
    QFocusEvent unselected(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&unselected);
}

FormLabel::FormLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{ }

void FormLabel::fitCaption()
{
    if (text().isEmpty())
        return;
    // The substitute face sets digits a little wider and lines a little taller than the face
    // the layouts were drawn with.
    const qreal advance = QFontMetricsF(font()).horizontalAdvance(text());
    if (advance > width()) {
        QFont condensed = font();
        condensed.setStretch(int(100 * width() / advance));
        setFont(condensed);
    }
    const QFontMetricsF metrics(font());
    if (metrics.height() > height())
        baseline_ = height() - metrics.tightBoundingRect(text()).bottom();
}

void FormLabel::paintEvent(QPaintEvent* event)
{
    if (!baseline_) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const qreal advance = QFontMetricsF(font()).horizontalAdvance(text());
    qreal x = 0;
    if (alignment() & Qt::AlignHCenter)
        x = (width() - advance) / 2;
    else if (alignment() & Qt::AlignRight)
        x = width() - advance;
    painter.drawText(QPointF(x, *baseline_), text());
}

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void CommandButton::setCaption(double points, const QString& caption)
{
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
    setText(caption);
}

QSize CommandButton::sizeHint() const
{
    return size();
}

void CommandButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect textRect = rect().adjusted(kCaptionMarginPx, kCaptionMarginPx, -kCaptionMarginPx, -kCaptionMarginPx)
                                   .translated(isDown() ? 1 : 0, isDown() ? 1 : 0);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // An access key shows as its letter underlined, as the style underlines it in menus.
    const int mnemonic =
            style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
    // A long name breaks where a reader would, or its face shrinks to fit.
    QFont face = font();
    const QString caption = fitCaption(text(), face, textRect.size(), kLeastCaptionPoints, this);
    painter.setFont(face);
    painter.drawText(textRect, Qt::AlignCenter | mnemonic, caption);
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

ShapeWidget::ShapeWidget(const ControlSpec& spec, QWidget* parent)
    : QWidget(parent), border_(toQColor(spec.fore == kNoColour ? 0x000000 : spec.fore)),
      fill_(spec.back == kNoColour ? QColor() : toQColor(spec.back)), filled_(spec.filled), rounded_(spec.rounded),
      borderPx_(spec.borderPx)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(pxRect(spec.x, spec.y, spec.w, spec.h));
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The border lies inside the shape's rectangle whatever its width.
    const qreal inset = borderPx_ / 2.0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(borderPx_ > 0 ? QPen(border_, borderPx_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin) : QPen(Qt::NoPen));
    painter.setBrush(filled_ && fill_.isValid() ? QBrush(fill_) : QBrush(Qt::NoBrush));
    if (rounded_) {
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal radius = std::min(box.width(), box.height()) / 6.0;
        painter.drawRoundedRect(box, radius, radius);
    } else {
        painter.drawRect(box);
    }
}

LineWidget::LineWidget(const ControlSpec& spec, QWidget* parent)
    : QWidget(parent), from_(pxPoint(spec.x, spec.y)), to_(pxPoint(spec.x2, spec.y2)), widthPx_(spec.borderPx),
      colour_(toQColor(spec.fore == kNoColour ? 0x000000 : spec.fore))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QRect span = QRect(from_, to_).normalized().adjusted(-widthPx_, -widthPx_, widthPx_, widthPx_);
    setGeometry(span);
}

void LineWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(colour_, widthPx_, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(from_ - pos(), to_ - pos());
}

QWidget* createControl(const ControlSpec& spec, QWidget* parent)
{
    QWidget* widget = nullptr;
    switch (spec.kind) {
    case Kind::Button: widget = createButton(spec, parent); break;
    case Kind::Label: widget = createLabel(spec, parent); break;
    case Kind::TextBox: widget = createTextBox(spec, parent); break;
    case Kind::TextArea: widget = createTextArea(spec, parent); break;
    case Kind::CheckBox: widget = createCheckBox(spec, parent); break;
    case Kind::OptionButton: widget = createOptionButton(spec, parent); break;
    case Kind::Frame: widget = createFrame(spec, parent); break;
    case Kind::Shape: widget = new ShapeWidget(spec, parent); break;
    case Kind::Line: widget = new LineWidget(spec, parent); break;
    case Kind::Picture: widget = createPicture(spec, parent); break;
    case Kind::StatusBar: widget = new StatusBar(spec, parent); break;
    }
    widget->setObjectName(spec.objectName());
    if (!spec.description.empty())
        widget->setAccessibleDescription(toQString(spec.description));
    // Labels and text boxes take their fonts as they are made, since they measure their texts.
    if (spec.kind != Kind::Label && spec.kind != Kind::TextBox)
        widget->setFont(formFont(spec.points, spec.bold));
    if (!takesFocus(spec.kind) || !spec.tabStop)
        widget->setFocusPolicy(Qt::NoFocus);
    return widget;
}

void setText(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        const QString shown = shownPart(text);
        line->setText(shown);
        line->setCursorPosition(0);
        // A text cut off at the box's edge is shown whole on hover and to screen readers.
        const int room = line->contentsRect().width() - 2 * kLineEditMarginPx;
        const bool cut = QFontMetrics(line->font()).horizontalAdvance(shown) > room;
        line->setToolTip(cut ? shown : QString());
        line->setAccessibleDescription(cut ? shown : QString());
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(box)) {
        area->setPlainText(shownPart(text));
    }
}

int stackingLayer(const ControlSpec& spec)
{
    // Lines lie above labels, so that a rule across a label's strip stays in view.
    int layer = 3;
    switch (spec.kind) {
    case Kind::Shape: layer = 0; break;
    case Kind::Label:
    case Kind::Picture: layer = 1; break;
    case Kind::Line: layer = 2; break;
    default: break;
    }
    return layer + spec.above;
}

bool takesFocus(Kind kind)
{
    return kind == Kind::Button || kind == Kind::TextBox || kind == Kind::TextArea || kind == Kind::CheckBox
            || kind == Kind::OptionButton;
}

}  // namespace platform
