/*
 * Tests the form toolkit: fonts, colour and twip conversion, message boxes, the single-instance
 * lock, forms built from tables, their keyboard order, stacking, frames and modality, plus
 * accessibility, caption drawing and text limits. The executable doubles as its own helper
 * process. main reads its first argument and either holds the instance lock until killed or builds
 * a faulty form; the lock and fault tests start this same binary through QProcess and judge its
 * output and exit. Forms are built from a FormSpec and a list of ControlSpec rows, sized in twips,
 * then looked up by control name or button number and mostly shown modeless before their widgets
 * are probed.
 */
#include "platform/forms/Controls.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Program.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>

using namespace platform;

// Arguments that switch main into a helper role; the tests pass the same strings to the child
// processes they start.
static constexpr const char* kHoldLock = "--hold-instance-lock";
static constexpr const char* kBuildFaultyForm = "--build-faulty-form";

// Tables and look-ups that are programming errors, which no build may let pass quietly. The
// tables are made at run time, as the boards' tables are, so only the form itself can check them.
static void buildFaultyForm(const QString& fault)
{
    // Each fault case lists a valid button as row 1 and appends one bad row as row 2, which is why
    // every expected message names row 2.
    static constexpr FormSpec spec = {.name = "faulty", .clientW = 1500, .clientH = 1500};
    const ControlSpec button = {.kind = Kind::Button, .name = "Command", .number = 1, .w = 600, .h = 300};
    // The first row's name Command with number 1 and this row's plain name Command1 are expected
    // to clash as one control listed twice.
    const ControlSpec sameButton = {.kind = Kind::Button, .name = "Command1", .y = 300, .w = 600, .h = 300};
    // Frame1 is never listed, while inLabel names Command1, which exists but is a button; both are
    // expected to give the same message about a frame not listed before its controls.
    const ControlSpec inMissingFrame = {.kind = Kind::Label, .name = "Label1", .frame = "Frame1", .w = 600, .h = 300};
    const ControlSpec inLabel = {.kind = Kind::Label, .name = "Label2", .frame = "Command1", .w = 600, .h = 300};
    // unnamed has no name at all; negative has a height of -15 twips.
    const ControlSpec unnamed = {.kind = Kind::Shape, .w = 600, .h = 300};
    const ControlSpec negative = {.kind = Kind::Shape, .name = "Shape1", .w = 600, .h = -15};
    std::vector<ControlSpec> rows {button};
    if (fault == QLatin1String("listed twice"))
        rows.push_back(sameButton);
    else if (fault == QLatin1String("frame not listed"))
        rows.push_back(inMissingFrame);
    else if (fault == QLatin1String("not a frame"))
        rows.push_back(inLabel);
    else if (fault == QLatin1String("no name"))
        rows.push_back(unnamed);
    else if (fault == QLatin1String("negative size"))
        rows.push_back(negative);
    // The form is built and never shown: building alone must check the table. For the two look-up
    // faults the table is valid and control() itself must stop the program.
    Form form(spec, rows, nullptr);
    // Command2 is absent from the table, and Command1 is a button looked up as a QLabel; the
    // expected message names its real class, platform::CommandButton.
    if (fault == QLatin1String("unknown name"))
        form.control(QStringLiteral("Command2"));
    else if (fault == QLatin1String("wrong kind"))
        form.control<QLabel>(QStringLiteral("Command1"));
}

namespace {

// clang-format off
constexpr ControlSpec kProbeRows[] = {
    {.kind = Kind::Button, .name = "Command1", .x = 0, .y = 0, .w = 600, .h = 300, .caption = "OK"},
};
// A small dialog with one OK button, opened modally by the modal tests.
constexpr FormSpec kProbeDialog = {.name = "probe", .clientW = 1500, .clientH = 1500, .border = Border::FixedDialog,
                                   .start = StartPosition::CentreScreen};
// clang-format on

// Counts the times a widget is shown.
struct ShowCounter : QObject {
    // The counter only watches through an event filter on the widget it is given.
    explicit ShowCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A Show event adds 1 (the comparison converts to 0 or 1) and any other event adds 0.
        count += event->type() == QEvent::Show;
        // Returning false lets every event reach the widget as usual.
        return false;
    }
    int count = 0;
};

}  // namespace

