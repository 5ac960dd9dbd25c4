/*
 * Qt Test cases that drive the quiz window through a scripted platform and check captions, layout,
 * focus order, accessibility, popups, sounds and the learning record. Before each test, init makes
 * a fresh ScriptedPlatform and opens a name-to-symbol window. cleanup closes that window and waits
 * until it is destroyed before the platform is dropped. Each test fixes the next draw through the
 * platform's generator, clicks start and then answer buttons. The helpers answer, keyboardAnswer
 * and popupAfter turn each click or key into the object name of the popup that came, hurrying it
 * away so the test can go on.
 */
#include "platform/forms/Controls.h"
#include "quiz/QuizWindow.h"
#include "quiz/ScriptedPlatform.h"
#include "support/TestSupport.h"
#include <QAccessible>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

using quiz::QuizWindow;
using testsupport::utf8;

namespace {

// Maps a window's object name to its direction. Only "mondai2" gives kNameToSymbol; any other
// name, "mondai3" or a misspelling alike, falls back to kSymbolToName.
const quiz::Direction* direction(const QString& name)
{
    return name == QLatin1String("mondai2") ? &quiz::kNameToSymbol : &quiz::kSymbolToName;
}

}  // namespace

class TestQuizWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test, so sounds, record entries and scripted draws never carry over from
    // the previous test. Tests that need the other direction switch with reopen.
    void init()
    {
        platform_ = std::make_unique<testsupport::ScriptedPlatform>();
        open(quiz::kNameToSymbol);
    }

    void cleanup()
    {
        // The QPointer only reads null once the window object is destroyed, so this waits for
        // deletion, not just hiding. Only then is the platform reset.
        if (quiz_)
            quiz_->close();
        QTRY_VERIFY(quiz_.isNull());
        platform_.reset();
    }

    // Each row pairs a window object name with its caption, its prompt banner, the question shown
    // for item 11 and the text on Command11.
    void directionDecidesCaptionsAndWhatGoesWhere_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        QTest::newRow("name to symbol") << "mondai2"
                                        << "名称→記号"
                                        << "この原子の記号は何でしょう？"
                                        << "鉄"
                                        << "Fe";
        QTest::newRow("symbol to name") << "mondai3"
                                        << "記号→名称"
                                        << "この原子の名称は何でしょう？"
                                        << "Fe"
                                        << "鉄";
    }

    // Only the columns used in expressions are fetched; caption and prompt are checked by column
    // name through QTEST.
    void directionDecidesCaptionsAndWhatGoesWhere()
    {
        QFETCH(QString, window);
        QFETCH(QString, question);
        QFETCH(QString, answer);
        reopen(window);
        QCOMPARE(quiz_->objectName(), window);
        QTEST(quiz_->windowTitle(), "caption");
        QTEST(box("Text25")->text(), "prompt");
        // Every answer button carries what its item expects: "Fe" or "鉄" on Command11.
        const bool symbols = window == QLatin1String("mondai2");
        // Walks every quiz item by its drawNumber, so each button's text is tied to exactly one
        // item and its direction.
        for (const quiz::QuizItem& item : quiz::quizItems())
            QCOMPARE(quiz_->button(item.drawNumber)->text(), utf8(symbols ? item.symbol : item.name));
        QCOMPARE(quiz_->button(11)->text(), answer);

        // The scripted draw makes the question after start deterministic: item 11 every time.
        platform_->generator.drawItem(11);
        start()->click();
        QCOMPARE(box("mondai")->text(), question);
        // The window keeps the expected answer; the box that held it stays empty.
        QVERIFY(box("mondai01")->text().isEmpty());
        // Clicking the right button must bring the popup named by this direction's rightPopup.
        QCOMPARE(this->answer(11), utf8(direction(window)->rightPopup));
    }

    // kDefault means that colour is not checked for the row; other values go through
    // platform::toQColor before comparing. The framed column is only checked for line edits.
    void controlsLookAsLaidOut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("points");
        QTest::addColumn<uint>("fore");
        QTest::addColumn<uint>("back");
        QTest::addColumn<bool>("framed");
        constexpr uint kDefault = platform::kNoColour;
        QTest::newRow("start") << "start"
                               << "スタート" << 9.0 << kDefault << kDefault << true;
        QTest::newRow("back") << "Command19"
                              << "戻る" << 9.0 << kDefault << kDefault << true;
        QTest::newRow("sound box") << "Check1"
                                   << "サウンドあり" << 9.0 << kDefault << 0x00FFC0C0u << false;
        QTest::newRow("review box") << "Check2"
                                    << "まちがえた問題から" << 9.0 << kDefault << 0x00FFC0C0u << false;
        QTest::newRow("answer banner") << "Text24"
                                       << "下から選んで下さい。" << 11.25 << 0x00FFFFFFu << 0x00FF8080u << true;
        QTest::newRow("question banner") << "Text25"
                                         << "この原子の記号は何でしょう？" << 11.25 << 0x00FFFFFFu << 0x00FF8080u << true;
        QTest::newRow("cover") << "cover"
                               << "下のボタンを押して始めましょう。" << 9.0 << 0x00808080u << 0x00FFC0C0u << false;
        QTest::newRow("question") << "mondai"
                                  << "" << 27.75 << kDefault << 0x00FFC0C0u << true;
        QTest::newRow("expected answer") << "mondai01"
                                         << "" << 9.0 << kDefault << 0x00FFFFFFu << true;
        QTest::newRow("blank over it") << "Text1"
                                       << "" << 9.0 << 0x00808080u << 0x00FFC0C0u << false;
        QTest::newRow("first answer") << "Command1"
                                      << "H" << 9.0 << kDefault << kDefault << true;
        QTest::newRow("end of the first row") << "Command4"
                                              << "O" << 9.0 << kDefault << kDefault << true;
        QTest::newRow("start of the second row") << "Command5"
                                                 << "Na" << 9.0 << kDefault << kDefault << true;
        QTest::newRow("Hg") << "Command16"
                            << "Hg" << 9.0 << kDefault << kDefault << true;
        QTest::newRow("alone in the last row") << "Command17"
                                               << "Pb" << 9.0 << kDefault << kDefault << true;
    }

    // Line edits are checked for text, frame, read-only, alignment and both colours. Other
    // controls are checked through their "text" property, and their background only when a colour
    // is given.
    void controlsLookAsLaidOut()
    {
        QFETCH(QString, name);
        QFETCH(uint, fore);
        QFETCH(uint, back);
        QFETCH(bool, framed);
        QWidget* w = quiz_->control(name);
        QTEST(w->font().pointSizeF(), "points");
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            QTEST(line->text(), "text");
            QCOMPARE(line->hasFrame(), framed);
            QVERIFY(line->isReadOnly());
            // The flag test lets other alignment bits be set as well. Text1 and mondai01 must be
            // left-aligned; every other line edit is centred.
            QVERIFY(line->alignment()
                    & (name == QLatin1String("Text1") || name == QLatin1String("mondai01") ? Qt::AlignLeft
                                                                                           : Qt::AlignHCenter));
            if (fore != platform::kNoColour)
                QCOMPARE(line->palette().color(QPalette::Text), platform::toQColor(fore));
            // Base is compared without a kNoColour guard, so every line-edit row must give a real
            // back colour.
            QCOMPARE(line->palette().color(QPalette::Base), platform::toQColor(back));
        } else {
            QTEST(w->property("text").toString(), "text");
            // Without autoFillBackground the palette colour would not be painted, so both must
            // hold.
            if (back != platform::kNoColour) {
                QVERIFY(w->autoFillBackground());
                QCOMPARE(w->palette().color(w->backgroundRole()), platform::toQColor(back));
            }
        }
    }

    void windowOpensWaitingWithTheSoundOn()
    {
        // The state init leaves behind: client background colour, dialog frame without minimise or
        // maximise, sound box ticked, every button shown and both text boxes empty.
        QCOMPARE(quiz_->client()->palette().color(QPalette::Window), platform::toQColor(0x00FFC0C0));
        QVERIFY(quiz_->windowFlags() & Qt::Dialog);
        // A window to work in, to a screen reader, though its frame is a dialog's.
        QCOMPARE(QAccessible::queryAccessibleInterface(quiz_)->role(), QAccessible::Window);
        QVERIFY(!(quiz_->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(quiz_->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(soundBox()->isChecked());
        QVERIFY(quiz_->control("cover")->isVisible());
        QVERIFY(quiz_->control("start")->isVisible());
        for (int n = 1; n <= quiz::kItemCount; ++n)
            QVERIFY(quiz_->button(n)->isVisible());
        QVERIFY(box("mondai")->text().isEmpty());
        QVERIFY(box("mondai01")->text().isEmpty());
        // Focus arrives only after the window is activated, which happens asynchronously, hence
        // the retrying compare.
        QTRY_COMPARE(QApplication::focusWidget(), quiz_->control("start"));
    }

    void coverHidesThePlayAreaAndStartLiesAboveIt()
    {
        // Returns the topmost client child at a control's centre. The control's geometry is in its
        // parent's coordinates, so this only lines up if the control's parent is the client.
        const auto topAt = [this](const char* name) {
            return quiz_->client()->childAt(quiz_->control(QString::fromLatin1(name))->geometry().center());
        };
        // The samples cover the first, a middle and the last answer button, plus every text box of
        // the play area.
        for (const char* covered : {"Command1", "Command6", "Command17", "Text24", "Text25", "mondai", "Text1", "mondai01"})
            QVERIFY2(topAt(covered) == quiz_->control("cover"), covered);
        QCOMPARE(topAt("start"), quiz_->control("start"));
        QCOMPARE(topAt("Check1"), quiz_->control("Check1"));
        QCOMPARE(topAt("Check2"), quiz_->control("Check2"));
        QCOMPARE(topAt("Command19"), quiz_->control("Command19"));

        // Starting hides the cover and start, exposing buttons and question, but not mondai01,
        // which stays under Text1.
        start()->click();
        QVERIFY(!quiz_->control("cover")->isVisible());
        QVERIFY(!quiz_->control("start")->isVisible());
        QCOMPARE(topAt("Command6"), quiz_->control("Command6"));
        QCOMPARE(topAt("mondai"), quiz_->control("mondai"));
        // The expected answer stays out of sight under its blank.
        QCOMPARE(topAt("mondai01"), quiz_->control("Text1"));
    }

    void keyboardOrderLeadsFromTheQuestionToTheAnswers()
    {
        // Waiting, the covered play area takes no focus: only what lies outside the cover does.
        QCOMPARE(tabCycle(testsupport::focusIn(quiz_)), QStringList({"start", "Command19", "Check1", "Check2"}));

        // Asking, the question comes first, then the answers; the boxes that only show a text
        // stay out of the way.
        platform_->generator.drawItem(4);
        start()->click();
        // Asking order: question, then Command1 to Command(kItemCount), then the two boxes and
        // back. Back now comes last, unlike the waiting order, where it follows start.
        QStringList asking = {QStringLiteral("mondai")};
        for (int n = 1; n <= quiz::kItemCount; ++n)
            asking << QStringLiteral("Command%1").arg(n);
        asking << QStringLiteral("Check1") << QStringLiteral("Check2") << QStringLiteral("Command19");
        QCOMPARE(tabCycle(box("mondai")), asking);

        // Typing at the empty box changes nothing: every right answer stays right.
        QLineEdit* expectedAnswer = box("mondai01");
        // NoFocus plus an invisible accessible state keeps mondai01 out of both Tab and screen
        // readers. The keys are sent straight to it and must leave it empty.
        QCOMPARE(expectedAnswer->focusPolicy(), Qt::NoFocus);
        QVERIFY(QAccessible::queryAccessibleInterface(expectedAnswer)->state().invisible);
        QTest::keyClicks(expectedAnswer, QStringLiteral("x"));
        QTest::keyClick(expectedAnswer, Qt::Key_Backspace);
        QVERIFY(expectedAnswer->text().isEmpty());
        // Item 4 was drawn, so button 4 must still bring the right popup after the typing.
        QCOMPARE(answer(4), QStringLiteral("atari"));
    }

    // Both rows draw item 13; the question column holds what the question box must read in each
    // direction.
    void theQuestionTakesTheFocusUnderItsBanner_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("question");
        QTest::newRow("name to symbol") << "mondai2"
                                        << "銅";
        QTest::newRow("symbol to name") << "mondai3"
                                        << "Cu";
    }

    void theQuestionTakesTheFocusUnderItsBanner()
    {
        QFETCH(QString, window);
        reopen(window);
        platform_->generator.drawItem(13);
        start()->click();
        // Not "戻る", which follows the hidden "スタート": a screen reader reads the question out.
        QLineEdit* question = box("mondai");
        // Focus moves after start asynchronously, hence QTRY. It must land on the question, not on
        // the next control after the hidden start.
        QTRY_COMPARE(QApplication::focusWidget(), question);
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(question);
        // The question's accessible name must be the banner text, and its text interface must read
        // the whole question.
        QCOMPARE(spoken->text(QAccessible::Name), box("Text25")->text());
        QTEST(spoken->textInterface()->text(0, spoken->textInterface()->characterCount()), "question");
        QVERIFY(!question->hasSelectedText());
        // Announced as well, banner first.
        auto* announcer = quiz_->client()->findChild<QWidget*>(QStringLiteral("announcer"));
        QVERIFY(announcer && announcer->isVisible());
        QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name),
                 box("Text25")->text() + u' ' + question->text());
        // Tab and Backtab must move between the question and the first answer directly, with no
        // hidden control in between.
        QTest::keyClick(question, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), quiz_->button(1));
        QTest::keyClick(quiz_->button(1), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), question);
    }

    // Items 1 and 17 put the right answer at the first button and at the one the layout test
    // places alone in the last row.
    void wrongAnswersGoUntilOnlyTheRightIsLeft_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("wrong");
        QTest::newRow("name to symbol, Ca") << "mondai2" << 10 << "atari"
                                            << "hazure";
        QTest::newRow("symbol to name, H") << "mondai3" << 1 << "atari2"
                                           << "hazure2";
        QTest::newRow("symbol to name, Pb") << "mondai3" << 17 << "atari2"
                                            << "hazure2";
    }

    void wrongAnswersGoUntilOnlyTheRightIsLeft()
    {
        QFETCH(QString, window);
        QFETCH(int, item);
        QFETCH(QString, right);
        QFETCH(QString, wrong);
        reopen(window);
        platform_->generator.drawItem(item);
        start()->click();
        const QString question = box("mondai")->text();
        // Every wrong button is clicked in order. Each must bring the wrong popup and vanish,
        // while the cover stays hidden and the question does not change.
        for (int n = 1; n <= quiz::kItemCount; ++n) {
            if (n == item)
                continue;
            QCOMPARE(answer(n), wrong);
            QVERIFY(!quiz_->button(n)->isVisible());
            QVERIFY(!quiz_->control("cover")->isVisible());
            QCOMPARE(box("mondai")->text(), question);
        }
        for (int n = 1; n <= quiz::kItemCount; ++n)
            QCOMPARE(quiz_->button(n)->isVisible(), n == item);

        // Once only the right button is left, answering it raises the cover and start again. start
        // must also be on top where it lies, not under the cover.
        QCOMPARE(answer(item), right);
        QVERIFY(quiz_->control("cover")->isVisible());
        QVERIFY(quiz_->control("start")->isVisible());
        QCOMPARE(quiz_->client()->childAt(quiz_->control("start")->geometry().center()), quiz_->control("start"));
        QCOMPARE(box("mondai")->text(), question);
        // The hidden ones wait beneath the cover until the next draw.
        QVERIFY(!quiz_->button(item % quiz::kItemCount + 1)->isVisibleTo(quiz_));
        // A new start must show every answer button again, undoing the hiding of this round.
        start()->click();
        for (int n = 1; n <= quiz::kItemCount; ++n)
            QVERIFY(quiz_->button(n)->isVisible());
        // The same item may come up again.
        QCOMPARE(box("mondai")->text(), question);
    }

    // The window changes only once the popup has gone: a wrong answer's button stays while its
    // popup is up, and a right answer covers the play area only afterwards.
    void answersChangeTheWindowOnceThePopupHasGone_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("right");
        QTest::newRow("wrong") << 3 << false;
        QTest::newRow("right") << 7 << true;
    }

    // Button 7 is right, so "wrong" clicks button 3 and "right" clicks button 7.
    void answersChangeTheWindowOnceThePopupHasGone()
    {
        QFETCH(int, chosen);
        QFETCH(bool, right);
        platform_->generator.drawItem(7);
        start()->click();
        QPushButton* button = quiz_->button(chosen);
        // Snapshot of what the answer changes: the chosen button, cover, start, and whether the
        // play area still takes input (read from button 1's enabled state).
        struct State {
            bool chosenShown, coverShown, startShown, playEnabled;
            bool operator==(const State&) const = default;
        };
        const auto state = [&] {
            return State {button->isVisible(), quiz_->control("cover")->isVisible(), start()->isVisible(),
                          quiz_->button(1)->isEnabled()};
        };
        const State asking = state();
        State underPopup {};
        // answerModal runs the click and calls the handler while the popup is up. underPopup is
        // thus taken before hurryPopup dismisses it.
        QVERIFY(testsupport::answerModal([button] { button->click(); },
                                         [&](QWidget* popup) {
                                             underPopup = state();
                                             testsupport::hurryPopup(popup);
                                         }));
        QVERIFY(asking == (State {true, false, false, true}));
        QVERIFY(underPopup == asking);
        // Afterwards a right answer shows cover and start and disables the buttons; a wrong answer
        // only hides the chosen button.
        QVERIFY(state() == (right ? State {true, true, true, false} : State {false, false, false, true}));
        if (right)
            QTRY_COMPARE(QApplication::focusWidget(), start());
    }

    void coveredAnswersTakeNoFocusAndNoInput_data()
    {
        QTest::addColumn<QString>("window");
        // Row "before the first draw" skips the draw-and-answer step; the others first answer
        // their item right, so the cover comes back.
        QTest::addColumn<int>("answered");  // the item answered right before, 0 for none
        QTest::newRow("before the first draw") << "mondai2" << 0;
        QTest::newRow("after a right answer") << "mondai2" << 5;
        QTest::newRow("after a right answer, symbol to name") << "mondai3" << 13;
    }

    void coveredAnswersTakeNoFocusAndNoInput()
    {
        QFETCH(QString, window);
        QFETCH(int, answered);
        reopen(window);
        if (answered) {
            platform_->generator.drawItem(answered);
            start()->click();
            QCOMPARE(answer(answered), utf8(direction(window)->rightPopup));
        }
        // The focus is on "スタート", and Tab goes round the controls outside the cover only.
        QTRY_COMPARE(QApplication::focusWidget(), start());
        QCOMPARE(tabCycle(start()), QStringList({"start", "Command19", "Check1", "Check2"}));

        // Nor does a key or a click that reaches a covered button answer anything: no popup, no
        // sound, no button gone.
        platform_->takeSounds();
        for (int n = 1; n <= quiz::kItemCount; ++n) {
            QPushButton* covered = quiz_->button(n);
            // Space, Return and a click are sent straight to each covered button. It stays visible
            // to the window, so no wrong answer hid it.
            QTest::keyClick(covered, Qt::Key_Space);
            QTest::keyClick(covered, Qt::Key_Return);
            QTest::mouseClick(covered, Qt::LeftButton);
            QVERIFY2(covered->isVisibleTo(quiz_), qPrintable(covered->objectName()));
        }
        QVERIFY(platform_->takeSounds().isEmpty());
        QVERIFY(quiz_->control("cover")->isVisible());
        QVERIFY(quiz_->control("start")->isVisible());
        QCOMPARE(QApplication::focusWidget(), start());
    }

    void popupsPlayTheirSoundOnlyWithTheBoxTicked()
    {
        platform_->generator.drawItem(2);
        start()->click();
        // Starting makes no sound. Each later take returns only the sounds since the previous
        // take, as "popup name: file".
        QVERIFY(platform_->takeSounds().isEmpty());
        QCOMPARE(answer(1), QStringLiteral("hazure"));
        QCOMPARE(platform_->takeSounds(), QStringList {QStringLiteral("hazure: hazure.wav")});
        QCOMPARE(answer(2), QStringLiteral("atari"));
        QCOMPARE(platform_->takeSounds(), QStringList {QStringLiteral("atari: atari.wav")});
        // Each popup has a player of its own: the wrong answer's sound goes on under the right one's.
        const QStringList both = {QStringLiteral("atari: atari.wav"), QStringLiteral("hazure: hazure.wav")};
        QCOMPARE(platform_->log->playing(), both);

        // Cleared, no player does anything; ticked again, the next popup sounds, from the start.
        auto* box = soundBox();
        // Clicking at x 8, mid-height, hits the box's mark and clears it.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QVERIFY(!box->isChecked());
        // No new draw is scripted, yet answer 2 is still right, so item 2 is asked again. With the
        // box cleared, neither popup logs a sound.
        start()->click();
        QCOMPARE(answer(3), QStringLiteral("hazure"));
        QCOMPARE(answer(2), QStringLiteral("atari"));
        QVERIFY(platform_->takeSounds().isEmpty());
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        start()->click();
        // The keyboard path must sound like a click. The playing list is unchanged, so no third
        // player was added.
        QCOMPARE(keyboardAnswer(2), QStringLiteral("atari"));
        QCOMPARE(platform_->takeSounds(), QStringList {QStringLiteral("atari: atari.wav")});
        QCOMPARE(platform_->log->playing(), both);
    }

    // The whole of the sound box's laid-out rectangle takes a click, not only its mark and caption.
    void soundBoxTogglesFromAnyPointOfItsRectangle_data()
    {
        QTest::addColumn<QPointF>("at");  // as a share of the box's width and height
        QTest::newRow("its mark") << QPointF(0.05, 0.5);
        QTest::newRow("right of its caption") << QPointF(0.97, 0.5);
        QTest::newRow("top right corner") << QPointF(0.99, 0.05);
        QTest::newRow("bottom left corner") << QPointF(0.01, 0.95);
    }

    // The click point is taken as a share of the box's size. For a 200 by 20 box, (0.97, 0.5)
    // gives (194, 10). The box starts ticked, so the first click must clear it and the second tick
    // it again.
    void soundBoxTogglesFromAnyPointOfItsRectangle()
    {
        QFETCH(QPointF, at);
        QCheckBox* box = soundBox();
        const QPoint point(int(at.x() * box->width()), int(at.y() * box->height()));
        QTest::mouseClick(box, Qt::LeftButton, {}, point);
        QVERIFY(!box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton, {}, point);
        QVERIFY(box->isChecked());
    }

    void everyAnswerGoesIntoTheRecord_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("item");
        QTest::addColumn<QList<int>>("clicks");
        // Each entry reads direction letter, then asked and chosen as the record stores them, then
        // 1 or 0 for right. These stored numbers differ from draw numbers.
        QTest::addColumn<QString>("recorded");  // quiz, asked, chosen, right; answer by answer
        QTest::newRow("right at once") << "mondai2" << 11 << QList<int> {11} << "N 26 26 1";
        QTest::newRow("two wrong, then right")
                << "mondai3" << 17 << QList<int> {1, 16, 17} << "S 82 1 0, S 82 80 0, S 82 82 1";
    }

    void everyAnswerGoesIntoTheRecord()
    {
        QFETCH(QString, window);
        QFETCH(int, item);
        QFETCH(QList<int>, clicks);
        reopen(window);
        // Taken before the draw, it bounds every recorded time from below; the current time bounds
        // it from above.
        const QDateTime before = QDateTime::currentDateTime();
        platform_->generator.drawItem(item);
        start()->click();
        for (int n : clicks)
            QVERIFY(answer(n) != QLatin1String("no popup"));
        QStringList recorded;
        // The expected string lists every stored answer, so the record must start empty in each
        // test, which the fresh platform from init provides.
        for (const record::RecordedAnswer& a : record::learningRecord().answers()) {
            QVERIFY(a.when >= before && a.when <= QDateTime::currentDateTime());
            recorded << QStringLiteral("%1 %2 %3 %4")
                                .arg(a.direction == record::QuizDirection::NameToSymbol ? QStringLiteral("N")
                                                                                        : QStringLiteral("S"))
                                .arg(a.asked)
                                .arg(a.chosen)
                                .arg(int(a.right));
        }
        QTEST(recorded.join(QLatin1String(", ")), "recorded");
    }

    // Ticked, スタート asks what the record shows missed in this quiz until it has been answered
    // right at the first try of two questions; then the pupil is told, the box is unticked and
    // the clock draws again.
    void reviewBoxAsksWhatWasMissed()
    {
        const QDateTime earlier = QDateTime::currentDateTime().addDays(-1);
        // One missed answer in this window's direction and one in the other. Only the first may be
        // asked in review.
        platform_->record->add({earlier, record::QuizDirection::NameToSymbol, 29, 30, false});  // Cu, in this quiz
        platform_->record->add({earlier, record::QuizDirection::SymbolToName, 8, 7, false});  // O, in the other
        // Waits until the record has been read, so the missed entries are known before start is
        // clicked.
        QTRY_VERIFY(platform_->record->state().read);
        // Item 1 is scripted but must not be asked while review lasts; it only appears once review
        // ends.
        platform_->generator.drawItem(1);
        QCheckBox* review = quiz_->control<QCheckBox>(QStringLiteral("Check2"));
        QVERIFY(!review->isChecked());
        QTest::mouseClick(review, Qt::LeftButton, {}, QPoint(8, review->height() / 2));
        QVERIFY(review->isChecked());
        // Right only at the second try: not yet learnt.
        start()->click();
        QCOMPARE(box("mondai")->text(), QStringLiteral("銅"));
        QCOMPARE(answer(1), QStringLiteral("hazure"));
        QCOMPARE(answer(13), QStringLiteral("atari"));
        // The missed item, asked after its second-try answer, must be right at the first try twice
        // more before review stops.
        for (int round = 0; round < 2; ++round) {
            start()->click();
            QCOMPARE(box("mondai")->text(), QStringLiteral("銅"));
            QCOMPARE(answer(13), QStringLiteral("atari"));
        }
        QString told;
        // The next start brings a message box instead of a question. Its text is kept and the box
        // accepted so the test can continue.
        QVERIFY(testsupport::answerModal([this] { start()->click(); },
                                         [&told](QWidget* modal) {
                                             auto* box = qobject_cast<QMessageBox*>(modal);
                                             QVERIFY(box);
                                             told = box->text();
                                             box->accept();
                                         }));
        QCOMPARE(told, QStringLiteral("まちがえた問題は、もうありません。ふつうの問題を出します。"));
        QVERIFY(!review->isChecked());
        // After the message the scripted draw takes over: item 1, with Text1 still empty.
        QCOMPARE(box("mondai")->text(), QStringLiteral("水素"));
        QVERIFY(box("Text1")->text().isEmpty());
        // Unticked, the clock's draw alone.
        QCOMPARE(answer(1), QStringLiteral("atari"));
        // A new missed entry is added with the box unticked, and the next start must follow the
        // scripted draw alone.
        platform_->record->add({earlier, record::QuizDirection::NameToSymbol, 29, 30, false});
        platform_->generator.drawItem(5);
        start()->click();
        QCOMPARE(box("mondai")->text(), QStringLiteral("ナトリウム"));
    }

    // Trouble with the record is told once, between the popups, and the quiz goes on; every
    // answer reaches the store once it serves again.
    void recordTroubleIsToldOnceAndTheQuizGoesOn_data()
    {
        QTest::addColumn<QString>("trouble");
        // The busy row has an empty message, as nothing is told for a file held elsewhere.
        QTest::addColumn<QString>("message");  // empty: none
        QTest::newRow("a damaged file kept aside")
                << "damaged"
                << "読み取れた答え131回分は、新しい記録に移しました。"
                   "こわれた記録は「/home/pupil/record-damaged-1.sqlite」にのこしてあります。"
                   "先生に知らせてください。";
        QTest::newRow("a disk that cannot be written")
                << "failed"
                << "学習の記録を今は保存できません。答えはプログラムの中に覚えておき、"
                   "保存できるようになったらすぐに保存します。問題はこのまま続けられます。";
        QTest::newRow("a file held by another program") << "busy"
                                                        << "";
    }

    void recordTroubleIsToldOnceAndTheQuizGoesOn()
    {
        QFETCH(QString, trouble);
        QFETCH(QString, message);
        QStringList seen;
        int calls = 0;
        // Message boxes are logged as title, colon, text and accepted. Any other modal is taken as
        // an answer popup: it is logged by name and only hurried once the store has seen one more
        // call.
        const auto note = [&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                seen << box->windowTitle() + u':' + box->text();
                box->accept();
            } else {
                seen << modal->objectName();
                // The answer has met the store before the popup goes.
                QVERIFY(QTest::qWaitFor([&] { return platform_->faults->calls() > calls; }));
                calls = platform_->faults->calls();
                testsupport::hurryPopup(modal);
            }
        };
        if (trouble == QLatin1String("damaged")) {
            // Found as the quiz window opens and reads the record: told at once.
            quiz_->close();
            QTRY_VERIFY(quiz_.isNull());
            platform_->faults->setAside({QStringLiteral("/home/pupil/record-damaged-1.sqlite"), 131});
            platform_->reopenRecord();
            // At most two modals are handled while opening; exactly one, the message, must come.
            QCOMPARE(testsupport::answerModals([this] { open(quiz::kNameToSymbol); }, note, 2), 1);
            QCOMPARE(seen,
                     QStringList {QStringLiteral("学習の記録:学習の記録がこわれていたので、新しい記録を始めました。")
                                  + message});
            seen.clear();
        } else {
            QTRY_VERIFY(platform_->record->state().read);
            // For the other rows the record is read first, then every store attempt is made to
            // fail or to find the file busy.
            platform_->faults->fail(trouble == QLatin1String("failed") ? platform::StoreOutcome::Failed
                                                                       : platform::StoreOutcome::Busy);
        }
        calls = platform_->faults->calls();
        platform_->generator.drawItem(3);
        start()->click();
        // The first answer brings its popup, plus the message only when the store failed. That
        // message follows the popup and is told just this once.
        QCOMPARE(testsupport::answerModals([this] { quiz_->button(1)->click(); }, note, 2),
                 trouble == QLatin1String("failed") ? 2 : 1);
        QCOMPARE(seen.takeFirst(), QStringLiteral("hazure"));
        if (trouble == QLatin1String("failed"))
            QCOMPARE(seen.takeFirst(), QStringLiteral("学習の記録:") + message);
        // No more messages: the next answers bring their popups alone.
        QCOMPARE(testsupport::answerModals([this] { quiz_->button(2)->click(); }, note, 2), 1);
        QCOMPARE(testsupport::answerModals([this] { quiz_->button(3)->click(); }, note, 2), 1);
        QCOMPARE(seen, (QStringList {QStringLiteral("hazure"), QStringLiteral("atari")}));
        QTRY_VERIFY(start()->isVisible());
        // All three answers stay in the record even though none could be stored.
        QCOMPARE(platform_->record->answers().size(), 3);
        // Once the store succeeds again, the kept answers must catch up with the record.
        platform_->faults->fail(platform::StoreOutcome::Done);
        QTRY_COMPARE(platform_->faults->kept(), platform_->record->answers());
    }

    void backAndEscStopBothSoundsThenLeave_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");
        // Expected sound log after leaving: each popup's sound stopped. Closing by the close box
        // logs nothing.
        QTest::addColumn<QStringList>("sounds");
        const QStringList mondai2 = {QStringLiteral("atari: atari.wav stopped"),
                                     QStringLiteral("hazure: hazure.wav stopped")};
        const QStringList mondai3 = {QStringLiteral("atari2: atari.wav stopped"),
                                     QStringLiteral("hazure2: hazure.wav stopped")};
        QTest::newRow("戻る") << "mondai2"
                              << "click" << mondai2;
        QTest::newRow("Esc on スタート") << "mondai3"
                                         << "Esc start" << mondai3;
        QTest::newRow("Esc on the cover") << "mondai2"
                                          << "Esc cover" << mondai2;
        QTest::newRow("Esc on the sound box") << "mondai3"
                                              << "Esc Check1" << mondai3;
        QTest::newRow("close box: the sounds go with the players") << "mondai2"
                                                                   << "close" << QStringList();
    }

    void backAndEscStopBothSoundsThenLeave()
    {
        QFETCH(QString, window);
        QFETCH(QString, how);
        reopen(window);
        // Both popups' sounds play; the box cleared does not keep "戻る" from stopping them.
        platform_->generator.drawItem(2);
        start()->click();
        // Popup names come from the direction, so the same steps fit both windows.
        const QString right = utf8(direction(window)->rightPopup);
        const QString wrong = utf8(direction(window)->wrongPopup);
        QCOMPARE(answer(1), wrong);
        QCOMPARE(answer(2), right);
        // The sound box is cleared after both sounds started. Leaving must still stop them, and
        // the take empties the log so only the stops remain.
        soundBox()->setChecked(false);
        platform_->takeSounds();
        QCOMPARE(platform_->log->playing(),
                 (QStringList {right + QStringLiteral(": atari.wav"), wrong + QStringLiteral(": hazure.wav")}));
        if (how == QLatin1String("click")) {
            quiz_->button(19)->click();
        } else if (how == QLatin1String("close")) {
            quiz_->close();
        } else {
            // For the Esc rows the control's object name follows the first space, as in "Esc
            // Check1". It gets focus before Escape is pressed.
            QWidget* target = quiz_->control(how.section(u' ', 1));
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
        }
        // Leaving must destroy the window; only then are the logged sounds and the playing list
        // checked.
        QTRY_VERIFY(quiz_.isNull());
        QTEST(platform_->takeSounds(), "sounds");
        // Nor does a window closed by its close box leave a sound behind.
        QVERIFY(platform_->log->playing().isEmpty());
    }

