/*
 * Shows the borderless start-up window and opens the main window once, either after kDelayMs or
 * when the splash is closed earlier. The timer is single-shot and starts in the constructor.
 * closeEvent stops it before opening the main window itself, so the two paths never both run. The
 * main window's load step then closes the splash.
 */
#include "app/SplashWindow.h"

#include "app/MainWindow.h"
#include "app/TitleBlock.h"
#include "board/Colours.h"
#include "board/Tables.h"

#include <QCloseEvent>

namespace app {

namespace {
using namespace board::tables;

// clang-format off
constexpr platform::FormSpec kForm = {.name = "opening", .clientW = 3735, .clientH = 1455, .back = kWindow,
                                      .border = platform::Border::None, .showInTaskbar = false,
                                      .start = platform::StartPosition::CentreScreen};

// A raised edge: light along the top and left, dark along the right and bottom.
constexpr ControlSpec kEdge[] = {
    {.kind = Kind::Line, .name = "Line2", .x = 0, .y = 0, .x2 = 3720, .y2 = 0, .fore = kTitleEdgeLight, .borderPx = 3},
    {.kind = Kind::Line, .name = "Line3", .x = 0, .y = 1440, .x2 = 0, .y2 = 0, .fore = kTitleEdgeLight, .borderPx = 3},
    {.kind = Kind::Line, .name = "Line4", .x = 3720, .y = 1440, .x2 = 3720, .y2 = 0, .fore = kTitleEdgeDark, .borderPx = 2},
    {.kind = Kind::Line, .name = "Line1", .x = 0, .y = 1440, .x2 = 3720, .y2 = 1440, .fore = kTitleEdgeDark, .borderPx = 3},
};
static_assert(platform::layout::valid(kEdge));

const std::vector<ControlSpec>& controls()
{
    // Built once, on the first call: the title block framed 2535 twips wide, then the four edge
    // lines.
    static const std::vector<ControlSpec> table = [] {
        const auto title = titleBlock("Shape1", 2535, kWindow);
        std::vector<ControlSpec> rows(title.begin(), title.end());
        rows.insert(rows.end(), std::begin(kEdge), std::end(kEdge));
        return rows;
    }();
    return table;
}

// clang-format on
}  // namespace

SplashWindow::SplashWindow() : Form(kForm, controls(), nullptr)
{
    mainWindowDelay_.setObjectName(QStringLiteral("Timer1"));
    mainWindowDelay_.setInterval(kDelayMs);
    mainWindowDelay_.setSingleShot(true);
    connect(&mainWindowDelay_, &QTimer::timeout, this, &SplashWindow::showMainWindow);
    mainWindowDelay_.start();
}

void SplashWindow::closeEvent(QCloseEvent* event)
{
    Form::closeEvent(event);
    // A refused close changes nothing. Once the timer has fired, the main window already exists,
    // so a later close only closes the splash.
    if (event->isAccepted() && mainWindowDelay_.isActive()) {
        mainWindowDelay_.stop();
        // Hidden first, so that a refusal the main window's load step shows stands alone.
        hide();
        showMainWindow();
    }
}

void SplashWindow::showMainWindow()
{
    // Created without a parent each time this runs, which the timer and close logic limit to once.
    auto* main = new MainWindow;
    main->closeWhenLoaded(this);
    main->showModeless();
}

}  // namespace app
