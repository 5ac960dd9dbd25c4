/*
 * Builds the four controls of the title block: the icon picture, the rounded frame and two centred
 * labels.
 */
#include "app/TitleBlock.h"

#include "Identity.h"
#include "board/Colours.h"

namespace app {

// The labels start 120 twips inside the frame's left edge at 960 and narrow with frameWidth. With
// the splash's 2535, the name label is 2295 wide and ends at 3375, which is 120 short of the
// frame's right edge at 3495; the version label is 15 narrower.
std::array<platform::ControlSpec, 4> titleBlock(std::string_view frameName, int frameWidth, platform::Colour pictureBack)
{
    using board::colours::kTitle;
    using platform::Align;
    using platform::Kind;
    // clang-format off
    return {{
        {.kind = Kind::Picture, .name = "Picture1", .x = 240, .y = 480, .w = 480, .h = 480, .back = pictureBack},
        {.kind = Kind::Shape, .name = frameName, .x = 960, .y = 240, .w = frameWidth, .h = 975, .fore = kTitle,
         .rounded = true, .borderPx = 2},
        {.kind = Kind::Label, .name = "Label1", .x = 1080, .y = 480, .w = frameWidth - 240, .h = 300,
         .caption = identity::kProgramName, .points = 12, .fore = kTitle, .transparent = true, .align = Align::Centre},
        {.kind = Kind::Label, .name = "Label3", .x = 1080, .y = 840, .w = frameWidth - 255, .h = 300,
         .caption = identity::kVersionCaption, .points = 11.25, .fore = kTitle, .transparent = true,
         .align = Align::Centre},
    }};
    // clang-format on
}

}  // namespace app
