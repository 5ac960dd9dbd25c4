#include "board/PeriodicBoard.h"

#include <algorithm>
#include <array>

namespace board {

namespace {
// clang-format off

using namespace board::colours;
using platform::Align;
using platform::ControlSpec;
using platform::Kind;

constexpr std::array<std::string_view, data::kGroups> kFullWidthNumbers = {
    "１", "２", "３", "４", "５", "６", "７", "８", "９", "１０", "１１", "１２", "１３", "１４", "１５", "１６", "１７", "１８"};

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

constexpr ControlSpec swatch(std::string_view name, int y, platform::Colour fill)
{
    return {.kind = Kind::Shape, .name = name, .x = 3000, .y = y, .w = 615, .h = 135, .back = fill, .filled = true,
            .borderPx = 0};
}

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

// The groups of the mode buttons, as their captions read, line by line: a screen reader hears
// the group with each button, since the six buttons carry three captions twice.
constexpr std::string_view kPracticeGroup = "暗記練習";
constexpr std::string_view kJuniorPracticeGroup = "中学生用 暗記練習";
constexpr std::string_view kJuniorQuizGroup = "中学生用 暗記問題";

constexpr std::string_view captionLine(std::string_view group, int line)
{
    const std::size_t space = group.find(' ');
    return line == 0 ? group.substr(0, space) : group.substr(space + 1);
}

constexpr ControlSpec modeButton(int number, int x, std::string_view caption, std::string_view group)
{
    return {.kind = Kind::Button, .name = "Command", .number = number, .x = x, .y = 6600, .w = 1335, .h = 375,
            .caption = caption, .description = group};
}

constexpr ControlSpec kModeButtons[] = {
    modeButton(kPracticeButtons[0], 1080, "記号→名称", kPracticeGroup),
    modeButton(kPracticeButtons[1], 2400, "名称→記号", kPracticeGroup),
    modeButton(kJuniorPracticeButtons[0], 4920, "記号→名称", kJuniorPracticeGroup),
    modeButton(kJuniorPracticeButtons[1], 6240, "名称→記号", kJuniorPracticeGroup),
    modeButton(kJuniorQuizButtons[0], 8760, "記号→名称", kJuniorQuizGroup),
    modeButton(kJuniorQuizButtons[1], 10080, "名称→記号", kJuniorQuizGroup),
};

constexpr ControlSpec modeCaption(int index, int x, int y, std::string_view caption)
{
    return {.kind = Kind::Label, .name = "Label123", .index = index, .x = x, .y = y, .w = 720, .h = 180,
            .caption = caption, .back = kWindow, .autoSize = true};
}

constexpr ControlSpec kModeCaptions[] = {
    modeCaption(0, 240, 6720, kPracticeGroup),
    modeCaption(2, 4080, 6600, captionLine(kJuniorPracticeGroup, 0)),
    modeCaption(1, 4080, 6840, captionLine(kJuniorPracticeGroup, 1)),
    modeCaption(4, 7920, 6600, captionLine(kJuniorQuizGroup, 0)),
    modeCaption(3, 7920, 6840, captionLine(kJuniorQuizGroup, 1)),
};
static_assert(platform::layout::valid(kModeButtons) && platform::layout::valid(kModeCaptions));

constexpr ControlSpec kStatusBar = {.kind = Kind::StatusBar, .name = "StatusBar1", .x = 0, .y = 7140, .w = 11610,
                                    .h = 375, .statusTextWidth = 8400, .statusClockWidth = 1440};

// Label numbers under the main board's buttons: the button number plus 38 up to the actinoid
// cell, plus 36 for Rf … Rg; the labels of 112 … 118 form the array Label122.
constexpr int kFirstArrayNumber = 112;

ControlSpec atomicNumberLabel(const GridButton& button)
{
    const TwipRect r = labelRect(button.period(), button.group());
    ControlSpec spec{.kind = Kind::Label, .name = "Label", .x = r.x, .y = r.y, .w = r.w, .h = r.h, .points = 8.25,
                     .align = Align::Centre};
    if (button.element) {
        const data::ElementEntry& e = *button.element;
        spec.caption = data::atomicNumberText(e.number);
        spec.back = stateColour(e.state);
        spec.transparent = e.state == data::State::NotShown;
    } else {
        spec.caption = button.series->rangeLabel;
        spec.back = kWhite;
    }
    if (button.element && button.element->number >= kFirstArrayNumber) {
        spec.name = "Label122";
        spec.index = button.element->number - kFirstArrayNumber;
    } else {
        spec.number = button.number + (button.number <= kSeriesButtons[1] ? 38 : 36);
    }
    return spec;
}

// clang-format on
}  // namespace
// clang-format off

int buttonNumber(std::span<const ButtonRun> numbering, int atomicNumber)
{
    const auto run = std::find_if(numbering.begin(), numbering.end(), [atomicNumber](const ButtonRun& r) {
        return atomicNumber >= r.firstNumber && atomicNumber <= r.lastNumber;
    });
    if (run == numbering.end())
        qFatal("No button runs through atomic number %d", atomicNumber);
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
    std::sort(result.begin(), result.end(), [](const GridButton& a, const GridButton& b) { return a.number < b.number; });
    return result;
}

ControlSpec gridButton(const GridButton& button, bool showWeight)
{
    const TwipRect r = buttonRect(button.period(), button.group());
    return {.kind = Kind::Button, .name = "Command", .number = button.number, .x = r.x, .y = r.y, .w = r.w, .h = r.h,
            .bold = showWeight && button.element && button.element->nonMetal};
}

void appendGrid(std::vector<ControlSpec>& controls, std::span<const GridButton> buttons,
                std::span<const ButtonRun> numbering, std::span<const ControlSpec> between)
{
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
    const platform::Colour fill = headings == Headings::Band ? kHeadingFill : kWindow;
    if (headings == Headings::Band) {
        specs.push_back(headingCell("Shape108", -1, 600, 120, 10815, 375, fill));
        for (int k = 0; k < data::kGroups - 1; ++k) {
            const int x = 1200 + kColumnPitch * k;
            specs.push_back({.kind = Kind::Line, .name = "Line6", .index = k, .x = x, .y = 120, .x2 = x, .y2 = 480,
                             .fore = kHeading});
        }
    } else {
        for (int g = 1; g <= data::kGroups; ++g)
            specs.push_back(headingCell(g == 1 ? "Shape108" : "Shape", g == 1 ? -1 : 21 + g, buttonRect(1, g).x, 120,
                                        kCellSize, 375, fill));
    }
    for (int p = 1; p <= data::kPeriods; ++p)
        specs.push_back(headingCell(p == 1 ? "Shape107" : "Shape", p == 1 ? -1 : 38 + p, 120, buttonRect(p, 1).y, 375,
                                    735, fill));
    for (int g = 1; g <= data::kGroups; ++g)
        specs.push_back(heading("Label", g, 720 + kColumnPitch * (g - 1), 240, 360, kFullWidthNumbers[std::size_t(g - 1)]));
    for (int p = 1; p <= data::kPeriods; ++p)
        specs.push_back(heading("Label", 18 + p, 240, 840 + kRowPitch * (p - 1), 135, kFullWidthNumbers[std::size_t(p - 1)]));
    specs.insert(specs.end(), std::begin(kLegendsAndBoundary), std::end(kLegendsAndBoundary));
    return specs;
}

const std::vector<ControlSpec>& mainBoard()
{
    static const std::vector<ControlSpec> specs = [] {
        const std::vector<GridButton> buttons = gridButtons(kMainNumbering);
        std::vector<ControlSpec> result;
        appendGrid(result, buttons, kMainNumbering, kModeButtons);
        for (const GridButton& b : buttons)
            result.push_back(atomicNumberLabel(b));
        const std::vector<ControlSpec> shared = furniture(Headings::Band);
        result.insert(result.end(), shared.begin(), shared.end());
        result.insert(result.end(), std::begin(kModeCaptions), std::end(kModeCaptions));
        result.push_back(kStatusBar);
        return result;
    }();
    return specs;
}

// clang-format on
}  // namespace board
