#include "app/AboutBox.h"

#include "app/TitleBlock.h"
#include "board/Colours.h"
#include "board/Tables.h"
#include "platform/forms/Controls.h"

namespace app {

namespace {
using namespace board::tables;

// clang-format off
constexpr platform::FormSpec kForm = {.name = "ver", .caption = "バージョン情報", .clientW = 4110, .clientH = 2550,
                                      .back = kWindow, .border = platform::Border::FixedSingle,
                                      .role = platform::WindowRole::Dialog};

constexpr ControlSpec kOk = {.kind = Kind::Button, .name = "Command1", .x = 1440, .y = 2040, .w = 1215, .h = 375,
                             .caption = "OK"};

constexpr ControlSpec kNoticeAndRule[] = {
    {.kind = Kind::Label, .name = "Label2", .x = 120, .y = 1440, .w = 3885, .h = 300, .caption = "元素の記号と名前をおぼえよう",
     .points = 11.25, .fore = kTitle, .transparent = true, .align = Align::Centre},
    {.kind = Kind::Line, .name = "Line3", .x = 120, .y = 1800, .x2 = 3960, .y2 = 1800, .fore = kHeading, .borderPx = 2},
    {.kind = Kind::Line, .name = "Line4", .x = 120, .y = 1800, .x2 = 3960, .y2 = 1800, .fore = kWhite},
};
static_assert(platform::layout::valid(kNoticeAndRule));

const std::vector<ControlSpec>& controls()
{
    static const std::vector<ControlSpec> table = [] {
        std::vector<ControlSpec> rows{kOk};
        const auto title = titleBlock("Shape2", 2895, platform::kButtonFace);
        rows.insert(rows.end(), title.begin(), title.end());
        rows.insert(rows.end(), std::begin(kNoticeAndRule), std::end(kNoticeAndRule));
        return rows;
    }();
    return table;
}

// clang-format on
}  // namespace

AboutBox::AboutBox(QWidget* opener) : Form(kForm, controls(), opener)
{
    connect(control<QPushButton>(kOk), &QPushButton::clicked, this, &QWidget::close);
}

}  // namespace app
