#include "platform/forms/TitleBar.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using platform::TitleBar;
using testsupport::utf8;

// The title bar that a window draws itself where the window system leaves that to the program.
class TestTitleBar : public QObject {
    Q_OBJECT
private slots:
    void barOffersTheWindowsOwnBoxes_data()
    {
        QTest::addColumn<bool>("minimiseBox");
        QTest::addColumn<bool>("sizable");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("main window") << true << true << QStringList {utf8("最小化"), utf8("閉じる")};
        QTest::newRow("card") << false << false << QStringList {utf8("閉じる")};
        QTest::newRow("practice board") << false << true << QStringList {utf8("閉じる")};
    }

    void barOffersTheWindowsOwnBoxes()
    {
        QFETCH(bool, minimiseBox);
        QFETCH(bool, sizable);
        QFETCH(QStringList, boxes);
        QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
        window.setWindowTitle(utf8("原子について"));
        auto* layout = new QVBoxLayout(&window);
        auto* bar = new TitleBar(&window, minimiseBox, sizable);
        auto* field = new QLineEdit(&window);
        layout->addWidget(bar);
        layout->addWidget(field);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // No maximise box, as no window of the program has one.
        QStringList shown;
        for (const QToolButton* box : bar->findChildren<QToolButton*>())
            shown << box->accessibleName();
        QCOMPARE(shown, boxes);
        // The caption follows the window's title.
        QCOMPARE(bar->caption()->text(), utf8("原子について"));
        window.setWindowTitle(utf8("練習　記号→名称"));
        QCOMPARE(bar->caption()->text(), utf8("練習　記号→名称"));
        // The boxes stay out of the keyboard order, as a window manager's do.
        QCOMPARE(testsupport::nextFocusable(field), nullptr);

        if (minimiseBox) {
            bar->minimiseBox()->click();
            QTRY_VERIFY(window.isMinimized());
            window.showNormal();
        }
        bar->closeBox()->click();
        QVERIFY(!window.isVisible());
    }
};

QUORVANE_TEST_MAIN(TestTitleBar)
#include "tst_titlebar.moc"
