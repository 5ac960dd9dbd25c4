#include "practice/BoardLayout.h"

#include "board/Colours.h"
#include "board/Tables.h"

namespace practice {

const BoardLayout& layout(Board board)
{
    // By kind, then by first face.
    static const BoardLayout kLayouts[][2] = {
            {layouts::table(Face::Symbol), layouts::table(Face::Name)},
            {layouts::juniorHigh(Face::Symbol), layouts::juniorHigh(Face::Name)},
            {layouts::series(Face::Symbol), layouts::series(Face::Name)},
    };
    return kLayouts[int(board.kind)][int(board.first)];
}

namespace layouts {

using namespace board::tables;

// The rows every board shares, one to a line.
// clang-format off
platform::FormSpec form(std::string_view name, std::string_view caption, int clientW, int clientH)
{
    return {.name = name, .caption = caption, .clientW = clientW, .clientH = clientH, .back = board::colours::kPractice,
            .border = platform::Border::Sizable};
}

ControlSpec card(int button, int x, int y, std::string_view frame)
{
    return {.kind = Kind::Button, .name = "Command", .number = button, .frame = frame, .x = x, .y = y,
            .w = board::kCellSize, .h = board::kCellSize};
}

FlipCard flipCard(int button, const data::ElementEntry& element, Face first)
{
    const QString symbol = platform::toQString(element.symbol);
    return {.button = button, .symbol = symbol, .symbolPoints = element.symbolPoints,
            .name = platform::toQString(element.name), .namePoints = element.namePoints,
            .firstCaption = first == Face::Symbol ? symbol : platform::toQString(element.name),
            .firstPoints = first == Face::Symbol ? element.symbolPoints : element.namePoints};
}

ControlSpec backButton(int x, int y)
{
    return {.kind = Kind::Button, .name = "Command", .number = kBackButton, .x = x, .y = y, .w = 1215, .h = 375,
            .caption = "戻る"};
}

ControlSpec resetButton(int x, int y)
{
    return {.kind = Kind::Button, .name = "Command", .number = kResetButton, .x = x, .y = y, .w = 1215, .h = 375,
            .caption = "リセット"};
}

ControlSpec instruction(int x, int y, Face first)
{
    return {.kind = Kind::Label, .name = "Label39", .x = x, .y = y, .w = 6000, .h = 285,
            .caption = first == Face::Symbol ? "　原子の名称が言えますか？　ボタンを押して確かめましょう。　" : "　原子の記号が言えますか？　ボタンを押して確かめましょう。　",
            .points = 11.25, .back = board::colours::kInstruction, .autoSize = true, .border = true};
}
// clang-format on

}  // namespace layouts

}  // namespace practice
