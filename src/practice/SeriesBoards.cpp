#include "board/Colours.h"
#include "practice/BoardLayout.h"

#include "board/Tables.h"
// The f-block boards: the lanthanoids and actinoids in two rows, opened from a full-table
// board's series cells.
namespace practice::layouts {

using namespace board::tables;

BoardLayout series(Face first)
{
    BoardLayout layout;
    layout.form = first == Face::Symbol ? form("noido1", "練習　記号→名前", 10575, 2595)
                                        : form("noido2", "練習　名前→記号", 10575, 2595);
    for (int b = 1; b <= board::kSeriesButtonCount; ++b) {
        layout.controls.push_back(board::seriesButton(b));
        layout.cards.push_back(flipCard(b, data::ElementCatalogue::entry(board::seriesAtomicNumber(b)), first));
    }
    layout.controls.push_back(resetButton(3960, 2040));
    layout.controls.push_back(backButton(5400, 2040));
    // Colour bars under the rows, where the lanthanoid/actinoid window has its numbers.
    for (const auto& [name, row] : {std::pair {"Label57", 0}, std::pair {"Label15", 1}}) {
        const board::TwipRect r = board::seriesLabelRect(row, 1);
        layout.controls.push_back({.kind = Kind::Label,
                                   .name = name,
                                   .x = r.x,
                                   .y = r.y,
                                   .w = board::kColumnPitch * (data::kSeriesLength - 1) + board::kCellSize,
                                   .h = r.h,
                                   .back = board::colours::kSolid});
    }
    const auto headings = board::seriesRowHeadings(board::colours::kWindow);
    layout.controls.insert(layout.controls.end(), headings.begin(), headings.end());
    return layout;
}

}  // namespace practice::layouts
