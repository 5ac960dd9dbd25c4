/*
 * Turns the catalogue into the control specs of the full-table boards: button numbering, the
 * grid's buttons, their keyboard order, screen-reader texts, and the headings and legends around
 * the grid. A board takes its ButtonRun numbering and gets the ordered buttons from gridButtons.
 * It lays them out through appendGrid with its own controls in between, then adds furniture for
 * the rest. Positions come from buttonRect, so headings, lines and cells stay aligned with the
 * pitches in the header.
 */
#include "board/PeriodicBoard.h"

#include "board/Tables.h"
#include <algorithm>
#include <array>

namespace board {

namespace {
using namespace board::tables;

// clang-format off
constexpr std::array<std::string_view, data::kGroups> kFullWidthNumbers = {
    "１", "２", "３", "４", "５", "６", "７", "８", "９", "１０", "１１", "１２", "１３", "１４", "１５", "１６", "１７", "１８"};

// Heading labels are 180 twips high and sized to their text, so w is only a starting width. They
// are transparent, so the band or the window shows through.
constexpr ControlSpec heading(std::string_view name, int number, int x, int y, int w, std::string_view caption)
{
    return {.kind = Kind::Label, .name = name, .number = number, .x = x, .y = y, .w = w, .h = 180, .caption = caption,
            .fore = kHeading, .transparent = true, .autoSize = true, .align = Align::Centre};
}

constexpr ControlSpec legendText(std::string_view name, int x, int y, std::string_view caption, bool bold = false)
{
    return {.kind = Kind::Label, .name = name, .x = x, .y = y, .caption = caption, .bold = bold, .transparent = true,
            .autoSize = true};
}

constexpr ControlSpec line(std::string_view name, int x1, int y1, int x2, int y2, platform::Colour colour)
{
    return {.kind = Kind::Line, .name = name, .x = x1, .y = y1, .x2 = x2, .y2 = y2, .fore = colour};
}

// Every swatch sits at x = 3000 in the state legend, with the size of a cell's label strip (615 ×
// 135).
constexpr ControlSpec swatch(std::string_view name, int y, platform::Colour fill)
{
    return {.kind = Kind::Shape, .name = name, .x = 3000, .y = y, .w = 615, .h = 135, .back = fill, .filled = true,
            .borderPx = 0};
}

// Each legend frame is a shape outlined in the button-shadow colour, with highlight lines over its
// top and left edges. From x = 8400 on, the staircase steps right one column pitch (600) and down
// one row pitch (840) each time, along the left edges of groups 14 to 17.
constexpr ControlSpec kLegendsAndBoundary[] = {
    heading("Label27", -1, 330, 120, 0, "族"),
    heading("Label26", -1, 120, 360, 0, "周期"),
    // State legend.
    {.kind = Kind::Shape, .name = "Shape46", .x = 2520, .y = 1440, .w = 1935, .h = 1335, .fore = platform::kButtonShadow},
    line("Line1", 2520, 1440, 2520, 2760, platform::kButtonHighlight),
    line("Line2", 4440, 1440, 2520, 1440, platform::kButtonHighlight),
    legendText("Label31", 2760, 1560, "常温で単体の状態"),
    swatch("Shape20", 1920, kSolid),
    swatch("Shape21", 2160, kLiquid),
    swatch("Shape22", 2400, kGas),
    legendText("Label28", 3720, 1920, "固体"),
    legendText("Label29", 3720, 2160, "液体"),
    legendText("Label30", 3720, 2400, "気体"),
    // Metal legend.
    {.kind = Kind::Shape, .name = "Shape47", .x = 4920, .y = 1440, .w = 2175, .h = 1335, .fore = platform::kButtonShadow},
    line("Line3", 7080, 1440, 4920, 1440, platform::kButtonHighlight),
    line("Line4", 4920, 1440, 4920, 2760, platform::kButtonHighlight),
    legendText("Label36", 5400, 1560, "金属 / 非金属"),
    legendText("Label32", 5160, 2040, "標準"),
    legendText("Label34", 5760, 2040, "単体が金属"),
    legendText("Label33", 5160, 2400, "太字", true),
    legendText("Label35", 5760, 2400, "単体が非金属"),
    // The staircase between metals and non-metals.
    line("Line14", 7560, 720, 7560, 2160, kHeading),
    line("Line5", 7560, 2160, 8400, 2160, kHeading),
    line("Line7", 8400, 2160, 8400, 3000, kHeading),
    line("Line8", 8400, 3000, 9000, 3000, kHeading),
    line("Line9", 9000, 3000, 9000, 3840, kHeading),
    line("Line10", 9000, 3840, 9600, 3840, kHeading),
    line("Line11", 9600, 3840, 9600, 4680, kHeading),
    line("Line12", 9600, 4680, 10200, 4680, kHeading),
    line("Line13", 10200, 4680, 10200, 5520, kHeading),
    {.kind = Kind::Label, .name = "Label37", .x = 7680, .y = 840, .caption = "水素と、この線から右側の原子は",
     .fore = kHeading, .transparent = true, .autoSize = true},
    {.kind = Kind::Label, .name = "Label38", .x = 7680, .y = 1080, .caption = "非金属　（太字で表記）",
     .fore = kHeading, .transparent = true, .autoSize = true},
};
static_assert(platform::layout::valid(kLegendsAndBoundary));

constexpr ControlSpec headingCell(std::string_view name, int number, int x, int y, int w, int h, platform::Colour fill)
{
    return {.kind = Kind::Shape, .name = name, .number = number, .x = x, .y = y, .w = w, .h = h, .fore = kHeading,
            .back = fill, .filled = true};
}

// clang-format on
}  // namespace

int buttonNumber(std::span<const ButtonRun> numbering, int atomicNumber)
{
    // For a numbering that passed validNumbering, the runs don't overlap, so the first match is
    // the only one.
    const auto run = std::find_if(numbering.begin(), numbering.end(), [atomicNumber](const ButtonRun& r) {
        return atomicNumber >= r.firstNumber && atomicNumber <= r.lastNumber;
    });
    // Series elements and numbers outside the runs match nothing and end the program.
    if (run == numbering.end())
        qFatal("No button runs through atomic number %d", atomicNumber);
    // For example, 113 gives 91 with MainWindow's run {113, 118, 91} and 87 with
    // kPracticeNumbering's {104, 118, 78}.
    return run->firstButton + atomicNumber - run->firstNumber;
}

std::vector<GridButton> gridButtons(std::span<const ButtonRun> numbering)
{
    std::vector<GridButton> result;
    for (const data::ElementEntry& e : data::ElementCatalogue::entries())
        if (!e.inSeries())
            result.push_back({buttonNumber(numbering, e.number), &e, nullptr});
    for (std::size_t s = 0; s < std::size(kSeriesButtons); ++s)
        result.push_back({kSeriesButtons[s], nullptr, &data::ElementCatalogue::seriesCells()[s]});
    // The series cells are appended last, so sorting places them at 57 and 75 among the elements.
    std::sort(result.begin(), result.end(), [](const GridButton& a, const GridButton& b) { return a.number < b.number; });
    return result;
}

ControlSpec gridButton(const GridButton& button, bool showWeight)
{
    // Both position and size come from the cell's period and group. A series cell never turns
    // bold, since it has no element.
    const TwipRect r = buttonRect(button.period(), button.group());
    return {.kind = Kind::Button,
            .name = "Command",
            .number = button.number,
            .x = r.x,
            .y = r.y,
            .w = r.w,
            .h = r.h,
            .bold = showWeight && button.element && button.element->nonMetal};
}

void appendGrid(std::vector<ControlSpec>& controls, std::span<const GridButton> buttons,
                std::span<const ButtonRun> numbering, std::span<const ControlSpec> between)
{
    // This is Nh's button number: 91 on the main board and 87 with kPracticeNumbering. The grid is
    // split there, in button order, around between.
    const int firstLate = buttonNumber(numbering, 113);
    for (const GridButton& b : buttons)
        if (b.number < firstLate)
            controls.push_back(gridButton(b, true));
    controls.insert(controls.end(), between.begin(), between.end());
    for (const GridButton& b : buttons)
        if (b.number >= firstLate)
            controls.push_back(gridButton(b, true));
}

QString elementDescription(const data::ElementEntry& element)
{
    return QStringLiteral("%1、原子番号 %2").arg(platform::toQString(element.name)).arg(element.number);
}

QString seriesDescription(const data::SeriesCell& series)
{
    return QStringLiteral("原子番号 %1").arg(platform::toQString(series.rangeLabel));
}

std::vector<ControlSpec> furniture(Headings headings)
{
    std::vector<ControlSpec> specs;
    // Band fills with kHeadingFill and Cells with the window colour; the period cells below use
    // the same fill.
    const platform::Colour fill = headings == Headings::Band ? kHeadingFill : kWindow;
    if (headings == Headings::Band) {
        specs.push_back(headingCell("Shape108", -1, 600, 120, 10815, 375, fill));
        // There are 17 dividers for 18 groups. k = 0 gives x = 1200, the left edge of group 2's
        // cell.
        for (int k = 0; k < data::kGroups - 1; ++k) {
            const int x = 1200 + kColumnPitch * k;
            specs.push_back({.kind = Kind::Line,
                             .name = "Line6",
                             .index = k,
                             .x = x,
                             .y = 120,
                             .x2 = x,
                             .y2 = 480,
                             .fore = kHeading});
        }
    } else {
        for (int g = 1; g <= data::kGroups; ++g)
            specs.push_back(headingCell(g == 1 ? "Shape108" : "Shape", g == 1 ? -1 : 21 + g, buttonRect(1, g).x, 120,
                                        kCellSize, 375, fill));
    }
    for (int p = 1; p <= data::kPeriods; ++p)
        specs.push_back(
                headingCell(p == 1 ? "Shape107" : "Shape", p == 1 ? -1 : 38 + p, 120, buttonRect(p, 1).y, 375, 735, fill));
    for (int g = 1; g <= data::kGroups; ++g)
        specs.push_back(heading("Label", g, 720 + kColumnPitch * (g - 1), 240, 360, kFullWidthNumbers[std::size_t(g - 1)]));
    for (int p = 1; p <= data::kPeriods; ++p)
        specs.push_back(
                heading("Label", 18 + p, 240, 840 + kRowPitch * (p - 1), 135, kFullWidthNumbers[std::size_t(p - 1)]));
    specs.insert(specs.end(), std::begin(kLegendsAndBoundary), std::end(kLegendsAndBoundary));
    return specs;
}

}  // namespace board
