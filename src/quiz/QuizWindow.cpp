#include "quiz/QuizWindow.h"

#include "board/Tables.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MessageBox.h"
#include "platform/sound/SoundPlayer.h"
#include "quiz/ReviewDraw.h"
#include "record/RecordTrouble.h"

#include <QCheckBox>
#include <QLineEdit>
#include <array>

namespace quiz {

namespace {
using namespace board::tables;

// clang-format off
constexpr double kBannerPoints = 11.25;
constexpr double kQuestionPoints = 27.75;
constexpr int kCoverY = 480, kCoverH = 3615;

constexpr ControlSpec kStart = {.kind = Kind::Button, .name = "start", .x = 4680, .y = 2160, .w = 1575, .h = 375,
                                .caption = "スタート", .above = 3};
constexpr ControlSpec kBack = {.kind = Kind::Button, .name = "Command", .number = 19, .x = 600, .y = 4200, .w = 1455,
                               .h = 375, .caption = "戻る", .cancel = true};
constexpr ControlSpec kCheck1 = {.kind = Kind::CheckBox, .name = "Check1", .x = 2400, .y = 4200, .w = 1575, .h = 375,
                                 .caption = "サウンドあり", .back = kWindow};
constexpr ControlSpec kCheck2 = {.kind = Kind::CheckBox, .name = "Check2", .x = 4080, .y = 4200, .w = 2415, .h = 375,
                                 .caption = "まちがえた問題から", .back = kWindow};

constexpr ControlSpec kQuestion = {.kind = Kind::TextBox, .name = "mondai", .x = 240, .y = 1200, .w = 3855, .h = 735,
                                   .points = kQuestionPoints, .back = kWindow, .align = Align::Centre, .border = true};
// Stays empty: the expected answer is kept by the window, where no screen reader finds it.
constexpr ControlSpec kEmptyAnswer = {.kind = Kind::TextBox, .name = "mondai01", .x = 960, .y = 3000, .w = 1215,
                                      .h = 270, .back = kWhite, .border = true, .tabStop = false};

constexpr ControlSpec cover(const Direction& direction)
{
    return {.kind = Kind::TextBox, .name = "cover", .x = direction.coverX, .y = kCoverY, .w = direction.coverW,
            .h = kCoverH, .caption = "下のボタンを押して始めましょう。", .fore = kFadedText, .back = kWindow,
            .align = Align::Centre, .tabStop = false, .above = 2};
}

constexpr ControlSpec banner(std::string_view name, int x, int w, int h, std::string_view text)
{
    return {.kind = Kind::TextBox, .name = name, .x = x, .y = 480, .w = w, .h = h, .caption = text,
            .points = kBannerPoints, .fore = kWhite, .back = kHeading, .align = Align::Centre, .border = true,
            .tabStop = false};
}

constexpr ControlSpec answerButton(int n)
{
    return {.kind = Kind::Button, .name = "Command", .number = n, .x = 4800 + 1560 * ((n - 1) % 4),
            .y = 1200 + 600 * ((n - 1) / 4), .w = 1455, .h = 375};
}

constexpr ControlSpec kText1 = {.kind = Kind::TextBox, .name = "Text1", .x = 120, .y = 3000, .w = 4095, .h = 375,
                                .fore = kFadedText, .back = kWindow, .tabStop = false, .above = 1};
// clang-format on

// The answer buttons and ten controls of the window's own.
constexpr int kRowCount = kItemCount + 10;

// The keyboard's order, which the question box joins just before the answers; the other boxes
// only show their texts. "above" stacks the cover over the play area and "スタート" over the cover.
constexpr std::array<ControlSpec, kRowCount> quizLayout(const Direction& direction)
{
    std::array<ControlSpec, kRowCount> rows;
    auto row = rows.begin();
    *row++ = kStart;
    *row++ = kBack;
    *row++ = kQuestion;
    for (int n = 1; n <= kItemCount; ++n)
        *row++ = answerButton(n);
    *row++ = kCheck1;
    *row++ = kCheck2;
    *row++ = banner("Text24", 4800, 6135, 300, "下から選んで下さい。");
    *row++ = banner("Text25", 240, 3855, 330, direction.prompt);
    *row++ = cover(direction);
    *row++ = kText1;
    *row++ = kEmptyAnswer;
    return rows;
}
static_assert(platform::layout::valid(quizLayout(kNameToSymbol)) && platform::layout::valid(quizLayout(kSymbolToName)));

constexpr std::string_view kNothingToReview = "まちがえた問題は、もうありません。ふつうの問題を出します。";

int atomicNumber(int drawNumber)
{
    return data::kFirstElements[drawNumber - 1];
}

}  // namespace

QuizWindow::QuizWindow(const Direction& direction, QWidget* opener)
    : Form(direction.form, quizLayout(direction), opener), direction_(direction),
      start_(control<platform::CommandButton>(kStart)), cover_(control<QLineEdit>(cover(direction))),
      question_(control<QLineEdit>(kQuestion)), soundBox_(control<QCheckBox>(kCheck1)),
      reviewBox_(control<QCheckBox>(kCheck2)), rightPlayer_(platform::makeSoundPlayer(this)),
      wrongPlayer_(platform::makeSoundPlayer(this))
{
    rightPlayer_->setObjectName(platform::toQString(direction.rightPopup));
    wrongPlayer_->setObjectName(platform::toQString(direction.wrongPopup));
    soundBox_->setChecked(true);
    // The question is read out under its banner.
    question_->setAccessibleName(platform::toQString(direction.prompt));
    // Text1 covers the empty box, so it is never seen; hidden, a screen reader skips it too.
    control<QLineEdit>(kEmptyAnswer)->hide();
    for (const QuizItem& item : quizItems()) {
        platform::CommandButton* b = button(item.drawNumber);
        b->setText(platform::toQString(item.*direction.answer));
        connect(b, &QPushButton::clicked, this, [this, b, n = item.drawNumber] { answer(b, n); });
    }
    connect(start_, &QPushButton::clicked, this, &QuizWindow::drawQuestion);
    connect(control<QPushButton>(kBack), &QPushButton::clicked, this, &QuizWindow::leave);
    setPlayAreaEnabled(false);
    // Read now, so that the first question of a review waits for nothing; trouble met meanwhile
    // is told at once, or after the popup that is up.
    record::LearningRecord& record = record::learningRecord();
    connect(&record, &record::LearningRecord::changed, this, [this] {
        if (isVisible())
            record::tellRecordTrouble(this);
    });
    record.reload();
}

void QuizWindow::setPlayAreaEnabled(bool enabled)
{
    // Beneath the cover no question is asked: its controls take neither the focus nor a key.
    question_->setEnabled(enabled);
    for (int n = 1; n <= kItemCount; ++n)
        button(n)->setEnabled(enabled);
}

void QuizWindow::drawQuestion()
{
    for (int n = 1; n <= kItemCount; ++n)
        button(n)->show();
    setPlayAreaEnabled(true);
    asked_ = &quizItem(drawNumber());
    const QString question = platform::toQString(asked_->*direction_.question);
    platform::setText(question_, question);
    // The focus goes to the question, not to whatever follows "スタート", and Tab goes on to the
    // answers. A screen reader takes the new text for news of a box already focused and keeps
    // quiet about the focus, so the question is announced as well.
    question_->setFocus(Qt::OtherFocusReason);
    announce(platform::toQString(direction_.prompt) + u' ' + question);
    start_->hide();
    cover_->hide();
}

// Unticked, the draw is the clock's; ticked, the next of the items the record shows missed. When
// none is left, the pupil is told so, the box is unticked and the clock draws again.
int QuizWindow::drawNumber()
{
    record::LearningRecord& record = record::learningRecord();
    if (reviewBox_->isChecked() && record.state().read) {
        if (const std::optional<int> item = nextToReview(record.answers(), direction_.recordAs))
            return *item;
        reviewBox_->setChecked(false);
        platform::msgBox(this, platform::toQString(kNothingToReview),
                         {platform::BoxButtons::Ok, platform::BoxIcon::Information}, windowTitle());
    }
    return drawQuestionNumber();
}

void QuizWindow::answer(platform::CommandButton* chosen, int chosenItem)
{
    const bool right = chosenItem == asked_->drawNumber;
    record::learningRecord().add({QDateTime::currentDateTime(), direction_.recordAs, atomicNumber(asked_->drawNumber),
                                  atomicNumber(chosenItem), right});
    // The window changes once the popup has gone.
    if (!right) {
        showPopup(Verdict::Wrong, [this, chosen] {
            chosen->hide();
            record::tellRecordTrouble(this);
        });
        return;
    }
    showPopup(Verdict::Right, [this] {
        record::tellRecordTrouble(this);
        cover_->show();
        start_->show();
        start_->setFocus(Qt::OtherFocusReason);
        setPlayAreaEnabled(false);
    });
}

void QuizWindow::showPopup(Verdict verdict, std::function<void()> then)
{
    const bool right = verdict == Verdict::Right;
    auto* popup = new AnswerPopup(verdict, right ? direction_.rightPopup : direction_.wrongPopup, this,
                                  soundBox_->isChecked(), right ? *rightPlayer_ : *wrongPlayer_);
    popup->showModal(std::move(then));
}

void QuizWindow::leave()
{
    rightPlayer_->stop();
    wrongPlayer_->stop();
    close();
}

}  // namespace quiz