private:
    void open(const quiz::Direction& d)
    {
        // A parentless window shown modeless. quiz_ is a QPointer, so it reads null once the
        // window is destroyed.
        quiz_ = new QuizWindow(d, nullptr);
        quiz_->showModeless();
        // Waiting for exposure keeps early clicks and focus checks from running against an unshown
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(quiz_));
    }

    void reopen(const QString& name)
    {
        // Nothing to do if the open window already has that direction. Otherwise it is closed and
        // destroyed before the new one opens.
        if (quiz_->objectName() == name)
            return;
        quiz_->close();
        QTRY_VERIFY(quiz_.isNull());
        open(*direction(name));
    }

    // The names of the controls that Tab visits from w until it comes round to w again.
    static QStringList tabCycle(QWidget* w)
    {
        QStringList visited = {w->objectName()};
        // Stops after 30 controls in case Tab never comes back to w, so a broken order fails the
        // compare instead of looping.
        for (QWidget* next = testsupport::nextFocusable(w); next && next != w && visited.size() < 30;
             next = testsupport::nextFocusable(next))
            visited << next->objectName();
        return visited;
    }

    // Lookups by object name through the window's control template; box expects a line edit.
    QLineEdit* box(const char* name) { return quiz_->control<QLineEdit>(QString::fromLatin1(name)); }
    QPushButton* start() { return quiz_->control<QPushButton>(QStringLiteral("start")); }
    QCheckBox* soundBox() { return quiz_->control<QCheckBox>(QStringLiteral("Check1")); }

    // Clicks answer button n and tells which popup came, closing it at once.
    QString answer(int n)
    {
        // Returns the popup's object name, or "no popup" if none came.
        return popupAfter([this, n] { quiz_->button(n)->click(); });
    }

    // Reaches answer button n with Tab from "戻る" and presses Enter on it.
    QString keyboardAnswer(int n)
    {
        // The quiz window has the keyboard again once a popup has gone.
        if (!QTest::qWaitForWindowActive(quiz_))
            return QStringLiteral("the quiz window is not active");
        quiz_->button(19)->setFocus();
        // Starting from back, presses Tab at most 30 times until button n has focus.
        for (int tabs = 0; tabs < 30 && QApplication::focusWidget() != quiz_->button(n); ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Returns a readable reason instead of a popup name, so the caller's compare fails with
        // it.
        if (QApplication::focusWidget() != quiz_->button(n))
            return QStringLiteral("Tab did not reach Command%1").arg(n);
        return popupAfter([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
    }

    QString popupAfter(const std::function<void()>& act)
    {
        QString name;
        // shown is false when act brought no modal; the handler records the popup's name, then
        // hurries it away.
        const bool shown = testsupport::answerModal(act, [&name](QWidget* popup) {
            name = popup->objectName();
            testsupport::hurryPopup(popup);
        });
        return shown ? name : QStringLiteral("no popup");
    }

    // Owned here; made in init and reset in cleanup only after the window is gone.
    std::unique_ptr<testsupport::ScriptedPlatform> platform_;
    // Nulls itself when the window is destroyed. cleanup and reopen wait on that before going on.
    QPointer<QuizWindow> quiz_;
};

QUORVANE_TEST_MAIN(TestQuizWindow)
#include "tst_quizwindow.moc"
