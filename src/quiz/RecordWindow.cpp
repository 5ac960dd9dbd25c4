#include "quiz/RecordWindow.h"

#include "board/PeriodicBoard.h"
#include "data/RecordCsv.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Output.h"
#include "quiz/DailyChart.h"
#include "quiz/QuestionDraw.h"

#include <QLabel>
#include <QLineEdit>
#include <array>

namespace quiz {

namespace {
// clang-format off

using namespace board::colours;
using platform::Align;
using platform::ControlSpec;
using platform::Kind;

constexpr platform::FormSpec kForm = {.name = "kiroku", .caption = "学習の記録", .clientW = 12015, .clientH = 9720,
                                      .back = kWindow, .border = platform::Border::FixedDialog, .showInTaskbar = false};

// The chart's days: the last four weeks.
constexpr int kChartDays = 28;

constexpr ControlSpec kHeading = {.kind = Kind::Label, .name = "Label1", .x = 600, .y = 180, .w = 6000, .h = 300,
                                  .points = 11.25, .bold = true, .back = kWindow};
constexpr ControlSpec kSymbolToNameButton = {.kind = Kind::Button, .name = "Command", .number = 21, .x = 8400,
                                             .y = 120, .w = 1455, .h = 375, .caption = "記号→名称(&S)"};
constexpr ControlSpec kNameToSymbolButton = {.kind = Kind::Button, .name = "Command", .number = 22, .x = 9960,
                                             .y = 120, .w = 1455, .h = 375, .caption = "名称→記号(&N)"};
constexpr ControlSpec kClearButton = {.kind = Kind::Button, .name = "Command", .number = 23, .x = 600, .y = 9180,
                                      .w = 1815, .h = 375, .caption = "記録を消す(&D)"};
constexpr ControlSpec kExportButton = {.kind = Kind::Button, .name = "Command", .number = 24, .x = 2520, .y = 9180,
                                       .w = 2295, .h = 375, .caption = "CSVに書き出す(&E)"};
constexpr ControlSpec kCloseButton = {.kind = Kind::Button, .name = "Command", .number = 25, .x = 9960, .y = 9180,
                                      .w = 1455, .h = 375, .caption = "閉じる", .cancel = true};
constexpr ControlSpec kChartFrame = {.kind = Kind::Frame, .name = "Frame1", .x = 600, .y = 6480, .w = 10815,
                                     .h = 2520, .caption = "毎日の答え（この4週間）", .back = kWindow};
// The chart within its frame.
constexpr board::TwipRect kChartPlace = {120, 300, 10575, 2100};

// The legend, in the grid's empty corner over the transition metals.
struct LegendRow {
    std::string_view caption;
    platform::Colour colour;
};
constexpr LegendRow kLegend[] = {
    {"よくできた（8割以上 正解）", kRecordGood},
    {"もう少し（5割以上 正解）", kRecordFair},
    {"にがて（5割より少ない）", kRecordWeak},
    {"まだ答えていない", kRecordNone},
};

constexpr ControlSpec legendLabel(int index)
{
    return {.kind = Kind::Label, .name = "Label2", .index = index, .x = 2400, .y = 720 + 360 * index, .w = 3600,
            .h = 300, .caption = kLegend[index].caption, .back = kLegend[index].colour, .border = true};
}

constexpr ControlSpec cell(int drawNumber, const data::ElementEntry& e)
{
    const board::TwipRect r = board::buttonRect(e.period, e.group);
    return {.kind = Kind::TextBox, .name = "Text", .number = drawNumber, .x = r.x, .y = r.y, .w = r.w, .h = r.h,
            .caption = e.symbol, .points = 11.25, .bold = true, .back = kRecordNone, .align = Align::Centre,
            .border = true};
}

constexpr ControlSpec emptyCell(int number, int period, int group)
{
    const board::TwipRect r = board::buttonRect(period, group);
    return {.kind = Kind::Shape, .name = "Shape", .number = number, .x = r.x, .y = r.y, .w = r.w, .h = r.h,
            .fore = kRecordGrid};
}

// clang-format on

// The keyboard's order: the two quizzes, the cells in draw order, the buttons.
const std::vector<ControlSpec>& controls()
{
    static const std::vector<ControlSpec> table = [] {
        std::vector<ControlSpec> rows = {kSymbolToNameButton, kNameToSymbolButton, kHeading};
        for (const QuizItem& item : quizItems())
            rows.push_back(cell(item.drawNumber, data::ElementCatalogue::entry(data::kFirstElements[item.drawNumber - 1])));
        for (int n = 1; n <= data::kElementCount; ++n) {
            const data::ElementEntry& e = data::ElementCatalogue::entry(n);
            if (!e.inSeries()
                && std::find(std::begin(data::kFirstElements), std::end(data::kFirstElements), n)
                        == std::end(data::kFirstElements))
                rows.push_back(emptyCell(n, e.period, e.group));
        }
        for (const data::SeriesCell& series : data::kSeriesCells)
            rows.push_back(emptyCell(series.firstNumber, series.period, series.group));
        for (int i = 0; i < int(std::size(kLegend)); ++i)
            rows.push_back(legendLabel(i));
        rows.insert(rows.end(), {kChartFrame, kClearButton, kExportButton, kCloseButton});
        return rows;
    }();
    return table;
}

constexpr std::string_view kClearPrompt = "学習の記録をすべて消します。よろしいですか？";
constexpr std::string_view kExportFailed = "学習の記録を書き出せませんでした。";

}  // namespace

QString RecordWindow::countsText(int asked, int right)
{
    if (asked == 0)
        return QStringLiteral("まだ答えていません");
    return QStringLiteral("%1回中 %2回正解").arg(asked).arg(right);
}

platform::Colour RecordWindow::cellColour(int asked, int right)
{
    if (asked == 0)
        return kRecordNone;
    if (right * 10 >= asked * 8)
        return kRecordGood;
    return right * 2 >= asked ? kRecordFair : kRecordWeak;
}

RecordWindow::RecordWindow(QWidget* opener)
    : Form(kForm, controls(), opener), chart_(new DailyChart(control(QStringLiteral("Frame1"))))
{
    chart_->setObjectName(QStringLiteral("chart"));
    chart_->setGeometry(platform::pxRect(kChartPlace.x, kChartPlace.y, kChartPlace.w, kChartPlace.h));
    for (const QuizItem& item : quizItems())
        control(QStringLiteral("Text%1").arg(item.drawNumber))->setAccessibleName(platform::toQString(item.name));
    connect(button(kSymbolToNameButton.number), &QPushButton::clicked, this,
            [this] { showDirection(data::QuizDirection::SymbolToName); });
    connect(button(kNameToSymbolButton.number), &QPushButton::clicked, this,
            [this] { showDirection(data::QuizDirection::NameToSymbol); });
    connect(button(kClearButton.number), &QPushButton::clicked, this, &RecordWindow::confirmClear);
    connect(button(kExportButton.number), &QPushButton::clicked, this, &RecordWindow::exportCsv);
    connect(button(kCloseButton.number), &QPushButton::clicked, this, &QWidget::close);
    refresh();
}

void RecordWindow::showDirection(data::QuizDirection direction)
{
    direction_ = direction;
    refresh();
}

void RecordWindow::refresh()
{
    const QList<data::RecordedAnswer> answers = data::learningRecord().answers();
    std::array<int, kItemCount + 1> asked {}, right {};
    for (const data::RecordedAnswer& a : answers) {
        const auto* found = std::find(std::begin(data::kFirstElements), std::end(data::kFirstElements), a.asked);
        if (a.direction != direction_ || found == std::end(data::kFirstElements))
            continue;
        const auto item = std::size_t(found - std::begin(data::kFirstElements)) + 1;
        ++asked[item];
        right[item] += a.right ? 1 : 0;
    }
    const bool symbols = direction_ == data::QuizDirection::SymbolToName;
    control<QLabel>(QStringLiteral("Label1"))
            ->setText(symbols ? QStringLiteral("記号→名称の正解のようす") : QStringLiteral("名称→記号の正解のようす"));
    for (const QuizItem& item : quizItems()) {
        auto* box = control<QLineEdit>(QStringLiteral("Text%1").arg(item.drawNumber));
        const int n = item.drawNumber;
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, platform::toQColor(cellColour(asked[n], right[n])));
        box->setPalette(palette);
        const QString counts = countsText(asked[n], right[n]);
        box->setToolTip(platform::toQString(item.name) + QStringLiteral("：") + counts);
        box->setAccessibleDescription(counts);
    }
    chart_->setCounts(dailyCounts(answers, QDate::currentDate(), kChartDays));
}

void RecordWindow::confirmClear()
{
    using namespace platform::msgbox;
    platform::msgBox(this, platform::toQString(kClearPrompt), kYesNo + kQuestion, windowTitle(), [this](int answer) {
        if (answer != kYes)
            return;
        data::learningRecord().clear();
        refresh();
    });
}

void RecordWindow::exportCsv()
{
    platform::saveFile(this, QStringLiteral("学習の記録を書き出す"), QStringLiteral("学習の記録.csv"),
                       QStringLiteral("CSV (*.csv)"), data::recordCsv(data::learningRecord().answers()),
                       [this](bool written, const QString& why) {
                           if (!written)
                               platform::msgBox(this, platform::toQString(kExportFailed) + u'\n' + why,
                                                platform::msgbox::kOkOnly + platform::msgbox::kExclamation, windowTitle());
                       });
}

}  // namespace quiz
