/*
 * Drives the record window and its daily chart through a learning record built in a fresh
 * temporary folder for each test. Each test adds answers to that record, opens the window and
 * reads what it shows: the colour, screen-reader texts and tooltip of Fe's cell, the chart's
 * description, the exported spreadsheet file and the effect of clearing. init must run before
 * open, since the window reads the record installed by replaceLearningRecord. cleanup waits for
 * the window to be gone before uninstalling and destroying that record.
 */
#include "board/Colours.h"
#include "platform/forms/Controls.h"
#include "quiz/DailyChart.h"
#include "quiz/QuestionDraw.h"
#include "quiz/RecordWindow.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>

using data::QuizDirection;
using data::RecordedAnswer;
using quiz::RecordWindow;

// Registers the colour type so it can be a column of data-driven rows and be read back with
// QFETCH.
Q_DECLARE_METATYPE(platform::Colour)

namespace {

// Noon today, so answers stamped with it fall on today's date, and whole-day steps from it move by
// calendar date while staying clear of midnight.
const QDateTime kNoon(QDate::currentDate(), QTime(12, 0));

int atomicNumberOf(const QString& symbol)
{
    // Finds the quiz item whose symbol matches and maps its draw number, counted from 1, through
    // kFirstElements to an atomic number; an unknown symbol gives 0.
    for (const quiz::QuizItem& item : quiz::quizItems())
        if (testsupport::utf8(item.symbol) == symbol)
            return data::kFirstElements[item.drawNumber - 1];
    return 0;
}

// "S Fe +": Fe answered right in the symbol→name quiz (N: name→symbol, -: wrong), today.
QList<RecordedAnswer> history(const QStringList& lines)
{
    QList<RecordedAnswer> answers;
    for (const QString& line : lines) {
        const QStringList f = line.split(u' ');
        const int asked = atomicNumberOf(f[1]);
        const bool right = f[2] == QLatin1String("+");
        // A wrong answer is recorded as choosing element 1, whatever was asked; a right one
        // records the asked element as the choice.
        answers.append({kNoon, f[0] == QLatin1String("S") ? QuizDirection::SymbolToName : QuizDirection::NameToSymbol, asked,
                        right ? asked : 1, right});
    }
    return answers;
}

}  // namespace

