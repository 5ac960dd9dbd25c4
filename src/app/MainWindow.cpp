#include "app/MainWindow.h"

#include "Identity.h"
#include "app/AboutBox.h"
#include "app/DetailCard.h"
#include "app/SeriesWindow.h"
#include "board/PeriodicBoard.h"
#include "board/Tables.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Program.h"
#include "platform/help/HtmlHelp.h"
#include "practice/PracticeBoard.h"
#include "practice/WorksheetDialog.h"
#include "quiz/QuizWindow.h"
#include "record/RecordWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>

namespace app {

namespace {
using board::GridButton;
using namespace board::tables;

// clang-format off
// The mode buttons and the practice boards they open.
constexpr std::pair<int, practice::Board> kBoardsOpened[] = {
    {MainWindow::kTablePracticeButtons[0], {practice::BoardKind::Table, practice::Face::Symbol}},
    {MainWindow::kTablePracticeButtons[1], {practice::BoardKind::Table, practice::Face::Name}},
    {MainWindow::kJuniorPracticeButtons[0], {practice::BoardKind::JuniorHigh, practice::Face::Symbol}},
    {MainWindow::kJuniorPracticeButtons[1], {practice::BoardKind::JuniorHigh, practice::Face::Name}},
};

// The quiz buttons and the quiz windows they open.
constexpr std::pair<int, const quiz::Direction*> kQuizzesOpened[] = {
    {MainWindow::kJuniorQuizButtons[0], &quiz::kSymbolToName}, {MainWindow::kJuniorQuizButtons[1], &quiz::kNameToSymbol},
};

constexpr platform::FormSpec kForm = {.name = "tavrelmain", .caption = identity::kProgramName, .clientW = 11610,
                                      .clientH = 7515, .back = board::colours::kWindow, .border = platform::Border::Sizable,
                                      .minButton = true, .start = platform::StartPosition::CentreScreen};

// The groups of the mode buttons, as their captions read, line by line: a screen reader hears
// the group with each button, since the six buttons carry three captions twice.
constexpr std::string_view kPracticeGroup = "暗記練習";
constexpr std::string_view kJuniorPracticeGroup = "中学生用 暗記練習";
constexpr std::string_view kJuniorQuizGroup = "中学生用 暗記問題";

constexpr std::string_view captionLine(std::string_view group, int line)
{
    const std::size_t space = group.find(' ');
    return line == 0 ? group.substr(0, space) : group.substr(space + 1);
}

constexpr ControlSpec modeButton(int number, int x, std::string_view caption, std::string_view group)
{
    return {.kind = Kind::Button, .name = "Command", .number = number, .x = x, .y = 6600, .w = 1335, .h = 375,
            .caption = caption, .description = group};
}

constexpr ControlSpec kModeButtons[] = {
    modeButton(MainWindow::kTablePracticeButtons[0], 1080, "記号→名称", kPracticeGroup),
    modeButton(MainWindow::kTablePracticeButtons[1], 2400, "名称→記号", kPracticeGroup),
    modeButton(MainWindow::kJuniorPracticeButtons[0], 4920, "記号→名称", kJuniorPracticeGroup),
    modeButton(MainWindow::kJuniorPracticeButtons[1], 6240, "名称→記号", kJuniorPracticeGroup),
    modeButton(MainWindow::kJuniorQuizButtons[0], 8760, "記号→名称", kJuniorQuizGroup),
    modeButton(MainWindow::kJuniorQuizButtons[1], 10080, "名称→記号", kJuniorQuizGroup),
};

constexpr ControlSpec modeCaption(int index, int x, int y, std::string_view caption)
{
    return {.kind = Kind::Label, .name = "Label123", .index = index, .x = x, .y = y, .w = 720, .h = 180,
            .caption = caption, .back = kWindow, .autoSize = true};
}

constexpr ControlSpec kModeCaptions[] = {
    modeCaption(0, 240, 6720, kPracticeGroup),
    modeCaption(2, 4080, 6600, captionLine(kJuniorPracticeGroup, 0)),
    modeCaption(1, 4080, 6840, captionLine(kJuniorPracticeGroup, 1)),
    modeCaption(4, 7920, 6600, captionLine(kJuniorQuizGroup, 0)),
    modeCaption(3, 7920, 6840, captionLine(kJuniorQuizGroup, 1)),
};
static_assert(platform::layout::valid(kModeButtons) && platform::layout::valid(kModeCaptions));

constexpr ControlSpec kStatusBar = {.kind = Kind::StatusBar, .name = "StatusBar1", .x = 0, .y = 7140, .w = 11610,
                                    .h = 375, .statusTextWidth = 8400, .statusClockWidth = 1440};

// clang-format on

// Label numbers under the main board's buttons: the button number plus 38 up to the actinoid
// cell, plus 36 for Rf … Rg; the labels of 112 … 118 form the array Label122.
constexpr int kFirstArrayNumber = 112;

ControlSpec atomicNumberLabel(const GridButton& button)
{
    const board::TwipRect r = board::labelRect(button.period(), button.group());
    ControlSpec spec {.kind = Kind::Label,
                      .name = "Label",
                      .x = r.x,
                      .y = r.y,
                      .w = r.w,
                      .h = r.h,
                      .points = 8.25,
                      .align = Align::Centre};
    if (button.element) {
        const data::ElementEntry& e = *button.element;
        spec.caption = data::atomicNumberText(e.number);
        spec.back = stateColour(e.state);
        spec.transparent = e.state == data::State::NotShown;
    } else {
        spec.caption = button.series->rangeLabel;
        spec.back = kWhite;
    }
    if (button.element && button.element->number >= kFirstArrayNumber) {
        spec.name = "Label122";
        spec.index = button.element->number - kFirstArrayNumber;
    } else {
        spec.number = button.number + (button.number <= board::kSeriesButtons[1] ? 38 : 36);
    }
    return spec;
}

const std::vector<GridButton>& gridButtons()
{
    static const std::vector<GridButton> buttons = board::gridButtons(MainWindow::kNumbering);
    return buttons;
}

QAction* addItem(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

}  // namespace

const std::vector<ControlSpec>& MainWindow::controls()
{
    static const std::vector<ControlSpec> specs = [] {
        const std::vector<GridButton> buttons = board::gridButtons(MainWindow::kNumbering);
        std::vector<ControlSpec> result;
        board::appendGrid(result, buttons, MainWindow::kNumbering, kModeButtons);
        for (const GridButton& b : buttons)
            result.push_back(atomicNumberLabel(b));
        const std::vector<ControlSpec> shared = board::furniture(board::Headings::Band);
        result.insert(result.end(), shared.begin(), shared.end());
        result.insert(result.end(), std::begin(kModeCaptions), std::end(kModeCaptions));
        result.push_back(kStatusBar);
        return result;
    }();
    return specs;
}

MainWindow::MainWindow(QString dataFile) : Form(kForm, controls(), nullptr), dataFile_(std::move(dataFile))
{
    buildMenus();
    connectBoard();
    CardAhead::makeAfterFirstPaint(client());
}

void MainWindow::buildMenus()
{
    auto* bar = new QMenuBar;
    QMenu* file = bar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    file->setObjectName(QStringLiteral("faileme"));
    connect(addItem(file, "kirokume", "学習の記録(&R)"), &QAction::triggered, this,
            [this] { (new record::RecordWindow(this))->showModal(); });
    connect(addItem(file, "printme", "プリント…(&P)"), &QAction::triggered, this,
            [this] { (new practice::WorksheetDialog(this))->showModal(); });
    connect(addItem(file, "endme", "終了(&X)"), &QAction::triggered, this, &MainWindow::confirmExit);
    QMenu* help = bar->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    help->setObjectName(QStringLiteral("help"));
    connect(addItem(help, "helpme", "ﾍﾙﾌﾟ(&H)"), &QAction::triggered, this, &MainWindow::showHelp);
    connect(addItem(help, "verme", "ﾊﾞｰｼﾞｮﾝ情報(&A)"), &QAction::triggered, this, &MainWindow::showAbout);
    setMenuBar(bar);
}

void MainWindow::load()
{
    if (splash_)
        splash_->close();
    if (platform::Program::anotherInstanceRunning()) {
        // The refusal stands alone: this window closes unseen, and the program ends once the
        // refusal is answered.
        close();
        platform::msgBox(nullptr, platform::toQString(kAlreadyRunning), {}, platform::toQString(identity::kApplicationTitle),
                         [](platform::BoxAnswer) { platform::Program::end(); });
        return;
    }
    fillBoard();
    helpFileName_ = platform::toQString(identity::kHelpFileName);
}

void MainWindow::connectBoard()
{
    for (const GridButton& cell : gridButtons()) {
        platform::CommandButton* b = button(cell.number);
        if (cell.element) {
            connect(b, &QPushButton::clicked, this, [this, n = cell.element->number] { showCard(n); });
            b->setAccessibleDescription(board::elementDescription(*cell.element));
        } else {
            connect(b, &QPushButton::clicked, this, &MainWindow::showSeries);
            b->setAccessibleDescription(board::seriesDescription(*cell.series));
        }
    }
    for (const auto& [number, opened] : kBoardsOpened)
        connect(button(number), &QPushButton::clicked, this,
                [this, board = opened] { practice::PracticeBoard::open(board, this); });
    for (const auto& [number, opened] : kQuizzesOpened)
        connect(button(number), &QPushButton::clicked, this,
                [this, direction = opened] { (new quiz::QuizWindow(*direction, this))->showModal(); });
}

void MainWindow::fillBoard()
{
    for (const GridButton& cell : gridButtons()) {
        platform::CommandButton* b = button(cell.number);
        if (cell.element)
            b->setCaption(cell.element->symbolPoints, platform::toQString(cell.element->symbol));
        else
            b->setText(platform::toQString(cell.series->caption));
    }
}

void MainWindow::showCard(int atomicNumber)
{
    showElementCard(this, detailTable_, dataFile_, atomicNumber);
}

void MainWindow::showSeries()
{
    (new SeriesWindow(this, dataFile_))->showModal();
}

void MainWindow::confirmExit()
{
    platform::msgBox(this, platform::toQString(kExitPrompt), {platform::BoxButtons::YesNo, platform::BoxIcon::Question},
                     platform::toQString(kExitTitle), [](platform::BoxAnswer answer) {
                         if (answer == platform::BoxAnswer::Yes)
                             platform::Program::end();
                     });
}

void MainWindow::showHelp()
{
    platform::htmlHelp(this, helpFileName_, platform::kDisplayTopic, 0);
}

void MainWindow::showAbout()
{
    (new AboutBox(this))->showModal();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    const bool shown = isVisible();
    Form::closeEvent(event);
    // The main window is the program: closing it ends everything, the help window included.
    // One closed unseen, as a refused second copy's is, leaves its refusal standing.
    if (event->isAccepted() && shown)
        platform::Program::end();
}

}  // namespace app
