#pragma once

#include "platform/forms/ControlSpec.h"

#include <array>
#include <string_view>

namespace app {

// The program's icon beside its name and version in a rounded frame, as the splash and the
// about box show them: the frame's name and width differ, the labels fit inside it.
std::array<platform::ControlSpec, 4> titleBlock(std::string_view frameName, int frameWidth, platform::Colour pictureBack);

}  // namespace app
