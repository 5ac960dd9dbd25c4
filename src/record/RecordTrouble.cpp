/*
 * Brings the learning record's troubles to the pupil. Notices are taken from the record one at a
 * time and each is shown in a message box. A single line also sums up the record's state for its
 * window. Two file-scope values, the showing flag and a guarded pointer to the box's owner, keep a
 * second box from opening while one is up. Each box's answer clears the flag and calls again for
 * the next notice.
 */
#include "record/RecordTrouble.h"

#include "platform/forms/MessageBox.h"
#include "platform/text/Utf8.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <string_view>

namespace record {

namespace {

constexpr std::string_view kTitle = "学習の記録";
constexpr std::string_view kSetAsideFile = "学習の記録がこわれていたので、新しい記録を始めました。"
                                           "読み取れた答え%1回分は、新しい記録に移しました。"
                                           "こわれた記録は「%2」にのこしてあります。先生に知らせてください。";
constexpr std::string_view kSetAsideHere = "このブラウザーの学習の記録がこわれていたので、新しい記録を始めました。"
                                           "読み取れた答え%1回分は、新しい記録に移しました。先生に知らせてください。";
constexpr std::string_view kCannotSave = "学習の記録を今は保存できません。答えはプログラムの中に覚えておき、"
                                         "保存できるようになったらすぐに保存します。問題はこのまま続けられます。";

constexpr std::string_view kReading = "記録を読んでいます…";
constexpr std::string_view kFailingLine = "学習の記録を今は保存できません。この回の答えも表に入っています。"
                                          "保存できるようになったら保存します。";
constexpr std::string_view kSetAsideLine = "記録がこわれていたので、新しい記録を始めました"
                                           "（読み取れた答え%1回分を移しました）。";
constexpr std::string_view kNothingYet = "まだ答えがありません。暗記問題で答えると、ここに記録されます。";

QString noticeText(RecordNotice notice, const RecordState& state)
{
    if (notice == RecordNotice::CannotSave)
        return platform::toQString(kCannotSave);
    // A CannotSave notice returns above. Any other notice reads setAside, and a default SetAside
    // is used when it is unset. An empty place means no file was kept, so the wording without a
    // file name is chosen.
    const SetAside aside = state.setAside.value_or(SetAside {});
    if (aside.place.isEmpty())
        return platform::toQString(kSetAsideHere).arg(aside.answersKept);
    return platform::toQString(kSetAsideFile).arg(aside.answersKept).arg(aside.place);
}

// The box on screen, if any: the next one waits for it to be answered.
QPointer<QWidget> shownOver;
bool showing = false;

}  // namespace

void tellRecordTrouble(QWidget* owner)
{
    // A window that asks something, a popup or another box, is answered first.
    const QWidget* modal = QApplication::activeModalWidget();
    // A box counts as up only while showing is set and its owner still exists. If the owner was
    // destroyed, the guarded pointer is null and a new box may open.
    if ((showing && shownOver) || (modal && modal != owner->window()))
        return;
    LearningRecord& record = learningRecord();
    const std::optional<RecordNotice> notice = record.takeNotice();
    showing = bool(notice);
    if (!notice)
        return;
    shownOver = owner;
    platform::msgBox(owner, noticeText(*notice, record.state()), {platform::BoxButtons::Ok, platform::BoxIcon::Exclamation},
                     platform::toQString(kTitle), [owner](platform::BoxAnswer) {
                         showing = false;
                         tellRecordTrouble(owner);
                     });
}

QString recordStateLine(const RecordState& state, bool anyAnswers)
{
    // The order decides which line wins: still reading, then failing to save, then set aside. A
    // record that is both failing and set aside shows only the failing line.
    if (!state.read)
        return platform::toQString(kReading);
    if (state.failing)
        return platform::toQString(kFailingLine);
    if (state.setAside)
        return platform::toQString(kSetAsideLine).arg(state.setAside->answersKept);
    return anyAnswers ? QString() : platform::toQString(kNothingYet);
}

}  // namespace record
