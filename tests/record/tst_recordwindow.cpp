/*
 * Tests the learning-record window against an in-memory store whose faults each test can set.
 * Before every test, `init` installs a fresh record as the program's learning record. `open` then
 * shows a window over it. The tests check the grid cells' colours, marks and spoken counts, the
 * daily chart's counts and keyboard use, the status line, the window's size, the CSV export and
 * the confirmed clear. `cleanup` waits for the window to be gone before it uninstalls and destroys
 * the record.
 */
#include "board/Colours.h"
#include "data/ElementCatalogue.h"
#include "platform/forms/Controls.h"
#include "record/DailyChart.h"
#include "record/RecordWindow.h"
#include "support/FaultyStore.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>

using record::QuizDirection;
using record::RecordedAnswer;
using record::RecordWindow;

// Lets `platform::Colour` be a QTest data column, so `QFETCH` can take a cell's expected colour.
Q_DECLARE_METATYPE(platform::Colour)

namespace {

// Every answer built by `history` carries this time, so all of them fall on today. The chart tests
// date their answers relative to it.
const QDateTime kNoon(QDate::currentDate(), QTime(12, 0));

// Finds an element by its symbol through a linear search of the catalogue. An unknown symbol gives
// 0, which names no element.
int atomicNumberOf(const QString& symbol)
{
    for (const int atomicNumber : data::kFirstElements)
        if (testsupport::utf8(data::ElementCatalogue::entry(atomicNumber).symbol) == symbol)
            return atomicNumber;
    return 0;
}

// "S Fe +": Fe answered right in the symbol→name quiz (N: name→symbol, -: wrong), today.
QList<RecordedAnswer> history(const QStringList& lines)
{
    // Each line needs three space-separated fields, since `f[1]` and `f[2]` are indexed unchecked.
    // Any first field other than "S" counts as the name→symbol quiz.
    QList<RecordedAnswer> answers;
    for (const QString& line : lines) {
        const QStringList f = line.split(u' ');
        const int asked = atomicNumberOf(f[1]);
        const bool right = f[2] == QLatin1String("+");
        // The fields run: time, quiz, element asked, element chosen, right. A wrong answer records
        // hydrogen (1) as the choice and a right one records the element asked, as the export
        // test's rows show for Fe asked and Cu chosen.
        answers.append({kNoon, f[0] == QLatin1String("S") ? QuizDirection::SymbolToName : QuizDirection::NameToSymbol, asked,
                        right ? asked : 1, right});
    }
    return answers;
}

}  // namespace

// Each test gets its own temporary folder, fault controls and record, so no answers or faults
// carry over between tests.
class TestRecordWindow : public QObject {
    Q_OBJECT
private slots:
    // The faults object is shared with the store the record opens, so a test can make store calls
    // fail and can read what the store kept. The record is registered before any window exists, so
    // `open` finds it.
    void init()
    {
        // `emplace` replaces, and so removes, the previous test's folder; a folder that cannot be
        // made fails the test here.
        QVERIFY(folder_.emplace().isValid());
        faults_ = std::make_shared<testsupport::StoreFaults>();
        record::replaceLearningRecord(&record_.emplace(testsupport::faultyStore(faults_)));
    }

    // The order matters: the window is closed and waited on until its pointer is null, then the
    // record is unregistered and destroyed, so the window never outlives the record it shows.
    void cleanup()
    {
        if (window_)
            window_->close();
        QTRY_VERIFY(window_.isNull());
        record::replaceLearningRecord(nullptr);
        record_.reset();
    }

