#include "data/ElementCatalogue.h"

#include <QTest>

using namespace data;

namespace {
QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
}  // namespace

class TestElementCatalogue : public QObject {
    Q_OBJECT
private slots:
    void holdsEveryAtomicNumberOnce()
    {
        const auto entries = ElementCatalogue::entries();
        QCOMPARE(entries.size(), std::size_t(118));
        for (int n = 1; n <= 118; ++n)
            QCOMPARE(ElementCatalogue::entry(n).number, n);
        QCOMPARE(ElementCatalogue::seriesCells().size(), std::size_t(2));
    }

    void entries_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("nonMetal");
        QTest::addColumn<double>("symbolPoints");
        QTest::addColumn<double>("namePoints");
        const int solid = int(State::Solid), liquid = int(State::Liquid), gas = int(State::Gas), none = int(State::NotShown);
        QTest::newRow("H") << 1 << "H"
                           << "水素" << 1 << 1 << gas << true << 14.0 << 9.0;
        QTest::newRow("Fe") << 26 << "Fe"
                            << "鉄" << 4 << 8 << solid << false << 14.0 << 9.0;
        QTest::newRow("Br") << 35 << "Br"
                            << "臭素" << 4 << 17 << liquid << true << 14.0 << 9.0;
        QTest::newRow("Eu") << 63 << "Eu"
                            << "ユウロピウム" << 6 << 0 << solid << false << 14.0 << 9.0;
        QTest::newRow("Dy") << 66 << "Dy"
                            << "ジスプロシウム" << 6 << 0 << solid << false << 14.0 << 8.0;
        QTest::newRow("Hg") << 80 << "Hg"
                            << "水銀" << 6 << 12 << liquid << false << 14.0 << 9.0;
        QTest::newRow("At") << 85 << "At"
                            << "アスタチン" << 6 << 17 << solid << true << 14.0 << 9.0;
        QTest::newRow("Po") << 84 << "Po"
                            << "ポロニウム" << 6 << 16 << solid << false << 14.0 << 9.0;
        QTest::newRow("Rn") << 86 << "Rn"
                            << "ラドン" << 6 << 18 << gas << true << 14.0 << 9.0;
        QTest::newRow("Bh") << 107 << "Bh"
                            << "ボーリウム" << 7 << 7 << solid << false << 14.0 << 9.0;
        QTest::newRow("Rg") << 111 << "Rg"
                            << "レントゲニウム" << 7 << 11 << solid << false << 14.0 << 8.0;
        QTest::newRow("Cn") << 112 << "Cn"
                            << "コペルニシウム" << 7 << 12 << solid << false << 14.0 << 8.0;
        QTest::newRow("Nh") << 113 << "Nh"
                            << "ニホニウム" << 7 << 13 << none << false << 14.0 << 9.0;
        QTest::newRow("Fl") << 114 << "Fl"
                            << "フレロビウム" << 7 << 14 << solid << false << 14.0 << 9.0;
        QTest::newRow("Mc") << 115 << "Mc"
                            << "モスコビウム" << 7 << 15 << none << false << 14.0 << 9.0;
        QTest::newRow("Lv") << 116 << "Lv"
                            << "リバモリウム" << 7 << 16 << none << false << 14.0 << 9.0;
        QTest::newRow("Ts") << 117 << "Ts"
                            << "テネシン" << 7 << 17 << none << false << 14.0 << 9.0;
        QTest::newRow("Og") << 118 << "Og"
                            << "オガネソン" << 7 << 18 << none << false << 14.0 << 9.0;
    }

    void entries()
    {
        QFETCH(int, number);
        const ElementEntry& e = ElementCatalogue::entry(number);
        QTEST(text(e.symbol), "symbol");
        QTEST(text(e.name), "name");
        QTEST(e.period, "period");
        QTEST(e.group, "group");
        QTEST(int(e.state), "state");
        QTEST(e.nonMetal, "nonMetal");
        QTEST(e.symbolPoints, "symbolPoints");
        QTEST(e.namePoints, "namePoints");
    }

    void namesThatAreEasyToMistype()
    {
        // Bh with the katakana リ, not the hiragana り; Eu with ピ, not ビ.
        QCOMPARE(text(ElementCatalogue::entry(107).name).at(2), QChar(0x30EA));
        QCOMPARE(text(ElementCatalogue::entry(63).name).at(3), QChar(0x30D4));
    }

    void countsOfEachRule()
    {
        int nonMetals = 0, gases = 0, liquids = 0, hidden = 0, longNames = 0, longSymbols = 0;
        for (const ElementEntry& e : ElementCatalogue::entries()) {
            nonMetals += e.nonMetal;
            gases += e.state == State::Gas;
            liquids += e.state == State::Liquid;
            hidden += e.state == State::NotShown;
            longNames += e.namePoints == 8.0;
            longSymbols += e.symbolPoints == 11.0;
        }
        QCOMPARE(nonMetals, 22);
        QCOMPARE(gases, 11);
        QCOMPARE(liquids, 2);
        QCOMPARE(hidden, 5);
        QCOMPARE(longNames, 9);
        QCOMPARE(longSymbols, 0);
    }

    void periodsFollowTheRows()
    {
        const int lastOfPeriod[] = {2, 10, 18, 36, 54, 86, 118};
        int period = 1;
        for (const ElementEntry& e : ElementCatalogue::entries()) {
            QCOMPARE(e.period, period);
            if (e.number == lastOfPeriod[period - 1])
                ++period;
        }
    }

    void seriesRows_data()
    {
        QTest::addColumn<int>("series");
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("range");
        QTest::addColumn<int>("period");
        QTest::newRow("lanthanoids") << int(Series::Lanthanoid) << 57 << "ランタノイド"
                                     << "57～71" << 6;
        QTest::newRow("actinoids") << int(Series::Actinoid) << 89 << "アクチノイド"
                                   << "89～103" << 7;
    }

    void seriesRows()
    {
        QFETCH(int, series);
        QFETCH(int, first);
        const auto row = ElementCatalogue::seriesRow(Series(series));
        for (int place = 1; place <= 15; ++place) {
            const ElementEntry& e = row[std::size_t(place - 1)];
            QCOMPARE(e.number, first + place - 1);
            QCOMPARE(e.seriesPlace, place);
            QCOMPARE(e.group, 0);
            QVERIFY(!e.nonMetal);
            QCOMPARE(e.state, State::Solid);
        }
        const SeriesCell& cell = ElementCatalogue::seriesCell(Series(series));
        QTEST(text(cell.caption), "caption");
        QTEST(text(cell.rangeLabel), "range");
        QTEST(cell.period, "period");
        QCOMPARE(cell.group, 3);
        QCOMPARE(text(cell.rangeLabel).at(2), QChar(0xFF5E));
    }

    void gridCells_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("expected");  // atomic number, 0 for empty, -1/-2 for the series cells
        QTest::newRow("Sc") << 4 << 3 << 21;
        QTest::newRow("Y") << 5 << 3 << 39;
        QTest::newRow("lanthanoid cell") << 6 << 3 << -1;
        QTest::newRow("actinoid cell") << 7 << 3 << -2;
        QTest::newRow("period 1 group 2") << 1 << 2 << 0;
        QTest::newRow("period 1 group 17") << 1 << 17 << 0;
        QTest::newRow("period 3 group 12") << 3 << 12 << 0;
        QTest::newRow("He") << 1 << 18 << 2;
        QTest::newRow("Hf") << 6 << 4 << 72;
        QTest::newRow("Og") << 7 << 18 << 118;
    }

    void gridCells()
    {
        QFETCH(int, period);
        QFETCH(int, group);
        QFETCH(int, expected);
        const GridCell cell = ElementCatalogue::cell(period, group);
        if (expected > 0)
            QCOMPARE(std::get<const ElementEntry*>(cell)->number, expected);
        else if (expected == 0)
            QVERIFY(std::holds_alternative<std::monostate>(cell));
        else
            QCOMPARE(int(std::get<const SeriesCell*>(cell)->series), -expected - 1);
    }

    void everyGridCellIsFilledExactlyAsThePeriodicTable()
    {
        int elements = 0, empty = 0;
        for (int p = 1; p <= kPeriods; ++p)
            for (int g = 1; g <= kGroups; ++g) {
                const GridCell cell = ElementCatalogue::cell(p, g);
                elements += std::holds_alternative<const ElementEntry*>(cell);
                empty += std::holds_alternative<std::monostate>(cell);
            }
        QCOMPARE(elements, 88);
        QCOMPARE(empty, 36);
    }
};

QTEST_APPLESS_MAIN(TestElementCatalogue)
#include "tst_elementcatalogue.moc"
