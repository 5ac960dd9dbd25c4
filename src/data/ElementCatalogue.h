#pragma once

#include <array>
#include <span>
#include <string_view>
#include <variant>

namespace data {

enum class State { Solid, Liquid, Gas, NotShown };
enum class Series { Lanthanoid, Actinoid };

// One element as the program's buttons show it.
struct ElementEntry {
    int number = 0;
    std::string_view symbol;
    std::string_view name;
    int period = 0;
    int group = 0;  // 0 for the lanthanoids and actinoids
    int seriesPlace = 0;  // 1..15 in the series' row; 0 outside the series
    bool nonMetal = false;
    State state = State::Solid;
    double symbolPoints = 0;
    double namePoints = 0;

    constexpr bool inSeries() const { return seriesPlace != 0; }
};

// A grid cell that stands for a whole series in group 3.
struct SeriesCell {
    Series series;
    std::string_view caption;
    int period;
    int group;
    std::string_view rangeLabel;
    int firstNumber;
    int lastNumber;
};

using GridCell = std::variant<std::monostate, const ElementEntry*, const SeriesCell*>;

inline constexpr SeriesCell kSeriesCells[] = {
        {Series::Lanthanoid, "ランタノイド", 6, 3, "57～71", 57, 71},
        {Series::Actinoid, "アクチノイド", 7, 3, "89～103", 89, 103},
};

// Button text sizes derive from one base size.
inline constexpr double kBasePoints = 9.0;
inline constexpr double kSymbolPoints = kBasePoints + 5;
inline constexpr double kLongSymbolPoints = kBasePoints + 2;
inline constexpr double kNamePoints = kBasePoints;
inline constexpr double kLongNamePoints = kBasePoints - 1;

inline constexpr int kElementCount = 118;

// The 17 elements every pupil learns first, in the order the quiz numbers them; the junior-high
// practice boards put them in their first frame in the same order.
inline constexpr int kFirstElements[] = {1, 6, 7, 8, 11, 12, 16, 17, 19, 20, 26, 28, 29, 30, 47, 80, 82};
inline constexpr int kPeriods = 7;
inline constexpr int kGroups = 18;
inline constexpr int kSeriesLength = 15;

// The constant table of the 118 elements and the two series cells.
class ElementCatalogue {
public:
    ElementCatalogue() = delete;

    static std::span<const ElementEntry, kElementCount> entries();
    // Takes 1..118.
    static const ElementEntry& entry(int atomicNumber);
    // Takes period 1..7 and group 1..18: an element, a series cell, or nothing.
    static GridCell cell(int period, int group);
    static std::span<const ElementEntry, kSeriesLength> seriesRow(Series series);
    static const SeriesCell& seriesCell(Series series);
    static std::span<const SeriesCell, 2> seriesCells();
};

namespace detail {
// The atomic numbers as ASCII digits, kept for the life of the program so that the constant
// control tables can refer to them.
struct NumberTexts {
    char text[kElementCount + 1][4] = {};
    constexpr NumberTexts()
    {
        for (int n = 1; n <= kElementCount; ++n) {
            char* out = text[n];
            if (n >= 100)
                *out++ = char('0' + n / 100);
            if (n >= 10)
                *out++ = char('0' + n / 10 % 10);
            *out = char('0' + n % 10);
        }
    }
};
inline constexpr NumberTexts kNumberTexts;
}  // namespace detail

// "1" … "118".
constexpr std::string_view atomicNumberText(int atomicNumber)
{
    return detail::kNumberTexts.text[atomicNumber];
}

}  // namespace data