    // The rows pin the thresholds: 8 right in 10 is good (◎), 7 in 10 and 1 in 2 are fair (○), 1
    // in 3 is weak (△). Only answers of the quiz shown count.
    void cellsShowHowOftenEachWasAnsweredRight_data()
    {
        using namespace board::colours;
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("quiz");  // the quiz the window is switched to
        QTest::addColumn<platform::Colour>("colour");  // of Fe's cell
        QTest::addColumn<QString>("mark");  // for those who cannot tell the colours
        QTest::addColumn<QString>("counts");
        QTest::newRow("never asked") << QStringList {} << "S" << kRecordNone << ""
                                     << "まだ答えていません";
        QTest::newRow("always right") << QStringList {"S Fe +", "S Fe +"} << "S" << kRecordGood << "◎"
                                      << "2回答えて 2回正解";
        QTest::newRow("8 in 10") << QStringList {"S Fe -", "S Fe -", "S Fe +", "S Fe +", "S Fe +",
                                                 "S Fe +", "S Fe +", "S Fe +", "S Fe +", "S Fe +"}
                                 << "S" << kRecordGood << "◎"
                                 << "10回答えて 8回正解";
        QTest::newRow("7 in 10") << QStringList {"S Fe -", "S Fe -", "S Fe -", "S Fe +", "S Fe +",
                                                 "S Fe +", "S Fe +", "S Fe +", "S Fe +", "S Fe +"}
                                 << "S" << kRecordFair << "○"
                                 << "10回答えて 7回正解";
        QTest::newRow("half") << QStringList {"S Fe -", "S Fe +"} << "S" << kRecordFair << "○"
                              << "2回答えて 1回正解";
        QTest::newRow("fewer than half") << QStringList {"S Fe -", "S Fe +", "S Fe -"} << "S" << kRecordWeak << "△"
                                         << "3回答えて 1回正解";
        QTest::newRow("the other quiz's answers stay out") << QStringList {"N Fe -", "S Cu +"} << "S" << kRecordNone << ""
                                                           << "まだ答えていません";
        // Switched to name→symbol, only "N Fe -" counts: 1 asked, 0 right, so weak.
        QTest::newRow("switched to the other quiz") << QStringList {"N Fe -", "S Fe +"} << "N" << kRecordWeak << "△"
                                                    << "1回答えて 0回正解";
    }

