/*
 * Tests the element detail card against a main window fixture and a data.csv written by
 * DataFixture. The tests cover layout, window properties, read-only boxes, long and giant values,
 * which record each button shows, ways of closing, tab order, rereading at each click, failed
 * reads and the card made ahead. init shows a fresh main window that reads the fixture's path, and
 * cleanup closes it and removes whatever stands at that path. Most tests click a board button and
 * inspect the card inside clickAndAnswer's callback while it is modal, copying values out before
 * closing it.
 */
#include "DataFixture.h"
#include "MainWindowFixture.h"
#include "app/DetailCard.h"
#include "app/MainWindow.h"
#include "board/PeriodicBoard.h"
#include "data/DetailTable.h"
#include "platform/forms/Controls.h"
#include "platform/text/RegularFile.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <cerrno>

using testsupport::utf8;

namespace {

constexpr uint kGrey = 0x00E0E0E0;
constexpr uint kWhite = 0x00FFFFFF;
constexpr uint kYellow = 0x00C0FFFF;

QColor colour(uint c)
{
    return platform::toQColor(c);
}

}  // namespace

class TestDetailCard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void cardLayout_data();
    void cardLayout();
    void cardControlsDoNotOverlap();
    void cutOffValuesShowWholeOnHover();
    void cardWindow();
    void boxesAreReadOnlyButCopyable();
    void longTexts();
    void giantValuesOpenTheCard_data();
    void giantValuesOpenTheCard();
    void everyElementButtonShowsItsRecord();
    void cardClosesByBackEnterOrCloseBoxButNotEsc_data();
    void cardClosesByBackEnterOrCloseBoxButNotEsc();
    void tabOrderStartsAtBack();
    void editedFileShowsAtNextClick();
    void recordsBeyondAShortFile();
    void unreadableFileGivesMessageAndNoCard_data();
    void unreadableFileGivesMessageAndNoCard();
    void nextCardKeepsNothingOfTheLast_data();
    void nextCardKeepsNothingOfTheLast();
    void cardMadeAheadWaitsHiddenEmptyAndUnowned();

private:
    // Maps an atomic number to its board button through the main window's numbering. For example,
    // 26 gives the button whose card shows record 27.
    QAbstractButton* elementButton(int atomicNumber) const
    {
        return main_->button(board::buttonNumber(app::MainWindow::kNumbering, atomicNumber));
    }

    DataFixture fixture_;
    MainWindowFixture main_;
};

void TestDetailCard::init()
{
    QVERIFY(main_.show(fixture_.path()));
}

void TestDetailCard::cleanup()
{
    QVERIFY(main_.close());
    QFile::remove(fixture_.path());
    // The unreadable-file test may leave a folder at the file's path; rmdir removes that folder
    // when QFile::remove could not.
    QDir().rmdir(fixture_.path());
}

// Each of the 21 boxes has its heading beside it: the same row, the heading's right edge at the
// box's left edge, the caption in full in its font, on grey; the key fields stand out in yellow.
void TestDetailCard::cardLayout_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<uint>("back");
    const char* headings[] = {"原子番号：",
                              "原子の記号：",
                              "日本語名：",
                              "よみがな：",
                              "英語名：",
                              "語源：",
                              "およその原子量：",
                              "原子量：",
                              "族：",
                              "周期：",
                              "電子配置：",
                              "酸化数：",
                              "電気陰性度：",
                              "原子半径（Å）：",
                              "天然存在比（％）：",
                              "単体の融点（℃）：",
                              "単体の沸点（℃）：",
                              "単体の密度（g/cm3）：",
                              "発見者：",
                              "分類：",
                              "備考："};
    // Fields 1 to 3 and field 7 expect the yellow back; all others expect white.
    for (int k = 1; k <= 21; ++k)
        QTest::addRow("Text%d", k) << k << QString::fromUtf8(headings[k - 1]) << (k <= 3 || k == 7 ? kYellow : kWhite);
}

