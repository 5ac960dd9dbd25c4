#include "board/Colours.h"
#include "practice/BoardLayout.h"

#include "board/Tables.h"
// The junior-high boards: 37 elements in two frames, the most important ones first.
namespace practice::layouts {

namespace {

using namespace board::tables;

// The second frame's elements, row by row; the first frame holds the quiz's 17.
constexpr int kAlsoLearn[] = {3, 2, 5, 9, 10, 22, 14, 53, 33, 13, 15, 25, 38, 48, 50, 24, 27, 56, 78, 79};

constexpr int kColumns = 10;

struct Frame {
    std::string_view name;
    std::string_view caption;
    int y;
    std::span<const int> elements;
};

constexpr Frame kFrames[] = {
        {"Frame1", "これは絶対覚えよう！", 840, data::kFirstElements},
        {"Frame2", "これも覚えよう！", 3480, kAlsoLearn},
};

}  // namespace

BoardLayout juniorHigh(Face first)
{
    BoardLayout layout;
    layout.form = first == Face::Symbol ? form("tavrel1chu", "練習　記号→名称　（中学生用）", 9165, 6735)
                                        : form("tavrel2chu", "練習　名称→記号　（中学生用）", 9165, 6735);
    layout.controls.push_back(backButton(4800, 6120));
    std::vector<ControlSpec> frames;
    for (const Frame& frame : kFrames) {
        frames.push_back({.kind = Kind::Frame,
                          .name = frame.name,
                          .x = 240,
                          .y = frame.y,
                          .w = 8655,
                          .h = 2295,
                          .caption = frame.caption,
                          .back = board::colours::kPractice});
        for (std::size_t i = 0; i < frame.elements.size(); ++i) {
            const data::ElementEntry& element = data::ElementCatalogue::entry(frame.elements[i]);
            // Each card keeps the number its element has on the full-table boards.
            const int button = board::buttonNumber(board::kPracticeNumbering, element.number);
            const int column = int(i) % kColumns, row = int(i) / kColumns;
            layout.controls.push_back(card(button, 240 + 840 * column, 480 + 840 * row, frame.name));
            layout.cards.push_back(flipCard(button, element, first));
        }
    }
    // The frames come before their cards, which they hold; the keyboard passes over them.
    layout.controls.insert(layout.controls.begin(), frames.begin(), frames.end());
    layout.controls.push_back(resetButton(3120, 6120));
    layout.controls.push_back(instruction(360, 240, first));
    std::sort(layout.cards.begin(), layout.cards.end(),
              [](const FlipCard& a, const FlipCard& b) { return a.button < b.button; });
    return layout;
}

}  // namespace practice::layouts
