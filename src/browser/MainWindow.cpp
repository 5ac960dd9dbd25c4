#include "browser/MainWindow.h"

#include "Identity.h"
#include "board/PeriodicBoard.h"
#include "browser/AboutBox.h"
#include "browser/DetailCard.h"
#include "browser/SeriesWindow.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Program.h"
#include "platform/help/HtmlHelp.h"
#include "practice/PracticeBoard.h"
#include "quiz/QuizWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>

namespace browser {

namespace {
// clang-format off

using platform::msgbox::kQuestion;
using platform::msgbox::kYes;
using platform::msgbox::kYesNo;

using board::GridButton;

using board::kJuniorPracticeButtons;
using board::kJuniorQuizButtons;

// The mode buttons and the practice boards they open.
constexpr std::pair<int, practice::Board> kPracticeButtons[] = {
    {board::kPracticeButtons[0], practice::Board {practice::BoardKind::Table, practice::Face::Symbol}},
    {board::kPracticeButtons[1], practice::Board {practice::BoardKind::Table, practice::Face::Name}},
    {kJuniorPracticeButtons[0], practice::Board {practice::BoardKind::JuniorHigh, practice::Face::Symbol}}, {kJuniorPracticeButtons[1], practice::Board {practice::BoardKind::JuniorHigh, practice::Face::Name}},
};

// The quiz buttons and the quiz windows they open.
constexpr std::pair<int, const quiz::Direction*> kQuizButtons[] = {
    {kJuniorQuizButtons[0], &quiz::kSymbolToName}, {kJuniorQuizButtons[1], &quiz::kNameToSymbol},
};

constexpr platform::FormSpec kForm = {.name = "tavrelmain", .caption = identity::kProgramName, .clientW = 11610,
                                      .clientH = 7515, .back = board::colours::kWindow, .border = platform::Border::Sizable,
                                      .minButton = true, .start = platform::StartPosition::CentreScreen};

const std::vector<GridButton>& gridButtons()
{
    static const std::vector<GridButton> buttons = board::gridButtons(board::kMainNumbering);
    return buttons;
}

QAction* addItem(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// clang-format on
}  // namespace

MainWindow::MainWindow(QString dataFile) : Form(kForm, board::mainBoard(), nullptr), dataFile_(std::move(dataFile))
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
        platform::msgBox(nullptr, platform::toQString(kAlreadyRunning), platform::msgbox::kOkOnly,
                         platform::toQString(identity::kApplicationTitle));
        platform::Program::end();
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
    for (const auto& [number, board] : kPracticeButtons)
        connect(button(number), &QPushButton::clicked, this, [this, board] { practice::PracticeBoard::open(board, this); });
    for (const auto& [number, direction] : kQuizButtons)
        connect(button(number), &QPushButton::clicked, this,
                [this, direction] { (new quiz::QuizWindow(*direction, this))->showModal(); });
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
    if (platform::msgBox(this, platform::toQString(kExitPrompt), kYesNo + kQuestion, platform::toQString(kExitTitle))
        == kYes)
        platform::Program::end();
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
    Form::closeEvent(event);
    // The main window is the program: closing it ends everything, the help window included.
    if (event->isAccepted())
        platform::Program::end();
}

}  // namespace browser
