/*
 * Builds the lanthanoid/actinoid window from a fixed table of controls and wires its 30 buttons to
 * detail cards. The constructor connects the clicks and sets the screen-reader descriptions, load
 * puts the catalogue's symbols on the buttons, and each click maps its button number to an atomic
 * number and opens that element's card from one table that every instance of this window shares.
 */
#include "app/SeriesWindow.h"

#include "app/DetailCard.h"
#include "board/Colours.h"
#include "board/PeriodicBoard.h"
#include "board/Tables.h"
#include "data/DetailTable.h"
#include "data/ElementCatalogue.h"
#include "platform/forms/Controls.h"

#include <array>

namespace app {

namespace {
using namespace board::tables;

// clang-format off
constexpr int kButtons = board::kSeriesButtonCount;
// Numbered right after the last element button, so button(1 … kButtons) reaches only element
// cells.
constexpr int kBackButton = kButtons + 1;

constexpr platform::FormSpec kForm = {.name = "noido", .caption = "ランタノイド / アクチノイド", .clientW = 10575,
                                      .clientH = 2595, .back = board::colours::kWindow,
                                      .border = platform::Border::Sizable};

constexpr ControlSpec kBack = {.kind = Kind::Button, .name = "Command", .number = kBackButton, .x = 4800, .y = 2040,
                               .w = 975, .h = 375, .caption = "戻る"};

// The lanthanoids' labels carry their atomic numbers; the actinoids' count down from Lr.
constexpr ControlSpec numberLabel(int button)
{
    const int n = board::seriesAtomicNumber(button);
    const auto r = board::seriesLabelRect(board::seriesRow(button), board::seriesPlace(button));
    // The last actinoid gets label number 1 and the one before it 2, so the actinoid labels'
    // numbers run opposite to their atomic numbers.
    return {.kind = Kind::Label, .name = "Label", .number = board::seriesRow(button) == 0 ? n : data::kSeriesCells[1].lastNumber + 1 - n,
            .x = r.x, .y = r.y, .w = r.w, .h = r.h, .caption = data::atomicNumberText(n), .points = 8.25,
            .back = board::colours::kSolid, .align = Align::Centre};
}
// clang-format on

// The element buttons in keyboard order, "戻る", the atomic numbers and the row headings.
constexpr auto kControls = [] {
    // Sized 2·30 + 5 for 30 buttons, the back button, 30 labels and the 4 row headings, and every
    // slot is filled in that order.
    std::array<ControlSpec, 2 * kButtons + 5> rows {};
    std::size_t i = 0;
    for (int b = 1; b <= kButtons; ++b)
        rows[i++] = board::seriesButton(b);
    rows[i++] = kBack;
    for (int b = 1; b <= kButtons; ++b)
        rows[i++] = numberLabel(b);
    for (const ControlSpec& heading : board::seriesRowHeadings(kHeadingFill))
        rows[i++] = heading;
    return rows;
}();

const data::ElementEntry& elementOf(int button)
{
    return data::ElementCatalogue::entry(board::seriesAtomicNumber(button));
}

}  // namespace

SeriesWindow::SeriesWindow(QWidget* opener, QString dataFile)
    : Form(kForm, kControls, opener), dataFile_(std::move(dataFile))
{
    for (int b = 1; b <= kButtons; ++b) {
        // b is captured by value, so each button opens its own element.
        connect(button(b), &QPushButton::clicked, this, [this, b] { showCard(b); });
        button(b)->setAccessibleDescription(board::elementDescription(elementOf(b)));
    }
    connect(button(kBackButton), &QPushButton::clicked, this, &QWidget::close);
}

data::DetailTable& SeriesWindow::detailTable()
{
    // A function-local static: it is built on the first call, shared by all windows of this class,
    // and kept until the program ends.
    static data::DetailTable table;
    return table;
}

void SeriesWindow::load()
{
    for (int b = 1; b <= kButtons; ++b)
        button(b)->setCaption(elementOf(b).symbolPoints, platform::toQString(elementOf(b).symbol));
}

void SeriesWindow::showCard(int buttonNumber)
{
    showElementCard(this, detailTable(), dataFile_, elementOf(buttonNumber).number);
}

}  // namespace app
