#include "practice/PracticeBoard.h"
#include "support/TestSupport.h"

#include "platform/forms/Controls.h"

Q_DECLARE_METATYPE(practice::Board)

// What a pupil waits for on a practice board: the board from the click to its first paint, and
// a card from the click to its repaint.
class BenchPractice : public QObject {
    Q_OBJECT
private slots:
    void openAndPaint_data()
    {
        QTest::addColumn<practice::Board>("board");
        QTest::newRow("tavrel1") << practice::Board {practice::BoardKind::Table, practice::Face::Symbol};
        QTest::newRow("tavrel2") << practice::Board {practice::BoardKind::Table, practice::Face::Name};
        QTest::newRow("tavrel1chu") << practice::Board {practice::BoardKind::JuniorHigh, practice::Face::Symbol};
        QTest::newRow("tavrel2chu") << practice::Board {practice::BoardKind::JuniorHigh, practice::Face::Name};
        QTest::newRow("noido1") << practice::Board {practice::BoardKind::Series, practice::Face::Symbol};
        QTest::newRow("noido2") << practice::Board {practice::BoardKind::Series, practice::Face::Name};
    }

    void openAndPaint()
    {
        QFETCH(practice::Board, board);
        QBENCHMARK
        {
            auto* window = new practice::PracticeBoard(board, nullptr);
            window->showModeless();
            QVERIFY(!window->grab().isNull());
            delete window;
        }
    }

    void flipAndRepaint()
    {
        practice::PracticeBoard window(practice::Board {practice::BoardKind::Table, practice::Face::Name}, nullptr);
        window.showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        platform::CommandButton* bohrium = window.button(81);
        QBENCHMARK
        {
            bohrium->click();
            bohrium->repaint();
        }
        QVERIFY(bohrium->text() == QStringLiteral("Bh") || bohrium->text() == QStringLiteral("ボーリウム"));
    }
};

QUORVANE_TEST_MAIN(BenchPractice)
#include "bench_practice.moc"
