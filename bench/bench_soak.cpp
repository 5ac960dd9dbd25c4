#include "app/MainWindow.h"
#include "board/PeriodicBoard.h"
#include "platform/forms/Controls.h"
#include "practice/PracticeBoard.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QPushButton>
#include <malloc.h>
#include <unistd.h>

// A long day in a classroom: each kind of window opened over the main window and closed again,
// a thousand times. Memory that grows after the first hundred openings is memory that a window
// leaves behind when it closes.
namespace {

constexpr int kOpenings = 1000;
constexpr int kWarmUp = 100;

void clickElement(app::MainWindow& main, int atomicNumber)
{
    main.button(board::buttonNumber(app::MainWindow::kNumbering, atomicNumber))->click();
}

void clickButton(app::MainWindow& main, int number)
{
    main.button(number)->click();
}

void chooseMenuItem(app::MainWindow& main, const char* name)
{
    main.findChild<QAction*>(QString::fromLatin1(name))->trigger();
}

struct WindowKind {
    const char* name;
    // Opens the window from the main window as a pupil does; a modal one is closed as soon as
    // it is up, and the call returns once it is.
    void (*open)(app::MainWindow& main);
};

// clang-format off
constexpr WindowKind kWindowKinds[] = {
    {"detail card", [](app::MainWindow& main) { clickElement(main, 26); }},
    {"lanthanoid/actinoid window", [](app::MainWindow& main) { clickButton(main, 57); }},
    {"help window", [](app::MainWindow& main) { chooseMenuItem(main, "helpme"); }},
    {"full-table board", [](app::MainWindow& main) { clickButton(main, 76); }},
    {"junior-high board", [](app::MainWindow& main) { clickButton(main, 87); }},
    // Opened from a full-table board's series cell; straight over the main window here.
    {"f-block board", [](app::MainWindow& main) { practice::PracticeBoard::open(practice::Board {practice::BoardKind::Series, practice::Face::Symbol}, &main); }},
    {"quiz window", [](app::MainWindow& main) { clickButton(main, 89); }},
};
// clang-format on

// Resident memory, after the allocator has handed back what it holds free.
qint64 residentKiB()
{
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.value(1).toLongLong() * sysconf(_SC_PAGESIZE) / 1024;
}

// Opens one window and closes it once it is on the screen; false when none opened.
bool openAndClose(const WindowKind& kind, app::MainWindow& main)
{
    bool closed = false;
    QTimer closeModal;
    closeModal.setInterval(0);
    QObject::connect(&closeModal, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->windowHandle() && modal->windowHandle()->isExposed()) {
            modal->close();
            closeModal.stop();
            closed = true;
        }
    });
    closeModal.start();
    kind.open(main);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &main && window->isVisible() && QTest::qWaitForWindowExposed(window)) {
            window->close();
            closed = true;
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return closed;
}

}  // namespace

class BenchSoak : public QObject {
    Q_OBJECT
private slots:
    void openAndCloseAThousandTimes_data()
    {
        QTest::addColumn<int>("kind");
        for (int k = 0; k < int(std::size(kWindowKinds)); ++k)
            QTest::newRow(kWindowKinds[k].name) << k;
    }

    void openAndCloseAThousandTimes()
    {
        QFETCH(int, kind);
        app::MainWindow main;
        main.showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const qint64 start = residentKiB();
        qint64 afterWarmUp = 0;
        for (int opening = 1; opening <= kOpenings; ++opening) {
            QVERIFY(openAndClose(kWindowKinds[kind], main));
            if (opening == kWarmUp)
                afterWarmUp = residentKiB();
        }
        const qint64 end = residentKiB();
        qInfo("resident memory: %lld KiB at the start, %lld KiB after %d openings, %lld KiB after %d (%+lld KiB since "
              "opening %d)",
              start, afterWarmUp, kWarmUp, end, kOpenings, end - afterWarmUp, kWarmUp);
        QVERIFY(main.isVisible());
    }
};

QUORVANE_TEST_MAIN(BenchSoak)
#include "bench_soak.moc"
