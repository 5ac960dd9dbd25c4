#include "app/MainWindow.h"
#include "board/PeriodicBoard.h"

#include <QSet>
#include <QTest>

using platform::ControlSpec;
using platform::Kind;

namespace {

const ControlSpec* find(const std::vector<ControlSpec>& specs, const QString& name)
{
    for (const ControlSpec& spec : specs)
        if (spec.objectName() == name && spec.index < 0)
            return &spec;
    return nullptr;
}

}  // namespace

class TestPeriodicBoard : public QObject {
    Q_OBJECT
private slots:
    void stateColours_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<uint>("colour");
        QTest::newRow("solid") << int(data::State::Solid) << 0x00C0FFC0u;
        QTest::newRow("liquid") << int(data::State::Liquid) << 0x00C0C0FFu;
        QTest::newRow("gas") << int(data::State::Gas) << 0x00FF8080u;
        QTest::newRow("not shown") << int(data::State::NotShown) << uint(platform::kNoColour);
    }
    void stateColours()
    {
        QFETCH(int, state);
        QTEST(uint(board::colours::stateColour(data::State(state))), "colour");
    }

    // The two boards number their buttons alike up to Cn and part ways in period 7.
    void buttonNumbers_data()
    {
        QTest::addColumn<int>("atomicNumber");
        QTest::addColumn<int>("onMain");
        QTest::addColumn<int>("onPractice");
        QTest::newRow("H") << 1 << 1 << 1;
        QTest::newRow("Ba") << 56 << 56 << 56;
        QTest::newRow("Hf") << 72 << 58 << 58;
        QTest::newRow("Ra") << 88 << 74 << 74;
        QTest::newRow("Rf") << 104 << 78 << 78;
        QTest::newRow("Bh") << 107 << 81 << 81;
        QTest::newRow("Cn") << 112 << 86 << 86;
        QTest::newRow("Nh") << 113 << 91 << 87;
        QTest::newRow("Fl") << 114 << 92 << 88;
        QTest::newRow("Og") << 118 << 96 << 92;
    }
    void buttonNumbers()
    {
        QFETCH(int, atomicNumber);
        QTEST(board::buttonNumber(app::MainWindow::kNumbering, atomicNumber), "onMain");
        QTEST(board::buttonNumber(board::kPracticeNumbering, atomicNumber), "onPractice");
    }

    // Every grid button sits in its own cell, numbered once, with the series cells in group 3.
    void gridButtonsFillTheGridOnce()
    {
        for (const auto& numbering : {std::span<const board::ButtonRun>(app::MainWindow::kNumbering),
                                      std::span<const board::ButtonRun>(board::kPracticeNumbering)}) {
            const std::vector<board::GridButton> buttons = board::gridButtons(numbering);
            QCOMPARE(buttons.size(), std::size_t(90));
            QSet<int> numbers;
            QSet<QPair<int, int>> cells;
            for (const board::GridButton& b : buttons) {
                numbers.insert(b.number);
                cells.insert({b.period(), b.group()});
                if (b.series)
                    QCOMPARE(b.group(), 3);
            }
            QCOMPARE(numbers.size(), 90);
            QCOMPARE(cells.size(), 90);
            QVERIFY(std::is_sorted(
                    buttons.begin(), buttons.end(),
                    [](const board::GridButton& a, const board::GridButton& b) { return a.number < b.number; }));
        }
    }

    void weightOnlyWhereShown()
    {
        const board::GridButton carbon {6, &data::ElementCatalogue::entry(6), nullptr};
        const board::GridButton iron {26, &data::ElementCatalogue::entry(26), nullptr};
        QVERIFY(board::gridButton(carbon, true).bold);
        QVERIFY(!board::gridButton(carbon, false).bold);
        QVERIFY(!board::gridButton(iron, true).bold);
        const ControlSpec fe = board::gridButton(iron, true);
        QCOMPARE(QRect(fe.x, fe.y, fe.w, fe.h), QRect(4800, 3120, 615, 615));
    }

    // The main board draws one grey band; the practice boards a cell per group in the window
    // colour, under the same period cells and numbers.
    void headings()
    {
        const std::vector<ControlSpec> band = board::furniture(board::Headings::Band);
        const std::vector<ControlSpec> cells = board::furniture(board::Headings::Cells);
        const ControlSpec* bandCorner = find(band, QStringLiteral("Shape108"));
        QVERIFY(bandCorner);
        QCOMPARE(bandCorner->w, 10815);
        QCOMPARE(bandCorner->back, board::colours::kHeadingFill);
        QVERIFY(!find(band, QStringLiteral("Shape23")));
        QCOMPARE(std::count_if(band.begin(), band.end(), [](const ControlSpec& s) { return s.name == "Line6"; }), 17);

        const ControlSpec* cellCorner = find(cells, QStringLiteral("Shape108"));
        QVERIFY(cellCorner);
        QCOMPARE(cellCorner->w, 615);
        const ControlSpec* group18 = find(cells, QStringLiteral("Shape39"));
        QVERIFY(group18);
        QCOMPARE(QRect(group18->x, group18->y, group18->w, group18->h), QRect(10800, 120, 615, 375));
        QCOMPARE(group18->back, board::colours::kWindow);
        QCOMPARE(std::count_if(cells.begin(), cells.end(), [](const ControlSpec& s) { return s.name == "Line6"; }), 0);
        for (const auto* specs : {&band, &cells}) {
            const ControlSpec* period7 = find(*specs, QStringLiteral("Shape45"));
            QVERIFY(period7);
            QCOMPARE(QRect(period7->x, period7->y, period7->w, period7->h), QRect(120, 5640, 375, 735));
            QVERIFY(find(*specs, QStringLiteral("Line13")));
            const ControlSpec* group18Number = find(*specs, QStringLiteral("Label18"));
            QVERIFY(group18Number);
            QCOMPARE(group18Number->caption, std::string_view("１８"));
        }
    }

    // Cells and their strips by period and group; the windows' tests place their grids by these.
    void gridCells_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("group");
        QTest::addColumn<QRect>("button");
        QTest::addColumn<QRect>("label");
        QTest::newRow("Fe") << 4 << 8 << QRect(4800, 3120, 615, 615) << QRect(4800, 3720, 615, 135);
        QTest::newRow("Hg") << 6 << 12 << QRect(7200, 4800, 615, 615) << QRect(7200, 5400, 615, 135);
        QTest::newRow("Rn") << 6 << 18 << QRect(10800, 4800, 615, 615) << QRect(10800, 5400, 615, 135);
        QTest::newRow("lanthanoids") << 6 << 3 << QRect(1800, 4800, 615, 615) << QRect(1800, 5400, 615, 135);
        QTest::newRow("actinoids") << 7 << 3 << QRect(1800, 5640, 615, 615) << QRect(1800, 6240, 615, 135);
        QTest::newRow("Rf") << 7 << 4 << QRect(2400, 5640, 615, 615) << QRect(2400, 6240, 615, 135);
        QTest::newRow("Cn") << 7 << 12 << QRect(7200, 5640, 615, 615) << QRect(7200, 6240, 615, 135);
        QTest::newRow("Fl") << 7 << 14 << QRect(8400, 5640, 615, 615) << QRect(8400, 6240, 615, 135);
        QTest::newRow("Og") << 7 << 18 << QRect(10800, 5640, 615, 615) << QRect(10800, 6240, 615, 135);
    }
    void gridCells()
    {
        QFETCH(int, period);
        QFETCH(int, group);
        const board::TwipRect b = board::buttonRect(period, group);
        const board::TwipRect l = board::labelRect(period, group);
        QTEST(QRect(b.x, b.y, b.w, b.h), "button");
        QTEST(QRect(l.x, l.y, l.w, l.h), "label");
    }

    void seriesRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("place");
        QTest::addColumn<QRect>("button");
        QTest::newRow("La") << 0 << 1 << QRect(1320, 240, 615, 615);
        QTest::newRow("Lu") << 0 << 15 << QRect(9720, 240, 615, 615);
        QTest::newRow("Ac") << 1 << 1 << QRect(1320, 1080, 615, 615);
    }
    void seriesRows()
    {
        QFETCH(int, row);
        QFETCH(int, place);
        const board::TwipRect r = board::seriesButtonRect(row, place);
        QTEST(QRect(r.x, r.y, r.w, r.h), "button");
        QCOMPARE(board::seriesLabelRect(row, place).y, r.y + 600);
    }
};

QTEST_APPLESS_MAIN(TestPeriodicBoard)
#include "tst_periodicboard.moc"
