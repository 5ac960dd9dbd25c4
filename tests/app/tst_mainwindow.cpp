/*
 * Drives the main window through Qt Test. It checks the table's buttons and labels, accessible
 * texts and tab order, the menus, and every window the main window opens, including the exit
 * prompt, about box, practice boards, quizzes, learning record and the splash that comes before
 * it. Each test gets a temporary folder with a fresh learning record installed as the current one
 * and a main window shown through the fixture. Cleanup closes the window, uninstalls the record
 * and then destroys it, in that order. Help pages read from HELP_DIR are matched with regular
 * expressions and compared as sets with what the program shows, so an extra entry on either side
 * fails.
 */
#include "MainWindowFixture.h"
#include "app/MainWindow.h"
#include "app/SplashWindow.h"
#include "board/PeriodicBoard.h"
#include "platform/forms/Controls.h"
#include "platform/forms/StatusBar.h"
#include "platform/help/HelpWindow.h"
#include "quiz/QuestionDraw.h"
#include "record/RecordWindow.h"
#include "support/GridRect.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

using platform::pxRect;
using testsupport::utf8;

namespace {

// Window frames are only known once a window is shown; centring is exact up to them.
constexpr int kFrameSlackPx = 8;

QColor colour(platform::Colour c)
{
    return platform::toQColor(c);
}

// Reads a help page as UTF-8; a missing page ends the whole run through qFatal, not just the
// current test.
QString helpPage(const QString& name)
{
    QFile file(QStringLiteral(HELP_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the help page %s", qPrintable(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

// The part of a page from its anchor to the next heading.
QString section(const QString& page, const QString& anchor)
{
    // Finds the anchor by its name attribute, so "menu" matches name="menu".
    const qsizetype start = page.indexOf(QStringLiteral("name=\"%1\"").arg(anchor));
    if (start < 0)
        qFatal("no section %s", qPrintable(anchor));
    // With no later heading the section runs to the end of the page, since mid with -1 takes the
    // rest.
    const qsizetype end = page.indexOf(QStringLiteral("<h2"), start);
    return page.mid(start, end < 0 ? -1 : end - start);
}

// A caption as the help writes it, 終了(<u>X</u>), as the program writes it: 終了(&X).
QString programCaption(QString help)
{
    // Static so the expression is compiled once; it takes exactly one underlined character and
    // replaces every occurrence.
    static const QRegularExpression underlined(QStringLiteral("<u>(.)</u>"));
    return help.replace(underlined, QStringLiteral("&\\1"));
}

// The access key of a caption, as the help names its key: "X" for 終了(&X); empty without one.
QString accessKey(const QString& caption)
{
    // Only the first '&' counts; a trailing '&' gives an empty key, and "プリント…(&P)" has '&' at
    // index 6, giving "P".
    const qsizetype at = caption.indexOf(u'&');
    return at < 0 || at + 1 >= caption.size() ? QString() : caption.mid(at + 1, 1).toUpper();
}

// Builds one row string per match; because the result is a set, repeated rows in the page collapse
// into one.
QSet<QString> matches(const QString& text, const QString& pattern,
                      const std::function<QString(const QRegularExpressionMatch&)>& row)
{
    QSet<QString> rows;
    for (const QRegularExpressionMatch& m : QRegularExpression(pattern).globalMatch(text))
        rows << row(m);
    return rows;
}

// Sorts the rows so a failure message lists both sides in the same order, since a set has none.
QString describe(const QSet<QString>& rows)
{
    QStringList sorted(rows.begin(), rows.end());
    sorted.sort();
    return sorted.join(QStringLiteral("\n"));
}

void openAboutBox(app::MainWindow& main)
{
    main.findChild<QAction*>(QStringLiteral("verme"))->trigger();
}

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // The folder must exist before the record is made in it, and the record is installed before
    // the main window is shown.
    void init()
    {
        QVERIFY(recordFolder_.emplace().isValid());
        record::replaceLearningRecord(&record_.emplace(recordFolder_->path()));
        QVERIFY(main_.show());
    }

    void cleanup()
    {
        // The record is uninstalled before it is destroyed, so the installed pointer never refers
        // to a freed record.
        QVERIFY(main_.close());
        record::replaceLearningRecord(nullptr);
        record_.reset();
    }

    void controlPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("twips");
        // The board rectangles take period then group, so iron is (4, 8) and oganesson (7, 18);
        // gridRect gives twips that the test turns into pixels.
        QTest::newRow("Fe") << "Command26" << -1 << gridRect(board::buttonRect(4, 8));
        QTest::newRow("Fe label") << "Label64" << -1 << gridRect(board::labelRect(4, 8));
        QTest::newRow("Hg") << "Command66" << -1 << gridRect(board::buttonRect(6, 12));
        QTest::newRow("Rn") << "Command72" << -1 << gridRect(board::buttonRect(6, 18));
        QTest::newRow("Fl") << "Command92" << -1 << gridRect(board::buttonRect(7, 14));
        QTest::newRow("Og") << "Command96" << -1 << gridRect(board::buttonRect(7, 18));
        // Label122 is an indexed set in which index i is atomic number 112 + i: 0 is copernicium
        // (112) and 6 is oganesson (118).
        QTest::newRow("Cn label") << "Label122" << 0 << gridRect(board::labelRect(7, 12));
        QTest::newRow("Og label") << "Label122" << 6 << gridRect(board::labelRect(7, 18));
        QTest::newRow("Rf label") << "Label114" << -1 << gridRect(board::labelRect(7, 4));
        QTest::newRow("lanthanoid cell") << "Command57" << -1 << gridRect(board::buttonRect(6, 3));
        QTest::newRow("actinoid cell") << "Command75" << -1 << gridRect(board::buttonRect(7, 3));
        QTest::newRow("lanthanoid range") << "Label95" << -1 << gridRect(board::labelRect(6, 3));
        QTest::newRow("actinoid range") << "Label113" << -1 << gridRect(board::labelRect(7, 3));
    }

    void controlPlaces()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QRect, twips);
        // The rows pass -1 for controls that stand alone and 0 upward for members of the Label122
        // set.
        QWidget* w = main_->control(name, index);
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(w->geometry(), pxRect(twips.x(), twips.y(), twips.width(), twips.height()));
    }

