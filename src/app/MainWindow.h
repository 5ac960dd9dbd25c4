#pragma once

#include "Identity.h"
#include "board/PeriodicBoard.h"
#include "data/DetailTable.h"
#include "platform/forms/Form.h"
#include "platform/forms/Program.h"

namespace app {

// The periodic table window: the program's root, from which every other window opens.
class MainWindow : public platform::Form {
    Q_OBJECT
public:
    static constexpr std::string_view kExitPrompt = "終了しますか？\r";
    static constexpr std::string_view kExitTitle = "終了";
    static constexpr std::string_view kAlreadyRunning = "すでに実行されています";

    // Button numbers follow atomic numbers in runs; Nh … Og come after the mode buttons.
    static constexpr board::ButtonRun kNumbering[] = {{1, 56, 1}, {72, 88, 58}, {104, 112, 78}, {113, 118, 91}};
    // The mode buttons under the board, each a direction: symbol to name, then name to symbol.
    static constexpr int kTablePracticeButtons[] = {76, 77};
    static constexpr int kJuniorPracticeButtons[] = {87, 88};
    static constexpr int kJuniorQuizButtons[] = {89, 90};
    static_assert(board::validNumbering(kNumbering,
                                        std::array {kTablePracticeButtons[0], kTablePracticeButtons[1],
                                                    kJuniorPracticeButtons[0], kJuniorPracticeButtons[1],
                                                    kJuniorQuizButtons[0], kJuniorQuizButtons[1]}));

    // The window's table: cells in keyboard order, labels, headings, legends, mode area and
    // status bar. Element buttons carry no caption yet; the load step gives them their symbols.
    static const std::vector<platform::ControlSpec>& controls();

    // Element clicks read dataFile, by default data.csv beside the program.
    explicit MainWindow(QString dataFile = platform::Program::pathBeside(platform::toQString(identity::kDataFileName)));

    // The load step closes the given window (the splash) if it is still open then.
    void closeWhenLoaded(QWidget* splash) { splash_ = splash; }

    const QString& helpFileName() const { return helpFileName_; }
    data::DetailTable& detailTable() { return detailTable_; }

protected:
    void load() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void connectBoard();
    void fillBoard();
    void showCard(int atomicNumber);
    void showSeries();
    void confirmExit();
    void showHelp();
    void showAbout();

    QPointer<QWidget> splash_;
    QString helpFileName_;
    QString dataFile_;
    data::DetailTable detailTable_;
};

}  // namespace app