// Slots run in declaration order under QTest::qExec; a slot with a _data partner runs once per
// row, reading columns with QFETCH and checking them with QTEST.
class TestToolkit : public QObject {
    Q_OBJECT
private slots:
    void formFaceResolvesToTheMetricCompatibleFace_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("pixelSize");
        // Expected pixel sizes are points × 96 / 72 rounded: 9 gives 12, 8.25 gives 11, 14 gives
        // 18.67, so 19, and 27.75 gives 37.
        QTest::newRow("default 9") << 9.0 << false << 12;
        QTest::newRow("label 8.25") << 8.25 << false << 11;
        QTest::newRow("symbol 14 bold") << 14.0 << true << 19;
        QTest::newRow("card 11.25") << 11.25 << false << 15;
        QTest::newRow("title 27.75") << 27.75 << true << 37;
    }

    void formFaceResolvesToTheMetricCompatibleFace()
    {
        QFETCH(double, points);
        QFETCH(bool, bold);
        const QFontInfo info(formFont(points, bold));
        // The family must match whatever asking for IPAPGothic itself resolves to and must begin
        // with IPA, so a fallback to an unrelated face fails.
        QCOMPARE(info.family(), QFontInfo(QFont(QStringLiteral("IPAPGothic"))).family());
        QVERIFY(info.family().startsWith(QLatin1String("IPA")));
        QCOMPARE(info.bold(), bold);
        QTEST(info.pixelSize(), "pixelSize");
    }

    void coloursAreBlueGreenRed_data()
    {
        QTest::addColumn<uint>("value");
        QTest::addColumn<QColor>("expected");
        // A value keeps red in its lowest byte, then green, then blue: 0x00C0C0FF on the next row
        // has red FF, green C0, blue C0.
        QTest::newRow("solid") << 0x00C0FFC0u << QColor(0xC0, 0xFF, 0xC0);
        QTest::newRow("liquid") << 0x00C0C0FFu << QColor(0xFF, 0xC0, 0xC0);
        QTest::newRow("gas") << 0x00FF8080u << QColor(0x80, 0x80, 0xFF);
        QTest::newRow("title") << 0x00800000u << QColor(0x00, 0x00, 0x80);
        // These two named constants are expected to follow the application palette's Dark and
        // Light roles rather than fixed colours.
        QTest::newRow("button shadow") << kButtonShadow << QApplication::palette().color(QPalette::Dark);
        QTest::newRow("button highlight") << kButtonHighlight << QApplication::palette().color(QPalette::Light);
    }

    void coloursAreBlueGreenRed()
    {
        QFETCH(uint, value);
        QTEST(toQColor(value), "expected");
    }

    void twipsToPixels_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        // The rows fit 15 twips to a pixel, rounded half up: 615/15 = 41, 11610/15 = 774, 8/15 ≈
        // 0.53 gives 1, 7/15 ≈ 0.47 gives 0.
        QTest::newRow("cell") << 615 << 41;
        QTest::newRow("client width") << 11610 << 774;
        QTest::newRow("odd") << 1695 << 113;
        QTest::newRow("rounds half up") << 8 << 1;
        QTest::newRow("rounds down") << 7 << 0;
    }

    void twipsToPixels()
    {
        QFETCH(int, twips);
        QTEST(px(twips), "pixels");
    }

    // The box returns at once; the answer comes once it is closed, by a button, by Esc (its escape
    // button: No, or OK) or by its close box.
    void messageBoxAnswers_data()
    {
        QTest::addColumn<BoxStyle>("style");
        QTest::addColumn<QString>("how");
        QTest::addColumn<BoxAnswer>("result");
        QTest::addColumn<int>("icon");
        const BoxStyle question {BoxButtons::YesNo, BoxIcon::Question};
        QTest::newRow("yes") << question << "Yes" << BoxAnswer::Yes << int(QMessageBox::Question);
        QTest::newRow("no") << question << "No" << BoxAnswer::No << int(QMessageBox::Question);
        QTest::newRow("ok without icon") << BoxStyle {} << "Ok" << BoxAnswer::Ok << int(QMessageBox::NoIcon);
        QTest::newRow("critical") << BoxStyle {BoxButtons::Ok, BoxIcon::Critical} << "Ok" << BoxAnswer::Ok
                                  << int(QMessageBox::Critical);
        QTest::newRow("Esc on yes/no") << question << "Esc" << BoxAnswer::No << int(QMessageBox::Question);
        QTest::newRow("Enter on yes/no") << question << "Enter" << BoxAnswer::Yes << int(QMessageBox::Question);
        QTest::newRow("Enter on yes/no, no the default") << BoxStyle {BoxButtons::YesNo, BoxIcon::Question, true} << "Enter"
                                                         << BoxAnswer::No << int(QMessageBox::Question);
        QTest::newRow("Esc on OK") << BoxStyle {BoxButtons::Ok, BoxIcon::Exclamation} << "Esc" << BoxAnswer::Ok
                                   << int(QMessageBox::Warning);
        QTest::newRow("close box on yes/no") << question << "close" << BoxAnswer::No << int(QMessageBox::Question);
        QTest::newRow("close box on OK") << BoxStyle {BoxButtons::Ok, BoxIcon::Information} << "close" << BoxAnswer::Ok
                                         << int(QMessageBox::Information);
    }

    void messageBoxAnswers()
    {
        QFETCH(BoxStyle, style);
        QFETCH(QString, how);
        int icon = -1;
        QStringList buttonTexts;
        QList<BoxAnswer> results;
        QPoint centre;
        bool openOnReturn = false;
        const auto ask = [&] {
            const bool returned = testsupport::returnsAtOnce([&] {
                msgBox(nullptr, QStringLiteral("text\r"), style, QStringLiteral("title"),
                       [&](BoxAnswer r) { results << r; });
            });
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            openOnReturn = returned && box && box->isVisible() && results.isEmpty();
        };
        QVERIFY(testsupport::answerModal(ask, [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            icon = int(box->icon());
            centre = box->frameGeometry().center();
            for (QAbstractButton* b : box->buttons())
                buttonTexts << b->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
            if (how == QLatin1String("Esc"))
                QTest::keyClick(box, Qt::Key_Escape);
            else if (how == QLatin1String("Enter"))
                QTest::keyClick(testsupport::focusIn(box), Qt::Key_Return);
            else if (how == QLatin1String("close"))
                box->close();
            else
                box->button(how == QLatin1String("Yes")          ? QMessageBox::Yes
                                    : how == QLatin1String("No") ? QMessageBox::No
                                                                 : QMessageBox::Ok)
                        ->click();
        }));
        QVERIFY(openOnReturn);
        testsupport::processPendingEvents();
        QCOMPARE(results.size(), 1);
        QTEST(results.constFirst(), "result");
        QTEST(icon, "icon");
        // A box that no window asks is centred on the screen, up to the frame that it gets only
        // once it is shown.
        const QPoint off = centre - QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2, qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
        // The standard buttons speak Japanese.
        for (const QString& text : buttonTexts)
            QVERIFY2(QStringList({QStringLiteral("はい"), QStringLiteral("いいえ"), QStringLiteral("OK")}).contains(text),
                     qPrintable(text));
    }

    // A box over a window that is destroyed while it is open goes with it and answers nothing.
    void messageBoxOfAWindowDestroyedAnswersNothing()
    {
        auto* owner = new QWidget;
        owner->show();
        QPointer<QWidget> box;
        int answers = 0;
        QVERIFY(testsupport::returnsAtOnce([&] {
            msgBox(owner, QStringLiteral("?"), {BoxButtons::YesNo}, QStringLiteral("title"), [&](BoxAnswer) { ++answers; });
        }));
        box = QApplication::activeModalWidget();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->parentWidget(), owner);
        delete owner;
        testsupport::processPendingEvents();
        QVERIFY(box.isNull());
        QCOMPARE(answers, 0);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A box asked for while another is up waits for it: the pupil meets one box at a time, in the
    // order they were asked for.
    void messageBoxesComeOneAfterAnother()
    {
        const auto shownBoxes = [] {
            QStringList texts;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                    texts << box->text();
            return texts;
        };
        QStringList answered;
        QVERIFY(testsupport::returnsAtOnce([&] {
            msgBox(nullptr, QStringLiteral("first"), {BoxButtons::YesNo}, QStringLiteral("title"),
                   [&](BoxAnswer) { answered << QStringLiteral("first"); });
            msgBox(nullptr, QStringLiteral("second"), {}, QStringLiteral("title"),
                   [&](BoxAnswer) { answered << QStringLiteral("second"); });
        }));
        QCOMPARE(shownBoxes(), QStringList {QStringLiteral("first")});
        qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->button(QMessageBox::No)->click();
        QTRY_COMPARE(shownBoxes(), QStringList {QStringLiteral("second")});
        QCOMPARE(answered, QStringList {QStringLiteral("first")});
        qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->button(QMessageBox::Ok)->click();
        QTRY_COMPARE(answered, QStringList({QStringLiteral("first"), QStringLiteral("second")}));
        QVERIFY(shownBoxes().isEmpty());
    }

    void aLockOfAKilledCopyIsTakenOver()
    {
        // A copy that holds the lock and is then killed outright leaves its lock file behind.
        QProcess holder;
        // The child is this same executable in its lock-holding role; it prints a line once it
        // holds the lock, and the test waits up to 5 s for it.
        holder.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kHoldLock)});
        QVERIFY(holder.waitForReadyRead(5000));
        // While the child holds the lock, this process must see another instance.
        QVERIFY(Program::anotherInstanceRunning());
        // kill ends the child without a clean shutdown, leaving its lock file; the next check must
        // take that stale lock over and report no other instance.
        holder.kill();
        QVERIFY(holder.waitForFinished());
        QVERIFY(!Program::anotherInstanceRunning());
        // From now on this process holds it, and asking again is not "another" instance.
        QVERIFY(!Program::anotherInstanceRunning());
    }

    void faultsInATableEndTheProgramWithTheirName_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        // An empty message means the child must exit normally with code 0; any other message must
        // appear on the child's standard error as it crashes.
        QTest::newRow("none") << "none" << QString();
        QTest::newRow("a control listed twice") << "listed twice"
                                                << "faulty: a control is listed twice: row 2 Command1";
        QTest::newRow("a frame that is not listed") << "frame not listed"
                                                    << "faulty: a frame is not listed before its controls: row 2 Label1";
        QTest::newRow("a frame that is no frame") << "not a frame"
                                                  << "faulty: a frame is not listed before its controls: row 2 Label2";
        QTest::newRow("a control without a name") << "no name"
                                                  << "faulty: a control has no name: row 2";
        QTest::newRow("a negative size") << "negative size"
                                         << "faulty: a control has a negative size: row 2 Shape1";
        QTest::newRow("a name the table lacks") << "unknown name"
                                                << "faulty has no control Command2";
        QTest::newRow("the wrong kind") << "wrong kind"
                                        << "Command1 is a platform::CommandButton, not a QLabel";
    }

    void faultsInATableEndTheProgramWithTheirName()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QProcess child;
        // The child runs buildFaultyForm with the fault name and returns 0 from main if nothing
        // stopped it.
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kBuildFaultyForm), fault});
        QVERIFY(child.waitForFinished(30000));
        const QString errors = QString::fromUtf8(child.readAllStandardError());
        if (message.isEmpty()) {
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
        } else {
            // A fault must end the child abnormally, not merely with a non-zero code; the child's
            // standard error is printed on failure.
            QVERIFY2(child.exitStatus() == QProcess::CrashExit, qPrintable(errors));
            QVERIFY2(errors.contains(message), qPrintable(errors));
        }
    }

    void tableOrderIsKeyboardOrderAndStackingPutsButtonsOnTop()
    {
        // clang-format off
        static constexpr ControlSpec rows[] = {
            {.kind = Kind::Button, .name = "Command2", .x = 0, .y = 0, .w = 600, .h = 300, .caption = "B"},
            {.kind = Kind::Label, .name = "Label1", .x = 0, .y = 0, .w = 900, .h = 300, .caption = "under"},
            {.kind = Kind::Shape, .name = "Shape1", .x = 0, .y = 0, .w = 900, .h = 900, .filled = true},
            {.kind = Kind::Button, .name = "Command1", .x = 0, .y = 600, .w = 600, .h = 300, .caption = "A"},
        };
        // The rows are Command2, Label1, Shape1, Command1, all at the origin except Command1, so
        // table order and stacking can be told apart.
        static constexpr FormSpec spec = {.name = "probe", .caption = "probe", .clientW = 1500, .clientH = 1500,
                                          .border = Border::FixedSingle, .start = StartPosition::CentreScreen};
        // clang-format on
        auto* form = new Form(spec, rows, nullptr);
        form->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // The focus starts on the first row, Command2, not on the control named 1, and Tab then
        // reaches Command1, the next row able to take it.
        QTRY_COMPARE(QApplication::focusWidget(), form->control(QStringLiteral("Command2")));
        QCOMPARE(testsupport::nextFocusable(form->control(QStringLiteral("Command2"))),
                 form->control(QStringLiteral("Command1")));
        // A point covered by the button, the label and the shape belongs to the button.
        QCOMPARE(form->client()->childAt(platform::px(300), platform::px(150)), form->control(QStringLiteral("Command2")));
        // 750,150 twips is 50,10 px, past the button but inside the label (60 px wide) and the
        // shape; the label must lie over the shape.
        QCOMPARE(form->client()->childAt(platform::px(750), platform::px(150)), form->control(QStringLiteral("Label1")));
        // Esc closes nothing; Enter presses the focused button.
        int pressed = 0;
        // button(2) finds a button by its number, here Command2.
        connect(form->button(2), &QPushButton::clicked, [&] { ++pressed; });
        // With no cancel button in the table, Esc must leave the form open.
        QTest::keyClick(form->control(QStringLiteral("Command2")), Qt::Key_Escape);
        QVERIFY(form->isVisible());
        QTest::keyClick(form->control(QStringLiteral("Command2")), Qt::Key_Return);
        // Return and Space on the focused button each count one press, 2 in all.
        QTest::keyClick(form->control(QStringLiteral("Command2")), Qt::Key_Space);
        QCOMPARE(pressed, 2);
        form->close();
    }

    void aboveLiftsAControlOverItsLayerWithoutChangingTheKeyboardOrder()
    {
        // A start button over a cover over an answer button, listed in the keyboard's order.
        // clang-format off
        static constexpr ControlSpec rows[] = {
            {.kind = Kind::Button, .name = "start", .x = 300, .y = 300, .w = 600, .h = 300, .caption = "start", .above = 2},
            {.kind = Kind::Button, .name = "Command1", .x = 0, .y = 0, .w = 1200, .h = 600, .caption = "answer"},
            {.kind = Kind::CheckBox, .name = "Check1", .x = 0, .y = 1200, .w = 1500, .h = 300, .caption = "sound",
             .back = 0x00FFC0C0},
            {.kind = Kind::TextBox, .name = "cover", .x = 0, .y = 0, .w = 1500, .h = 900, .caption = "covered",
             .back = 0x00FFC0C0, .align = Align::Centre, .above = 1},
            {.kind = Kind::Label, .name = "Label1", .x = 0, .y = 0, .w = 1500, .h = 900, .caption = "label", .above = 3},
        };
        // Going by the checks below, a larger above value draws a control higher: Label1 (3) over
        // start (2) over cover (1) over Command1.
        static constexpr FormSpec spec = {.name = "probe", .clientW = 1500, .clientH = 1500, .border = Border::FixedSingle};
        // clang-format on
        auto* form = new Form(spec, rows, nullptr);
        form->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // topAt names the topmost child of the client area at a point given in twips.
        const auto topAt = [form](int x, int y) { return form->client()->childAt(px(x), px(y))->objectName(); };
        // 150,150 twips lies inside Label1, cover and Command1, and Label1 wins.
        QCOMPARE(topAt(150, 150), QStringLiteral("Label1"));
        form->control(QStringLiteral("Label1"))->hide();
        // 450,450 twips lies inside start and cover; start is drawn over cover.
        QCOMPARE(topAt(450, 450), QStringLiteral("start"));
        QCOMPARE(topAt(150, 150), QStringLiteral("cover"));
        form->control(QStringLiteral("cover"))->hide();
        // With Label1 and cover hidden, the answer button shows through at the same point.
        QCOMPARE(topAt(150, 150), QStringLiteral("Command1"));
        QStringList order;
        // Four steps along the Tab order from start; the expected list ends back at start, so the
        // order has exactly three stops in table order, whatever above says. Label1 and cover are
        // hidden at this point.
        for (QWidget* w = form->control(QStringLiteral("start")); order.size() < 4; w = testsupport::nextFocusable(w))
            order << w->objectName();
        QCOMPARE(order,
                 QStringList({QStringLiteral("start"), QStringLiteral("Command1"), QStringLiteral("Check1"),
                              QStringLiteral("start")}));
        // The cover's text box shows its caption along its top; the check box fills with its colour.
        auto* cover = form->control<QLineEdit>(QStringLiteral("cover"));
        QCOMPARE(cover->text(), QStringLiteral("covered"));
        // Align::Centre on a text box is expected to centre across and keep the text at the top.
        QCOMPARE(cover->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        auto* box = form->control<QCheckBox>(QStringLiteral("Check1"));
        QVERIFY(box->autoFillBackground());
        const QImage picture = box->grab().toImage();
        // A pixel 2 px in from the top-right corner must have the back colour 0x00FFC0C0 (red C0,
        // green C0, blue FF), so the fill reaches well past the caption.
        QCOMPARE(picture.pixelColor(picture.width() - 2, 2), toQColor(0x00FFC0C0));
        form->close();
    }

    void fixedLabelKeepsItsLettersWhole()
    {
        // An atomic-number label: 615 × 135 twips for a caption in 8.25 points.
        // clang-format off
        static constexpr ControlSpec rows[] = {
            {.kind = Kind::Label, .name = "Label1", .x = 0, .y = 0, .w = 615, .h = 135, .caption = "89～103",
             .points = 8.25, .back = 0x00FFFFFF, .align = Align::Centre},
        };
        // The label is 615×135 twips, that is 41×9 px, so an 8.25-point caption has almost no room
        // to spare.
        static constexpr FormSpec spec = {.name = "probe", .clientW = 1500, .clientH = 1500, .border = Border::FixedSingle};
        // clang-format on
        Form form(spec, rows, nullptr);
        auto* label = form.control<FormLabel>(QStringLiteral("Label1"));
        QVERIFY(label);
        const QFontMetricsF metrics(label->font());
        // The caption's advance must fit the label's width.
        QVERIFY(metrics.horizontalAdvance(label->text()) <= label->width());
        // baseline() is optional and must be set before it is dereferenced below.
        QVERIFY(label->baseline());
        // tightBoundingRect is relative to the baseline; shifting it by the baseline gives the ink
        // in label coordinates, which must stay within the 9 px height.
        const QRectF ink = metrics.tightBoundingRect(label->text()).translated(0, *label->baseline());
        QVERIFY2(ink.top() >= 0 && ink.bottom() <= label->height(),
                 qPrintable(QStringLiteral("ink %1..%2").arg(ink.top()).arg(ink.bottom())));
        // The caption is drawn: the label's picture holds more than its background.
        const QImage picture = label->grab().toImage();
        // Any one of three pixels differing from white passes: the centre, or two near the bottom
        // 3 px either side of it, for glyphs whose ink misses the centre.
        QVERIFY(picture.pixelColor(picture.width() / 2, picture.height() / 2) != QColor(Qt::white)
                || picture.pixelColor(picture.width() / 2 - 3, picture.height() - 2) != QColor(Qt::white)
                || picture.pixelColor(picture.width() / 2 + 3, picture.height() - 2) != QColor(Qt::white));
    }

    void autoSizedLabelFitsItsText()
    {
        // clang-format off
        static constexpr ControlSpec rows[] = {
            {.kind = Kind::Label, .name = "Label1", .x = 150, .y = 150, .w = 300, .h = 150,
             .caption = "水素と、この線から右側の原子は", .transparent = true, .autoSize = true},
        };
        // The label is listed at 300×150 twips, 20×10 px, far narrower than its caption.
        static constexpr FormSpec spec = {.name = "probe", .clientW = 6000, .clientH = 1500, .border = Border::FixedSingle};
        // clang-format on
        auto* form = new Form(spec, rows, nullptr);
        QLabel* label = form->control<QLabel>(QStringLiteral("Label1"));
        // 150 twips is 10 px. The form is never shown, so placement and auto size already apply
        // once it is built.
        QCOMPARE(label->pos(), QPoint(10, 10));
        // autoSize must widen the label past its listed 20 px to at least the caption's advance.
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
        // A transparent label leaves its background unfilled.
        QVERIFY(!label->autoFillBackground());
        // Deleting the form takes the label with it.
        delete form;
    }

    // A modal showing returns at once, with its opener blocked; whichever way the window goes,
    // the opener takes the keyboard back and what follows runs once, but not for an opener
    // that has gone first, and nothing touches a window that is gone.
    void modalShowingContinuesOnceTheWindowGoes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("continued");
        // continued is how often the continuation must run: once for each way the form goes, and
        // never when its opener, which owns it, goes first.
        QTest::newRow("closed") << "close" << 1;
        QTest::newRow("hidden") << "hide" << 1;
        QTest::newRow("deleted later") << "deleteLater" << 1;
        QTest::newRow("deleted") << "delete" << 1;
        QTest::newRow("opener destroyed first") << "delete opener" << 0;
    }

    void modalShowingContinuesOnceTheWindowGoes()
    {
        QFETCH(QString, how);
        QFETCH(int, continued);
        // opener is held by a QPointer because one row destroys it, and the end of the test must
        // see that.
        QPointer<QWidget> opener = new QWidget;
        auto* button = new QPushButton(QStringLiteral("opener"), opener);
        button->setGeometry(10, 10, 120, 40);
        int clicks = 0;
        connect(button, &QPushButton::clicked, [&] { ++clicks; });
        opener->resize(300, 200);
        opener->show();
        QVERIFY(QTest::qWaitForWindowActive(opener));
        // The form is opener's child, held by a QPointer so that rows deleting it leave it null
        // rather than dangling.
        QPointer<Form> form = new Form(kProbeDialog, kProbeRows, opener);
        int runs = 0;
        // showModal must return while the form is still open, before the continuation runs.
        QVERIFY(testsupport::returnsAtOnce([&] { form->showModal([&runs] { ++runs; }); }));
        QVERIFY(form->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), form.data());
        QVERIFY(QTest::qWaitForWindowActive(form));
        // The opener takes no click while the window is open.
        QTest::mouseClick(opener->windowHandle(), Qt::LeftButton, {}, button->geometry().center());
        testsupport::processPendingEvents();
        QCOMPARE(clicks, 0);
        QCOMPARE(runs, 0);

        // The row's how names one of five ways to end the form.
        if (how == QLatin1String("close"))
            form->close();
        else if (how == QLatin1String("hide"))
            form->hide();
        else if (how == QLatin1String("deleteLater"))
            form->deleteLater();
        else if (how == QLatin1String("delete"))
            delete form.data();
        else
            delete opener.data();
        // All deferred deletions and closes are processed before the runs are counted.
        testsupport::processPendingEvents();
        QCOMPARE(runs, continued);
        // Once more for a window that was only hidden: its end later continues nothing.
        delete form.data();
        testsupport::processPendingEvents();
        QCOMPARE(runs, continued);
        // In every row no modal widget is left.
        QVERIFY(!QApplication::activeModalWidget());
        // With the opener gone there is nothing more to check.
        if (!opener)
            return;
        // opener must become the active window again and take clicks once more: one click now
        // counts.
        QTRY_COMPARE(QApplication::activeWindow(), opener.data());
        QTest::mouseClick(opener->windowHandle(), Qt::LeftButton, {}, button->geometry().center());
        QCOMPARE(clicks, 1);
        delete opener.data();
    }

    // Modal windows over modal windows, any number deep: each blocks all below it, closes back
    // to the one below and continues there, in order.
    void nestedModalWindowsCloseInOrder_data()
    {
        QTest::addColumn<int>("depth");
        // Depths of 3 and 6 show that the chain and its unwinding work at any depth, not for just
        // one level.
        QTest::newRow("three") << 3;
        QTest::newRow("six") << 6;
    }

    void nestedModalWindowsCloseInOrder()
    {
        QFETCH(int, depth);
        auto base = std::make_unique<QWidget>();
        base->resize(400, 300);
        base->show();
        QVERIFY(QTest::qWaitForWindowExposed(base.get()));
        QList<QPointer<Form>> forms;
        QList<int> continued;
        QWidget* opener = base.get();
        // Each new form's opener is the previous form, so depth forms make a chain, each modal
        // over the one below.
        for (int level = 0; level < depth; ++level) {
            auto* form = new Form(kProbeDialog, kProbeRows, opener);
            QVERIFY(testsupport::returnsAtOnce([&] { form->showModal([&continued, level] { continued << level; }); }));
            QCOMPARE(QApplication::activeModalWidget(), form);
            forms << form;
            opener = form;
        }
        // Forms close from the top; after level L closes, depth − L continuations have run, the
        // last being L's: for depth 3, closing level 2 gives [2], then level 1 gives [2, 1].
        for (int level = depth - 1; level >= 0; --level) {
            forms[level]->close();
            QTRY_COMPARE(continued.size(), depth - level);
            QCOMPARE(continued.last(), level);
            // The window below is the modal one again, and it has the keyboard.
            QWidget* below = level > 0 ? static_cast<QWidget*>(forms[level - 1]) : base.get();
            // Once the bottom form closes nothing modal remains, and base becomes the active
            // window.
            QCOMPARE(QApplication::activeModalWidget(), level > 0 ? below : nullptr);
            QTRY_COMPARE(QApplication::activeWindow(), below);
        }
        // Closing a form must also delete it: every QPointer is null once events run.
        testsupport::processPendingEvents();
        QCOMPARE(continued.size(), depth);
        for (const QPointer<Form>& form : forms)
            QVERIFY(form.isNull());
    }

    // A frame holds the controls listed inside it: placed from its corner, drawn above it, and
    // in the keyboard's order with the rest.
    void framesHoldTheirControls()
    {
        // clang-format off
        static constexpr ControlSpec rows[] = {
            {.kind = Kind::Button, .name = "Command1", .x = 0, .y = 0, .w = 600, .h = 300, .caption = "before"},
            {.kind = Kind::Frame, .name = "Frame1", .x = 600, .y = 600, .w = 3000, .h = 1500, .caption = "frame"},
            {.kind = Kind::Button, .name = "Command2", .frame = "Frame1", .x = 240, .y = 480, .w = 615, .h = 615, .caption = "in"},
            {.kind = Kind::Button, .name = "Command3", .x = 0, .y = 2400, .w = 600, .h = 300, .caption = "after"},
        };
        static constexpr FormSpec spec = {.name = "probe", .clientW = 4500, .clientH = 3000, .border = Border::FixedSingle,
                                          .start = StartPosition::CentreScreen};
        // clang-format on
        auto* form = new Form(spec, rows, nullptr);
        form->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QWidget* frame = form->control(QStringLiteral("Frame1"));
        // button(2) is Command2, the row whose frame is Frame1.
        QWidget* inside = form->button(2);
        QCOMPARE(inside->parentWidget(), frame);
        // Command2's 240,480 twips count from the frame's corner at 600,600, giving 840,1080
        // twips, 56,72 px, in the client area.
        QCOMPARE(inside->mapTo(form->client(), QPoint()), pxPoint(600 + 240, 600 + 480));
        // 900,1140 twips lies 60 twips inside Command2; the button, not the frame under it, must
        // take the point.
        QCOMPARE(form->client()->childAt(pxPoint(600 + 300, 600 + 540)), inside);
        // Tab goes Command1, then Command2 inside the frame, then Command3: the frame's place in
        // the table puts its contents between them, and the frame is no stop.
        QCOMPARE(testsupport::nextFocusable(form->button(1)), inside);
        QCOMPARE(testsupport::nextFocusable(inside), form->button(3));
        form->close();
    }

    // Esc presses the cancel button while it is visible; a control kept out of the keyboard's
    // order is never reached by Tab.
    void escapeAndTabStops()
    {
        // clang-format off
        static constexpr ControlSpec rows[] = {
            {.kind = Kind::Button, .name = "Command1", .x = 0, .y = 0, .w = 600, .h = 300, .caption = "go"},
            {.kind = Kind::TextBox, .name = "Text1", .x = 0, .y = 600, .w = 900, .h = 300, .tabStop = false},
            {.kind = Kind::Button, .name = "Command2", .x = 0, .y = 1200, .w = 600, .h = 300, .caption = "back", .cancel = true},
        };
        static constexpr FormSpec spec = {.name = "probe", .clientW = 1500, .clientH = 1800, .border = Border::FixedDialog,
                                          .start = StartPosition::CentreScreen};
        // clang-format on
        auto* form = new Form(spec, rows, nullptr);
        form->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // tabStop false leaves Text1 with NoFocus, so Tab goes from Command1 straight to Command2.
        QCOMPARE(testsupport::nextFocusable(form->button(1)), form->button(2));
        QCOMPARE(form->control(QStringLiteral("Text1"))->focusPolicy(), Qt::NoFocus);
        int back = 0;
        connect(form->button(2), &QPushButton::clicked, [&] { ++back; });
        // Esc on any control presses the button marked cancel, so back counts 1.
        QTest::keyClick(form->button(1), Qt::Key_Escape);
        QCOMPARE(back, 1);
        // Once the cancel button is hidden, Esc presses nothing and back stays at 1.
        form->button(2)->hide();
        QTest::keyClick(form->button(1), Qt::Key_Escape);
        QCOMPARE(back, 1);
        form->close();
    }

    // What a screen reader calls a window comes from its table: a plain widget would be a filler.
    void windowsTellScreenReadersWhatTheyAre_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("border");
        QTest::addColumn<QAccessible::Role>("heard");
        // Each WindowRole must reach screen readers as its own role: Frame as Window, Dialog as
        // Dialog, Alert as AlertMessage.
        QTest::newRow("frame") << int(WindowRole::Frame) << int(Border::Sizable) << QAccessible::Window;
        QTest::newRow("dialog") << int(WindowRole::Dialog) << int(Border::FixedDialog) << QAccessible::Dialog;
        QTest::newRow("alert") << int(WindowRole::Alert) << int(Border::None) << QAccessible::AlertMessage;
    }

    void windowsTellScreenReadersWhatTheyAre()
    {
        QFETCH(int, role);
        QFETCH(int, border);
        static constexpr ControlSpec rows[] = {
                {.kind = Kind::Button, .name = "Command1", .w = 600, .h = 300, .caption = "OK"}};
        const FormSpec spec = {.name = "probe",
                               .caption = "probe",
                               .clientW = 1500,
                               .clientH = 900,
                               .border = Border(border),
                               .showInTaskbar = false,
                               .role = WindowRole(role)};
        QPointer<Form> form = new Form(spec, rows, nullptr);
        form->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form);
        QTEST(window->role(), "heard");
        // The accessible name is the form's caption.
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("probe"));
        // The controls inside keep their own roles.
        QCOMPARE(QAccessible::queryAccessibleInterface(form->button(1))->role(), QAccessible::Button);
        // The client area reports the Client role.
        QCOMPARE(QAccessible::queryAccessibleInterface(form->client())->role(), QAccessible::Client);
        form->close();
        // Closing must delete the form, leaving the QPointer null.
        QTRY_VERIFY(form.isNull());
    }

    // An announcement is a notification that shows anew each time, which screen readers speak
    // wherever the focus is; it takes no focus and no click itself.
    void announcementsShowAnewEachTime()
    {
        static constexpr ControlSpec rows[] = {
                {.kind = Kind::Button, .name = "Command1", .w = 600, .h = 300, .caption = "Fe"}};
        static constexpr FormSpec spec = {
                .name = "probe", .caption = "probe", .clientW = 1500, .clientH = 900, .start = StartPosition::CentreScreen};
        QPointer<Form> form = new Form(spec, rows, nullptr);
        form->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // No announcer exists until the first announce; it then appears in the client area under
        // the object name "announcer".
        QCOMPARE(form->client()->findChild<QWidget*>(QStringLiteral("announcer")), nullptr);
        form->announce(QStringLiteral("鉄"));
        auto* announcer = form->client()->findChild<QWidget*>(QStringLiteral("announcer"));
        QVERIFY(announcer);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(announcer);
        QCOMPARE(iface->role(), QAccessible::Notification);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("鉄"));
        // Each announcement shows it again, the same text too: every showing is news.
        ShowCounter shows(announcer);
        form->announce(QStringLiteral("Fe"));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Fe"));
        form->announce(QStringLiteral("Fe"));
        QCOMPARE(shows.count, 2);
        QVERIFY(announcer->isVisible());
        // Later announcements reuse the one announcer instead of adding widgets.
        QCOMPARE(form->client()->findChildren<QWidget*>(QStringLiteral("announcer")).size(), 1);
        QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
        QVERIFY(announcer->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The announcer is no Tab stop: the test expects no stop after the button, the form's only
        // control.
        QCOMPARE(testsupport::nextFocusable(form->button(1)), nullptr);
        form->close();
        QTRY_VERIFY(form.isNull());
    }

    // However the focus comes to a read-only box, nothing in it is selected and its caret is at
    // its start, so that a screen reader reads its value whole.
    void aReadOnlyBoxTakesTheFocusWithNothingSelected_data()
    {
        QTest::addColumn<Qt::FocusReason>("reason");
        // Each reason is one way focus can arrive: by key going forward or back, by an access key,
        // or set by the program.
        QTest::newRow("Tab") << Qt::TabFocusReason;
        QTest::newRow("Shift+Tab") << Qt::BacktabFocusReason;
        QTest::newRow("a shortcut") << Qt::ShortcutFocusReason;
        QTest::newRow("the program") << Qt::OtherFocusReason;
    }

    void aReadOnlyBoxTakesTheFocusWithNothingSelected()
    {
        QFETCH(Qt::FocusReason, reason);
        // clang-format off
        static constexpr ControlSpec rows[] = {
            {.kind = Kind::Button, .name = "Command1", .w = 600, .h = 300, .caption = "go"},
            {.kind = Kind::TextBox, .name = "Text1", .y = 600, .w = 1500, .h = 300, .caption = "55.845"},
        };
        static constexpr FormSpec spec = {.name = "probe", .caption = "probe", .clientW = 1500, .clientH = 900,
                                          .start = StartPosition::CentreScreen};
        // clang-format on
        QPointer<Form> form = new Form(spec, rows, nullptr);
        form->showModeless();
        QVERIFY(QTest::qWaitForWindowActive(form));
        auto* box = form->control<QLineEdit>(QStringLiteral("Text1"));
        // The focus starts on Command1; Tab moves it to Text1 by key, and the other reasons set it
        // directly with that reason.
        QTRY_COMPARE(QApplication::focusWidget(), form->button(1));
        if (reason == Qt::TabFocusReason)
            QTest::keyClick(form->button(1), Qt::Key_Tab);
        else
            box->setFocus(reason);
        QCOMPARE(QApplication::focusWidget(), box);
        // Whichever way focus came, nothing is selected, the caret is at 0, and the text is
        // unchanged.
        QVERIFY(!box->hasSelectedText());
        QCOMPARE(box->cursorPosition(), 0);
        QCOMPARE(box->text(), QStringLiteral("55.845"));
        form->close();
        QTRY_VERIFY(form.isNull());
    }

    // A screen reader reads a text box's value whole: the text is one run of attributes from its
    // first character to its last, wherever it asks, and lines, characters and selections are
    // those of the box.
    void aTextBoxReadsWholeToScreenReaders_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("a name") << "Iron";
        QTest::newRow("a number") << "55.845";
        QTest::newRow("one character") << "鉄";
        // This text is wider than the box's 100 px (1500 twips), so part of it lies out of view.
        QTest::newRow("wider than the box") << QStringLiteral("56Fe 91.754, 54Fe 5.845, 57Fe 2.119, 58Fe 0.282");
    }

    void aTextBoxReadsWholeToScreenReaders()
    {
        QFETCH(QString, value);
        // clang-format off
        static constexpr ControlSpec rows[] = {
            {.kind = Kind::TextBox, .name = "Text1", .w = 1500, .h = 300},
        };
        static constexpr FormSpec spec = {.name = "probe", .caption = "probe", .clientW = 1500, .clientH = 300,
                                          .start = StartPosition::CentreScreen};
        // clang-format on
        QPointer<Form> form = new Form(spec, rows, nullptr);
        form->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* box = form->control<QLineEdit>(QStringLiteral("Text1"));
        // The toolkit's setText fills the box, which must still report itself read-only.
        setText(box, value);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(iface->state().readOnly);
        QCOMPARE(iface->text(QAccessible::Value), value);
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(text);
        // value.size() counts UTF-16 units, the unit the accessible offsets use; each row's text
        // is one unit per character.
        const int length = int(value.size());
        QCOMPARE(text->characterCount(), length);
        QCOMPARE(text->text(0, length), value);
        // At every offset the attribute run must cover the whole text, 0 to length, so a reader
        // never splits it.
        for (int offset = 0; offset < length; ++offset) {
            int start = -1, end = -1;
            text->attributes(offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, length);
        }
        int start = -1, end = -1;
        // The box has one line, so the line at offset 0 is the whole value.
        QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), value);
        // Each character lies where the box draws it, side by side, wherever the caret is: the
        // point at its middle leads back to it.
        QList<QRect> places;
        // The rects are taken before the caret moves, as a later check needs the unscrolled
        // positions.
        for (int offset = 0; offset < length; ++offset)
            places << text->characterRect(offset);
        for (int offset = 0; offset < length; ++offset) {
            QVERIFY(places[offset].isValid());
            if (offset > 0)
                QCOMPARE(places[offset].left(), places[offset - 1].right() + 1);
        }
        // shown is the box's content area in global coordinates, the ones characterRect reports
        // in.
        const QRect shown(box->mapToGlobal(box->contentsRect().topLeft()), box->contentsRect().size());
        QVERIFY(shown.contains(places.first().center()));
        for (int offset = 0; offset < length; ++offset)
            QCOMPARE(text->offsetAtPoint(places[offset].center()), shown.contains(places[offset].center()) ? offset : -1);
        // Moving the caret through the accessible interface must move the box's own cursor.
        text->setCursorPosition(length);
        QCOMPARE(box->cursorPosition(), length);
        // The same places, unless the box scrolled its text to show the caret.
        if (box->fontMetrics().horizontalAdvance(value) < box->contentsRect().width())
            QCOMPARE(text->characterRect(0), places.first());
        text->setCursorPosition(0);
        QCOMPARE(text->cursorPosition(), 0);
        QCOMPARE(text->selectionCount(), 0);
        // setSelection(0, 0, length) makes selection 0 cover the whole text.
        text->setSelection(0, 0, length);
        QCOMPARE(box->selectedText(), value);
        text->selection(0, &start, &end);
        QCOMPARE(QPair(start, end), QPair(0, length));
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);
        // The rect one past the last character is null.
        QVERIFY(text->characterRect(length).isNull());
        form->close();
        QTRY_VERIFY(form.isNull());
    }

    // A long name wraps inside its 615-twip card and stays within the button's caption area: on
    // two lines at most, smaller where two lines at its size would not fit; a short one keeps
    // to one line.
    void longCaptionWrapsInsideTheButton_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("lines");
        // points is the size handed to setCaption, and lines is how many lines the drawn caption
        // must span.
        QTest::newRow("Cn name 8") << "コペルニシウム" << 8.0 << 2;
        QTest::newRow("Pa name 8") << "プロトアクチニウム" << 8.0 << 2;
        QTest::newRow("Bh name 9") << "ボーリウム" << 9.0 << 2;
        QTest::newRow("Ts name 9") << "テネシン" << 9.0 << 1;
        QTest::newRow("Fe symbol 14") << "Fe" << 14.0 << 1;
    }

    void longCaptionWrapsInsideTheButton()
    {
        QFETCH(QString, caption);
        QFETCH(double, points);
        QFETCH(int, lines);
        CommandButton button(nullptr);
        button.setFont(formFont());
        // A lone button 615 twips square, 41×41 px, outside any form.
        button.setGeometry(pxRect(0, 0, 615, 615));
        button.setCaption(points, caption);
        const QImage image = button.grab().toImage();
        const QColor text = button.palette().color(QPalette::ButtonText);
        // Rows and columns inside the bevel that hold caption pixels.
        constexpr int kBevel = 2;
        // The span starts empty (top past the bottom, bottom at -1) and grows over every caption
        // pixel found.
        int top = image.height(), bottom = -1, left = image.width(), right = -1;
        for (int y = kBevel; y < image.height() - kBevel; ++y)
            for (int x = kBevel; x < image.width() - kBevel; ++x)
                if (qGray(image.pixel(x, y)) < 96 && qAbs(qGray(image.pixel(x, y)) - text.lightness()) < 96) {
                    top = qMin(top, y), bottom = qMax(bottom, y);
                    left = qMin(left, x), right = qMax(right, x);
                }
        // At least one ink pixel must be found.
        QVERIFY(bottom >= 0);
        const int lineHeight = QFontMetrics(button.font()).height();
        // The ink must span more than lines − 1 line heights and at most lines: with a 15 px line,
        // two lines must span 16 to 30 px.
        QVERIFY2(bottom - top + 1 > (lines - 1) * lineHeight && bottom - top + 1 <= lines * lineHeight,
                 qPrintable(QStringLiteral("text spans %1 px, a line is %2 px").arg(bottom - top + 1).arg(lineHeight)));
        // Centred both ways, so no line is cut off at an edge.
        QVERIFY(qAbs(top - (image.height() - 1 - bottom)) <= 3);
        // Top and bottom margins, and likewise left and right, differ by 3 px at most.
        QVERIFY(qAbs(left - (image.width() - 1 - right)) <= 3);
    }

    // A name breaks near its middle, where a reader would: never before ー or a small kana, and
    // a name of four characters not at all.
    void captionBreak_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("lines");
        QTest::newRow("Sg") << "シーボーギウム"
                            << "シーボー|ギウム";
        QTest::newRow("Ds") << "ダームスタチウム"
                            << "ダームス|タチウム";
        QTest::newRow("Na") << "ナトリウム"
                            << "ナトリ|ウム";
        // A break at the middle, after four characters, would start the second line with a small
        // kana, so it moves one back.
        QTest::newRow("a small kana at the middle") << "キャッシュカード"
                                                    << "キャッ|シュカード";
        // A break after five characters would start the second line with ー, so the break comes
        // after four.
        QTest::newRow("ー at the middle") << "スーパーマーケット"
                                          << "スーパー|マーケット";
        // Names of four characters or fewer stay whole; captionBreak then returns a negative
        // value.
        QTest::newRow("Ts") << "テネシン"
                            << "テネシン";
        QTest::newRow("Fe") << "Fe"
                            << "Fe";
    }

    void captionBreak()
    {
        QFETCH(QString, caption);
        QFETCH(QString, lines);
        // at is where the second line starts, e.g. 3 for ナトリウム, which joins as ナトリ|ウム.
        const qsizetype at = platform::captionBreak(caption);
        QCOMPARE(at < 0 ? caption : caption.left(at) + u'|' + caption.mid(at), lines);
    }

    // An access key shows as its letter underlined, never as an ampersand: the caption takes the
    // room it takes without one.
    void anAccessKeyShowsUnderlined()
    {
        const auto caption = [](const QString& text) {
            auto button = std::make_unique<CommandButton>(nullptr);
            button->setFont(formFont());
            // The button is 2175×375 twips, 145×25 px, wide enough for the caption on one line.
            button->setGeometry(pxRect(0, 0, 2175, 375));
            button->setText(text);
            return button->grab().toImage();
        };
        // The columns and rows inside the bevel that hold dark pixels.
        const auto ink = [](const QImage& image) {
            // Three pixels in from each edge leave the button's bevel out of the scan.
            constexpr int kBevel = 3;
            QRect found;
            for (int y = kBevel; y < image.height() - kBevel; ++y)
                for (int x = kBevel; x < image.width() - kBevel; ++x)
                    if (qGray(image.pixel(x, y)) < 96)
                        found |= QRect(x, y, 1, 1);
            return found;
        };
        // Both captions end in (D); the one marked with & must take exactly the columns of the
        // plain one, so the ampersand takes no room.
        const QImage withKey = caption(QStringLiteral("記録を消す(&D)")), plain = caption(QStringLiteral("記録を消す(D)"));
        QCOMPARE(ink(withKey).left(), ink(plain).left());
        QCOMPARE(ink(withKey).right(), ink(plain).right());
        // The images must still differ, the difference being the underline under the key.
        QVERIFY(withKey != plain);
    }

    // Boxes and areas take any text; past the limit they show its start and the mark.
    void setTextShowsTheStartOfAGiantText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString mark = toQString(kCutMark);
        const QString full = QStringLiteral("鉄").repeated(kMaxShownText);
        const QString lines = QStringLiteral("ab\n").repeated(kMaxShownText);
        const QString pair = QStringLiteral("\U0001F525");  // a character outside the BMP, two UTF-16 units
        // After kMaxShownText − 1 x's the next unit is the first half of a surrogate pair; cutting
        // at the limit would split it, so the expected text stops one unit short, before the mark.
        const QString splitPair = QStringLiteral("x").repeated(kMaxShownText - 1) + pair.repeated(4);
        for (const Kind kind : {Kind::TextBox, Kind::TextArea}) {
            const char* name = kind == Kind::TextBox ? "box" : "area";
            QTest::addRow("%s: at the limit", name) << int(kind) << full << full;
            QTest::addRow("%s: one past", name) << int(kind) << full + u'X' << full + mark;
            // Newlines count like any character: the cut falls after kMaxShownText units of the
            // "ab\n" runs.
            QTest::addRow("%s: lines", name) << int(kind) << lines << lines.first(kMaxShownText) + mark;
            QTest::addRow("%s: a pair at the cut", name)
                    << int(kind) << splitPair << splitPair.first(kMaxShownText - 1) + mark;
        }
        // 10 << 20 is 10,485,760 characters on a single line, given to a text area.
        QTest::newRow("area: 10 MiB in one line") << int(Kind::TextArea) << QStringLiteral("x").repeated(10 << 20)
                                                  << QStringLiteral("x").repeated(kMaxShownText) + mark;
    }

    void setTextShowsTheStartOfAGiantText()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // 3855×1215 twips is 257×81 px, far narrower than any text here.
        const ControlSpec spec = {.kind = Kind(kind), .name = "Text1", .w = 3855, .h = 1215};
        QWidget window;
        // createControl builds one control straight onto a plain window, without a Form.
        QWidget* box = createControl(spec, &window);
        setText(box, text);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            QCOMPARE(line->text(), shown);
            // The caret stays at 0 so the start of the text is what is seen.
            QCOMPARE(line->cursorPosition(), 0);
            // Every box here is cut at its edge; its tooltip holds no more than it shows.
            QCOMPARE(line->toolTip(), shown);
        } else {
            QCOMPARE(qobject_cast<QPlainTextEdit*>(box)->toPlainText(), shown);
        }
    }
};

// main picks one of three roles from its arguments before any test runs: lock holder, faulty-form
// builder, or test runner.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Program::initialise runs before the role is chosen, so helper copies and the test runner
    // start up alike.
    Program::initialise();
    if (argc > 1 && qstrcmp(argv[1], kHoldLock) == 0) {
        // The other copy of the program: take the lock, say so, and wait to be killed.
        if (Program::anotherInstanceRunning())
            return 1;
        // Qt::endl flushes the line, which the parent's waitForReadyRead is waiting for; the event
        // loop then keeps this copy alive until it is killed.
        QTextStream(stdout) << "locked" << Qt::endl;
        return QApplication::exec();
    }
    // The fault name must follow as the second argument; returning 0 means the table passed, the
    // outcome the "none" row expects.
    if (argc > 2 && qstrcmp(argv[1], kBuildFaultyForm) == 0) {
        buildFaultyForm(QString::fromUtf8(argv[2]));
        return 0;
    }
    // Without a helper argument the process runs the test slots.
    TestToolkit test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_toolkit.moc"
