// Tables with one fault each, selected by FAULT: each must fail to compile, naming its fault.
#include "platform/forms/ControlSpec.h"

using platform::ControlSpec;
using platform::Kind;

constexpr ControlSpec kRows[] = {
        {.kind = Kind::Frame, .name = "Frame1", .w = 3000, .h = 1500},
        {.kind = Kind::Button, .name = "Command", .number = 1, .frame = "Frame1", .w = 600, .h = 300},
        {.kind = Kind::Label, .name = "Label", .number = 10, .index = 0, .w = 600, .h = 300},
        {.kind = Kind::Label, .name = "Label10", .index = 1, .w = 600, .h = 300},
#if FAULT == 1
        {.kind = Kind::Button, .name = "Command1", .w = 600, .h = 300},
#elif FAULT == 2
        {.kind = Kind::Label, .name = "Label10", .index = 0, .w = 600, .h = 300},
#elif FAULT == 3
        {.kind = Kind::Button, .name = "Command2", .frame = "Frame2", .w = 600, .h = 300},
#elif FAULT == 4
        {.kind = Kind::Button, .name = "Command3", .frame = "Label10", .w = 600, .h = 300},
#elif FAULT == 5
        {.kind = Kind::Shape, .name = "Shape1", .w = -15, .h = 300},
#elif FAULT == 6
        {.kind = Kind::Shape, .w = 15, .h = 300},
#endif
};
static_assert(platform::layout::valid(kRows));