class TestRecordWindow : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A new temporary folder for each test, so no record carries over from an earlier test.
        QVERIFY(folder_.emplace().isValid());
        // The record is built in that folder and installed as the one the window reads, so it must
        // exist before open is called.
        data::replaceLearningRecord(&record_.emplace(folder_->path()));
    }

    void cleanup()
    {
        if (window_)
            window_->close();
        // Waits until the QPointer reports the window destroyed, so the window cannot outlive the
        // record that is uninstalled and reset below.
        QTRY_VERIFY(window_.isNull());
        // Uninstalled before it is destroyed, so nothing is left pointing at a destroyed record.
        data::replaceLearningRecord(nullptr);
        record_.reset();
    }

    void cellsShowHowOftenEachWasAnsweredRight_data()
    {
        using namespace board::colours;
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("quiz");  // the quiz the window is switched to
        QTest::addColumn<platform::Colour>("colour");  // of Fe's cell
        QTest::addColumn<QString>("counts");
        QTest::newRow("never asked") << QStringList {} << "S" << kRecordNone << "まだ答えていません";
        QTest::newRow("always right") << QStringList {"S Fe +", "S Fe +"} << "S" << kRecordGood << "2回中 2回正解";
        // These rows pin the colour bands: 8 right in 10 is still good but 7 in 10 falls to fair,
        // and 1 in 2 is fair while 1 in 3 is weak.
        QTest::newRow("8 in 10") << QStringList {"S Fe -", "S Fe -", "S Fe +", "S Fe +", "S Fe +",
                                                 "S Fe +", "S Fe +", "S Fe +", "S Fe +", "S Fe +"}
                                 << "S" << kRecordGood << "10回中 8回正解";
        QTest::newRow("7 in 10") << QStringList {"S Fe -", "S Fe -", "S Fe -", "S Fe +", "S Fe +",
                                                 "S Fe +", "S Fe +", "S Fe +", "S Fe +", "S Fe +"}
                                 << "S" << kRecordFair << "10回中 7回正解";
        QTest::newRow("half") << QStringList {"S Fe -", "S Fe +"} << "S" << kRecordFair << "2回中 1回正解";
        QTest::newRow("fewer than half") << QStringList {"S Fe -", "S Fe +", "S Fe -"} << "S" << kRecordWeak
                                         << "3回中 1回正解";
        // Answers in the other quiz, and answers about other elements, leave Fe's cell in this
        // quiz uncoloured.
        QTest::newRow("the other quiz's answers stay out")
                << QStringList {"N Fe -", "S Cu +"} << "S" << kRecordNone << "まだ答えていません";
        // After the switch only the one wrong name→symbol answer about Fe counts, giving 0 right
        // in 1 and the weak colour.
        QTest::newRow("switched to the other quiz")
                << QStringList {"N Fe -", "S Fe +"} << "N" << kRecordWeak << "1回中 0回正解";
    }

    void cellsShowHowOftenEachWasAnsweredRight()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, quiz);
        QFETCH(platform::Colour, colour);
        QFETCH(QString, counts);
        for (const RecordedAnswer& a : history(lines))
            record_->add(a);
        open();
        // Clicks the button chosen by the row's quiz column before any cell is read, so both
        // directions are checked on the same window.
        window_->button(quiz == QLatin1String("S") ? 21 : 22)->click();
        // The text check below confirms this is Fe's cell; its base colour, accessible name,
        // description and tooltip must all agree with the counts.
        QLineEdit* fe = window_->control<QLineEdit>(QStringLiteral("Text11"));
        QCOMPARE(fe->text(), QStringLiteral("Fe"));
        QCOMPARE(fe->palette().color(QPalette::Base), platform::toQColor(colour));
        QCOMPARE(fe->accessibleName(), QStringLiteral("鉄"));
        QCOMPARE(fe->accessibleDescription(), counts);
        QCOMPARE(fe->toolTip(), QStringLiteral("鉄：") + counts);
        // Hydrogen, never asked in these histories, stays white.
        QCOMPARE(window_->control<QLineEdit>(QStringLiteral("Text1"))->palette().color(QPalette::Base),
                 platform::toQColor(board::colours::kRecordNone));
    }

    void chartCountsEachDay_data()
    {
        QTest::addColumn<QList<int>>("daysAgo");  // of each answer; even places right, odd wrong
        QTest::addColumn<QList<int>>("right");  // the last three days, the oldest first
        QTest::addColumn<QList<int>>("wrong");
        QTest::newRow("nothing") << QList<int> {} << QList<int> {0, 0, 0} << QList<int> {0, 0, 0};
        QTest::newRow("today, right and wrong") << QList<int> {0, 0, 0} << QList<int> {0, 0, 2} << QList<int> {0, 0, 1};
        // Of daysAgo {2, 1, 3, 5}, the right answer two days ago lands in the oldest of the three
        // days and the wrong one from yesterday in the middle one; the answers three and five days
        // ago fall outside the span and are dropped.
        QTest::newRow("older days and too old") << QList<int> {2, 1, 3, 5} << QList<int> {1, 0, 0} << QList<int> {0, 1, 0};
    }

    void chartCountsEachDay()
    {
        QFETCH(QList<int>, daysAgo);
        QFETCH(QList<int>, right);
        QFETCH(QList<int>, wrong);
        QList<RecordedAnswer> answers;
        for (int i = 0; i < daysAgo.size(); ++i)
            answers.append({kNoon.addDays(-daysAgo[i]), QuizDirection::SymbolToName, 1, 1, i % 2 == 0});
        QList<quiz::DayCount> expected;
        for (int i = 0; i < 3; ++i)
            expected.append({kNoon.date().addDays(i - 2), right[i], wrong[i]});
        QCOMPARE(quiz::dailyCounts(answers, kNoon.date(), 3), expected);
    }

    void chartTellsScreenReadersTheTotals()
    {
        // Two right answers and one wrong, spread over both quizzes; the chart's description must
        // total them together across the quizzes.
        for (const RecordedAnswer& a : history({"S Fe +", "N Cu -", "S H +"}))
            record_->add(a);
        open();
        QWidget* chart = window_->findChild<QWidget*>(QStringLiteral("chart"));
        // The chart must be visible, not merely present among the window's children.
        QVERIFY(chart && chart->isVisible());
        QVERIFY2(chart->accessibleDescription().startsWith(QStringLiteral("28日間で 正解 2回、不正解 1回")),
                 qPrintable(chart->accessibleDescription()));
    }

    // The export asks where, suggesting a spreadsheet file in a folder of the pupil's, and writes
    // the whole record there; a place that cannot be written is told with the reason.
    void exportWritesTheRecordForASpreadsheet_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("written");
        QTest::newRow("a folder") << QStringLiteral("kiroku.csv") << true;
        // The file lies in a folder that does not exist, so writing fails and a warning box
        // follows the file dialog.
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
        // The count it returns is checked against one modal when the file is written and two when
        // a warning follows the dialog.
        const int asked = testsupport::answerModals([this] { window_->button(24)->click(); },
                                                    [&](QWidget* modal) {
                                                        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                                                            // The dialog's preselected file is read before
                                                            // selectFile replaces it with the test's path.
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
        // The suggestion must be an absolute path whose folder already exists.
        QVERIFY2(QFileInfo(suggested).isAbsolute() && QFileInfo(QFileInfo(suggested).path()).isDir(), qPrintable(suggested));
        QFile file(path);
        QCOMPARE(file.exists(), written);
        if (!written) {
            QVERIFY2(warning.startsWith(QStringLiteral("学習の記録を書き出せませんでした。\n")), qPrintable(warning));
            // More than twenty characters, so text follows the fixed opening line.
            QVERIFY(warning.size() > 20);
            return;
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file starts with a UTF-8 byte order mark, then a header and one CRLF-ended row per
        // answer in order, with atomic numbers 26, 29 and 80 written as Fe, Cu and Hg and the
        // right or wrong flag as a word.
        QCOMPARE(file.readAll(),
                 QByteArray("\xEF\xBB\xBF")
                         + QStringLiteral("日時,クイズ,問題,選んだ答え,正誤\r\n"
                                          "2026/06/01 09:05:07,記号→名称,Fe,Cu,誤\r\n"
                                          "2026/06/01 09:05:20,名称→記号,Hg,Hg,正\r\n")
                                   .toUtf8());
    }

    void clearingAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no keeps the record") << false;
        QTest::newRow("yes clears it") << true;
    }

    void clearingAsksFirst()
    {
        QFETCH(bool, yes);
        for (const RecordedAnswer& a : history({"S Fe +", "S Fe +"}))
            record_->add(a);
        open();
        QString prompt;
        // Any modal that is not a message box fails the check inside the handler.
        QVERIFY(testsupport::answerModal([this] { window_->button(23)->click(); },
                                         [&](QWidget* modal) {
                                             auto* box = qobject_cast<QMessageBox*>(modal);
                                             QVERIFY(box);
                                             prompt = box->text();
                                             box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
                                         }));
        QCOMPARE(prompt, QStringLiteral("学習の記録をすべて消します。よろしいですか？"));
        // No keeps both answers and Fe's cell stays good; Yes empties the record and the cell
        // turns back to the never-asked colour while the window is still open.
        QCOMPARE(record_->answers().size(), yes ? 0 : 2);
        QCOMPARE(window_->control<QLineEdit>(QStringLiteral("Text11"))->palette().color(QPalette::Base),
                 platform::toQColor(yes ? board::colours::kRecordNone : board::colours::kRecordGood));
    }

private:
    void open()
    {
        // Top-level with no parent; window_ is a QPointer, so cleanup can tell when the window has
        // been destroyed.
        window_ = new RecordWindow(nullptr);
        window_->showModeless();
        // Waits until the window is exposed before the test reads or clicks anything in it.
        QVERIFY(QTest::qWaitForWindowExposed(window_));
    }

    // Held in optionals so init and cleanup can build and drop them for each test; record_ is
    // reset only after the window is gone.
    std::optional<QTemporaryDir> folder_;
    std::optional<data::LearningRecord> record_;
    QPointer<RecordWindow> window_;
};

QUORVANE_TEST_MAIN(TestRecordWindow)
#include "tst_recordwindow.moc"
