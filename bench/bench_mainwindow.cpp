#include "app/MainWindow.h"
#include "board/PeriodicBoard.h"
#include "support/TestSupport.h"

// What a pupil waits for once the splash's timer fires: the board's table, its widgets and the
// load step that captions them, then the first paint.
class BenchMainWindow : public QObject {
    Q_OBJECT
private slots:
    void boardTable()
    {
        QBENCHMARK
        {
            const auto specs = app::MainWindow::controls();
            QVERIFY(specs.size() > 200);
        }
    }

    void openAndPaint()
    {
        QBENCHMARK
        {
            auto* main = new app::MainWindow;
            main->showModeless();
            QVERIFY(!main->grab().isNull());
            delete main;
        }
    }
};

QUORVANE_TEST_MAIN(BenchMainWindow)
#include "bench_mainwindow.moc"
