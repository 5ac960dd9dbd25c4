#include "DataFixture.h"
#include "MainWindowFixture.h"
#include "app/MainWindow.h"
#include "app/SeriesWindow.h"
#include "data/DetailTable.h"
#include "platform/forms/Controls.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr uint kNone = 0xFFFFFFFF;

const QStringList kSymbols = QStringLiteral("La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb Lu "
                                            "Ac Th Pa U Np Pu Am Cm Bk Cf Es Fm Md No Lr")
                                     .split(u' ');

// The record that button Command<b> of noido selects.
int recordOf(int button)
{
    return button <= 15 ? 57 + button : 74 + button;
}

}  // namespace

class TestSeriesWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void windowAndLoadStep();
    void resizingMovesNothing();
    void bothSeriesCellsOpenIt_data();
    void bothSeriesCellsOpenIt();
    void everyButtonShowsItsRecordAndReturnsHere();
    void tablesAreIndependentAndOutliveTheWindow();
    void unreadableFileGivesMessageAndNoCard();

private:
    // Opens noido from the main window, runs inside() while it is open, then closes it.
    bool withSeriesWindow(const std::function<void(app::SeriesWindow*)>& inside);
    QStringList cardOf(app::SeriesWindow* window, int button);

    DataFixture fixture_;
    MainWindowFixture main_;
};

void TestSeriesWindow::init()
{
    QVERIFY(main_.show(fixture_.path()));
}

void TestSeriesWindow::cleanup()
{
    QVERIFY(main_.close());
}

bool TestSeriesWindow::withSeriesWindow(const std::function<void(app::SeriesWindow*)>& inside)
{
    return clickAndAnswer(main_->button(57), [&](QWidget* modal) {
        if (auto* window = qobject_cast<app::SeriesWindow*>(modal))
            inside(window);
        modal->close();
    });
}

QStringList TestSeriesWindow::cardOf(app::SeriesWindow* window, int button)
{
    QStringList shown;
    if (!clickAndAnswer(
                window->button(button),
                [&](QWidget* card) {
                    shown = cardTexts(card);
                    card->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
                },
                window))
        return {QStringLiteral("<no card>")};
    // Closing the card returns to this window, not to the main window.
    if (QApplication::activeModalWidget() != window || !window->isVisible())
        shown << QStringLiteral("<not back in noido>");
    return shown;
}

void TestSeriesWindow::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<uint>("back");

    const auto row = [](const char* name, const char* caption, uint back = kNone) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption) << back;
    };
    row("Command1", "La");
    row("Command8", "Gd");
    row("Command15", "Lu");
    row("Command16", "Ac");
    row("Command19", "U");
    row("Command30", "Lr");
    row("Command31", "戻る");
    row("Label57", "57", 0x00C0FFC0);
    row("Label64", "64", 0x00C0FFC0);
    row("Label71", "71", 0x00C0FFC0);
    row("Label15", "89", 0x00C0FFC0);
    row("Label12", "92", 0x00C0FFC0);
    row("Label1", "103", 0x00C0FFC0);
    row("Shape107", "", 0x00E0E0E0);
    row("Shape1", "", 0x00E0E0E0);
    row("Label31", "ﾗﾝﾀﾉｲﾄﾞ");
    row("Label32", "ｱｸﾁﾉｲﾄﾞ");
}

void TestSeriesWindow::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(uint, back);
    QWidget* w = nullptr;
    QRect geometry;
    QString text;
    QFont font;
    QPalette palette;
    bool opaque = false;
    Qt::Alignment alignment;
    QVERIFY(withSeriesWindow([&](app::SeriesWindow* window) {
        w = window->control(name);
        if (!w)
            return;
        geometry = w->geometry();
        font = w->font();
        palette = w->palette();
        opaque = w->autoFillBackground();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
            alignment = label->alignment();
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            text = button->text();
        }
    }));
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(text, caption);
    if (name == QLatin1String("Label31") || name == QLatin1String("Label32")) {
        // A row heading sized to its text, drawn in the heading colour over its rectangle.
        QVERIFY(geometry.width() >= QFontMetrics(font).horizontalAdvance(text));
        QVERIFY(!opaque);
        QCOMPARE(palette.color(QPalette::WindowText), platform::toQColor(0x00FF8080));
        QCOMPARE(font.pointSizeF(), 9.0);
        QVERIFY(alignment & Qt::AlignHCenter);
        return;
    }
    if (name.startsWith(QLatin1String("Label"))) {
        QVERIFY(opaque);
        QCOMPARE(palette.color(QPalette::Window), platform::toQColor(back));
        QCOMPARE(font.pointSizeF(), 8.25);
        QVERIFY(alignment & Qt::AlignHCenter);
    } else if (name.startsWith(QLatin1String("Command"))) {
        QCOMPARE(font.pointSizeF(), name == QLatin1String("Command31") ? 9.0 : 14.0);
        QVERIFY(!font.bold());
    }
}

