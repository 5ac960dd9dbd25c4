/*
 * Tests Form, which builds a window's controls from a FormSpec and a table of ControlSpec rows:
 * the checks a malformed table trips, keyboard order and stacking, the above setting, frames, Esc
 * and tab stops, and modal showing with a continuation. Each table fault is expected to end the
 * process, so main runs a child copy of this binary with kBuildFaultyForm and the fault's name,
 * and the parent reads the child's exit and standard error. Sizes in the tables are in twips;
 * positions are checked by turning them into pixels through px, pxPoint and pxRect. Modeless forms
 * are shown with showModeless and closed at the end of each slot.
 */
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>

using namespace platform;

// Flag that makes main build one faulty form instead of running the tests; the argument after it
// names the fault.
static constexpr const char* kBuildFaultyForm = "--build-faulty-form";

// Tables and look-ups that are programming errors, which no build may let pass quietly. The
// tables are made at run time, as the boards' tables are, so only the form itself can check them.
static void buildFaultyForm(const QString& fault)
{
    // Every row of this function ends in one Form built from this spec; only the second row varies
    // with the fault.
    static constexpr FormSpec spec = {.name = "faulty", .clientW = 1500, .clientH = 1500};
    // Name and number together give Command1, the name the duplicate row and the wrong-kind
    // look-up both use.
    const ControlSpec button = {.kind = Kind::Button, .name = "Command", .number = 1, .w = 600, .h = 300};
    const ControlSpec sameButton = {.kind = Kind::Button, .name = "Command1", .y = 300, .w = 600, .h = 300};
    const ControlSpec inMissingFrame = {.kind = Kind::Label, .name = "Label1", .frame = "Frame1", .w = 600, .h = 300};
    // Names a button as its frame; the expected message is the same as for a frame that is not
    // listed.
    const ControlSpec inLabel = {.kind = Kind::Label, .name = "Label2", .frame = "Command1", .w = 600, .h = 300};
    // No name at all, so the expected message gives only the row number.
    const ControlSpec unnamed = {.kind = Kind::Shape, .w = 600, .h = 300};
    // A height of -15 twips, the only negative field.
    const ControlSpec negative = {.kind = Kind::Shape, .name = "Shape1", .w = 600, .h = -15};
    // The messages count rows from 1, so the row added below is always row 2.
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
    // For a table fault the constructor is expected to end the process here; for none and the two
    // look-up faults it is built and then queried.
    Form form(spec, rows, nullptr);
    // Look-ups run only after a good table has been built; an unknown name or a cast to the wrong
    // type is expected to end the process too.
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
// Shared by the modal tests: a fixed dialog centred on the screen, holding a single OK button.
constexpr FormSpec kProbeDialog = {.name = "probe", .clientW = 1500, .clientH = 1500, .border = Border::FixedDialog,
                                   .start = StartPosition::CentreScreen};
// clang-format on

}  // namespace

