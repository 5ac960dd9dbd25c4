#pragma once

#include "Identity.h"
#include "data/DetailTable.h"
#include "platform/forms/Form.h"
#include "platform/forms/Program.h"

namespace browser {

// The periodic table window: the program's root, from which every other window opens.
class MainWindow : public platform::Form {
    Q_OBJECT
public:
    static constexpr std::string_view kExitPrompt = "終了しますか？\r";
    static constexpr std::string_view kExitTitle = "終了";
    static constexpr std::string_view kAlreadyRunning = "すでに実行されています";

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

}  // namespace browser
