#pragma once

#include "board/Colours.h"
#include "data/ElementCatalogue.h"
#include "platform/forms/ControlSpec.h"

#include <array>
#include <span>
#include <vector>

// The periodic grid that the main board and the full-table practice boards share, and the two
// series rows that the lanthanoid/actinoid windows share.
namespace board {

// A rectangle in twips.
struct TwipRect {
    int x, y, w, h;
};

inline constexpr int kCellSize = 615;
inline constexpr int kLabelHeight = 135;
inline constexpr int kColumnPitch = 600;
inline constexpr int kRowPitch = 840;

constexpr TwipRect buttonRect(int period, int group)
{
    return {600 + kColumnPitch * (group - 1), 600 + kRowPitch * (period - 1), kCellSize, kCellSize};
}

// The strip under a button: the atomic-number label on the main board, the state strips on the
// practice boards. Its top 15 twips lie under the button.
constexpr TwipRect labelRect(int period, int group)
{
    const TwipRect button = buttonRect(period, group);
    return {button.x, button.y + 600, kCellSize, kLabelHeight};
}

// The cell of a series' row: place 1 … 15 of the lanthanoid row (row 0) or the actinoid row.
constexpr TwipRect seriesButtonRect(int row, int place)
{
    return {1320 + kColumnPitch * (place - 1), 240 + kRowPitch * row, kCellSize, kCellSize};
}

constexpr TwipRect seriesLabelRect(int row, int place)
{
    const TwipRect button = seriesButtonRect(row, place);
    return {button.x, button.y + 600, kCellSize, kLabelHeight};
}

// The series windows number their 30 cells row by row: 1 … 15 the lanthanoids, 16 … 30 the
// actinoids, each row in ascending atomic number.
inline constexpr int kSeriesButtonCount = 2 * data::kSeriesLength;
constexpr int seriesRow(int button)
{
    return (button - 1) / data::kSeriesLength;
}
constexpr int seriesPlace(int button)
{
    return (button - 1) % data::kSeriesLength + 1;
}
constexpr int seriesAtomicNumber(int button)
{
    return data::kSeriesCells[seriesRow(button)].firstNumber + seriesPlace(button) - 1;
}
constexpr platform::ControlSpec seriesButton(int button)
{
    const TwipRect r = seriesButtonRect(seriesRow(button), seriesPlace(button));
    return {.kind = platform::Kind::Button, .name = "Command", .number = button, .x = r.x, .y = r.y, .w = r.w, .h = r.h};
}

// The boxes and names in front of the two rows; the boards fill the boxes in the colour the
// window does not have.
constexpr std::array<platform::ControlSpec, 4> seriesRowHeadings(platform::Colour fill)
{
    using platform::Kind;
    const auto box = [fill](std::string_view name, int row) {
        return platform::ControlSpec {.kind = Kind::Shape,
                                      .name = name,
                                      .x = 240,
                                      .y = seriesButtonRect(row, 1).y,
                                      .w = 975,
                                      .h = 615,
                                      .fore = colours::kHeading,
                                      .back = fill,
                                      .filled = true};
    };
    const auto name = [](std::string_view control, int x, int y, int w, std::string_view caption) {
        return platform::ControlSpec {.kind = Kind::Label,
                                      .name = control,
                                      .x = x,
                                      .y = y,
                                      .w = w,
                                      .h = 180,
                                      .caption = caption,
                                      .fore = colours::kHeading,
                                      .transparent = true,
                                      .autoSize = true,
                                      .align = platform::Align::Centre};
    };
    return {box("Shape107", 0), box("Shape1", 1), name("Label31", 360, 480, 765, "ﾗﾝﾀﾉｲﾄﾞ"),
            name("Label32", 420, 1320, 645, "ｱｸﾁﾉｲﾄﾞ")};
}

// Button numbers follow atomic numbers in runs: the run's first atomic number, its last, and the
// button number of its first element.
struct ButtonRun {
    int firstNumber;
    int lastNumber;
    int firstButton;
};

// The full-table practice boards: period 7 runs on without a gap.
inline constexpr ButtonRun kPracticeNumbering[] = {{1, 56, 1}, {72, 88, 58}, {104, 118, 78}};
// Both number the lanthanoid cell and the actinoid cell alike.
inline constexpr int kSeriesButtons[] = {57, 75};

void anElementHasNoButton();
void aButtonNumberServesTwice();

// Fails to compile, naming the fault, unless the runs give every element outside the two series
// exactly one button, in ascending atomic order, and no two things one number: the runs' buttons,
// the series cells and the window's own buttons listed in others.
consteval bool validNumbering(std::span<const ButtonRun> runs, std::span<const int> others)
{
    std::array<bool, 256> taken {};
    const auto take = [&taken](int number) {
        if (number < 1 || number >= int(taken.size()) || taken[std::size_t(number)])
            aButtonNumberServesTwice();
        taken[std::size_t(number)] = true;
    };
    int expected = 1;
    for (const ButtonRun& run : runs) {
        for (const data::SeriesCell& series : data::kSeriesCells)
            if (expected == series.firstNumber)
                expected = series.lastNumber + 1;
        if (run.firstNumber != expected || run.lastNumber < run.firstNumber)
            anElementHasNoButton();
        for (int n = run.firstNumber; n <= run.lastNumber; ++n)
            take(run.firstButton + n - run.firstNumber);
        expected = run.lastNumber + 1;
    }
    if (expected != data::kElementCount + 1)
        anElementHasNoButton();
    for (int number : kSeriesButtons)
        take(number);
    for (int number : others)
        take(number);
    return true;
}

static_assert(validNumbering(kPracticeNumbering, {}));

// Takes an atomic number outside the two series.
int buttonNumber(std::span<const ButtonRun> numbering, int atomicNumber);

// What one button of the grid stands for.
struct GridButton {
    int number;
    const data::ElementEntry* element;  // null for a series cell
    const data::SeriesCell* series;  // null for an element

    int period() const { return element ? element->period : series->period; }
    int group() const { return element ? element->group : series->group; }
};

// The 88 element buttons and 2 series cells in ascending button number.
std::vector<GridButton> gridButtons(std::span<const ButtonRun> numbering);

// A button of the grid laid out at 9 points, bold for a non-metal when the board shows weight.
platform::ControlSpec gridButton(const GridButton& button, bool showWeight);
// Appends the grid's buttons, showing weight, in the keyboard's order: up to Cn, then the
// window's own controls that come between, then Nh … Og.
void appendGrid(std::vector<platform::ControlSpec>& controls, std::span<const GridButton> buttons,
                std::span<const ButtonRun> numbering, std::span<const platform::ControlSpec> between);

// What a screen reader says of a button beyond its caption, on the boards that browse: the
// element's name and atomic number ("鉄、原子番号 26"), or the range a series cell stands for.
QString elementDescription(const data::ElementEntry& element);
QString seriesDescription(const data::SeriesCell& series);

// How a board draws its group and period headings: the main board as one band filled grey,
// divided by lines; the practice boards as separate cells in the window colour.
enum class Headings { Band, Cells };

// Headings, both legends and the non-metal boundary with its captions: everything around the
// cells that each full-table board has at the same places.
std::vector<platform::ControlSpec> furniture(Headings headings);

}  // namespace board
