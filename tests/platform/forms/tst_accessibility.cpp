#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPointer>

using namespace platform;

namespace {

// Counts the times a widget is shown.
struct ShowCounter : QObject {
    explicit ShowCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Show;
        return false;
    }
    int count = 0;
};

}  // namespace

// What screen readers are told of windows, announcements and text boxes.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // What a screen reader calls a window comes from its table: a plain widget would be a filler.
    void windowsTellScreenReadersWhatTheyAre_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("border");
        QTest::addColumn<QAccessible::Role>("heard");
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
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("probe"));
        // The controls inside keep their own roles.
        QCOMPARE(QAccessible::queryAccessibleInterface(form->button(1))->role(), QAccessible::Button);
        QCOMPARE(QAccessible::queryAccessibleInterface(form->client())->role(), QAccessible::Client);
        form->close();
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
        QCOMPARE(form->client()->findChildren<QWidget*>(QStringLiteral("announcer")).size(), 1);
        QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
        QVERIFY(announcer->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(testsupport::nextFocusable(form->button(1)), nullptr);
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
        setText(box, value);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(iface->state().readOnly);
        QCOMPARE(iface->text(QAccessible::Value), value);
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(text);
        const int length = int(value.size());
        QCOMPARE(text->characterCount(), length);
        QCOMPARE(text->text(0, length), value);
        for (int offset = 0; offset < length; ++offset) {
            int start = -1, end = -1;
            text->attributes(offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, length);
        }
        int start = -1, end = -1;
        QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), value);
        // Each character lies where the box draws it, side by side, wherever the caret is: the
        // point at its middle leads back to it.
        QList<QRect> places;
        for (int offset = 0; offset < length; ++offset)
            places << text->characterRect(offset);
        for (int offset = 0; offset < length; ++offset) {
            QVERIFY(places[offset].isValid());
            if (offset > 0)
                QCOMPARE(places[offset].left(), places[offset - 1].right() + 1);
        }
        const QRect shown(box->mapToGlobal(box->contentsRect().topLeft()), box->contentsRect().size());
        QVERIFY(shown.contains(places.first().center()));
        for (int offset = 0; offset < length; ++offset)
            QCOMPARE(text->offsetAtPoint(places[offset].center()), shown.contains(places[offset].center()) ? offset : -1);
        text->setCursorPosition(length);
        QCOMPARE(box->cursorPosition(), length);
        // The same places, unless the box scrolled its text to show the caret.
        if (box->fontMetrics().horizontalAdvance(value) < box->contentsRect().width())
            QCOMPARE(text->characterRect(0), places.first());
        text->setCursorPosition(0);
        QCOMPARE(text->cursorPosition(), 0);
        QCOMPARE(text->selectionCount(), 0);
        text->setSelection(0, 0, length);
        QCOMPARE(box->selectedText(), value);
        text->selection(0, &start, &end);
        QCOMPARE(QPair(start, end), QPair(0, length));
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);
        QVERIFY(text->characterRect(length).isNull());
        form->close();
        QTRY_VERIFY(form.isNull());
    }
};

QUORVANE_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
