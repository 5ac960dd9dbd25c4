#pragma once

#include "board/Colours.h"
#include "platform/forms/ControlSpec.h"

// What a window's table of rows is written with: the rows, their kinds and alignments, and the
// program's colours. A window's file takes them all with `using namespace board::tables;`.
namespace board::tables {

using namespace board::colours;
using platform::Align;
using platform::ControlSpec;
using platform::Kind;

}  // namespace board::tables