    void cellsShowHowOftenEachWasAnsweredRight()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, quiz);
        QFETCH(platform::Colour, colour);
        QFETCH(QString, mark);
        QFETCH(QString, counts);
        for (const RecordedAnswer& a : history(lines))
            record_->add(a);
        open();
        // Button 21 shows the symbol→name quiz and button 22 the name→symbol quiz, matching the
        // rows' "S" and "N".
        window_->button(quiz == QLatin1String("S") ? 21 : 22)->click();
        // `Text11` is Fe's cell and mark 11 its mark label, as the checks below on its text and
        // accessible name confirm.
        QLineEdit* fe = window_->control<QLineEdit>(QStringLiteral("Text11"));
        QCOMPARE(fe->text(), QStringLiteral("Fe"));
        QCOMPARE(fe->palette().color(QPalette::Base), platform::toQColor(colour));
        QCOMPARE(fe->accessibleName(), QStringLiteral("鉄"));
        QCOMPARE(fe->accessibleDescription(), counts);
        QCOMPARE(fe->toolTip(), QStringLiteral("鉄：") + counts);
        QCOMPARE(window_->control<QLabel>(QStringLiteral("mark"), 11)->text(), mark);
        // The keyboard reaches the counts too: a focused cell shows them under the legend.
        fe->setFocus(Qt::TabFocusReason);
        QCOMPARE(window_->control<QLabel>(QStringLiteral("Label4"))->text(), QStringLiteral("鉄：") + counts);
        // Hydrogen, never asked in these histories, stays white.
        QCOMPARE(window_->control<QLineEdit>(QStringLiteral("Text1"))->palette().color(QPalette::Base),
                 platform::toQColor(board::colours::kRecordNone));
    }

    // With a three-day span ending today, an answer counts only if it lies 0 to 2 days back.
    // Answers dated after today are added to today.
    void chartCountsEachDay_data()
    {
        QTest::addColumn<QList<int>>("daysAgo");  // of each answer; even places right, odd wrong
        QTest::addColumn<QList<int>>("right");  // the last three days, the oldest first
        QTest::addColumn<QList<int>>("wrong");
        QTest::newRow("nothing") << QList<int> {} << QList<int> {0, 0, 0} << QList<int> {0, 0, 0};
        QTest::newRow("today, right and wrong") << QList<int> {0, 0, 0} << QList<int> {0, 0, 2} << QList<int> {0, 0, 1};
        // Answer 0 is two days back and right, so it lands on the oldest day; answer 1 is one day
        // back and wrong, so it lands on the middle day. Answers 2 and 3, at three and five days
        // back, fall outside the span.
        QTest::newRow("older days and too old") << QList<int> {2, 1, 3, 5} << QList<int> {1, 0, 0} << QList<int> {0, 1, 0};
        // One day ahead (right) and thirty days ahead (wrong) both land on today: 1 right, 1
        // wrong.
        QTest::newRow("dated after today: today's") << QList<int> {-1, -30} << QList<int> {0, 0, 1} << QList<int> {0, 0, 1};
    }

    void chartCountsEachDay()
    {
        QFETCH(QList<int>, daysAgo);
        QFETCH(QList<int>, right);
        QFETCH(QList<int>, wrong);
        QList<RecordedAnswer> answers;
        for (int i = 0; i < daysAgo.size(); ++i)
            answers.append({kNoon.addDays(-daysAgo[i]), QuizDirection::SymbolToName, 1, 1, i % 2 == 0});
        QList<record::DayCount> expected;
        // For i = 0, 1, 2 the offset i - 2 gives the days two back, one back and today, oldest
        // first, the order `dailyCounts` must return.
        for (int i = 0; i < 3; ++i)
            expected.append({kNoon.date().addDays(i - 2), right[i], wrong[i]});
        QCOMPARE(record::dailyCounts(answers, kNoon.date(), 3), expected);
    }

    // The chart counts the quiz the grid shows; the keyboard reaches it after the cells, and
    // its arrow keys choose a day whose counts it tells.
    void chartCountsTheQuizShownAndTakesTheKeyboard()
    {
        // In the symbol→name quiz this gives 2 right (Fe, H) and 1 wrong (O); in the name→symbol
        // quiz it gives 0 right and 1 wrong (Cu). All of these answers fall on today.
        for (const RecordedAnswer& a : history({"S Fe +", "N Cu -", "S H +", "S O -"}))
            record_->add(a);
        open();
        auto* chart = window_->findChild<record::DailyChart*>(QStringLiteral("chart"));
        QVERIFY(chart && chart->isVisible());
        QVERIFY2(chart->accessibleDescription().startsWith(QStringLiteral("28日間で 正解 2回、不正解 1回")),
                 qPrintable(chart->accessibleDescription()));
        // A date as a screen reader reads it, not as a fraction.
        QCOMPARE(record::DailyChart::dayText({QDate(2026, 12, 13), 2, 1}), QStringLiteral("12月13日: 正解 2回、不正解 1回"));
        // Today is the only day with answers, so it is the busiest day, with 2 right and 1 wrong.
        QVERIFY2(chart->accessibleDescription().endsWith(QStringLiteral("答えがいちばん多かった日は ")
                                                         + record::DailyChart::dayText({kNoon.date(), 2, 1})),
                 qPrintable(chart->accessibleDescription()));
        window_->button(22)->click();
        // After the switch, the chart's total follows the name→symbol quiz.
        QVERIFY2(chart->accessibleDescription().startsWith(QStringLiteral("28日間で 正解 0回、不正解 1回")),
                 qPrintable(chart->accessibleDescription()));
        // The last cell is named after the count of elements on the grid.
        QWidget* lastCell = window_->control(QStringLiteral("Text%1").arg(std::size(data::kFirstElements)));
        QCOMPARE(testsupport::nextFocusable(lastCell), chart);
        // Button 23 is the clear button that `clearingAsksFirst` presses, so Tab runs from the
        // last cell to the chart and on to it.
        QCOMPARE(testsupport::nextFocusable(chart), window_->button(23));
        auto* focusLine = window_->control<QLabel>(QStringLiteral("Label4"));
        const QString today = record::DailyChart::dayText({kNoon.date(), 0, 1});
        const QString yesterday = record::DailyChart::dayText({kNoon.date().addDays(-1), 0, 0});
        chart->setFocus(Qt::TabFocusReason);
        QCOMPARE(focusLine->text(), today);
        // Left moves from today to yesterday, which had no answers.
        QTest::keyClick(chart, Qt::Key_Left);
        QCOMPARE(focusLine->text(), yesterday);
        QTest::keyClick(chart, Qt::Key_End);
        QCOMPARE(focusLine->text(), today);
        // Right on the last day stays there rather than wrapping round.
        QTest::keyClick(chart, Qt::Key_Right);
        QCOMPARE(focusLine->text(), today);
    }

    // A line under the heading says how the record stands when that is not plain from the grid.
    void aLineTellsHowTheRecordStands_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("said");
        QTest::newRow("answers on view") << "sound" << QStringList {"S Fe +"} << "";
        QTest::newRow("no answers yet") << "sound" << QStringList {}
                                        << "まだ答えがありません。暗記問題で答えると、ここに記録されます。";
        // A store whose every call fails still lets the answer into the grid; the line says so,
        // and the row below checks that Fe's cell is coloured good.
        QTest::newRow("a store that cannot be written")
                << "failed" << QStringList {"S Fe +"}
                << "学習の記録を今は保存できません。この回の答えも表に入っています。保存できるようになったら保存します。";
        // The 12 here is the count of answers moved that the store reports through `setAside`; it
        // reappears in the message as 12回分.
        QTest::newRow("a damaged store begun again")
                << "damaged" << QStringList {}
                << "記録がこわれていたので、新しい記録を始めました（読み取れた答え12回分を移しました）。";
    }

    void aLineTellsHowTheRecordStands()
    {
        QFETCH(QString, store);
        QFETCH(QStringList, lines);
        QFETCH(QString, said);
        if (store == QLatin1String("failed"))
            faults_->fail(platform::StoreOutcome::Failed);
        if (store == QLatin1String("damaged"))
            faults_->setAside({QStringLiteral("/tmp/record-damaged.sqlite"), 12});
        for (const RecordedAnswer& a : history(lines))
            record_->add(a);
        // The store works on its own thread, so this waits for the record's state to report `read`
        // before the window opens, rather than racing the store.
        QTRY_VERIFY(record_->state().read);
        open();
        // The trouble is told over the window too, once.
        if (store != QLatin1String("sound")) {
            // A failed or damaged store also puts up a message box; it is accepted so that the
            // status line can be checked.
            QTRY_VERIFY(QApplication::activeModalWidget());
            qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->accept();
        }
        QCOMPARE(window_->control<QLabel>(QStringLiteral("Label3"))->text(), said);
        QCOMPARE(window_->control<QLineEdit>(QStringLiteral("Text11"))->palette().color(QPalette::Base),
                 platform::toQColor(lines.isEmpty() ? board::colours::kRecordNone : board::colours::kRecordGood));
    }

    // Whole on the smallest screen the program is for, with room for a title bar.
    void theWindowFitsANetbookScreen()
    {
        open();
        // 600 and 1024 are the height and width the window must fit; the 40 pixels of room for a
        // title bar come off the height.
        constexpr int kTitleBarRoom = 40;
        QVERIFY2(window_->frameGeometry().height() + kTitleBarRoom <= 600 && window_->frameGeometry().width() <= 1024,
                 qPrintable(QStringLiteral("%1 x %2")
                                    .arg(window_->frameGeometry().width())
                                    .arg(window_->frameGeometry().height())));
    }

    // The export asks where, suggesting a spreadsheet file in a folder of the pupil's, and writes
    // the whole record there; a place that cannot be written is told with the reason.
    void exportWritesTheRecordForASpreadsheet_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("written");
        QTest::newRow("a folder") << QStringLiteral("kiroku.csv") << true;
        // The subfolder is never made inside the temporary folder, so the file cannot be created
        // there.
        QTest::newRow("a missing folder") << QStringLiteral("missing/kiroku.csv") << false;
    }

    void exportWritesTheRecordForASpreadsheet()
    {
        QFETCH(QString, place);
        QFETCH(bool, written);
        const QList<RecordedAnswer> answers = {
                {QDateTime(QDate(2026, 6, 1), QTime(9, 5, 7)), QuizDirection::SymbolToName, 26, 29, false},
                {QDateTime(QDate(2026, 6, 1), QTime(9, 5, 20)), QuizDirection::NameToSymbol, 80, 80, true}};
        for (const RecordedAnswer& a : answers)
            record_->add(a);
        open();
        const QString path = folder_->filePath(place);
        QString suggested, warning;
        // Button 24 starts the export. Up to two modals are answered: the file dialog, then a
        // warning box if the write fails. The return value counts them.
        const int asked = testsupport::answerModals([this] { window_->button(24)->click(); },
                                                    [&](QWidget* modal) {
                                                        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                                                            // The file the dialog suggests is read before the
                                                            // test's own path is selected.
                                                            suggested = dialog->selectedFiles().value(0);
                                                            dialog->selectFile(path);
                                                            static_cast<QDialog*>(dialog)->accept();
                                                        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                                                            warning = box->text();
                                                            box->close();
                                                        }
                                                    },
                                                    2, window_.data());
        QCOMPARE(asked, written ? 1 : 2);
        QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("学習の記録.csv"));
        QVERIFY2(QFileInfo(suggested).isAbsolute() && QFileInfo(QFileInfo(suggested).path()).isDir(), qPrintable(suggested));
        QFile file(path);
        QCOMPARE(file.exists(), written);
        if (!written) {
            QVERIFY2(warning.startsWith(QStringLiteral("学習の記録を書き出せませんでした。\n")), qPrintable(warning));
            // The warning must run past its fixed heading, so a reason follows the line break.
            QVERIFY(warning.size() > 20);
            return;
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file must start with a UTF-8 byte order mark and use CRLF line ends. In symbol→name
        // the question is a symbol and the choice a name (Fe, 銅 for 29); in name→symbol it is the
        // other way round (水銀, Hg for 80).
        QCOMPARE(file.readAll(),
                 QByteArray("\xEF\xBB\xBF")
                         + QStringLiteral("日時,暗記問題,問題,選んだ答え,正解/不正解\r\n"
                                          "2026/06/01 09:05:07,記号→名称,Fe,銅,不正解\r\n"
                                          "2026/06/01 09:05:20,名称→記号,水銀,Hg,正解\r\n")
                                   .toUtf8());
    }

    // The clear asks first, with いいえ as the default: Enter keeps the record.
    void clearingAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("no keeps the record") << "no" << false;
        QTest::newRow("Enter keeps the record") << "Enter" << false;
        QTest::newRow("yes clears it") << "yes" << true;
    }

    void clearingAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, cleared);
        for (const RecordedAnswer& a : history({"S Fe +", "S Fe +"}))
            record_->add(a);
        open();
        QString prompt;
        // `answerModal` is true once the confirmation box was seen and answered; button 23 asks to
        // clear.
        QVERIFY(testsupport::answerModal(
                [this] { window_->button(23)->click(); },
                [&](QWidget* modal) {
                    auto* box = qobject_cast<QMessageBox*>(modal);
                    QVERIFY(box);
                    prompt = box->text();
                    QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
                    QWidget* focused = testsupport::focusIn(box);
                    // The No button must also hold the focus, so that Return, pressed on the
                    // focused button, keeps the record.
                    QCOMPARE(focused, box->button(QMessageBox::No));
                    if (answer == QLatin1String("Enter"))
                        QTest::keyClick(focused, Qt::Key_Return);
                    else
                        box->button(answer == QLatin1String("yes") ? QMessageBox::Yes : QMessageBox::No)->click();
                }));
        QCOMPARE(prompt, QStringLiteral("学習の記録をすべて消します。消した記録は元にもどせません。よろしいですか？"));
        QCOMPARE(record_->answers().size(), cleared ? 0 : 2);
        // Waited on, since the store's clear runs on its thread; the count kept by the store must
        // match the record's.
        QTRY_COMPARE(faults_->kept().size(), cleared ? 0 : 2);
        QCOMPARE(window_->control<QLineEdit>(QStringLiteral("Text11"))->palette().color(QPalette::Base),
                 platform::toQColor(cleared ? board::colours::kRecordNone : board::colours::kRecordGood));
    }

private:
    // Waiting until the window is exposed makes its geometry, focus and palette checks meaningful.
    void open()
    {
        window_ = new RecordWindow(nullptr);
        window_->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
    }

    // Held in `optional` members so that `init` can make each one anew per test and `cleanup` can
    // destroy the record after the window.
    std::optional<QTemporaryDir> folder_;
    std::shared_ptr<testsupport::StoreFaults> faults_;
    std::optional<record::LearningRecord> record_;
    // Turns null once the window is deleted, which `cleanup` waits for.
    QPointer<RecordWindow> window_;
};

QUORVANE_TEST_MAIN(TestRecordWindow)
#include "tst_recordwindow.moc"
