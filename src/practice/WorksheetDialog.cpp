#include "practice/WorksheetDialog.h"

#include "board/Colours.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Output.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace practice {

namespace {
// clang-format off

using platform::ControlSpec;
using platform::Kind;

constexpr platform::FormSpec kForm = {.name = "purinto", .caption = "プリント", .clientW = 4800, .clientH = 4170,
                                      .back = board::colours::kWindow, .border = platform::Border::FixedSingle,
                                      .role = platform::WindowRole::Dialog};

constexpr ControlSpec option(std::string_view frame, int index, int y, std::string_view caption)
{
    return {.kind = Kind::OptionButton, .name = frame == "FrameTable" ? "OptionTable" : "OptionBlank", .index = index,
            .frame = frame, .x = 120, .y = y, .w = 4200, .h = 300, .caption = caption};
}

// Options in the order of BoardKind and of Face.
constexpr ControlSpec kControls[] = {
    {.kind = Kind::Frame, .name = "FrameTable", .x = 120, .y = 120, .w = 4560, .h = 1320, .caption = "表"},
    option("FrameTable", 0, 300, "周期表(&1)"),
    option("FrameTable", 1, 630, "中学生用の37の元素(&2)"),
    option("FrameTable", 2, 960, "ランタノイドとアクチノイド(&3)"),
    {.kind = Kind::Frame, .name = "FrameBlank", .x = 120, .y = 1560, .w = 4560, .h = 1020, .caption = "空欄"},
    option("FrameBlank", 0, 300, "記号の下に名称を書く(&N)"),
    option("FrameBlank", 1, 630, "名称の下に記号を書く(&S)"),
    {.kind = Kind::CheckBox, .name = "CheckOnePage", .x = 240, .y = 2700, .w = 4200, .h = 300,
     .caption = "周期表を1ページにまとめる(&O)"},
    {.kind = Kind::CheckBox, .name = "CheckKey", .x = 240, .y = 3030, .w = 4200, .h = 300, .caption = "解答をつける(&A)"},
    {.kind = Kind::Button, .name = "CommandPrint", .x = 120, .y = 3570, .w = 1455, .h = 375, .caption = "印刷(&P)..."},
    {.kind = Kind::Button, .name = "CommandPdf", .x = 1680, .y = 3570, .w = 1575, .h = 375, .caption = "PDFに保存(&D)..."},
    {.kind = Kind::Button, .name = "CommandCancel", .x = 3360, .y = 3570, .w = 1320, .h = 375, .caption = "キャンセル",
     .cancel = true},
};
static_assert(platform::layout::valid(kControls));

constexpr const ControlSpec& kTableOptions = kControls[1];
constexpr const ControlSpec& kBlankOptions = kControls[5];
constexpr const ControlSpec& kOnePage = kControls[7];
constexpr const ControlSpec& kKey = kControls[8];
constexpr const ControlSpec& kPrint = kControls[9];
constexpr const ControlSpec& kPdf = kControls[10];
constexpr const ControlSpec& kCancel = kControls[11];

constexpr std::string_view kNotSaved = "PDFを保存できませんでした。";

// clang-format on
}  // namespace

WorksheetDialog::WorksheetDialog(QWidget* opener) : Form(kForm, kControls, opener)
{
    control<QRadioButton>(kTableOptions.objectName(), 0)->setChecked(true);
    control<QRadioButton>(kBlankOptions.objectName(), 0)->setChecked(true);
    control<QCheckBox>(kKey)->setChecked(true);
    // Only the whole table takes more than one page.
    auto* wholeTable = control<QRadioButton>(kTableOptions.objectName(), 0);
    connect(wholeTable, &QRadioButton::toggled, control<QCheckBox>(kOnePage), &QWidget::setEnabled);
    auto* printButton = control<QPushButton>(kPrint);
    printButton->setVisible(platform::canPrint());
    connect(printButton, &QPushButton::clicked, this, &WorksheetDialog::print);
    connect(control<QPushButton>(kPdf), &QPushButton::clicked, this, &WorksheetDialog::savePdf);
    connect(control<QPushButton>(kCancel), &QPushButton::clicked, this, &QWidget::close);
}

Worksheet WorksheetDialog::chosen() const
{
    const auto picked = [this](const ControlSpec& options, int count) {
        for (int i = 0; i < count; ++i)
            if (control<QRadioButton>(options.objectName(), i)->isChecked())
                return i;
        return 0;
    };
    const auto kind = BoardKind(picked(kTableOptions, 3));
    return {kind, Face(picked(kBlankOptions, 2)), control<QCheckBox>(kKey)->isChecked(),
            kind == BoardKind::Table && control<QCheckBox>(kOnePage)->isChecked()};
}

void WorksheetDialog::print()
{
    const Worksheet sheet = chosen();
    platform::printPages(this, worksheetTitle(sheet), worksheetPageLayout(), [this, sheet](QPagedPaintDevice& printer) {
        paintWorksheet(sheet, printer);
        // Not from inside the print dialog's own signal: closing takes the print dialog along.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    });
}

void WorksheetDialog::savePdf()
{
    const Worksheet sheet = chosen();
    platform::saveFile(this, windowTitle(), worksheetTitle(sheet) + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"),
                       worksheetPdf(sheet), [this](bool written, const QString& why) {
                           if (written)
                               QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
                           else
                               platform::msgBox(this, platform::toQString(kNotSaved) + u'\n' + why,
                                                platform::msgbox::kOkOnly + platform::msgbox::kExclamation, windowTitle());
                       });
}

}  // namespace practice
