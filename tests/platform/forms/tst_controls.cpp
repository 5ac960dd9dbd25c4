#include "platform/forms/Controls.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

using namespace platform;

// Controls as the tables make them: captions, labels and text boxes.
class TestControls : public QObject {
    Q_OBJECT
private slots:
    void fixedLabelKeepsItsLettersWhole()
    {
        // An atomic-number label: 615 × 135 twips for a caption in 8.25 points.
        // clang-format off
        static constexpr ControlSpec rows[] = {
            {.kind = Kind::Label, .name = "Label1", .x = 0, .y = 0, .w = 615, .h = 135, .caption = "89～103",
             .points = 8.25, .back = 0x00FFFFFF, .align = Align::Centre},
        };
        static constexpr FormSpec spec = {.name = "probe", .clientW = 1500, .clientH = 1500, .border = Border::FixedSingle};
        // clang-format on
        Form form(spec, rows, nullptr);
        auto* label = form.control<FormLabel>(QStringLiteral("Label1"));
        QVERIFY(label);
        const QFontMetricsF metrics(label->font());
        QVERIFY(metrics.horizontalAdvance(label->text()) <= label->width());
        QVERIFY(label->baseline());
        const QRectF ink = metrics.tightBoundingRect(label->text()).translated(0, *label->baseline());
        QVERIFY2(ink.top() >= 0 && ink.bottom() <= label->height(),
                 qPrintable(QStringLiteral("ink %1..%2").arg(ink.top()).arg(ink.bottom())));
        // The caption is drawn: the label's picture holds more than its background.
        const QImage picture = label->grab().toImage();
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
        static constexpr FormSpec spec = {.name = "probe", .clientW = 6000, .clientH = 1500, .border = Border::FixedSingle};
        // clang-format on
        auto* form = new Form(spec, rows, nullptr);
        QLabel* label = form->control<QLabel>(QStringLiteral("Label1"));
        QCOMPARE(label->pos(), QPoint(10, 10));
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
        QVERIFY(!label->autoFillBackground());
        delete form;
    }

    // However the focus comes to a read-only box, nothing in it is selected and its caret is at
    // its start, so that a screen reader reads its value whole.
    void aReadOnlyBoxTakesTheFocusWithNothingSelected_data()
    {
        QTest::addColumn<Qt::FocusReason>("reason");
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
        QTRY_COMPARE(QApplication::focusWidget(), form->button(1));
        if (reason == Qt::TabFocusReason)
            QTest::keyClick(form->button(1), Qt::Key_Tab);
        else
            box->setFocus(reason);
        QCOMPARE(QApplication::focusWidget(), box);
        QVERIFY(!box->hasSelectedText());
        QCOMPARE(box->cursorPosition(), 0);
        QCOMPARE(box->text(), QStringLiteral("55.845"));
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
        button.setGeometry(pxRect(0, 0, 615, 615));
        button.setCaption(points, caption);
        const QImage image = button.grab().toImage();
        const QColor text = button.palette().color(QPalette::ButtonText);
        // Rows and columns inside the bevel that hold caption pixels.
        constexpr int kBevel = 2;
        int top = image.height(), bottom = -1, left = image.width(), right = -1;
        for (int y = kBevel; y < image.height() - kBevel; ++y)
            for (int x = kBevel; x < image.width() - kBevel; ++x)
                if (qGray(image.pixel(x, y)) < 96 && qAbs(qGray(image.pixel(x, y)) - text.lightness()) < 96) {
                    top = qMin(top, y), bottom = qMax(bottom, y);
                    left = qMin(left, x), right = qMax(right, x);
                }
        QVERIFY(bottom >= 0);
        const int lineHeight = QFontMetrics(button.font()).height();
        QVERIFY2(bottom - top + 1 > (lines - 1) * lineHeight && bottom - top + 1 <= lines * lineHeight,
                 qPrintable(QStringLiteral("text spans %1 px, a line is %2 px").arg(bottom - top + 1).arg(lineHeight)));
        // Centred both ways, so no line is cut off at an edge.
        QVERIFY(qAbs(top - (image.height() - 1 - bottom)) <= 3);
        QVERIFY(qAbs(left - (image.width() - 1 - right)) <= 3);
    }

    // An access key shows as its letter underlined, never as an ampersand: the caption takes the
    // room it takes without one.
    void anAccessKeyShowsUnderlined()
    {
        const auto caption = [](const QString& text) {
            auto button = std::make_unique<CommandButton>(nullptr);
            button->setFont(formFont());
            button->setGeometry(pxRect(0, 0, 2175, 375));
            button->setText(text);
            return button->grab().toImage();
        };
        // The columns and rows inside the bevel that hold dark pixels.
        const auto ink = [](const QImage& image) {
            constexpr int kBevel = 3;
            QRect found;
            for (int y = kBevel; y < image.height() - kBevel; ++y)
                for (int x = kBevel; x < image.width() - kBevel; ++x)
                    if (qGray(image.pixel(x, y)) < 96)
                        found |= QRect(x, y, 1, 1);
            return found;
        };
        const QImage withKey = caption(QStringLiteral("記録を消す(&D)")), plain = caption(QStringLiteral("記録を消す(D)"));
        QCOMPARE(ink(withKey).left(), ink(plain).left());
        QCOMPARE(ink(withKey).right(), ink(plain).right());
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
        const QString splitPair = QStringLiteral("x").repeated(kMaxShownText - 1) + pair.repeated(4);
        for (const Kind kind : {Kind::TextBox, Kind::TextArea}) {
            const char* name = kind == Kind::TextBox ? "box" : "area";
            QTest::addRow("%s: at the limit", name) << int(kind) << full << full;
            QTest::addRow("%s: one past", name) << int(kind) << full + u'X' << full + mark;
            QTest::addRow("%s: lines", name) << int(kind) << lines << lines.first(kMaxShownText) + mark;
            QTest::addRow("%s: a pair at the cut", name)
                    << int(kind) << splitPair << splitPair.first(kMaxShownText - 1) + mark;
        }
        QTest::newRow("area: 10 MiB in one line") << int(Kind::TextArea) << QStringLiteral("x").repeated(10 << 20)
                                                  << QStringLiteral("x").repeated(kMaxShownText) + mark;
    }

    void setTextShowsTheStartOfAGiantText()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        const ControlSpec spec = {.kind = Kind(kind), .name = "Text1", .w = 3855, .h = 1215};
        QWidget window;
        QWidget* box = createControl(spec, &window);
        setText(box, text);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            QCOMPARE(line->text(), shown);
            QCOMPARE(line->cursorPosition(), 0);
            // Every box here is cut at its edge; its tooltip holds no more than it shows.
            QCOMPARE(line->toolTip(), shown);
        } else {
            QCOMPARE(qobject_cast<QPlainTextEdit*>(box)->toPlainText(), shown);
        }
    }
};

QUORVANE_TEST_MAIN(TestControls)
#include "tst_controls.moc"
