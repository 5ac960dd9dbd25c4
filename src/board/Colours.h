#pragma once

#include "data/ElementCatalogue.h"
#include "platform/forms/Units.h"

// The program's own colours, shared by every window that shows them.
namespace board::colours {

using platform::Colour;

inline constexpr Colour kWindow = 0x00FFC0C0;  // background of the program's windows
inline constexpr Colour kPractice = 0x00E0E0E0;  // background of the practice boards
inline constexpr Colour kHeading = 0x00FF8080;  // headings, rules, the non-metal boundary
inline constexpr Colour kHeadingFill = 0x00E0E0E0;
inline constexpr Colour kWhite = 0x00FFFFFF;
inline constexpr Colour kInstruction = 0x00C0FFFF;  // instructions and the card's key fields
inline constexpr Colour kTitle = 0x00800000;  // the program's name on splash and about box
inline constexpr Colour kTitleEdgeLight = 0x00E0E0E0;
inline constexpr Colour kTitleEdgeDark = 0x00808080;
inline constexpr Colour kFadedText = 0x00808080;  // the quiz's cover and the box over its answer

// The quiz's popups: a raised edge, light as the title blocks' above and left, dark below and right.
inline constexpr Colour kRightAnswer = 0x008080FF;
inline constexpr Colour kRightAnswerEdge = 0x000000C0;
inline constexpr Colour kWrongAnswer = 0x00FF8080;
inline constexpr Colour kWrongAnswerEdge = 0x00C00000;

// The learning record: how often the pupil answered an element right, and the chart's bars.
inline constexpr Colour kRecordGood = 0x0080FF80;  // 8 answers in 10 right, or more
inline constexpr Colour kRecordFair = 0x0080FFFF;  // half or more
inline constexpr Colour kRecordWeak = 0x008080FF;  // fewer than half
inline constexpr Colour kRecordNone = kWhite;  // never asked
inline constexpr Colour kRecordGrid = 0x00C0C0C0;  // the cells the quiz does not ask, the chart's rules

inline constexpr Colour kSolid = 0x00C0FFC0;
inline constexpr Colour kLiquid = 0x00C0C0FF;
inline constexpr Colour kGas = 0x00FF8080;

// The colour a board shows for a state; nothing for an element whose state is not shown.
constexpr Colour stateColour(data::State state)
{
    switch (state) {
    case data::State::Solid: return kSolid;
    case data::State::Liquid: return kLiquid;
    case data::State::Gas: return kGas;
    case data::State::NotShown: break;
    }
    return platform::kNoColour;
}

}  // namespace board::colours