// Windows built from their tables: the tables' checks, stacking, the keyboard, frames and modality.
class TestForm : public QObject {
    Q_OBJECT
private slots:
    void faultsInATableEndTheProgramWithTheirName_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        // An empty message marks the control row: the child builds a good form and must exit
        // normally with code 0.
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
        // Starts this same test binary with the flag and the fault, so its main takes the
        // buildFaultyForm branch instead of running the slots.
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kBuildFaultyForm), fault});
        // A child that hangs fails the row after 30 seconds rather than stalling the run.
        QVERIFY(child.waitForFinished(30000));
        const QString errors = QString::fromUtf8(child.readAllStandardError());
        if (message.isEmpty()) {
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
        } else {
            // A fault must end the child as a crash, not a normal exit, and its standard error
            // must hold the fault's message; the errors are printed if either check fails.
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
        static constexpr FormSpec spec = {.name = "probe", .caption = "probe", .clientW = 1500, .clientH = 1500,
                                          .border = Border::FixedSingle, .start = StartPosition::CentreScreen};
        // clang-format on
        auto* form = new Form(spec, rows, nullptr);
        form->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Command2 is the first row, so it takes the focus when the form shows, and Tab then goes
        // to Command1, the next row.
        QTRY_COMPARE(QApplication::focusWidget(), form->control(QStringLiteral("Command2")));
        QCOMPARE(testsupport::nextFocusable(form->control(QStringLiteral("Command2"))),
                 form->control(QStringLiteral("Command1")));
        // A point covered by the button, the label and the shape belongs to the button.
        QCOMPARE(form->client()->childAt(platform::px(300), platform::px(150)), form->control(QStringLiteral("Command2")));
        // At 750 twips across only the 900-wide label and shape reach; the label is found, not the
        // shape below it, while at 300 the button wins over both.
        QCOMPARE(form->client()->childAt(platform::px(750), platform::px(150)), form->control(QStringLiteral("Label1")));
        // Esc closes nothing; Enter presses the focused button.
        int pressed = 0;
        // Here button(2) is the button named Command2, which holds the focus.
        connect(form->button(2), &QPushButton::clicked, [&] { ++pressed; });
        // The table has no cancel button, so Esc must leave the form open and press nothing.
        QTest::keyClick(form->control(QStringLiteral("Command2")), Qt::Key_Escape);
        QVERIFY(form->isVisible());
        // Return and Space each press the focused button once, so the count must be exactly two.
        QTest::keyClick(form->control(QStringLiteral("Command2")), Qt::Key_Return);
        QTest::keyClick(form->control(QStringLiteral("Command2")), Qt::Key_Space);
        QCOMPARE(pressed, 2);
        form->close();
    }

    // Higher above values stack higher: Label1 (3) over start (2) over cover (1) over the answer
    // button, while the keyboard still follows the table.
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
        static constexpr FormSpec spec = {.name = "probe", .clientW = 1500, .clientH = 1500, .border = Border::FixedSingle};
        // clang-format on
        auto* form = new Form(spec, rows, nullptr);
        form->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Name of the topmost child of the client area at a point given in twips.
        const auto topAt = [form](int x, int y) { return form->client()->childAt(px(x), px(y))->objectName(); };
        QCOMPARE(topAt(150, 150), QStringLiteral("Label1"));
        // Hiding the top layer exposes the next one down at each probe point.
        form->control(QStringLiteral("Label1"))->hide();
        QCOMPARE(topAt(450, 450), QStringLiteral("start"));
        QCOMPARE(topAt(150, 150), QStringLiteral("cover"));
        form->control(QStringLiteral("cover"))->hide();
        QCOMPARE(topAt(150, 150), QStringLiteral("Command1"));
        QStringList order;
        // Takes four Tab stops from start; the fourth wraps back to start, so cover and Label1 are
        // not among the stops.
        for (QWidget* w = form->control(QStringLiteral("start")); order.size() < 4; w = testsupport::nextFocusable(w))
            order << w->objectName();
        QCOMPARE(order,
                 QStringList({QStringLiteral("start"), QStringLiteral("Command1"), QStringLiteral("Check1"),
                              QStringLiteral("start")}));
        // The cover's text box shows its caption along its top; the check box fills with its colour.
        auto* cover = form->control<QLineEdit>(QStringLiteral("cover"));
        QCOMPARE(cover->text(), QStringLiteral("covered"));
        QCOMPARE(cover->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        auto* box = form->control<QCheckBox>(QStringLiteral("Check1"));
        QVERIFY(box->autoFillBackground());
        const QImage picture = box->grab().toImage();
        // A pixel near the top-right corner, away from the box and caption, must hold the back
        // colour as toQColor gives it.
        QCOMPARE(picture.pixelColor(picture.width() - 2, 2), toQColor(0x00FFC0C0));
        form->close();
    }

    // A modal showing returns at once, with its opener blocked; whichever way the window goes,
    // the opener takes the keyboard back and what follows runs once, but not for an opener
    // that has gone first, and nothing touches a window that is gone.
    void modalShowingContinuesOnceTheWindowGoes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("continued");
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
        // A QPointer, so the delete opener row and the checks after it can tell that the opener
        // has gone.
        QPointer<QWidget> opener = new QWidget;
        auto* button = new QPushButton(QStringLiteral("opener"), opener);
        button->setGeometry(10, 10, 120, 40);
        int clicks = 0;
        connect(button, &QPushButton::clicked, [&] { ++clicks; });
        opener->resize(300, 200);
        opener->show();
        QVERIFY(QTest::qWaitForWindowActive(opener));
        QPointer<Form> form = new Form(kProbeDialog, kProbeRows, opener);
        int runs = 0;
        // returnsAtOnce must report that showModal came back without waiting for the window to go;
        // the continuation counts its own runs.
        QVERIFY(testsupport::returnsAtOnce([&] { form->showModal([&runs] { ++runs; }); }));
        QVERIFY(form->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), form.data());
        QVERIFY(QTest::qWaitForWindowActive(form));
        // The opener takes no click while the window is open.
        QTest::mouseClick(opener->windowHandle(), Qt::LeftButton, {}, button->geometry().center());
        // Lets the click be handled, or blocked, before the count is read.
        testsupport::processPendingEvents();
        QCOMPARE(clicks, 0);
        QCOMPARE(runs, 0);

        // Each row ends the window a different way; only when the opener goes first must the
        // continuation stay unrun.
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
        testsupport::processPendingEvents();
        QCOMPARE(runs, continued);
        // Once more for a window that was only hidden: its end later continues nothing.
        delete form.data();
        // For the hide row the form still exists until the delete above, and deleting it must not
        // run the continuation again; for the other rows form is null and the delete does nothing.
        testsupport::processPendingEvents();
        QCOMPARE(runs, continued);
        QVERIFY(!QApplication::activeModalWidget());
        // With the opener gone there is no window left to check for activation or clicks.
        if (!opener)
            return;
        // The opener must become active again and take a click once more, raising the count to
        // one.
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
        // Each new form opens over the previous one, so level n's opener is level n-1's form and
        // level 0's is base.
        QWidget* opener = base.get();
        for (int level = 0; level < depth; ++level) {
            auto* form = new Form(kProbeDialog, kProbeRows, opener);
            // Each continuation records its own level, so the order of closing can be checked.
            QVERIFY(testsupport::returnsAtOnce([&] { form->showModal([&continued, level] { continued << level; }); }));
            QCOMPARE(QApplication::activeModalWidget(), form);
            forms << form;
            opener = form;
        }
        // Closes from the top down: after closing level L, depth - L continuations have run, the
        // last being L; with depth 3, closing level 1 leaves 2, 1.
        for (int level = depth - 1; level >= 0; --level) {
            forms[level]->close();
            QTRY_COMPARE(continued.size(), depth - level);
            QCOMPARE(continued.last(), level);
            // The window below is the modal one again, and it has the keyboard.
            QWidget* below = level > 0 ? static_cast<QWidget*>(forms[level - 1]) : base.get();
            // Closing level 0 leaves no modal window, since base was shown modelessly.
            QCOMPARE(QApplication::activeModalWidget(), level > 0 ? below : nullptr);
            QTRY_COMPARE(QApplication::activeWindow(), below);
        }
        testsupport::processPendingEvents();
        QCOMPARE(continued.size(), depth);
        // Every closed form is expected to have been deleted, so each QPointer must be null.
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
        // Command2 is the button listed inside Frame1.
        QWidget* inside = form->button(2);
        QCOMPARE(inside->parentWidget(), frame);
        // Its place is the frame's corner plus its own offset: 600 + 240 and 600 + 480 twips from
        // the client's corner.
        QCOMPARE(inside->mapTo(form->client(), QPoint()), pxPoint(600 + 240, 600 + 480));
        // A point inside the button finds the button rather than the frame, so it is drawn above
        // the frame.
        QCOMPARE(form->client()->childAt(pxPoint(600 + 300, 600 + 540)), inside);
        // Tab follows the table across the frame: Command1, then Command2 inside it, then
        // Command3.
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
        // Text1 lies between the buttons in the table, but with tabStop false Tab skips it and it
        // takes no focus at all.
        QCOMPARE(testsupport::nextFocusable(form->button(1)), form->button(2));
        QCOMPARE(form->control(QStringLiteral("Text1"))->focusPolicy(), Qt::NoFocus);
        int back = 0;
        connect(form->button(2), &QPushButton::clicked, [&] { ++back; });
        // Esc on another button presses the visible cancel button; once that button is hidden, Esc
        // presses nothing.
        QTest::keyClick(form->button(1), Qt::Key_Escape);
        QCOMPARE(back, 1);
        form->button(2)->hide();
        QTest::keyClick(form->button(1), Qt::Key_Escape);
        QCOMPARE(back, 1);
        form->close();
    }
};

int main(int argc, char* argv[])
{
    // The application and Program::initialise come first, since both the child run and the test
    // run build forms.
    QApplication app(argc, argv);
    Program::initialise();
    // argc > 2 makes sure argv[2], the fault's name, exists before it is read.
    if (argc > 2 && qstrcmp(argv[1], kBuildFaultyForm) == 0) {
        buildFaultyForm(QString::fromUtf8(argv[2]));
        // Reached only when neither the table nor a look-up ended the process, giving the none row
        // its exit code 0.
        return 0;
    }
    TestForm test;
    // Runs the slots directly, after the child mode has been ruled out.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_form.moc"