void TestDetailCard::cardLayout()
{
    QFETCH(int, field);
    QFETCH(QString, heading);
    QFETCH(uint, back);
    app::DetailCard card(nullptr);
    QWidget* box = card.control(QStringLiteral("Text%1").arg(field));
    QList<QLabel*> beside;
    for (QLabel* label : card.client()->findChildren<QLabel*>())
        if (label->geometry().top() == box->geometry().top() && qAbs(label->geometry().right() + 1 - box->x()) <= 1)
            beside << label;
    QCOMPARE(beside.size(), 1);
    QLabel* label = beside.first();
    QCOMPARE(label->text(), heading);
    QCOMPARE(label->height(), box->height());
    QVERIFY(label->alignment() & Qt::AlignRight);
    QCOMPARE(label->palette().color(QPalette::Window), colour(kGrey));
    // The heading's full text, measured in its own font, must fit its width.
    QVERIFY2(QFontMetricsF(label->font()).horizontalAdvance(label->text()) <= label->width(), qPrintable(heading));
    QCOMPARE(box->palette().color(QPalette::Base), colour(back));
    for (QWidget* w : {static_cast<QWidget*>(label), box}) {
        QCOMPARE(w->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        QVERIFY(!w->font().bold());
    }
    // A screen reader names the box by its heading.
    QCOMPARE(box->accessibleName(), heading.chopped(1));
    // A box shows a whole line of its text.
    QVERIFY(box->height() >= QFontMetrics(box->font()).height());
    // The fields run down the left column, then the right one, in the keyboard's order after "戻る".
    QWidget* previous =
            field == 1 ? card.control(QStringLiteral("Command1")) : card.control(QStringLiteral("Text%1").arg(field - 1));
    QCOMPARE(testsupport::nextFocusable(previous), box);
}

// Nothing on the card covers anything else, but for the one twip-row where a heading meets its box.
void TestDetailCard::cardControlsDoNotOverlap()
{
    app::DetailCard card(nullptr);
    const QList<QWidget*> controls = card.client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // One button, 21 headings and 21 boxes give 43 direct children.
    QCOMPARE(controls.size(), 1 + 2 * 21);
    for (QWidget* a : controls)
        for (QWidget* b : controls)
            if (a != b) {
                const QRect shared = a->geometry() & b->geometry();
                // Two controls may share at most a one-pixel-wide strip, which is where a
                // heading's edge meets its box.
                QVERIFY2(shared.isEmpty() || shared.width() <= 1,
                         qPrintable(a->objectName() + QStringLiteral(" overlaps ") + b->objectName()));
            }
    QCOMPARE(card.button(1)->text(), QStringLiteral("戻る"));
    QVERIFY(qobject_cast<QPlainTextEdit*>(card.control(QStringLiteral("Text6"))));
    QVERIFY(qobject_cast<QLineEdit*>(card.control(QStringLiteral("Text19"))));
}

// A single-line box too narrow for its value shows the whole value as its tooltip and to screen
// readers; a box whose value fits has neither. Tried with the longest value of every field.
void TestDetailCard::cutOffValuesShowWholeOnHover()
{
    data::DetailTable table;
    QString reason;
    QVERIFY2(table.readData(QStringLiteral(SHIPPED_DATA_CSV), &reason), qPrintable(reason));
    app::DetailCard card(nullptr);
    int cut = 0;
    for (int field = 1; field <= data::DetailTable::kFileFields; ++field) {
        auto* box = qobject_cast<QLineEdit*>(card.control(QStringLiteral("Text%1").arg(field)));
        if (!box)
            continue;  // the two text areas wrap their values instead
        const QFontMetrics metrics(box->font());
        QString longest;
        // Record 1 is not an element's, so the search for the longest value starts at record 2.
        for (int record = 2; record <= table.readCount; ++record)
            if (metrics.horizontalAdvance(table.field(record, field)) > metrics.horizontalAdvance(longest))
                longest = table.field(record, field);
        platform::setText(box, longest);
        // The test counts a value as fitting when its width is at most the box's contents width
        // less 4 pixels.
        const bool fits = metrics.horizontalAdvance(longest) <= box->contentsRect().width() - 4;
        QCOMPARE(box->toolTip(), fits ? QString() : longest);
        QCOMPARE(box->accessibleDescription(), fits ? QString() : longest);
        cut += !fits;
        // A short value afterwards must clear the tooltip and description that the long value set.
        platform::setText(box, QStringLiteral("Fe"));
        QVERIFY(box->toolTip().isEmpty());
        QVERIFY(box->accessibleDescription().isEmpty());
    }
    // Some fields do hold values longer than their boxes: electron configurations, discoverers.
    QVERIFY(cut >= 2);
}

void TestDetailCard::cardWindow()
{
    QString caption, name;
    QSize client, minimum, maximum;
    Qt::WindowFlags flags;
    Qt::WindowType type {};
    QAccessible::Role role {};
    bool filled = true;
    QPoint centre;
    fixture_.write(QStringLiteral("window"));
    // Every property is copied out inside the callback, because the card is closed there and may
    // be gone afterwards.
    QVERIFY(clickAndAnswer(elementButton(26), [&](QWidget* card) {
        caption = card->windowTitle();
        name = card->objectName();
        client = card->findChild<QWidget*>(QStringLiteral("client"))->size();
        filled = card->findChild<QWidget*>(QStringLiteral("client"))->autoFillBackground();
        minimum = card->minimumSize();
        maximum = card->maximumSize();
        flags = card->windowFlags();
        type = card->windowType();
        role = QAccessible::queryAccessibleInterface(card)->role();
        centre = card->frameGeometry().center();
        card->close();
    }));
    QCOMPARE(name, QStringLiteral("setsumei"));
    QCOMPARE(caption, QStringLiteral("原子について"));
    // The expected client size is given in twips and converted to pixels.
    QCOMPARE(client, platform::pxSize(11415, 6195));
    // Equal minimum and maximum sizes mean the card cannot be resized.
    QCOMPARE(minimum, maximum);
    QVERIFY(!filled);
    QCOMPARE(type, Qt::Dialog);
    QCOMPARE(role, QAccessible::Dialog);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // The card's centre must lie within 2 pixels, by Manhattan distance, of the main window's
    // centre.
    QVERIFY((centre - main_->frameGeometry().center()).manhattanLength() <= 2);
}

void TestDetailCard::boxesAreReadOnlyButCopyable()
{
    app::DetailCard card(nullptr);
    auto* symbol = card.control<QLineEdit>(QStringLiteral("Text2"));
    auto* remarks = card.control<QPlainTextEdit>(QStringLiteral("Text21"));
    platform::setText(symbol, QStringLiteral("Fe"));
    platform::setText(remarks, QStringLiteral("鉄は磁石につく。"));
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));

    // Typing, Backspace and Delete are sent to each box in turn, and the texts must come through
    // unchanged.
    for (QWidget* box : {static_cast<QWidget*>(symbol), static_cast<QWidget*>(remarks)}) {
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("xy"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Delete);
    }
    QCOMPARE(symbol->text(), QStringLiteral("Fe"));
    QCOMPARE(remarks->toPlainText(), QStringLiteral("鉄は磁石につく。"));

    symbol->selectAll();
    symbol->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Fe"));
    remarks->selectAll();
    remarks->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("鉄は磁石につく。"));
}

