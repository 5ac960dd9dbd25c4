#include "board/Colours.h"
#include "board/PeriodicBoard.h"
#include "practice/BoardLayout.h"

#include "board/Tables.h"
#include <algorithm>

// The full-table boards: every element of the main table on the periodic grid, with the main
// board's headings, legends and boundary around them.
namespace practice::layouts {

namespace {

using namespace board::tables;

// Ds and Rg show their symbols smaller on the name-first board than anywhere else.
struct SymbolSize {
    int atomicNumber;
    double points;
};
constexpr SymbolSize kNameFirstSymbolSizes[] = {{110, data::kLongSymbolPoints}, {111, data::kLongSymbolPoints}};

// The strips under the cards, one for each run of neighbours of one state, draw their names
// from a pool per state, in reading order.
constexpr int kGasStrips[] = {1, 2, 3, 4, 5, 6, 7};
constexpr int kLiquidStrips[] = {8, 9};
constexpr int kSolidStrips[] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 48, 49};

std::span<const int> stripNames(data::State state)
{
    switch (state) {
    case data::State::Gas: return kGasStrips;
    case data::State::Liquid: return kLiquidStrips;
    case data::State::Solid: return kSolidStrips;
    case data::State::NotShown: break;
    }
    return {};
}

data::State stateAt(int period, int group)
{
    const data::GridCell cell = data::ElementCatalogue::cell(period, group);
    const auto* element = std::get_if<const data::ElementEntry*>(&cell);
    return element ? (*element)->state : data::State::NotShown;
}

std::vector<ControlSpec> stateStrips()
{
    std::vector<ControlSpec> strips;
    std::size_t used[4] = {};
    for (int p = 1; p <= data::kPeriods; ++p)
        for (int g = 1; g <= data::kGroups;) {
            const data::State state = stateAt(p, g);
            int last = g;
            while (last < data::kGroups && state != data::State::NotShown && stateAt(p, last + 1) == state)
                ++last;
            if (state != data::State::NotShown) {
                const board::TwipRect first = board::labelRect(p, g);
                const int cards = last - g + 1;
                strips.push_back({.kind = Kind::Shape,
                                  .name = "Shape",
                                  .number = stripNames(state)[used[int(state)]++],
                                  .x = first.x,
                                  .y = first.y,
                                  .w = board::kColumnPitch * (cards - 1) + board::kCellSize,
                                  .h = first.h,
                                  .back = board::colours::stateColour(state),
                                  .filled = true,
                                  .borderPx = 0});
            }
            g = last + 1;
        }
    return strips;
}

}  // namespace

BoardLayout table(Face first)
{
    BoardLayout layout;
    layout.form = first == Face::Symbol ? form("tavrel1", "練習　記号→名称", 11610, 7200)
                                        : form("tavrel2", "練習　名称→記号", 11610, 7200);
    layout.seriesBoard = Board {BoardKind::Series, first};

    const std::vector<board::GridButton> buttons = board::gridButtons(board::kPracticeNumbering);
    for (const board::GridButton& b : buttons) {
        if (b.series) {
            layout.seriesCells.push_back({b.number, platform::toQString(b.series->caption)});
            continue;
        }
        FlipCard card = flipCard(b.number, *b.element, first);
        if (first == Face::Name)
            for (const SymbolSize& size : kNameFirstSymbolSizes)
                if (size.atomicNumber == b.element->number)
                    card.symbolPoints = size.points;
        layout.cards.push_back(card);
    }

    // "戻る" first, the cells up to Cn, "リセット", then Nh … Og: the keyboard's order.
    layout.controls.push_back(backButton(5880, 6600));
    board::appendGrid(layout.controls, buttons, board::kPracticeNumbering, std::array {resetButton(4440, 6600)});
    layout.controls.push_back(instruction(1440, 720, first));
    const std::vector<ControlSpec> strips = stateStrips();
    layout.controls.insert(layout.controls.end(), strips.begin(), strips.end());
    const std::vector<ControlSpec> around = board::furniture(board::Headings::Cells);
    layout.controls.insert(layout.controls.end(), around.begin(), around.end());
    return layout;
}

}  // namespace practice::layouts
