#include "quiz/AnswerPopup.h"

#include "Identity.h"
#include "board/Colours.h"
#include "board/Tables.h"
#include "platform/sound/SoundPlayer.h"

#include <QAccessible>
#include <QLabel>
#include <array>

namespace quiz {

namespace {

// What tells the two kinds of popup apart.
struct PopupKind {
    std::string_view mark;  // the large sign on the left
    double markPoints;
    int markX, markY;
    std::string_view word;  // the word beside it
    platform::Colour back;
    platform::Colour edgeDark;  // the right and bottom edges
    int shownMs;
    std::string_view waveFile;
};

using namespace board::tables;

// clang-format off
constexpr double kWordPoints = 48;
constexpr int kEdgePx = 4;
constexpr int kEdgeRight = 4440, kEdgeBottom = 1680;

constexpr PopupKind kKinds[] = {
    {.mark = "○", .markPoints = 60, .markX = 240, .markY = 240, .word = "正解", .back = kRightAnswer,
     .edgeDark = kRightAnswerEdge, .shownMs = 1200, .waveFile = identity::kRightAnswerSound},
    {.mark = "×", .markPoints = 72, .markX = 240, .markY = 120, .word = "残念", .back = kWrongAnswer,
     .edgeDark = kWrongAnswerEdge, .shownMs = 700, .waveFile = identity::kWrongAnswerSound},
};

constexpr ControlSpec edge(std::string_view name, int x, int y, int x2, int y2, platform::Colour colour)
{
    return {.kind = Kind::Line, .name = name, .x = x, .y = y, .x2 = x2, .y2 = y2, .fore = colour, .borderPx = kEdgePx};
}

constexpr ControlSpec markLabel(const PopupKind& kind)
{
    return {.kind = Kind::Label, .name = "Label1", .x = kind.markX, .y = kind.markY, .caption = kind.mark,
            .points = kind.markPoints, .fore = kWhite, .transparent = true, .autoSize = true};
}

constexpr std::array<ControlSpec, 6> popupLayout(const PopupKind& kind)
{
    return {{
        markLabel(kind),
        {.kind = Kind::Label, .name = "Label2", .x = 2040, .y = 360, .caption = kind.word, .points = kWordPoints,
         .fore = kWhite, .transparent = true, .autoSize = true},
        edge("Line1", 0, 0, kEdgeRight, 0, kTitleEdgeLight),
        edge("Line2", 0, kEdgeBottom, 0, 0, kTitleEdgeLight),
        edge("Line3", kEdgeRight, kEdgeBottom, kEdgeRight, 0, kind.edgeDark),
        edge("Line4", 0, kEdgeBottom, kEdgeRight, kEdgeBottom, kind.edgeDark),
    }};
}

constexpr std::array<ControlSpec, 6> kLayouts[] = {popupLayout(kKinds[0]), popupLayout(kKinds[1])};
static_assert(platform::layout::valid(kLayouts[0]) && platform::layout::valid(kLayouts[1]));

const PopupKind& popupKind(Verdict verdict)
{
    return kKinds[int(verdict)];
}

platform::FormSpec formSpec(Verdict verdict, std::string_view name)
{
    return {.name = name, .clientW = AnswerPopup::kWidth, .clientH = AnswerPopup::kHeight,
            .back = popupKind(verdict).back, .border = platform::Border::None, .showInTaskbar = false,
            .role = platform::WindowRole::Alert};
}

// clang-format on
}  // namespace

AnswerPopup::AnswerPopup(Verdict verdict, std::string_view name, QWidget* quizWindow, bool soundOn,
                         platform::SoundPlayer& player)
    : Form(formSpec(verdict, name), kLayouts[int(verdict)], quizWindow), timer_(new QTimer(this))
{
    const PopupKind& kind = popupKind(verdict);
    // A screen reader announces the popup by its word; a borderless window shows no title.
    setWindowTitle(platform::toQString(kind.word));
    setAccessibleName(platform::toQString(kind.word));
    // The mark means the word; read as a sign ("times") it would only be noise.
    control<QLabel>(markLabel(kind))->setAccessibleName(platform::toQString(kind.word));
    // The popup is on the screen for its time from now, however long starting the sound takes.
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &QWidget::close);
    timer_->start(kind.shownMs);
    if (soundOn)
        player.play(platform::toQString(kind.waveFile));
}

void AnswerPopup::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

}  // namespace quiz
