/*
 * Opens each window of the program on its own, renders its layout as text and compares that text
 * line by line with a golden file named after the window. The window table is rebuilt on every
 * call. It holds the fixed windows, then one practice board per board kind and face, then each
 * quiz direction followed by its right and wrong popups, which are built over a shown quiz window.
 * Each row gets a fresh scripted platform, and every form is closed after it. When the environment
 * variable is 1, the golden file is rewritten from the window just before it is read back.
 */
#include "app/AboutBox.h"
#include "app/DetailCard.h"
#include "app/MainWindow.h"
#include "app/SeriesWindow.h"
#include "app/SplashWindow.h"
#include "practice/PracticeBoard.h"
#include "practice/WorksheetDialog.h"
#include "quiz/AnswerPopup.h"
#include "quiz/QuizWindow.h"
#include "quiz/ScriptedPlatform.h"
#include "record/RecordWindow.h"
#include "support/LayoutText.h"
#include "support/TestSupport.h"

#include <QDir>
#include <functional>
#include <memory>

using platform::Form;

namespace {

// Each window of the program, opened on its own over the windows it needs beneath it.
struct Window {
    // The row tag, the golden file's base name and the object name the opened form must carry.
    QString name;
    // Builds a new form that is not yet shown; the test shows it.
    std::function<Form*()> open;
};

// Called by the data function and again by each row, which keeps only an index, so the order must
// be the same on every call.
QList<Window> windows()
{
    using practice::BoardKind;
    using practice::Face;
    QList<Window> list {
            {QStringLiteral("opening"), [] { return new app::SplashWindow; }},
            {QStringLiteral("tavrelmain"), [] { return new app::MainWindow; }},
            {QStringLiteral("ver"), [] { return new app::AboutBox(nullptr); }},
            {QStringLiteral("setsumei"), [] { return new app::DetailCard(nullptr); }},
            {QStringLiteral("noido"),
             [] {
                 // The series window is given the data file found beside the program.
                 return new app::SeriesWindow(nullptr,
                                              platform::Program::pathBeside(platform::toQString(identity::kDataFileName)));
             }},
            {QStringLiteral("purinto"), [] { return new practice::WorksheetDialog(nullptr); }},
            {QStringLiteral("kiroku"), [] { return new record::RecordWindow(nullptr); }},
    };
    // Three kinds by two faces give six board rows, each named from the layout table for that
    // board rather than from a literal.
    for (BoardKind kind : {BoardKind::Table, BoardKind::JuniorHigh, BoardKind::Series})
        for (Face face : {Face::Symbol, Face::Name}) {
            // Copied into the lambda so it outlives the loop variable.
            const practice::Board board {kind, face};
            list.append({platform::toQString(practice::layout(board).form.name),
                         [board] { return new practice::PracticeBoard(board, nullptr); }});
        }
    // The directions are namespace-scope objects, so the captured pointers stay valid for the
    // whole run.
    for (const quiz::Direction* direction : {&quiz::kNameToSymbol, &quiz::kSymbolToName}) {
        list.append({platform::toQString(direction->form.name),
                     [direction] { return new quiz::QuizWindow(*direction, nullptr); }});
        for (const auto& [verdict, name] : {std::pair {quiz::Verdict::Right, direction->rightPopup},
                                            std::pair {quiz::Verdict::Wrong, direction->wrongPopup}})
            list.append({platform::toQString(name), [verdict, name, direction] {
                             // A popup comes over its quiz window, whose player it plays on.
                             auto* quizWindow = new quiz::QuizWindow(*direction, nullptr);
                             // Shown before the popup is built, so the popup has a visible window
                             // to open over.
                             quizWindow->showModeless();
                             platform::SoundPlayer* player = platform::makeSoundPlayer(quizWindow);
                             // The player is created as a child of the quiz window and is handed
                             // to the popup by reference.
                             return new quiz::AnswerPopup(verdict, name, quizWindow, false, *player);
                         }});
    }
    return list;
}

}  // namespace

// Every window's layout as shown, held to its golden file in tests/layouts; with
// QUORVANE_WRITE_LAYOUTS=1 the files are written from the windows instead.
class TestLayouts : public QObject {
    Q_OBJECT
private slots:
    // Created before each row and released in cleanup only after every form has been closed.
    void init() { platform_ = std::make_unique<testsupport::ScriptedPlatform>(); }

    void cleanup()
    {
        // A splash that closes opens the main window: close until none is left.
        QTRY_VERIFY(closeForms());
        platform_.reset();
    }

    // Rows carry indices into the list that each test row rebuilds, tagged with the window names.
    void everyWindowHasItsGoldenLayout_data()
    {
        QTest::addColumn<int>("window");
        const QList<Window> all = windows();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all[i].name)) << i;
    }

    void everyWindowHasItsGoldenLayout()
    {
        QFETCH(int, window);
        // Taken by value because the list returned by windows() is a temporary.
        const Window shown = windows().at(window);
        Form* form = shown.open();
        form->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Ties the golden file name to the form's object name, so renaming either shows up here.
        QCOMPARE(form->objectName(), shown.name);
        const QStringList now = testsupport::layoutText(*form);

        QFile golden(QDir(QStringLiteral(LAYOUTS_DIR)).filePath(shown.name + QStringLiteral(".txt")));
        if (qEnvironmentVariableIntValue("QUORVANE_WRITE_LAYOUTS") == 1) {
            QVERIFY2(golden.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(golden.fileName()));
            // Ends with a newline so the file ends cleanly; the read below drops the empty piece
            // this leaves after the split.
            golden.write((now.join(u'\n') + u'\n').toUtf8());
            golden.close();
        }
        QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName()));
        const QStringList expected = QString::fromUtf8(golden.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(expected == now, qPrintable(golden.fileName() + u'\n' + testsupport::layoutDifference(expected, now)));
    }

private:
    // Returns true only on a pass that found no Form left; QTRY_VERIFY keeps calling it while
    // closing one window opens another.
    static bool closeForms()
    {
        bool none = true;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<Form*>(w)) {
                none = false;
                form->close();
            }
        return none;
    }

    std::unique_ptr<testsupport::ScriptedPlatform> platform_;
};

QUORVANE_TEST_MAIN(TestLayouts)
#include "tst_layouts.moc"
