#include "data/ElementCatalogue.h"

#include <algorithm>

namespace data {

namespace {

struct Row {
    int number;
    std::string_view symbol;
    std::string_view name;
    int period;
    int group;  // 0: placed by its series
};

constexpr Row kRows[kElementCount] = {
        {1, "H", "水素", 1, 1},
        {2, "He", "ヘリウム", 1, 18},
        {3, "Li", "リチウム", 2, 1},
        {4, "Be", "ベリリウム", 2, 2},
        {5, "B", "ホウ素", 2, 13},
        {6, "C", "炭素", 2, 14},
        {7, "N", "窒素", 2, 15},
        {8, "O", "酸素", 2, 16},
        {9, "F", "フッ素", 2, 17},
        {10, "Ne", "ネオン", 2, 18},
        {11, "Na", "ナトリウム", 3, 1},
        {12, "Mg", "マグネシウム", 3, 2},
        {13, "Al", "アルミニウム", 3, 13},
        {14, "Si", "ケイ素", 3, 14},
        {15, "P", "リン", 3, 15},
        {16, "S", "硫黄", 3, 16},
        {17, "Cl", "塩素", 3, 17},
        {18, "Ar", "アルゴン", 3, 18},
        {19, "K", "カリウム", 4, 1},
        {20, "Ca", "カルシウム", 4, 2},
        {21, "Sc", "スカンジウム", 4, 3},
        {22, "Ti", "チタン", 4, 4},
        {23, "V", "バナジウム", 4, 5},
        {24, "Cr", "クロム", 4, 6},
        {25, "Mn", "マンガン", 4, 7},
        {26, "Fe", "鉄", 4, 8},
        {27, "Co", "コバルト", 4, 9},
        {28, "Ni", "ニッケル", 4, 10},
        {29, "Cu", "銅", 4, 11},
        {30, "Zn", "亜鉛", 4, 12},
        {31, "Ga", "ガリウム", 4, 13},
        {32, "Ge", "ゲルマニウム", 4, 14},
        {33, "As", "ヒ素", 4, 15},
        {34, "Se", "セレン", 4, 16},
        {35, "Br", "臭素", 4, 17},
        {36, "Kr", "クリプトン", 4, 18},
        {37, "Rb", "ルビジウム", 5, 1},
        {38, "Sr", "ストロンチウム", 5, 2},
        {39, "Y", "イットリウム", 5, 3},
        {40, "Zr", "ジルコニウム", 5, 4},
        {41, "Nb", "ニオブ", 5, 5},
        {42, "Mo", "モリブデン", 5, 6},
        {43, "Tc", "テクネチウム", 5, 7},
        {44, "Ru", "ルテニウム", 5, 8},
        {45, "Rh", "ロジウム", 5, 9},
        {46, "Pd", "パラジウム", 5, 10},
        {47, "Ag", "銀", 5, 11},
        {48, "Cd", "カドミウム", 5, 12},
        {49, "In", "インジウム", 5, 13},
        {50, "Sn", "スズ", 5, 14},
        {51, "Sb", "アンチモン", 5, 15},
        {52, "Te", "テルル", 5, 16},
        {53, "I", "ヨウ素", 5, 17},
        {54, "Xe", "キセノン", 5, 18},
        {55, "Cs", "セシウム", 6, 1},
        {56, "Ba", "バリウム", 6, 2},
        {57, "La", "ランタン", 6, 0},
        {58, "Ce", "セリウム", 6, 0},
        {59, "Pr", "プラセオジム", 6, 0},
        {60, "Nd", "ネオジム", 6, 0},
        {61, "Pm", "プロメチウム", 6, 0},
        {62, "Sm", "サマリウム", 6, 0},
        {63, "Eu", "ユウロピウム", 6, 0},
        {64, "Gd", "ガドリニウム", 6, 0},
        {65, "Tb", "テルビウム", 6, 0},
        {66, "Dy", "ジスプロシウム", 6, 0},
        {67, "Ho", "ホルミウム", 6, 0},
        {68, "Er", "エルビウム", 6, 0},
        {69, "Tm", "ツリウム", 6, 0},
        {70, "Yb", "イッテルビウム", 6, 0},
        {71, "Lu", "ルテチウム", 6, 0},
        {72, "Hf", "ハフニウム", 6, 4},
        {73, "Ta", "タンタル", 6, 5},
        {74, "W", "タングステン", 6, 6},
        {75, "Re", "レニウム", 6, 7},
        {76, "Os", "オスミウム", 6, 8},
        {77, "Ir", "イリジウム", 6, 9},
        {78, "Pt", "白金", 6, 10},
        {79, "Au", "金", 6, 11},
        {80, "Hg", "水銀", 6, 12},
        {81, "Tl", "タリウム", 6, 13},
        {82, "Pb", "鉛", 6, 14},
        {83, "Bi", "ビスマス", 6, 15},
        {84, "Po", "ポロニウム", 6, 16},
        {85, "At", "アスタチン", 6, 17},
        {86, "Rn", "ラドン", 6, 18},
        {87, "Fr", "フランシウム", 7, 1},
        {88, "Ra", "ラジウム", 7, 2},
        {89, "Ac", "アクチニウム", 7, 0},
        {90, "Th", "トリウム", 7, 0},
        {91, "Pa", "プロトアクチニウム", 7, 0},
        {92, "U", "ウラン", 7, 0},
        {93, "Np", "ネプツニウム", 7, 0},
        {94, "Pu", "プルトニウム", 7, 0},
        {95, "Am", "アメリシウム", 7, 0},
        {96, "Cm", "キュリウム", 7, 0},
        {97, "Bk", "バークリウム", 7, 0},
        {98, "Cf", "カリホルニウム", 7, 0},
        {99, "Es", "アインスタイニウム", 7, 0},
        {100, "Fm", "フェルミウム", 7, 0},
        {101, "Md", "メンデレビウム", 7, 0},
        {102, "No", "ノーベリウム", 7, 0},
        {103, "Lr", "ローレンシウム", 7, 0},
        {104, "Rf", "ラザホージウム", 7, 4},
        {105, "Db", "ドブニウム", 7, 5},
        {106, "Sg", "シーボーギウム", 7, 6},
        {107, "Bh", "ボーリウム", 7, 7},
        {108, "Hs", "ハッシウム", 7, 8},
        {109, "Mt", "マイトネリウム", 7, 9},
        {110, "Ds", "ダームスタチウム", 7, 10},
        {111, "Rg", "レントゲニウム", 7, 11},
        {112, "Cn", "コペルニシウム", 7, 12},
        {113, "Nh", "ニホニウム", 7, 13},
        {114, "Fl", "フレロビウム", 7, 14},
        {115, "Mc", "モスコビウム", 7, 15},
        {116, "Lv", "リバモリウム", 7, 16},
        {117, "Ts", "テネシン", 7, 17},
        {118, "Og", "オガネソン", 7, 18},
};

constexpr int kNonMetals[] = {1, 2, 5, 6, 7, 8, 9, 10, 14, 15, 16, 17, 18, 33, 34, 35, 36, 52, 53, 54, 85, 86};
constexpr int kGases[] = {1, 2, 7, 8, 9, 10, 17, 18, 36, 54, 86};
constexpr int kLiquids[] = {35, 80};
constexpr int kStateNotShown[] = {113, 115, 116, 117, 118};
constexpr int kLongNames[] = {66, 91, 99, 104, 106, 109, 110, 111, 112};

template <std::size_t N> constexpr bool listed(const int (&list)[N], int number)
{
    return std::find(std::begin(list), std::end(list), number) != std::end(list);
}

constexpr int seriesPlaceOf(int number)
{
    for (const SeriesCell& cell : kSeriesCells)
        if (number >= cell.firstNumber && number <= cell.lastNumber)
            return number - cell.firstNumber + 1;
    return 0;
}

constexpr State stateOf(int number)
{
    if (listed(kGases, number))
        return State::Gas;
    if (listed(kLiquids, number))
        return State::Liquid;
    if (listed(kStateNotShown, number))
        return State::NotShown;
    return State::Solid;
}

constexpr std::array<ElementEntry, kElementCount> buildEntries()
{
    std::array<ElementEntry, kElementCount> result {};
    for (std::size_t i = 0; i < kElementCount; ++i) {
        const Row& row = kRows[i];
        ElementEntry& e = result[i];
        e.number = row.number;
        e.symbol = row.symbol;
        e.name = row.name;
        e.period = row.period;
        e.group = row.group;
        e.seriesPlace = seriesPlaceOf(row.number);
        e.nonMetal = listed(kNonMetals, row.number);
        e.state = stateOf(row.number);
        e.symbolPoints = kSymbolPoints;
        e.namePoints = listed(kLongNames, row.number) ? kLongNamePoints : kNamePoints;
    }
    return result;
}

constexpr std::array<ElementEntry, kElementCount> kEntries = buildEntries();

// entry() finds an element at its atomic number's place.
constexpr bool everyRowInPlace()
{
    for (std::size_t i = 0; i < kElementCount; ++i)
        if (kRows[i].number != int(i) + 1)
            return false;
    return true;
}
static_assert(everyRowInPlace());
// Every symbol has one or two letters, all shown at kSymbolPoints.
static_assert(std::none_of(std::begin(kRows), std::end(kRows), [](const Row& row) { return row.symbol.size() > 2; }));

constexpr std::size_t indexOf(int atomicNumber)
{
    return std::size_t(atomicNumber - 1);
}

}  // namespace

std::span<const ElementEntry, kElementCount> ElementCatalogue::entries()
{
    return kEntries;
}

const ElementEntry& ElementCatalogue::entry(int atomicNumber)
{
    return kEntries.at(indexOf(atomicNumber));
}

GridCell ElementCatalogue::cell(int period, int group)
{
    for (const SeriesCell& series : kSeriesCells)
        if (series.period == period && series.group == group)
            return &series;
    const auto found = std::find_if(kEntries.begin(), kEntries.end(),
                                    [&](const ElementEntry& e) { return e.period == period && e.group == group; });
    if (found == kEntries.end())
        return std::monostate {};
    return &*found;
}

const SeriesCell& ElementCatalogue::seriesCell(Series series)
{
    return kSeriesCells[std::size_t(series)];
}

std::span<const SeriesCell, 2> ElementCatalogue::seriesCells()
{
    return kSeriesCells;
}

std::span<const ElementEntry, kSeriesLength> ElementCatalogue::seriesRow(Series series)
{
    return std::span<const ElementEntry, kSeriesLength>(&kEntries[indexOf(seriesCell(series).firstNumber)], kSeriesLength);
}

}  // namespace data
