#pragma once

#include "board/Colours.h"
#include "platform/forms/Form.h"
#include "quiz/AnswerPopup.h"
#include "quiz/QuestionDraw.h"
#include "record/LearningRecord.h"

class QCheckBox;
class QLineEdit;

namespace platform {
class CommandButton;
class SoundPlayer;
}  // namespace platform

namespace quiz {

// What the two quiz windows do differently.
struct Direction {
    platform::FormSpec form;
    std::string_view prompt;  // the banner over the question
    int coverX, coverW;
    std::string_view QuizItem::*question;  // what the pupil is shown
    std::string_view QuizItem::*answer;  // what the pupil picks: the answer buttons carry these
    std::string_view rightPopup, wrongPopup;
    record::QuizDirection recordAs;
};

// clang-format off
inline constexpr int kClientW = 11145, kClientH = 4815;

inline constexpr Direction kNameToSymbol = {
    .form = {.name = "mondai2", .caption = "名称→記号", .clientW = kClientW, .clientH = kClientH,
             .back = board::colours::kWindow, .border = platform::Border::FixedDialog, .showInTaskbar = false},
    .prompt = "この原子の記号は何でしょう？", .coverX = 240, .coverW = 10695,
    .question = &QuizItem::name, .answer = &QuizItem::symbol, .rightPopup = "atari", .wrongPopup = "hazure",
    .recordAs = record::QuizDirection::NameToSymbol};

inline constexpr Direction kSymbolToName = {
    .form = {.name = "mondai3", .caption = "記号→名称", .clientW = kClientW, .clientH = kClientH,
             .back = board::colours::kWindow, .border = platform::Border::FixedDialog, .showInTaskbar = false},
    .prompt = "この原子の名称は何でしょう？", .coverX = 120, .coverW = 10815,
    .question = &QuizItem::symbol, .answer = &QuizItem::name, .rightPopup = "atari2", .wrongPopup = "hazure2",
    .recordAs = record::QuizDirection::SymbolToName};
// clang-format on

// A quiz window: "スタート" draws one of the 17 items, and the pupil picks its answer from 17
// buttons; wrong ones disappear, the right one covers the play area again. The state lives in
// the controls, but for the item asked, and goes with the window. Every answer goes into the
// pupil's learning record; with "まちがえた問題から" ticked the draw asks what the record shows
// missed.
class QuizWindow : public platform::Form {
    Q_OBJECT
public:
    QuizWindow(const Direction& direction, QWidget* opener);

private:
    void setPlayAreaEnabled(bool enabled);
    void drawQuestion();
    int drawNumber();
    void answer(platform::CommandButton* chosen, int chosenItem);
    void showPopup(Verdict verdict, std::function<void()> then);
    void leave();

    const Direction& direction_;
    platform::CommandButton* start_;
    QWidget* cover_;
    QLineEdit* question_;
    // Kept here, not in a control: every control reaches screen readers, and a text put into one
    // is sent to them as news.
    const QuizItem* asked_ = nullptr;
    QCheckBox* soundBox_;
    QCheckBox* reviewBox_;
    // The popups' players outlive each popup, so that leaving can stop a sound still playing.
    platform::SoundPlayer* rightPlayer_;
    platform::SoundPlayer* wrongPlayer_;
};

}  // namespace quiz