void TestSeriesWindow::windowAndLoadStep()
{
    QString caption, focused;
    QSize client;
    QColor background;
    Qt::WindowFlags flags;
    QStringList symbols, tabOrder, descriptions;
    QList<double> sizes;
    QVERIFY(withSeriesWindow([&](app::SeriesWindow* window) {
        for (int b : {1, 7, 18, 30})
            descriptions << window->button(b)->accessibleDescription();
        caption = window->windowTitle();
        client = window->client()->size();
        background = window->client()->palette().color(QPalette::Window);
        flags = window->windowFlags();
        testsupport::focusIn(window);
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        for (int b = 1; b <= 30; ++b) {
            symbols << window->button(b)->text();
            sizes << window->button(b)->font().pointSizeF();
        }
        QWidget* w = window->button(1);
        for (int i = 0; i < 32 && w; ++i) {
            tabOrder << w->objectName();
            w = testsupport::nextFocusable(w);
        }
    }));
    QCOMPARE(caption, QStringLiteral("ランタノイド / アクチノイド"));
    QCOMPARE(client, platform::pxSize(10575, 2595));
    QCOMPARE(background, platform::toQColor(0x00FFC0C0));
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QCOMPARE(focused, QStringLiteral("Command1"));
    QCOMPARE(symbols, kSymbols);
    QCOMPARE(descriptions,
             (QStringList {"ランタン、原子番号 57", "ユウロピウム、原子番号 63", "プロトアクチニウム、原子番号 91",
                           "ローレンシウム、原子番号 103"}));
    QCOMPARE(sizes, QList<double>(30, 14.0));
    QStringList expected;
    for (int b = 1; b <= 31; ++b)
        expected << QStringLiteral("Command%1").arg(b);
    expected << QStringLiteral("Command1");
    QCOMPARE(tabOrder, expected);
}

void TestSeriesWindow::resizingMovesNothing()
{
    QRect before, after;
    bool resizable = false;
    QVERIFY(withSeriesWindow([&](app::SeriesWindow* window) {
        before = window->button(30)->geometry();
        resizable = window->minimumSize() != window->maximumSize();
        window->resize(window->size() + QSize(200, 120));
        testsupport::processPendingEvents();
        after = window->button(30)->geometry();
    }));
    QVERIFY(resizable);
    QCOMPARE(after, before);
}

void TestSeriesWindow::bothSeriesCellsOpenIt_data()
{
    QTest::addColumn<QString>("cell");
    QTest::newRow("ランタノイド") << "Command57";
    QTest::newRow("アクチノイド") << "Command75";
}

void TestSeriesWindow::bothSeriesCellsOpenIt()
{
    QFETCH(QString, cell);
    QString name;
    QPointer<QWidget> opened;
    QVERIFY(clickAndAnswer(main_->control<QPushButton>(cell), [&](QWidget* window) {
        name = window->objectName();
        opened = window;
        qobject_cast<app::SeriesWindow*>(window)->button(31)->click();
    }));
    QCOMPARE(name, QStringLiteral("noido"));
    QTRY_VERIFY(opened.isNull());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestSeriesWindow::everyButtonShowsItsRecordAndReturnsHere()
{
    fixture_.write(QStringLiteral("series"));
    QList<QStringList> shown;
    QVERIFY(withSeriesWindow([&](app::SeriesWindow* window) {
        for (int b = 1; b <= 30; ++b)
            shown << cardOf(window, b);
    }));
    QCOMPARE(shown.size(), 30);
    for (int b = 1; b <= 30; ++b) {
        QCOMPARE(shown[b - 1], recordTexts(QStringLiteral("series"), recordOf(b)));
        QCOMPARE(shown[b - 1][1], kSymbols[b - 1]);
    }
}

void TestSeriesWindow::tablesAreIndependentAndOutliveTheWindow()
{
    // noido reads a full file; the main window then reads one that ends after record 50.
    fixture_.write(QStringLiteral("full"));
    QStringList lanthanum;
    QVERIFY(withSeriesWindow([&](app::SeriesWindow* window) { lanthanum = cardOf(window, 1); }));
    QCOMPARE(lanthanum, recordTexts(QStringLiteral("full"), 58));

    fixture_.write(QStringLiteral("short"), 50);
    QVERIFY(clickAndAnswer(main_->button(26), [](QWidget* card) { card->close(); }));
    const data::DetailTable& mainTable = main_->detailTable();
    const data::DetailTable& seriesTable = app::SeriesWindow::detailTable();
    QCOMPARE(int(mainTable.readCount), 50);
    QVERIFY(mainTable.field(58, 1).isEmpty());
    QCOMPARE(int(seriesTable.readCount), 119);
    QCOMPARE(seriesTable.field(27, 1), DataFixture::item(QStringLiteral("full"), 27, 1));

    // A new noido window reads the short file into the table it kept: Lr's record is stale.
    QStringList lawrencium;
    QVERIFY(withSeriesWindow([&](app::SeriesWindow* window) { lawrencium = cardOf(window, 30); }));
    QCOMPARE(lawrencium, recordTexts(QStringLiteral("full"), 104));
    QCOMPARE(int(seriesTable.readCount), 50);
    QCOMPARE(seriesTable.field(50, 1), DataFixture::item(QStringLiteral("short"), 50, 1));
    QVERIFY(mainTable.field(104, 1).isEmpty());
}

void TestSeriesWindow::unreadableFileGivesMessageAndNoCard()
{
    QFile::remove(fixture_.path());
    QString modalClass;
    bool stillOpen = false;
    QVERIFY(withSeriesWindow([&](app::SeriesWindow* window) {
        clickAndAnswer(
                window->button(19),
                [&](QWidget* modal) {
                    modalClass = QString::fromLatin1(modal->metaObject()->className());
                    if (auto* box = qobject_cast<QMessageBox*>(modal))
                        box->button(QMessageBox::Ok)->click();
                    else
                        modal->close();
                },
                window);
        stillOpen = QApplication::activeModalWidget() == window && window->isVisible();
    }));
    QCOMPARE(modalClass, QStringLiteral("QMessageBox"));
    QVERIFY(stillOpen);
    QVERIFY(main_->isVisible());
}

QUORVANE_TEST_MAIN(TestSeriesWindow)
#include "tst_serieswindow.moc"
