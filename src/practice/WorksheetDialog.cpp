#include "practice/WorksheetDialog.h"

#include "board/Colours.h"
#include "board/Tables.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Output.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace practice {

namespace {
using namespace board::tables;

// clang-format off
constexpr platform::FormSpec kForm = {.name = "purinto", .caption = "プリント", .clientW = 4800, .clientH = 4170,
                                      .back = board::colours::kWindow, .border = platform::Border::FixedSingle,
                                      .role = platform::WindowRole::Dialog};

constexpr ControlSpec kTableFrame = {.kind = Kind::Frame, .name = "FrameTable", .x = 120, .y = 120, .w = 4560,
                                     .h = 1320, .caption = "表"};
constexpr ControlSpec kBlankFrame = {.kind = Kind::Frame, .name = "FrameBlank", .x = 120, .y = 1560, .w = 4560,
                                     .h = 1020, .caption = "空欄"};

// Options in the order of BoardKind and of Face.
constexpr std::string_view kTableCaptions[] = {"周期表(&1)", "中学生用の37の元素(&2)", "ランタノイドとアクチノイド(&3)"};
constexpr std::string_view kBlankCaptions[] = {"記号の下に名称を書く(&N)", "名称の下に記号を書く(&S)"};

constexpr ControlSpec option(const ControlSpec& frame, std::string_view name, int index, std::string_view caption)
{
    return {.kind = Kind::OptionButton, .name = name, .index = index, .frame = frame.name, .x = 120,
            .y = 300 + 330 * index, .w = 4200, .h = 300, .caption = caption};
}

constexpr ControlSpec tableOption(int index)
{
    return option(kTableFrame, "OptionTable", index, kTableCaptions[index]);
}

constexpr ControlSpec blankOption(int index)
{
    return option(kBlankFrame, "OptionBlank", index, kBlankCaptions[index]);
}

constexpr ControlSpec kOnePage = {.kind = Kind::CheckBox, .name = "CheckOnePage", .x = 240, .y = 2700, .w = 4200,
                                  .h = 300, .caption = "周期表を1ページにまとめる(&O)"};
constexpr ControlSpec kKey = {.kind = Kind::CheckBox, .name = "CheckKey", .x = 240, .y = 3030, .w = 4200, .h = 300,
                              .caption = "解答をつける(&A)"};
constexpr ControlSpec kPrint = {.kind = Kind::Button, .name = "CommandPrint", .x = 120, .y = 3570, .w = 1455,
                                .h = 375, .caption = "印刷(&P)..."};
constexpr ControlSpec kPdf = {.kind = Kind::Button, .name = "CommandPdf", .x = 1680, .y = 3570, .w = 1575, .h = 375,
                              .caption = "PDFに保存(&D)..."};
constexpr ControlSpec kCancel = {.kind = Kind::Button, .name = "CommandCancel", .x = 3360, .y = 3570, .w = 1320,
                                 .h = 375, .caption = "キャンセル", .cancel = true};

constexpr ControlSpec kControls[] = {
    kTableFrame, tableOption(0), tableOption(1), tableOption(2),
    kBlankFrame, blankOption(0), blankOption(1),
    kOnePage, kKey, kPrint, kPdf, kCancel,
};
static_assert(platform::layout::valid(kControls));

constexpr std::string_view kNotSaved = "PDFを保存できませんでした。";

// clang-format on
}  // namespace

WorksheetDialog::WorksheetDialog(QWidget* opener) : Form(kForm, kControls, opener)
{
    control<QRadioButton>(tableOption(0))->setChecked(true);
    control<QRadioButton>(blankOption(0))->setChecked(true);
    control<QCheckBox>(kKey)->setChecked(true);
    // Only the whole table takes more than one page.
    auto* wholeTable = control<QRadioButton>(tableOption(0));
    connect(wholeTable, &QRadioButton::toggled, control<QCheckBox>(kOnePage), &QWidget::setEnabled);
    auto* printButton = control<QPushButton>(kPrint);
    printButton->setVisible(platform::canPrint());
    connect(printButton, &QPushButton::clicked, this, &WorksheetDialog::print);
    connect(control<QPushButton>(kPdf), &QPushButton::clicked, this, &WorksheetDialog::savePdf);
    connect(control<QPushButton>(kCancel), &QPushButton::clicked, this, &QWidget::close);
}

Worksheet WorksheetDialog::chosen() const
{
    const auto picked = [this](ControlSpec (*option)(int), int count) {
        for (int i = 0; i < count; ++i)
            if (control<QRadioButton>(option(i))->isChecked())
                return i;
        return 0;
    };
    const auto kind = BoardKind(picked(tableOption, int(std::size(kTableCaptions))));
    return {kind, Face(picked(blankOption, int(std::size(kBlankCaptions)))), control<QCheckBox>(kKey)->isChecked(),
            kind == BoardKind::Table && control<QCheckBox>(kOnePage)->isChecked()};
}

void WorksheetDialog::print()
{
    const Worksheet sheet = chosen();
    platform::printPages(this, worksheetTitle(sheet), worksheetPageLayout(), [this, sheet](QPagedPaintDevice& printer) {
        paintWorksheet(sheet, printer);
        close();
    });
}

void WorksheetDialog::savePdf()
{
    const Worksheet sheet = chosen();
    platform::saveFile(this, windowTitle(), worksheetTitle(sheet) + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"),
                       worksheetPdf(sheet), [this](bool written, const QString& why) {
                           if (written)
                               close();
                           else
                               platform::msgBox(this, platform::toQString(kNotSaved) + u'\n' + why,
                                                {platform::BoxButtons::Ok, platform::BoxIcon::Exclamation}, windowTitle());
                       });
}

}  // namespace practice
