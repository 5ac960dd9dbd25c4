#pragma once

#include "board/PeriodicBoard.h"

#include <QRect>

// Where the grid puts a cell, for windows' tests that only check they follow it; the board's own
// tests pin the figures.
inline QRect gridRect(board::TwipRect r)
{
    return {r.x, r.y, r.w, r.h};
}