void TestDetailCard::longTexts()
{
    app::DetailCard card(nullptr);
    auto* configuration = card.control<QLineEdit>(QStringLiteral("Text11"));
    auto* etymology = card.control<QPlainTextEdit>(QStringLiteral("Text6"));
    const QString longValue = QStringLiteral("[Xe] 4f14 5d10 6s2 6p6 7s2 5f14 6d10 7p6 ").repeated(3);
    const QString longText = QStringLiteral("ラテン語で鉄を意味する ferrum から。").repeated(20);
    platform::setText(configuration, longValue);
    platform::setText(etymology, longText);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));

    // A single-line box keeps its line and shows its start; the caret reaches the rest.
    QCOMPARE(configuration->text(), longValue);
    // A caret at 0 means the box shows the start of its line.
    QCOMPARE(configuration->cursorPosition(), 0);
    QVERIFY(configuration->fontMetrics().horizontalAdvance(longValue) > configuration->width());
    // The etymology wraps at the box's width and scrolls down to its end.
    QVERIFY(!etymology->horizontalScrollBar()->isVisible());
    // QTRY waits for layout to give the area a scroll range.
    QTRY_VERIFY(etymology->verticalScrollBar()->maximum() > 0);
    etymology->verticalScrollBar()->setValue(etymology->verticalScrollBar()->maximum());
    QTextCursor end(etymology->document());
    end.movePosition(QTextCursor::End);
    // After scrolling to the maximum, the centre of the end cursor's rectangle must lie inside the
    // viewport.
    QVERIFY(etymology->viewport()->rect().contains(etymology->cursorRect(end).center()));
}

