#include "platform/forms/Form.h"
#include "support/TestSupport.h"

#include <QScreen>
#include <QWindow>

using namespace platform;

// Where windows open on a screen smaller than some of them.
class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void windowsStayOnASmallScreen_data()
    {
        QTest::addColumn<QSize>("twips");
        QTest::addColumn<bool>("overOpener");
        QTest::addColumn<bool>("fits");
        QTest::newRow("main window") << QSize(11610, 7515) << false << false;
        QTest::newRow("card over the main window") << QSize(11415, 6195) << true << false;
        QTest::newRow("about box") << QSize(4110, 2550) << false << true;
        QTest::newRow("popup over the main window") << QSize(4455, 1695) << true << true;
    }

    void windowsStayOnASmallScreen()
    {
        QFETCH(QSize, twips);
        QFETCH(bool, overOpener);
        QFETCH(bool, fits);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.width() < px(11610));
        // The opener is as large as the main window and had to keep its own corner in view.
        static constexpr FormSpec openerSpec = {
                .name = "opener", .clientW = 11610, .clientH = 7515, .start = StartPosition::CentreScreen};
        auto* opener = new Form(openerSpec, {}, nullptr);
        opener->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(opener));
        const FormSpec spec = {.name = "probe",
                               .clientW = twips.width(),
                               .clientH = twips.height(),
                               .border = Border::FixedSingle,
                               .start = overOpener ? StartPosition::CentreOwner : StartPosition::CentreScreen};
        auto* window = new Form(spec, {}, overOpener ? opener : nullptr);
        window->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect frame = window->frameGeometry();
        // The title bar and the top-left corner are on the screen.
        QVERIFY2(screen.contains(frame.topLeft()), qPrintable(QStringLiteral("at %1,%2").arg(frame.x()).arg(frame.y())));
        if (fits) {
            // A window that fits is centred as ever, over its opener or the screen.
            const QPoint centre = overOpener ? opener->frameGeometry().center() : screen.center();
            QVERIFY((frame.center() - centre).manhattanLength() <= 4);
            QVERIFY(screen.contains(frame));
        }
        window->close();
        opener->close();
    }

    // A window opened over an opener that was moved towards a corner of a small screen keeps its
    // whole frame on the opener's screen, as near the opener's centre as the screen allows; one
    // larger than the screen keeps its title bar in view.
    void windowsOverAMovedOpenerStayOnItsScreen_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QPointF>("openerAt");  // the opener's centre, in screen widths and heights
        QTest::addColumn<QSize>("twips");
        QTest::addColumn<Border>("border");
        const std::pair<const char*, QPointF> openerPlaces[] = {
                {"opener centred", {0.5, 0.5}},
                {"opener moved bottom right", {0.8, 0.8}},
                {"opener in the bottom right corner", {0.97, 0.97}},
                {"opener in the top left corner", {0.1, 0.1}},
        };
        struct Window {
            const char* name;
            QSize twips;
            Border border;
        };
        const Window windows[] = {
                {"card", {11415, 6195}, Border::FixedDialog},
                {"quiz", {11145, 4815}, Border::FixedDialog},
                {"about box", {4110, 2550}, Border::FixedSingle},
                {"popup", {4455, 1695}, Border::None},
        };
        for (const char* screen : {"laptop", "netbook"})
            for (const auto& [place, at] : openerPlaces)
                for (const Window& window : windows)
                    QTest::addRow("%s, %s, %s", screen, place, window.name)
                            << QString::fromLatin1(screen) << at << window.twips << window.border;
    }

    void windowsOverAMovedOpenerStayOnItsScreen()
    {
        QFETCH(QString, screenName);
        QFETCH(QPointF, openerAt);
        QFETCH(QSize, twips);
        QFETCH(Border, border);
        QScreen* target = nullptr;
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->name() == screenName)
                target = screen;
        QVERIFY(target);
        const QRect screen = target->availableGeometry();
        // The opener is as large as the main window: larger than the laptop's screen.
        static constexpr FormSpec openerSpec = {.name = "opener", .clientW = 11610, .clientH = 7515};
        auto* opener = new Form(openerSpec, {}, nullptr);
        opener->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(opener));
        const QSize openerFrame = opener->frameGeometry().size();
        opener->move(screen.topLeft() + QPoint(qRound(openerAt.x() * screen.width()), qRound(openerAt.y() * screen.height()))
                     - QPoint(openerFrame.width() / 2, openerFrame.height() / 2));
        QTRY_COMPARE(opener->screen(), target);
        const FormSpec spec = {.name = "probe", .clientW = twips.width(), .clientH = twips.height(), .border = border};
        auto* window = new Form(spec, {}, opener);
        window->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect frame = window->frameGeometry();
        const QPoint centre = opener->frameGeometry().center();
        QString where;
        QDebug(&where) << frame << "on" << screen << "over an opener centred at" << centre;
        QVERIFY2(placedOnAxis(frame.left(), frame.right(), centre.x(), screen.left(), screen.right()), qPrintable(where));
        QVERIFY2(placedOnAxis(frame.top(), frame.bottom(), centre.y(), screen.top(), screen.bottom()), qPrintable(where));
        window->close();
        opener->close();
    }

    // Where the window system places windows itself (Wayland), it can put a window over its
    // opener only when told whose child it is.
    void windowsAreChildrenOfTheirOpener_data()
    {
        QTest::addColumn<Border>("border");
        QTest::addColumn<bool>("showInTaskbar");
        QTest::newRow("popup") << Border::None << false;
        QTest::newRow("card") << Border::FixedDialog << false;
        QTest::newRow("about box") << Border::FixedSingle << true;
        QTest::newRow("practice board") << Border::Sizable << true;
    }

    void windowsAreChildrenOfTheirOpener()
    {
        QFETCH(Border, border);
        QFETCH(bool, showInTaskbar);
        static constexpr FormSpec openerSpec = {.name = "opener", .clientW = 6000, .clientH = 4000};
        auto* opener = new Form(openerSpec, {}, nullptr);
        opener->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(opener));
        const FormSpec spec = {
                .name = "child", .clientW = 3000, .clientH = 1500, .border = border, .showInTaskbar = showInTaskbar};
        auto* window = new Form(spec, {}, opener);
        window->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowHandle()->transientParent(), opener->windowHandle());
        window->close();
        opener->close();
    }

private:
    // Along one axis, a frame from first to last that fits the screen lies on it, centred over
    // the opener or against the edge on the opener's side; a larger one starts at the screen's
    // start, where the title bar lies.
    static bool placedOnAxis(int first, int last, int openerCentre, int screenFirst, int screenLast)
    {
        if (last - first > screenLast - screenFirst)
            return first == screenFirst;
        if (first < screenFirst || last > screenLast)
            return false;
        if (qAbs((first + last) / 2 - openerCentre) <= 2)
            return true;
        return openerCentre > (first + last) / 2 ? last == screenLast : first == screenFirst;
    }
};

QUORVANE_TEST_MAIN(TestPlacement)
#include "tst_placement.moc"
