#pragma once

#include "board/PeriodicBoard.h"
#include "data/ElementCatalogue.h"
#include "platform/forms/Form.h"
#include "practice/FlipCard.h"

#include <optional>
#include <vector>

namespace practice {

// What a practice board holds: the whole table, the junior-high subset or the two series.
enum class BoardKind { Table, JuniorHigh, Series };

// Which face every card shows when its board opens.
enum class Face { Symbol, Name };

// One of the six practice boards: each kind in both directions.
struct Board {
    BoardKind kind;
    Face first;

    friend constexpr bool operator==(const Board&, const Board&) = default;
};

// A series cell of a board: its button and caption. It is no card; its caption never changes.
struct SeriesCellButton {
    int button;
    QString caption;
};

// Everything that makes one board what it is; the window itself is the same for all six.
struct BoardLayout {
    platform::FormSpec form;
    std::vector<platform::ControlSpec> controls;  // in the keyboard's order
    std::vector<FlipCard> cards;  // in ascending button number
    std::vector<SeriesCellButton> seriesCells;
    std::optional<Board> seriesBoard;  // what the series cells open
};

const BoardLayout& layout(Board board);

// The numbers of the two buttons every board has.
inline constexpr int kBackButton = 76;
inline constexpr int kResetButton = 77;

// Pieces the layouts share.
namespace layouts {

BoardLayout table(Face first);
BoardLayout juniorHigh(Face first);
BoardLayout series(Face first);

platform::FormSpec form(std::string_view name, std::string_view caption, int clientW, int clientH);
// The card of an element at its place, laid out at 9 points.
platform::ControlSpec card(int button, int x, int y, std::string_view frame = {});
// A card with the catalogue's faces and sizes, starting on the given face.
FlipCard flipCard(int button, const data::ElementEntry& element, Face first);
platform::ControlSpec backButton(int x, int y);
platform::ControlSpec resetButton(int x, int y);
// The yellow line that tells the pupil what to do.
platform::ControlSpec instruction(int x, int y, Face first);

}  // namespace layouts

}  // namespace practice