    void atomicNumberLabels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("opaque");
        QTest::addColumn<uint>("background");
        // Rows for the same state share one background value; the not-shown labels (Nh, Og) are
        // not filled, so their colour is not checked.
        QTest::newRow("Fe solid") << "Label64" << -1 << "26" << true << 0x00C0FFC0u;
        QTest::newRow("H gas") << "Label39" << -1 << "1" << true << 0x00FF8080u;
        QTest::newRow("Br liquid") << "Label73" << -1 << "35" << true << 0x00C0C0FFu;
        QTest::newRow("Hg liquid") << "Label104" << -1 << "80" << true << 0x00C0C0FFu;
        QTest::newRow("Rn gas") << "Label110" << -1 << "86" << true << 0x00FF8080u;
        QTest::newRow("Cn solid") << "Label122" << 0 << "112" << true << 0x00C0FFC0u;
        QTest::newRow("Nh not shown") << "Label122" << 1 << "113" << false << 0u;
        QTest::newRow("Fl solid") << "Label122" << 2 << "114" << true << 0x00C0FFC0u;
        QTest::newRow("Og not shown") << "Label122" << 6 << "118" << false << 0u;
        QTest::newRow("lanthanoid range") << "Label95" << -1 << "57～71" << true << 0x00FFFFFFu;
        QTest::newRow("actinoid range") << "Label113" << -1 << "89～103" << true << 0x00FFFFFFu;
        QTest::newRow("Rg") << "Label121" << -1 << "111" << true << 0x00C0FFC0u;
    }

    void atomicNumberLabels()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(bool, opaque);
        QFETCH(uint, background);
        QLabel* label = main_->control<QLabel>(name, index);
        QVERIFY(label);
        QTEST(label->text(), "caption");
        QCOMPARE(label->autoFillBackground(), opaque);
        // The palette colour is checked only for filled labels, because an unfilled label's
        // palette is not what is painted.
        if (opaque)
            QCOMPARE(label->palette().color(QPalette::Window), colour(background));
        QCOMPARE(label->font().pointSizeF(), 8.25);
        QVERIFY(label->alignment() & Qt::AlignHCenter);
        // "89～103" fills its 615 twips: none of its digits may be cut off.
        QVERIFY(QFontMetricsF(label->font()).horizontalAdvance(label->text()) <= label->width());
    }

    void loadStepCaptionsEveryButton()
    {
        int elements = 0;
        // A cell holds either an element or a series such as the lanthanoid range; each kind has
        // its own caption, description and font rules.
        for (const board::GridButton& cell : board::gridButtons(app::MainWindow::kNumbering)) {
            auto* button = main_->button(cell.number);
            QVERIFY(button);
            // A screen reader says the caption, then the element's name and number or the range.
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(spoken->text(QAccessible::Name), button->text());
            if (cell.element) {
                ++elements;
                QCOMPARE(spoken->text(QAccessible::Description),
                         QStringLiteral("%1、原子番号 %2").arg(utf8(cell.element->name)).arg(cell.element->number));
                QCOMPARE(button->text(), utf8(cell.element->symbol));
                QCOMPARE(button->font().pointSizeF(), cell.element->symbolPoints);
                QCOMPARE(button->font().bold(), cell.element->nonMetal);
            } else {
                QCOMPARE(button->text(), utf8(cell.series->caption));
                QCOMPARE(spoken->text(QAccessible::Description),
                         QStringLiteral("原子番号 ") + utf8(cell.series->rangeLabel));
                QCOMPARE(button->font().pointSizeF(), 9.0);
                QVERIFY(!button->font().bold());
            }
        }
        // The table has 88 element buttons; the remaining cells are series buttons.
        QCOMPARE(elements, 88);
        // Hydrogen is a non-metal, so it is bold, at 14 points.
        QCOMPARE(main_->button(1)->font().pointSizeF(), 14.0);
        QVERIFY(main_->button(1)->font().bold());
        QCOMPARE(main_->button(26)->accessibleDescription(), QStringLiteral("鉄、原子番号 26"));
        QCOMPARE(main_->button(57)->accessibleDescription(), QStringLiteral("原子番号 57～71"));
        QCOMPARE(main_->button(96)->text(), QStringLiteral("Og"));
        QCOMPARE(main_->button(96)->font().pointSizeF(), 14.0);
        // Button numbers are not atomic numbers: button 91 is nihonium (113) and button 96 is
        // oganesson (118), while button 26 is iron (26).
        QCOMPARE(main_->button(91)->accessibleDescription(), QStringLiteral("ニホニウム、原子番号 113"));
        QVERIFY(!main_->button(96)->font().bold());
        QCOMPARE(main_->helpFileName(), QStringLiteral("tavrel.chm"));
    }

    void boundaryPassesBetweenPoAndAt()
    {
        // Line13 is the coloured boundary between metals and non-metals at the polonium–astatine
        // step.
        auto* line13 = main_->control<platform::LineWidget>(QStringLiteral("Line13"));
        QVERIFY(line13);
        QCOMPARE(line13->colour(), colour(0x00FF8080));
        const QRect po = main_->button(70)->geometry();
        const QRect at = main_->button(71)->geometry();
        // The line starts right of polonium's left edge and inside astatine's horizontal span.
        QVERIFY(po.x() < line13->from().x());
        QVERIFY(at.x() <= line13->from().x() && at.right() > line13->from().x());
        QVERIFY(at.right() > line13->from().x());
        // Astatine is bold as a non-metal and polonium is not, matching the side of the line each
        // is on.
        QVERIFY(main_->button(71)->font().bold());
        QVERIFY(!main_->button(70)->font().bold());
    }

    void legendsAndModeCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("bold");
        QTest::newRow("state title") << "Label31" << -1 << "常温で単体の状態" << false;
        QTest::newRow("gas") << "Label30" << -1 << "気体" << false;
        QTest::newRow("metal title") << "Label36" << -1 << "金属 / 非金属" << false;
        QTest::newRow("bold sample") << "Label33" << -1 << "太字" << true;
        QTest::newRow("boundary caption") << "Label38" << -1 << "非金属　（太字で表記）" << false;
        QTest::newRow("group 18") << "Label18" << -1 << "１８" << false;
        QTest::newRow("period 7") << "Label25" << -1 << "７" << false;
        QTest::newRow("practice") << "Label123" << 0 << "暗記練習" << false;
        QTest::newRow("junior high") << "Label123" << 2 << "中学生用" << false;
        QTest::newRow("quiz") << "Label123" << 3 << "暗記問題" << false;
    }

    void legendsAndModeCaptions()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QLabel* label = main_->control<QLabel>(name, index);
        QVERIFY(label);
        // The caption column is read by QTEST from the data row with no local copy.
        QTEST(label->text(), "caption");
        QTEST(label->font().bold(), "bold");
        // Sized to its text: nothing of the caption is cut off.
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
    }

    // The six mode buttons carry three captions twice: a screen reader hears each one's group,
    // as the captions to the left of its pair read.
    void modeButtonsCarryTheirGroups_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<int>>("captionLines");  // Label123 indices, top to bottom
        QTest::addColumn<QString>("group");
        QTest::newRow("full table, symbol to name") << 76 << "記号→名称" << QList<int> {0} << "暗記練習";
        QTest::newRow("full table, name to symbol") << 77 << "名称→記号" << QList<int> {0} << "暗記練習";
        // Lines are joined in the order listed, {2, 1}, so label 2's text comes before label 1's.
        QTest::newRow("junior practice, symbol to name") << 87 << "記号→名称" << QList<int> {2, 1} << "中学生用 暗記練習";
        QTest::newRow("junior practice, name to symbol") << 88 << "名称→記号" << QList<int> {2, 1} << "中学生用 暗記練習";
        QTest::newRow("junior quiz, symbol to name") << 89 << "記号→名称" << QList<int> {4, 3} << "中学生用 暗記問題";
        QTest::newRow("junior quiz, name to symbol") << 90 << "名称→記号" << QList<int> {4, 3} << "中学生用 暗記問題";
    }

    void modeButtonsCarryTheirGroups()
    {
        QFETCH(int, button);
        QFETCH(QList<int>, captionLines);
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(main_->button(button));
        QTEST(spoken->text(QAccessible::Name), "caption");
        QTEST(spoken->text(QAccessible::Description), "group");
        QStringList shown;
        for (int index : captionLines)
            shown << main_->control<QLabel>(QStringLiteral("Label123"), index)->text();
        // The description must equal the shown labels joined by single spaces, so changing a
        // label's caption changes what a screen reader hears.
        QCOMPARE(spoken->text(QAccessible::Description), shown.join(u' '));
    }

    void tabOrderRunsRowByRowThenModesThenLastRow()
    {
        QStringList expected;
        // The cell order from gridButtons sets the first part of the chain; the mode buttons and
        // buttons 91 to 96 follow in the listed order.
        for (const auto& cell : board::gridButtons(app::MainWindow::kNumbering))
            if (cell.number < 91)
                expected << QStringLiteral("Command%1").arg(cell.number);
        for (int n : {76, 77, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96})
            expected << QStringLiteral("Command%1").arg(n);
        QWidget* w = main_->button(1);
        // Waits until the shown window has actually given button 1 focus before stepping.
        QTRY_COMPARE(QApplication::focusWidget(), w);
        QStringList visited;
        for (int i = 0; i < expected.size(); ++i) {
            visited << w->objectName();
            // Steps one place along the focus chain as Tab would.
            w = testsupport::nextFocusable(w);
        }
        QCOMPARE(visited, expected);
        // After exactly one lap the chain is back at Command1, so the order is a closed cycle of
        // these buttons only.
        QCOMPARE(w->objectName(), QStringLiteral("Command1"));
    }

    void exitAsksAndEndsOnlyOnYes_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No keeps the window") << false;
        QTest::newRow("Yes ends the program") << true;
    }

    void exitAsksAndEndsOnlyOnYes()
    {
        QFETCH(bool, yes);
        QString text, title;
        QMessageBox::Icon icon {};
        bool yesIsDefault = false;
        QPoint centre;
        const auto exit = [&] { main_->findChild<QAction*>(QStringLiteral("endme"))->trigger(); };
        // Values are copied out and compared after the handler returns, because a failing QVERIFY
        // in the lambda only returns from the lambda.
        QVERIFY(testsupport::answerModal(exit, [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            yesIsDefault = box->defaultButton() == box->button(QMessageBox::Yes);
            centre = box->frameGeometry().center();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        }));
        // Centred over the main window, as every other window it opens.
        QVERIFY2((centre - main_->frameGeometry().center()).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("box centre %1,%2").arg(centre.x()).arg(centre.y())));
        QCOMPARE(text, QStringLiteral("終了しますか？"));
        QCOMPARE(title, QStringLiteral("終了"));
        QCOMPARE(icon, QMessageBox::Question);
        QVERIFY(yesIsDefault);
        // On Yes the main window is destroyed, which empties the fixture's pointer.
        if (yes)
            QTRY_VERIFY(main_.isNull());
        else {
            // Lets any queued close run, so a delayed end of the program would be seen before the
            // check.
            testsupport::processPendingEvents();
            QVERIFY(!main_.isNull() && main_->isVisible());
        }
    }

    void aboutBoxClosesByOkEnterAndCloseBoxButNotEsc_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << "ok";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("close box") << "close";
    }

    void aboutBoxClosesByOkEnterAndCloseBoxButNotEsc()
    {
        QFETCH(QString, how);
        bool stayedOnEsc = false;
        QString focused, caption;
        QVERIFY(testsupport::answerModal([&] { openAboutBox(*main_); },
                                         [&](QWidget* about) {
                                             caption = about->windowTitle();
                                             testsupport::focusIn(about);
                                             focused = QApplication::focusWidget()
                                                     ? QApplication::focusWidget()->objectName()
                                                     : QString();
                                             // Esc goes to the focused OK button; the box must
                                             // still be visible afterwards.
                                             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                                             stayedOnEsc = about->isVisible();
                                             // The three rows close the box by clicking OK,
                                             // pressing Return on the focused button, or closing
                                             // the window.
                                             if (how == QLatin1String("ok"))
                                                 about->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
                                             else if (how == QLatin1String("enter"))
                                                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                                             else
                                                 about->close();
                                         }));
        QCOMPARE(caption, QStringLiteral("バージョン情報"));
        QCOMPARE(focused, QStringLiteral("Command1"));
        QVERIFY(stayedOnEsc);
        // Waits until the modal box is actually gone before checking that the main window is still
        // visible.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(main_->isVisible());
    }

    void aboutBoxLayout()
    {
        QPoint aboutCentre;
        QAccessible::Role role {};
        QVERIFY(testsupport::answerModal([&] { openAboutBox(*main_); },
                                         [&](QWidget* about) {
                                             role = QAccessible::queryAccessibleInterface(about)->role();
                                             aboutCentre = about->frameGeometry().center();
                                             about->close();
                                         }));
        QCOMPARE(role, QAccessible::Dialog);
        // The about box's centre may be up to 2 pixels from the main window's centre.
        QVERIFY((aboutCentre - main_->frameGeometry().center()).manhattanLength() <= 2);
    }

    void quizButtonsOpenTheirQuizFreshEachTime_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("記号→名称") << 89 << "mondai3"
                                   << "記号→名称";
        QTest::newRow("名称→記号") << 90 << "mondai2"
                                   << "名称→記号";
    }

    void quizButtonsOpenTheirQuizFreshEachTime()
    {
        QFETCH(int, button);
        QFETCH(QString, window);
        // Opened twice so that a reused window, one that kept the cleared check box, would fail on
        // the second pass.
        for (int opening = 1; opening <= 2; ++opening) {
            QString name, caption;
            bool ticked = false;
            QPoint offCentre;
            QVERIFY(testsupport::answerModal([&] { main_->button(button)->click(); },
                                             [&](QWidget* quiz) {
                                                 name = quiz->objectName();
                                                 caption = quiz->windowTitle();
                                                 offCentre =
                                                         quiz->frameGeometry().center() - main_->frameGeometry().center();
                                                 auto* sound = quiz->findChild<QCheckBox*>(QStringLiteral("Check1"));
                                                 ticked = sound->isChecked();
                                                 // Cleared here, yet ticked at the next opening.
                                                 sound->setChecked(false);
                                                 // Command19 closes the quiz; the loop then waits for
                                                 // no modal window to remain.
                                                 quiz->findChild<QPushButton*>(QStringLiteral("Command19"))->click();
                                             }));
            QCOMPARE(name, window);
            QTEST(caption, "caption");
            QVERIFY2(ticked, qPrintable(QStringLiteral("opening %1").arg(opening)));
            QVERIFY(offCentre.manhattanLength() <= kFrameSlackPx);
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
    }

    // Each practice button opens its own board over the main window, which stays when it closes.
    void practiceButtonsOpenTheirBoards_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("board");
        QTest::newRow("tavrel1") << 76 << "tavrel1";
        QTest::newRow("tavrel2") << 77 << "tavrel2";
        QTest::newRow("tavrel1chu") << 87 << "tavrel1chu";
        QTest::newRow("tavrel2chu") << 88 << "tavrel2chu";
    }

    void practiceButtonsOpenTheirBoards()
    {
        QFETCH(int, button);
        QString name;
        QVERIFY(testsupport::answerModal([&] { main_->button(button)->click(); },
                                         [&](QWidget* board) {
                                             name = board->objectName();
                                             board->close();
                                         }));
        QTEST(name, "board");
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(main_->isVisible());
    }

    // Every window the program opens over another, modal or not, leaves the call that opened it
    // going on at once, with the window still open: nothing waits in an event loop of its own.
    // Each step presses a button or a menu item of the newest window that has it and names what
    // opens, by object or class name ("a|b": either).
    void everyWindowOpensWithoutWaiting_data()
    {
        QTest::addColumn<QStringList>("steps");  // "control>opens"
        QTest::newRow("card") << QStringList {"Command26>setsumei"};
        QTest::newRow("series window and a card over it") << QStringList {"Command57>noido", "Command1>setsumei"};
        QTest::newRow("about box") << QStringList {"verme>ver"};
        QTest::newRow("exit prompt") << QStringList {"endme>QMessageBox"};
        QTest::newRow("learning record") << QStringList {"kirokume>kiroku"};
        QTest::newRow("practice board and its f-block board") << QStringList {"Command76>tavrel1", "Command57>noido1"};
        QTest::newRow("junior practice board") << QStringList {"Command88>tavrel2chu"};
        // "start>" names no window: the split with SkipEmptyParts gives an empty list, and the
        // step only checks that the click returns at once; "atari2|hazure2" accepts either popup.
        QTest::newRow("quiz and its popup") << QStringList {"Command89>mondai3", "start>", "Command1>atari2|hazure2"};
        QTest::newRow("help, then a card") << QStringList {"helpme>platform::HelpWindow", "Command26>setsumei"};
        QTest::newRow("worksheet window and its print dialog")
                << QStringList {"printme>purinto", "CommandPrint>QPrintDialog"};
        QTest::newRow("worksheet window and its save dialog") << QStringList {"printme>purinto", "CommandPdf>QFileDialog"};
    }

    void everyWindowOpensWithoutWaiting()
    {
        QFETCH(QStringList, steps);
        // QPointer entries become null if a window is deleted, so the checks below can tell a
        // closed window from a hidden one.
        QList<QPointer<QWidget>> windows {main_.operator->()};
        for (const QString& step : std::as_const(steps)) {
            const QString control = step.section(u'>', 0, 0);
            const QStringList opens = step.section(u'>', 1).split(u'|', Qt::SkipEmptyParts);
            // Visible windows are recorded before the action, so the new window is the visible one
            // missing from this snapshot.
            QList<QWidget*> shownBefore = QApplication::topLevelWidgets();
            shownBefore.removeIf([](const QWidget* w) { return !w->isVisible(); });
            std::function<void()> act;
            // Searches from the newest window back, so a name such as Command1 that several
            // windows share resolves to the newest one that has it.
            for (auto w = windows.crbegin(); w != windows.crend() && !act; ++w) {
                if (auto* button = (*w)->findChild<QAbstractButton*>(control))
                    act = [button] { button->click(); };
                else if (auto* item = (*w)->findChild<QAction*>(control))
                    act = [item] { item->trigger(); };
            }
            QVERIFY2(act, qPrintable(control));
            // Fails if the click or trigger waits in an event loop of its own instead of returning
            // while the new window is open.
            QVERIFY2(testsupport::returnsAtOnce(act), qPrintable(step));
            if (opens.isEmpty())
                continue;
            QWidget* opened = nullptr;
            // If several windows qualify, the last one in the top-level list is taken.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !shownBefore.contains(w)
                    && (opens.contains(w->objectName()) || opens.contains(QLatin1String(w->metaObject()->className()))))
                    opened = w;
            QVERIFY2(opened, qPrintable(step));
            if (opened->isModal())
                QCOMPARE(QApplication::activeModalWidget(), opened);
            windows << opened;
        }
        // Everything opened is still open; a help window takes clicks over the modal windows.
        for (const QPointer<QWidget>& w : std::as_const(windows))
            QVERIFY(w && w->isVisible());
        // Clicking the second contents entry must change the page, which proves the help takes
        // clicks while modal windows are open.
        for (const QPointer<QWidget>& w : std::as_const(windows))
            if (auto* help = qobject_cast<platform::HelpWindow*>(w.data())) {
                auto* contents = help->findChild<QTreeWidget*>(QStringLiteral("contents"));
                auto* page = help->findChild<QTextBrowser*>(QStringLiteral("page"));
                const QUrl first = page->source();
                const QRect item = contents->visualItemRect(contents->topLevelItem(1));
                // The item's centre is mapped from the tree's viewport into the help window, whose
                // native window receives the click.
                QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {},
                                  contents->viewport()->mapTo(help, item.center()));
                QVERIFY(page->source() != first);
            }
        // Closes newest first and stops before the first entry, the main window, which cleanup
        // closes.
        for (auto w = windows.crbegin(); w != windows.crend() - 1; ++w)
            if (*w)
                (*w)->close();
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(main_->isVisible());
    }

    // Three questions of the name→symbol quiz, the second first answered wrong, then the record
    // window from the menu shows each asked element in the colour of its counts.
    void answersShowInTheRecordWindow()
    {
        QVERIFY(testsupport::returnsAtOnce([&] { main_->button(90)->click(); }));
        QTRY_VERIFY(QApplication::activeModalWidget());
        QWidget* quiz = QApplication::activeModalWidget();
        QCOMPARE(quiz->objectName(), QStringLiteral("mondai2"));
        // Keyed by draw number; the first count is times asked and the second is times right.
        QMap<int, QPair<int, int>> counts;  // draw number: asked, right
        const auto answer = [&](int number) {
            return testsupport::answerModal(
                    [&] { quiz->findChild<QPushButton*>(QStringLiteral("Command%1").arg(number))->click(); },
                    [](QWidget* popup) { popup->findChild<QTimer*>(QStringLiteral("Timer1"))->start(0); });
        };
        for (int question = 1; question <= 3; ++question) {
            QTRY_VERIFY(quiz->findChild<QPushButton*>(QStringLiteral("start"))->isVisible());
            quiz->findChild<QPushButton*>(QStringLiteral("start"))->click();
            // The question shows an element name, which is looked up among the quiz items to find
            // its draw number.
            const QString name = quiz->findChild<QLineEdit*>(QStringLiteral("mondai"))->text();
            int asked = 0;
            for (const quiz::QuizItem& item : quiz::quizItems())
                if (utf8(item.name) == name)
                    asked = item.drawNumber;
            QVERIFY2(asked > 0, qPrintable(name));
            if (question == 2) {
                // asked % kItemCount + 1 is always another draw number within range: the last one
                // wraps to 1, and 5 would give 6; this counts as asked but not right.
                QVERIFY(answer(asked % quiz::kItemCount + 1));
                ++counts[asked].first;
            }
            // The right answer counts as both asked and right.
            QVERIFY(answer(asked));
            ++counts[asked].first;
            ++counts[asked].second;
        }
        quiz->findChild<QPushButton*>(QStringLiteral("Command19"))->click();
        QTRY_VERIFY(!QApplication::activeModalWidget());

        QVERIFY(testsupport::returnsAtOnce([&] { main_->findChild<QAction*>(QStringLiteral("kirokume"))->trigger(); }));
        QTRY_VERIFY(QApplication::activeModalWidget());
        QWidget* record = QApplication::activeModalWidget();
        QCOMPARE(record->objectName(), QStringLiteral("kiroku"));
        record->findChild<QPushButton*>(QStringLiteral("Command22"))->click();
        for (const quiz::QuizItem& item : quiz::quizItems()) {
            const auto* cell = record->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(item.drawNumber));
            // Items never asked get (0, 0) from value(), so their cells must show the colour and
            // text for no answers.
            const auto [asked, right] = counts.value(item.drawNumber);
            QCOMPARE(cell->palette().color(QPalette::Base), colour(record::RecordWindow::cellColour(asked, right)));
            QCOMPARE(cell->accessibleDescription(), record::RecordWindow::countsText(asked, right));
        }
        // Between one and three items, because the three questions may draw the same element
        // again.
        QVERIFY(counts.size() >= 1 && counts.size() <= 3);
        // Command25 closes the record window.
        record->findChild<QPushButton*>(QStringLiteral("Command25"))->click();
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    void mainWindowIsCentredWithItsClientSize()
    {
        // The client area is 11610 × 7515 twips, converted to pixels.
        QCOMPARE(main_->client()->size(), platform::pxSize(11610, 7515));
        const QPoint screenCentre = main_->screen()->availableGeometry().center();
        QVERIFY((main_->frameGeometry().center() - screenCentre).manhattanLength() <= kFrameSlackPx);
        QCOMPARE(main_->windowTitle(), QStringLiteral("Quorvane"));
        QCOMPARE(QAccessible::queryAccessibleInterface(main_)->role(), QAccessible::Window);
        // The window can be minimised but not maximised.
        QVERIFY(!(main_->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(main_->windowFlags() & Qt::WindowMinimizeButtonHint);
    }

    void menusCarryTheirNamesAndCaptions()
    {
        const QList<QPair<QString, QString>> items = {
                {QStringLiteral("kirokume"), QStringLiteral("学習の記録(&R)")},
                {QStringLiteral("printme"), QStringLiteral("プリント…(&P)")},
                {QStringLiteral("endme"), QStringLiteral("終了(&X)")},
                {QStringLiteral("helpme"), QStringLiteral("ﾍﾙﾌﾟ(&H)")},
                {QStringLiteral("verme"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)")},
        };
        for (const auto& [name, caption] : items)
            QCOMPARE(main_->findChild<QAction*>(name)->text(), caption);
        QCOMPARE(main_->findChild<QMenu*>(QStringLiteral("faileme"))->title(), QStringLiteral("ﾌｧｲﾙ(&F)"));
        // The record and the worksheets come just above 終了, the menu's last item.
        QStringList file;
        for (const QAction* action : main_->findChild<QMenu*>(QStringLiteral("faileme"))->actions())
            file << action->objectName();
        // Only the last three items are fixed; anything may come above them.
        QCOMPARE(file.mid(file.size() - 3), (QStringList {"kirokume", "printme", "endme"}));
        QCOMPARE(main_->findChild<QMenu*>(QStringLiteral("help"))->title(), QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    }

    // Every menu item is in the keyboard page's table of menu keys and on the main window's
    // page, with the keys the program gives it, and the help lists no item the program lacks.
    void menusAreListedWithTheirKeys()
    {
        // Each program row is "menu key|item key|menu title|item caption"; captions holds every
        // menu title and item caption.
        QSet<QString> program, captions;
        for (const QMenu* menu : main_->findChildren<QMenu*>()) {
            captions << menu->title();
            for (const QAction* item : menu->actions()) {
                program << QStringList {accessKey(menu->title()), accessKey(item->text()), menu->title(), item->text()}.join(
                        u'|');
                captions << item->text();
            }
        }
        QVERIFY(program.size() >= 5);
        // A row such as Alt + F、続けて X with 「ﾌｧｲﾙ(<u>F</u>)」の「終了(<u>X</u>)」 becomes
        // "F|X|ﾌｧｲﾙ(&F)|終了(&X)", the same form as the program rows.
        const QSet<QString> keyboard =
                matches(section(helpPage(QStringLiteral("keyboard.html")), QStringLiteral("menu")),
                        QStringLiteral("<td>Alt \\+ (\\S)、続けて (\\S)</td><td>「([^」]+)」の「([^」]+)」</td>"),
                        [](const QRegularExpressionMatch& m) {
                            return QStringList {m.captured(1), m.captured(2), programCaption(m.captured(3)),
                                                programCaption(m.captured(4))}
                                    .join(u'|');
                        });
        QVERIFY2(keyboard == program, qPrintable(describe(keyboard) + "\n---\n" + describe(program)));
        // Only cells with an underlined character are taken, so the page's other table text is
        // ignored.
        const QSet<QString> mainPage =
                matches(section(helpPage(QStringLiteral("mainwindow.html")), QStringLiteral("menu")),
                        QStringLiteral("<td[^>]*>「([^」]*<u>.</u>[^」]*)」</td>"),
                        [](const QRegularExpressionMatch& m) { return programCaption(m.captured(1)); });
        QVERIFY2(mainPage == captions, qPrintable(describe(mainPage) + "\n---\n" + describe(captions)));
    }

    // Every access key of every window that the menus and the mode buttons open is in the
    // keyboard page's table of window keys, under the window's title, and no other.
    void windowsAccessKeysAreListed()
    {
        // Windows already open are recorded so that only those opened below are read and closed.
        const QWidgetList before = QApplication::topLevelWidgets();
        for (const QMenu* menu : main_->findChildren<QMenu*>())
            for (QAction* item : menu->actions())
                if (item->objectName() != QStringLiteral("endme"))  // asks whether to end the program
                    item->trigger();
        using app::MainWindow;
        // The six mode buttons are clicked in a row; each returns at once, so all their windows
        // are open together.
        for (int number : {MainWindow::kTablePracticeButtons[0], MainWindow::kTablePracticeButtons[1],
                           MainWindow::kJuniorPracticeButtons[0], MainWindow::kJuniorPracticeButtons[1],
                           MainWindow::kJuniorQuizButtons[0], MainWindow::kJuniorQuizButtons[1]})
            main_->button(number)->click();
        QSet<QString> program;
        int opened = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (before.contains(window) || !window->isVisible())
                continue;
            ++opened;
            // Each button with an access key adds "window title|key|caption"; buttons without one
            // are left out.
            for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
                if (!accessKey(button->text()).isEmpty())
                    program << QStringList {window->windowTitle(), accessKey(button->text()), button->text()}.join(u'|');
            // Closed as soon as it has been read, after its buttons have been collected.
            window->close();
        }
        // The record, the worksheets, the help, the about box, three boards, two quizzes.
        QVERIFY2(opened >= 10, qPrintable(QString::number(opened)));
        // The help's access-key table, turned into the same "title|key|caption" rows as the
        // program side.
        const QSet<QString> help =
                matches(section(helpPage(QStringLiteral("keyboard.html")), QStringLiteral("access")),
                        QStringLiteral("<tr><td>「([^」]+)」</td><td>Alt \\+ (\\S)</td><td>「([^」]+)」</td></tr>"),
                        [](const QRegularExpressionMatch& m) {
                            return QStringList {m.captured(1), m.captured(2), programCaption(m.captured(3))}.join(u'|');
                        });
        QVERIFY2(help == program, qPrintable(describe(help) + "\n---\n" + describe(program)));
    }

    // Every page is compiled into the help file, has its place in the contents and is linked
    // from the first page's list of pages.
    void everyPageIsReachable()
    {
        const QString project = helpPage(QStringLiteral("tavrel.hhp"));
        const QString contents = helpPage(QStringLiteral("tavrel.hhc"));
        const QString index = section(helpPage(QStringLiteral("index.html")), QStringLiteral("help"));
        // Takes every .html page in the help folder, so adding a page without listing it fails
        // here.
        const QStringList pages = QDir(QStringLiteral(HELP_DIR)).entryList({QStringLiteral("*.html")});
        QVERIFY(pages.size() >= 10);
        for (const QString& page : pages) {
            // The project file must list each page on a line of its own.
            QVERIFY2(project.contains(u'\n' + page + u'\n'), qPrintable(page));
            QVERIFY2(contents.contains(QStringLiteral("value=\"%1\"").arg(page)), qPrintable(page));
            QVERIFY2(index.contains(QStringLiteral("<li><a href=\"%1\">").arg(page)), qPrintable(page));
        }
    }

    void statusBarPanelsAndClock()
    {
        auto* bar = main_->control<platform::StatusBar>(QStringLiteral("StatusBar1"));
        QVERIFY(bar);
        // Panel widths are in twips: 8400 for the text and 1440 each for date and time.
        QCOMPARE(bar->textPanel()->width(), platform::px(8400));
        QCOMPARE(bar->datePanel()->width(), platform::px(1440));
        QCOMPARE(bar->timePanel()->width(), platform::px(1440));
        QVERIFY(bar->textPanel()->text().isEmpty());
        // Japanese short formats: 2009/11/03 and 9:16.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$")).match(bar->datePanel()->text()).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d{2}$")).match(bar->timePanel()->text()).hasMatch());
        QCOMPARE(bar->datePanel()->text(), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));

        // The bar stays at the foot and spans the width when the window grows.
        main_->resize(main_->width() + 100, main_->height() + 60);
        QTRY_COMPARE(bar->geometry().bottom(), main_->client()->rect().bottom());
        QCOMPARE(bar->width(), main_->client()->width());
        const QRect iron = gridRect(board::buttonRect(4, 8));
        QCOMPARE(main_->button(26)->geometry(), pxRect(iron.x(), iron.y(), iron.width(), iron.height()));
    }

    void closeBoxEndsWithoutAsking()
    {
        // An extra plain top-level window, which must not stay visible after the main window
        // closes.
        QPointer<QWidget> about = new QWidget(nullptr, Qt::Window);
        about->show();
        main_->close();
        QTRY_VERIFY(main_.isNull());
        QVERIFY(about.isNull() || !about->isVisible());
        // Deleting a null QPointer does nothing, so this works whether the window is gone or only
        // hidden.
        delete about;
    }

    void splashShowsTheMainWindowAfterHalfASecondAndCloses()
    {
        // The fixture's main window is closed first, so the one found afterwards can only be the
        // splash's.
        main_->close();
        QTRY_VERIFY(main_.isNull());
        QElapsedTimer clock;
        clock.start();
        QPointer<app::SplashWindow> splash = new app::SplashWindow;
        splash->showModeless();
        QVERIFY(splash->isVisible());
        QCOMPARE(splash->client()->size(), platform::pxSize(3735, 1455));
        QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
        QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 3000);
        // Allows 20 ms below the splash delay for timer granularity.
        QVERIFY(clock.elapsed() >= app::SplashWindow::kDelayMs - 20);
        // Hands the window the splash opened to the fixture, so cleanup closes it.
        main_.adopt(shownMainWindow());
        QVERIFY(main_);
        QVERIFY(main_->isVisible());
        QCOMPARE(main_->button(26)->text(), QStringLiteral("Fe"));
        // The splash's timer fires once and went with it: nothing left to run brings a second
        // main window.
        testsupport::processPendingEvents();
        QCOMPARE(mainWindowCount(), 1);
    }

    // Closed before its timer fires, by the window manager's close request (Alt+F4) or by a
    // call, the splash goes on to the main window at once instead of leaving no window at all.
    void closingTheSplashEarlyOpensTheMainWindowAtOnce_data()
    {
        QTest::addColumn<bool>("fromWindowSystem");
        QTest::newRow("close request") << true;
        QTest::newRow("closed by a call") << false;
    }

    void closingTheSplashEarlyOpensTheMainWindowAtOnce()
    {
        QFETCH(bool, fromWindowSystem);
        main_->close();
        QTRY_VERIFY(main_.isNull());
        QPointer<app::SplashWindow> splash = new app::SplashWindow;
        splash->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        if (fromWindowSystem) {
            // A close event sent to the native window, as the window system sends on a close
            // request, rather than a call to close().
            QCloseEvent request;
            QCoreApplication::sendEvent(splash->windowHandle(), &request);
        } else {
            splash->close();
        }
        QVERIFY(splash.isNull() || !splash->isVisible());
        main_.adopt(shownMainWindow());
        QVERIFY(main_);
        QVERIFY(main_->isVisible());
        QCOMPARE(main_->button(26)->text(), QStringLiteral("Fe"));
        QCOMPARE(mainWindowCount(), 1);
        // Its timer goes with it, so no second main window follows.
        QTRY_VERIFY(splash.isNull());
    }

private:
    // Returns the first top-level main window, or null when there is none.
    static app::MainWindow* shownMainWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<app::MainWindow*>(w))
                return shown;
        return nullptr;
    }

    static qsizetype mainWindowCount()
    {
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        return std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return qobject_cast<app::MainWindow*>(w); });
    }

    // Held in optionals so init can build a fresh folder and record for each test and cleanup can
    // drop them; declared before main_, so they are destroyed after it.
    std::optional<QTemporaryDir> recordFolder_;
    std::optional<record::LearningRecord> record_;
    MainWindowFixture main_;
};

QUORVANE_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