void TestDetailCard::giantValuesOpenTheCard_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("value");
    // 10 << 20 is 10,485,760 characters, far beyond what the card shows.
    constexpr int kSize = 10 << 20;
    const QString line = QStringLiteral("x").repeated(kSize);
    QTest::newRow("remark, one line") << 21 << line.toLatin1() << line;
    const QString lines = QStringLiteral("0123456789\n").repeated(kSize / 11);
    // The file holds kSize / 11 quoted lines ending in CR LF, while the expected value ends each
    // 11-character line with LF alone.
    QTest::newRow("remark, many lines") << 21 << '"' + QByteArray("0123456789\r\n").repeated(kSize / 11) + '"' << lines;
    QTest::newRow("English name") << 5 << line.toLatin1() << line;
}

// A field of megabytes in data.csv still opens its card, showing the value's start and the
// mark that it goes on; the file is left as it is.
void TestDetailCard::giantValuesOpenTheCard()
{
    QFETCH(int, field);
    QFETCH(QByteArray, item);
    QFETCH(QString, value);
    fixture_.write(QStringLiteral("giant"));
    QFile file(fixture_.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // Only record 27's item for this field is swapped for the giant item; every other item stays
    // as the fixture wrote it.
    bytes.replace(DataFixture::item(QStringLiteral("giant"), 27, field).toLatin1(), item);
    testsupport::writeFile(fixture_.path(), bytes);

    QStringList shown;
    QVERIFY(clickAndAnswer(elementButton(26), [&](QWidget* card) {
        shown = cardTexts(card);
        card->close();
    }));
    QStringList expected = recordTexts(QStringLiteral("giant"), 27);
    // The card shows the first kMaxShownText characters plus the cut mark. The table keeps the
    // whole value, as the next line checks, and the file bytes stay the same.
    expected[field - 1] = value.first(platform::kMaxShownText) + platform::toQString(platform::kCutMark);
    QCOMPARE(shown, expected);
    QCOMPARE(main_->detailTable().field(27, field), value);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

void TestDetailCard::everyElementButtonShowsItsRecord()
{
    fixture_.write(QStringLiteral("all"));
    int clicked = 0;
    for (const board::GridButton& cell : board::gridButtons(app::MainWindow::kNumbering)) {
        // Grid buttons without an element are not element buttons and are skipped.
        if (!cell.element)
            continue;
        QStringList shown;
        QAbstractButton* button = main_->button(cell.number);
        QVERIFY(clickAndAnswer(button, [&](QWidget* card) {
            shown = cardTexts(card);
            card->close();
        }));
        // Records are one past the atomic number because record 1 is not an element's.
        const int record = cell.element->number + 1;
        QCOMPARE(shown, recordTexts(QStringLiteral("all"), record));
        // Item 2 carries the element's symbol, so it must equal the button's own caption.
        QCOMPARE(shown[1], button->text());
        ++clicked;
    }
    // 88 element buttons must have been clicked, and all 119 records the fixture writes must have
    // been read.
    QCOMPARE(clicked, 88);
    QCOMPARE(int(main_->detailTable().readCount), 119);
}

void TestDetailCard::cardClosesByBackEnterOrCloseBoxButNotEsc_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("戻る") << "back";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Space") << "space";
    QTest::newRow("close box") << "close";
}

void TestDetailCard::cardClosesByBackEnterOrCloseBoxButNotEsc()
{
    QFETCH(QString, how);
    fixture_.write(QStringLiteral("close"));
    QPointer<QWidget> shown;
    bool stayedOnEsc = false;
    QVERIFY(clickAndAnswer(elementButton(26), [&](QWidget* card) {
        shown = card;
        testsupport::focusIn(card);
        // Esc is pressed first and must leave the card open; the card is then closed by the row's
        // chosen way.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        stayedOnEsc = card->isVisible();
        if (how == QLatin1String("back"))
            card->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        else if (how == QLatin1String("enter"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else if (how == QLatin1String("space"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        else
            card->close();
    }));
    QVERIFY(stayedOnEsc);
    // After closing, the card is destroyed, no modal window remains and the main window stays
    // visible.
    QTRY_VERIFY(shown.isNull());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(main_->isVisible());
}

void TestDetailCard::tabOrderStartsAtBack()
{
    fixture_.write(QStringLiteral("tab"));
    QStringList visited;
    QVERIFY(clickAndAnswer(elementButton(1), [&](QWidget* card) {
        testsupport::focusIn(card);
        // 23 Tab presses visit Command1, Text1 to Text21 and Command1 again, which shows the focus
        // cycle wraps.
        for (int i = 0; i < 23; ++i) {
            QWidget* focused = QApplication::focusWidget();
            visited << (focused ? focused->objectName() : QString());
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        card->close();
    }));
    QStringList expected {QStringLiteral("Command1")};
    for (int k = 1; k <= 21; ++k)
        expected << QStringLiteral("Text%1").arg(k);
    expected << QStringLiteral("Command1");
    QCOMPARE(visited, expected);
}

void TestDetailCard::editedFileShowsAtNextClick()
{
    QStringList first, second;
    fixture_.write(QStringLiteral("before"));
    QVERIFY(clickAndAnswer(elementButton(26), [&](QWidget* card) {
        first = cardTexts(card);
        card->close();
    }));
    // The file is rewritten between clicks; the second card showing the new texts shows the file
    // is read again at each click.
    fixture_.write(QStringLiteral("after"));
    QVERIFY(clickAndAnswer(elementButton(26), [&](QWidget* card) {
        second = cardTexts(card);
        card->close();
    }));
    QCOMPARE(first, recordTexts(QStringLiteral("before"), 27));
    QCOMPARE(second, recordTexts(QStringLiteral("after"), 27));
}

void TestDetailCard::recordsBeyondAShortFile()
{
    const auto ironCard = [this] {
        QStringList shown;
        if (!clickAndAnswer(elementButton(26), [&](QWidget* card) {
                shown = cardTexts(card);
                card->close();
            }))
            shown << QStringLiteral("<no card>");
        return shown;
    };
    // A table that never held record 27 gives an empty card; a later short read leaves the
    // record an earlier, longer read stored.
    fixture_.write(QStringLiteral("short"), 10);
    // A 10-record file has no record 27, so the card shows 21 empty strings.
    QCOMPARE(ironCard(), QStringList(21, QString()));
    fixture_.write(QStringLiteral("long"));
    QCOMPARE(ironCard(), recordTexts(QStringLiteral("long"), 27));
    fixture_.write(QStringLiteral("shorter"), 5);
    // After a 5-record read, record 27 still holds the long read's texts, readCount drops to 5,
    // and record 5 holds the new text.
    QCOMPARE(ironCard(), recordTexts(QStringLiteral("long"), 27));
    QCOMPARE(int(main_->detailTable().readCount), 5);
    QCOMPARE(main_->detailTable().field(5, 1), DataFixture::item(QStringLiteral("shorter"), 5, 1));
}

void TestDetailCard::unreadableFileGivesMessageAndNoCard_data()
{
    QTest::addColumn<QString>("inPlace");
    QTest::addColumn<QString>("reason");
    // Neither a pipe nor an endless device may hold the click up: they are refused unread.
    const QString notRegular = platform::toQString(platform::RegularFile::kNotRegular);
    // A missing file and a folder in its place must report the system's texts for ENOENT and
    // EISDIR.
    QTest::newRow("missing file") << QString() << qt_error_string(ENOENT);
    QTest::newRow("folder in its place") << QStringLiteral("folder") << qt_error_string(EISDIR);
    QTest::newRow("pipe in its place") << QStringLiteral("pipe") << notRegular;
    QTest::newRow("link to a device") << QStringLiteral("device") << notRegular;
}

void TestDetailCard::unreadableFileGivesMessageAndNoCard()
{
    QFETCH(QString, inPlace);
    QFETCH(QString, reason);
    fixture_.write(QStringLiteral("good"));
    // A good read first fills the table, so the test can check that the failed read leaves it as
    // it was.
    QVERIFY(clickAndAnswer(elementButton(26), [](QWidget* card) { card->close(); }));
    QVERIFY(QFile::remove(fixture_.path()));
    if (!inPlace.isEmpty())
        QVERIFY(testsupport::placeNonRegular(fixture_.path(), inPlace));

    QString text, title, modalClass;
    QMessageBox::Icon icon {};
    QPoint centre;
    QVERIFY(clickAndAnswer(elementButton(26), [&](QWidget* modal) {
        modalClass = QString::fromLatin1(modal->metaObject()->className());
        centre = modal->frameGeometry().center();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
        }
        // The modal is closed either way so that a wrong window cannot hang the test.
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->button(QMessageBox::Ok)->click();
        else
            modal->close();
    }));
    QCOMPARE(modalClass, QStringLiteral("QMessageBox"));
    QVERIFY2(text.contains(QStringLiteral("「data.csv」を読みこめなかった")), qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(fixture_.path())), qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    QCOMPARE(title, QStringLiteral("tavrel"));
    QCOMPARE(icon, QMessageBox::Warning);
    // The message box is centred on the main window to within one pixel.
    QVERIFY((centre - main_->frameGeometry().center()).manhattanLength() <= 1);

    // No card, and the window and its table as they were.
    QVERIFY(main_->findChildren<app::DetailCard*>().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(main_->isVisible() && main_->isEnabled());
    // The failed read leaves readCount at 119 and record 27 as the good file wrote it.
    QCOMPARE(int(main_->detailTable().readCount), 119);
    QCOMPARE(main_->detailTable().field(27, 3), DataFixture::item(QStringLiteral("good"), 27, 3));

    // The next click tries again.
    QVERIFY(inPlace.isEmpty() || QDir().rmdir(fixture_.path()) || QFile::remove(fixture_.path()));
    fixture_.write(QStringLiteral("again"));
    QStringList shown;
    QVERIFY(clickAndAnswer(elementButton(8), [&](QWidget* card) {
        shown = cardTexts(card);
        card->close();
    }));
    // Element 8's card must show record 9 of the rewritten file.
    QCOMPARE(shown, recordTexts(QStringLiteral("again"), 9));
}

// Whatever the pupil did on one card, the next opens as the first did: its own texts from the
// start, nothing selected or scrolled, the focus on "戻る", centred over the main window.
void TestDetailCard::nextCardKeepsNothingOfTheLast_data()
{
    QTest::addColumn<QString>("leftover");
    QTest::newRow("remarks scrolled to their end") << "scroll";
    QTest::newRow("etymology and a box selected") << "select";
    QTest::newRow("caret at the end of a box") << "caret";
    QTest::newRow("focus in a box") << "focus";
    QTest::newRow("card moved away") << "move";
}

void TestDetailCard::nextCardKeepsNothingOfTheLast()
{
    QFETCH(QString, leftover);
    // Items long enough to scroll the text areas and to run past every single-line box.
    QByteArray bytes;
    for (int r = 1; r <= 1 + data::kElementCount; ++r) {
        QStringList items;
        for (int k = 1; k <= 21; ++k)
            items << DataFixture::item(QStringLiteral("long"), r, k).repeated(40);
        bytes += items.join(u',').toLatin1() + "\r\n";
    }
    testsupport::writeFile(fixture_.path(), bytes);

    // The first card, for element 26, is left with one row's leftover state before it is closed.
    QVERIFY(clickAndAnswer(elementButton(26), [&](QWidget* card) {
        testsupport::focusIn(card);
        auto* remarks = card->findChild<QPlainTextEdit*>(QStringLiteral("Text21"));
        auto* etymology = card->findChild<QPlainTextEdit*>(QStringLiteral("Text6"));
        auto* configuration = card->findChild<QLineEdit*>(QStringLiteral("Text11"));
        if (leftover == QLatin1String("scroll")) {
            QTRY_VERIFY(remarks->verticalScrollBar()->maximum() > 0);
            remarks->verticalScrollBar()->setValue(remarks->verticalScrollBar()->maximum());
        } else if (leftover == QLatin1String("select")) {
            etymology->selectAll();
            configuration->selectAll();
        } else if (leftover == QLatin1String("caret")) {
            configuration->setFocus();
            configuration->end(false);
        } else if (leftover == QLatin1String("focus")) {
            card->findChild<QWidget*>(QStringLiteral("Text5"))->setFocus();
        } else {
            card->move(card->pos() + QPoint(60, 40));
        }
        card->close();
    }));

    QString focus;
    QStringList shown, scrolled, selected;
    QPoint centre;
    // The second card, for element 1, must show record 2 with none of that state.
    QVERIFY(clickAndAnswer(elementButton(1), [&](QWidget* card) {
        QWidget* focused = testsupport::focusIn(card);
        focus = focused ? focused->objectName() : QString();
        shown = cardTexts(card);
        // A line edit counts as changed if its caret is off 0 or it has a selection.
        for (auto* line : card->findChildren<QLineEdit*>())
            if (line->cursorPosition() != 0 || line->hasSelectedText())
                selected << line->objectName();
        for (auto* area : card->findChildren<QPlainTextEdit*>()) {
            if (area->textCursor().hasSelection())
                selected << area->objectName();
            if (area->verticalScrollBar()->value() != 0)
                scrolled << area->objectName();
        }
        centre = card->frameGeometry().center();
        card->close();
    }));
    QStringList expected;
    for (int k = 1; k <= 21; ++k)
        expected << DataFixture::item(QStringLiteral("long"), 2, k).repeated(40);
    QCOMPARE(shown, expected);
    QCOMPARE(focus, QStringLiteral("Command1"));
    QCOMPARE(selected, QStringList());
    QCOMPARE(scrolled, QStringList());
    QVERIFY((centre - main_->frameGeometry().center()).manhattanLength() <= 2);
}

// Once the board is painted, the next card waits: hidden, empty and nobody's child, so that a
// failed read still leaves the main window without a card. The click shows that very card,
// and once it is closed another one waits.
void TestDetailCard::cardMadeAheadWaitsHiddenEmptyAndUnowned()
{
    // Finds a hidden top-level detail card; when several exist, the last one found is returned.
    const auto waiting = [] {
        app::DetailCard* found = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* card = qobject_cast<app::DetailCard*>(window); card && !card->isVisible())
                found = card;
        return found;
    };
    // QTRY waits because the card is only made once the board has been painted.
    QTRY_VERIFY(waiting());
    QPointer<app::DetailCard> ahead = waiting();
    QVERIFY(!ahead->parentWidget());
    QCOMPARE(cardTexts(ahead), QStringList(21, QString()));
    QVERIFY(main_->findChildren<app::DetailCard*>().isEmpty());

    fixture_.write(QStringLiteral("ahead"));
    bool shownWasAhead = false;
    QVERIFY(clickAndAnswer(elementButton(26), [&](QWidget* card) {
        // The card the click shows must be the very card that was waiting.
        shownWasAhead = ahead && card == ahead.data();
        card->close();
    }));
    QVERIFY(shownWasAhead);
    // The closed card is destroyed, and a fresh one must take its place.
    QTRY_VERIFY(ahead.isNull());
    QTRY_VERIFY(waiting());
}

QUORVANE_TEST_MAIN(TestDetailCard)
#include "tst_detailcard.moc"
