/*
 * Builds the record window from a table of control specs and fills it from the shared learning
 * record. controls() assembles the specs once: quiz buttons, heading, state line, a text-box cell
 * and a mark label per quizzed element, shapes for the other grid places, the legend, the focus
 * line, the chart frame and the buttons. refresh() counts the chosen quiz's answers per cell and
 * grades each cell through gradeOf into a colour, a mark and a tooltip. It also hands the same
 * answers to the chart. refresh runs at construction, on a quiz switch and whenever the record
 * reports a change.
 */
#include "record/RecordWindow.h"

#include "board/PeriodicBoard.h"
#include "board/Tables.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Output.h"
#include "record/DailyChart.h"
#include "record/RecordCsv.h"
#include "record/RecordTrouble.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <array>

namespace record {

namespace {
using namespace board::tables;

// clang-format off
// Wholly on a screen of 1024 × 600 with its title bar: the grid's rows lie closer than the main
// board's, which has strips under its cells, and the buttons stand beside the chart.
constexpr platform::FormSpec kForm = {.name = "kiroku", .caption = "学習の記録", .clientW = 12015, .clientH = 7560,
                                      .back = kWindow, .border = platform::Border::FixedDialog, .showInTaskbar = false};
// Rows start at kGridTop and step down by kGridRowPitch twips, so period 1 sits at 900 and period
// 3 at 900 + 2 × 660 = 2220.
constexpr int kGridTop = 900, kGridRowPitch = 660;

// The chart's days: the last four weeks.
constexpr int kChartDays = 28;

constexpr ControlSpec kHeading = {.kind = Kind::Label, .name = "Label1", .x = 600, .y = 150, .w = 6000, .h = 300,
                                  .points = 11.25, .bold = true, .back = kWindow};
constexpr ControlSpec kSymbolToNameButton = {.kind = Kind::Button, .name = "Command", .number = 21, .x = 8400,
                                             .y = 90, .w = 1455, .h = 375, .caption = "記号→名称(&S)"};
constexpr ControlSpec kNameToSymbolButton = {.kind = Kind::Button, .name = "Command", .number = 22, .x = 9960,
                                             .y = 90, .w = 1455, .h = 375, .caption = "名称→記号(&N)"};
constexpr ControlSpec kStateLine = {.kind = Kind::Label, .name = "Label3", .x = 600, .y = 525, .w = 10815, .h = 300,
                                    .back = kWindow};
constexpr ControlSpec kChartFrame = {.kind = Kind::Frame, .name = "Frame1", .x = 600, .y = 5580, .w = 8400,
                                     .h = 1860, .caption = "毎日の答え（この4週間）", .back = kWindow};
constexpr ControlSpec kClearButton = {.kind = Kind::Button, .name = "Command", .number = 23, .x = 9240, .y = 5670,
                                      .w = 2175, .h = 375, .caption = "記録を消す(&D)"};
constexpr ControlSpec kExportButton = {.kind = Kind::Button, .name = "Command", .number = 24, .x = 9240, .y = 6150,
                                       .w = 2175, .h = 375, .caption = "CSVに書き出す(&E)"};
constexpr ControlSpec kCloseButton = {.kind = Kind::Button, .name = "Command", .number = 25, .x = 9240, .y = 7065,
                                      .w = 2175, .h = 375, .caption = "閉じる", .cancel = true};
// The chart within its frame.
constexpr board::TwipRect kChartPlace = {120, 300, 8160, 1440};

// The grades of a cell, each with its colour and a mark for those who cannot tell the colours.
struct Grade {
    std::string_view mark;
    std::string_view caption;
    platform::Colour colour;
};
constexpr Grade kGood = {"◎", "よくできた（8割以上正解）", kRecordGood};
constexpr Grade kFair = {"○", "もう少し（5割以上正解）", kRecordFair};
constexpr Grade kWeak = {"△", "にがて（正解が5割未満）", kRecordWeak};
constexpr Grade kNone = {"", "まだ答えていない", kRecordNone};
// Grades run best first with kNone last. Each grade's index here sets its legend row, so kNone's
// swatch, which has no mark, sits at the bottom.
constexpr Grade kGrades[] = {kGood, kFair, kWeak, kNone};

// The legend, in the grid's empty corner over the transition metals: a swatch with its mark,
// then its words; under it, the counts of the cell or day that has the keyboard's focus.
constexpr int kLegendX = 2400, kLegendPitch = 360, kSwatch = 300;

constexpr ControlSpec legendSwatch(int index)
{
    // Legend row i sits kLegendPitch below row i−1: row 0 at y 900 and row 3 at 900 + 3 × 360 =
    // 1980. The focus line takes the next slot, at 2340.
    return {.kind = Kind::Label, .name = "Label2", .index = index, .x = kLegendX, .y = kGridTop + kLegendPitch * index,
            .w = kSwatch, .h = kSwatch, .caption = kGrades[index].mark, .back = kGrades[index].colour,
            .align = Align::Centre, .border = true};
}

constexpr ControlSpec legendText(int index)
{
    return {.kind = Kind::Label, .name = "Label5", .index = index, .x = kLegendX + kSwatch + 90,
            .y = kGridTop + kLegendPitch * index, .w = 3600, .h = kSwatch, .caption = kGrades[index].caption,
            .back = kWindow};
}

constexpr ControlSpec kFocusLine = {.kind = Kind::Label, .name = "Label4", .x = kLegendX,
                                    .y = kGridTop + kLegendPitch * int(std::size(kGrades)), .w = 5385, .h = 300,
                                    .bold = true, .back = kWindow};

constexpr board::TwipRect gridRect(int period, int group)
{
    board::TwipRect r = board::buttonRect(period, group);
    // Only y changes; x, width and height stay those of the main board's button for the same
    // period and group.
    r.y = kGridTop + kGridRowPitch * (period - 1);
    return r;
}

constexpr ControlSpec cell(int drawNumber, const data::ElementEntry& e)
{
    const board::TwipRect r = gridRect(e.period, e.group);
    return {.kind = Kind::TextBox, .name = "Text", .number = drawNumber, .x = r.x, .y = r.y, .w = r.w, .h = r.h,
            .caption = e.symbol, .points = 11.25, .bold = true, .back = kRecordNone, .align = Align::Centre,
            .border = true};
}

// A cell's mark, in its lower right corner, over the cell: above the text boxes' layer.
constexpr int kMarkSize = 225;

constexpr ControlSpec cellMark(int drawNumber, const data::ElementEntry& e)
{
    const board::TwipRect r = gridRect(e.period, e.group);
    // The 225-twip mark is inset 30 twips from the cell's right and bottom edges. For example, a
    // cell at x 600 with width 900 puts the mark at 600 + 900 − 225 − 30 = 1245.
    return {.kind = Kind::Label, .name = "mark", .index = drawNumber, .x = r.x + r.w - kMarkSize - 30,
            .y = r.y + r.h - kMarkSize - 30, .w = kMarkSize, .h = kMarkSize, .points = 6.75, .transparent = true,
            .align = Align::Centre, .above = 3};
}

constexpr ControlSpec emptyCell(int number, int period, int group)
{
    const board::TwipRect r = gridRect(period, group);
    // Shapes fill grid places that have no cell, drawn in the grid colour and numbered by an
    // atomic number.
    return {.kind = Kind::Shape, .name = "Shape", .number = number, .x = r.x, .y = r.y, .w = r.w, .h = r.h,
            .fore = kRecordGrid};
}

// clang-format on

const Grade& gradeOf(int asked, int right)
{
    if (asked == 0)
        return kNone;
    // Integer cross-multiplication avoids division and rounding. 8 right of 10 gives 80 ≥ 80, so
    // good. 7 of 10 gives 70 < 80 but 14 ≥ 10, so fair. 4 of 10 gives 8 < 10, so weak. Zero asked
    // is caught first, so kNone never depends on the ratio.
    if (right * 10 >= asked * 8)
        return kGood;
    return right * 2 >= asked ? kFair : kWeak;
}

// The cells, one for each element the quiz asks about, numbered in the quiz's order.
constexpr int kCellCount = int(std::size(data::kFirstElements));

const data::ElementEntry& cellElement(int number)
{
    // Cell numbers are 1-based, so cell 1 is kFirstElements[0]; number must lie in 1..kCellCount.
    return data::ElementCatalogue::entry(data::kFirstElements[number - 1]);
}

ControlSpec cellRow(int number)
{
    return cell(number, cellElement(number));
}

ControlSpec markRow(int number)
{
    return cellMark(number, cellElement(number));
}

bool asksAbout(int atomicNumber)
{
    return std::find(std::begin(data::kFirstElements), std::end(data::kFirstElements), atomicNumber)
            != std::end(data::kFirstElements);
}

// The keyboard's order: the two quizzes, the cells in draw order, the chart, the buttons.
const std::vector<ControlSpec>& controls()
{
    // Built once on the first call and returned by reference, so every window gets the same table.
    static const std::vector<ControlSpec> table = [] {
        std::vector<ControlSpec> rows = {kSymbolToNameButton, kNameToSymbolButton, kHeading, kStateLine};
        for (int n = 1; n <= kCellCount; ++n)
            rows.push_back(cellRow(n));
        for (int n = 1; n <= kCellCount; ++n)
            rows.push_back(markRow(n));
        for (int n = 1; n <= data::kElementCount; ++n) {
            const data::ElementEntry& e = data::ElementCatalogue::entry(n);
            // Places of elements the quiz does not ask get an empty shape. Elements in a series
            // are skipped here because the series' own place is drawn once below.
            if (!e.inSeries() && !asksAbout(n))
                rows.push_back(emptyCell(n, e.period, e.group));
        }
        // Each series cell stands for its whole series and is numbered by its first element's
        // atomic number.
        for (const data::SeriesCell& series : data::kSeriesCells)
            rows.push_back(emptyCell(series.firstNumber, series.period, series.group));
        for (int i = 0; i < int(std::size(kGrades)); ++i)
            rows.insert(rows.end(), {legendSwatch(i), legendText(i)});
        rows.insert(rows.end(), {kFocusLine, kChartFrame, kClearButton, kExportButton, kCloseButton});
        return rows;
    }();
    return table;
}

constexpr std::string_view kClearPrompt = "学習の記録をすべて消します。消した記録は元にもどせません。よろしいですか？";
constexpr std::string_view kExportFailed = "学習の記録を書き出せませんでした。";

}  // namespace

// For 3 asked and 2 right the text reads "3回答えて 2回正解"; a cell never asked gets the not-yet text
// instead.
QString RecordWindow::countsText(int asked, int right)
{
    if (asked == 0)
        return QStringLiteral("まだ答えていません");
    return QStringLiteral("%1回答えて %2回正解").arg(asked).arg(right);
}

platform::Colour RecordWindow::cellColour(int asked, int right)
{
    return gradeOf(asked, right).colour;
}

QString RecordWindow::cellMark(int asked, int right)
{
    return platform::toQString(gradeOf(asked, right).mark);
}

RecordWindow::RecordWindow(QWidget* opener)
    : Form(kForm, controls(), opener), chart_(new DailyChart(control<QWidget>(kChartFrame)))
{
    chart_->setObjectName(QStringLiteral("chart"));
    chart_->setGeometry(platform::pxRect(kChartPlace.x, kChartPlace.y, kChartPlace.w, kChartPlace.h));
    QWidget* lastCell = nullptr;
    for (int n = 1; n <= kCellCount; ++n) {
        lastCell = control<QLineEdit>(cellRow(n));
        lastCell->setAccessibleName(platform::toQString(cellElement(n).name));
        // This window's eventFilter sees each cell's focus-in and copies the cell's counts into
        // the focus line.
        lastCell->installEventFilter(this);
        // The mark only shows what the cell's colour shows: the pointer and screen readers go to the cell.
        QWidget* mark = control<QLabel>(markRow(n));
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->setAccessibleName(QString());
    }
    // Told by the cells' descriptions already.
    for (int i = 0; i < int(std::size(kGrades)); ++i)
        control<QLabel>(legendSwatch(i))->setAccessibleName(QString());
    // Puts the chart right after the last cell in the tab order, between the cells and the
    // buttons.
    QWidget::setTabOrder(lastCell, chart_);
    // A day picked on the chart writes its text into the same focus line the cells use, and is
    // also passed to announce.
    connect(chart_, &DailyChart::dayChosen, this, [this](const QString& text) {
        control<QLabel>(kFocusLine)->setText(text);
        announce(text);
    });
    connect(control<QPushButton>(kSymbolToNameButton), &QPushButton::clicked, this,
            [this] { showDirection(QuizDirection::SymbolToName); });
    connect(control<QPushButton>(kNameToSymbolButton), &QPushButton::clicked, this,
            [this] { showDirection(QuizDirection::NameToSymbol); });
    connect(control<QPushButton>(kClearButton), &QPushButton::clicked, this, &RecordWindow::confirmClear);
    connect(control<QPushButton>(kExportButton), &QPushButton::clicked, this, &RecordWindow::exportCsv);
    connect(control<QPushButton>(kCloseButton), &QPushButton::clicked, this, &QWidget::close);
    LearningRecord& record = learningRecord();
    // Any change to the record redraws the window. Troubles are told only while the window is
    // shown, because showEvent tells them once it appears.
    connect(&record, &LearningRecord::changed, this, [this] {
        refresh();
        if (isVisible())
            tellRecordTrouble(this);
    });
    // Another copy of the program may have added answers since the record was last read.
    record.reload();
    refresh();
}

void RecordWindow::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    // Notices that arrived while the window was hidden are told as soon as it shows.
    tellRecordTrouble(this);
}

// A cell that takes the keyboard's focus shows its counts under the legend.
bool RecordWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The cell's tooltip, set in refresh, already holds its name and counts, so the focus line
    // copies it.
    if (event->type() == QEvent::FocusIn)
        control<QLabel>(kFocusLine)->setText(static_cast<QWidget*>(watched)->toolTip());
    return Form::eventFilter(watched, event);
}

void RecordWindow::showDirection(QuizDirection direction)
{
    direction_ = direction;
    refresh();
}

void RecordWindow::refresh()
{
    LearningRecord& record = learningRecord();
    QList<RecordedAnswer> answers;
    // Both arrays are indexed by cell number and start at zero; slot 0 stays unused, so cell n
    // reads asked[n] and right[n].
    std::array<int, kCellCount + 1> asked {}, right {};
    for (const RecordedAnswer& a : record.answers()) {
        if (a.direction != direction_)
            continue;
        // Every answer of this quiz goes to the chart, even one about an element without a cell;
        // such answers only skip the cell counts.
        answers.append(a);
        const auto* found = std::find(std::begin(data::kFirstElements), std::end(data::kFirstElements), a.asked);
        if (found == std::end(data::kFirstElements))
            continue;
        // An element's position in kFirstElements plus one gives its cell number, so an element
        // found at index 0 counts in cell 1.
        const auto item = std::size_t(found - std::begin(data::kFirstElements)) + 1;
        ++asked[item];
        right[item] += a.right ? 1 : 0;
    }
    const bool symbols = direction_ == QuizDirection::SymbolToName;
    control<QLabel>(kHeading)->setText(symbols ? QStringLiteral("記号→名称の正解のようす")
                                               : QStringLiteral("名称→記号の正解のようす"));
    // Whether any answers exist is judged over both quizzes. A pupil who only did the other quiz
    // therefore sees no nothing-yet line here, yet the cells stay ungraded.
    control<QLabel>(kStateLine)->setText(recordStateLine(record.state(), !record.answers().isEmpty()));
    for (int n = 1; n <= kCellCount; ++n) {
        auto* box = control<QLineEdit>(cellRow(n));
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, platform::toQColor(cellColour(asked[n], right[n])));
        box->setPalette(palette);
        control<QLabel>(markRow(n))->setText(cellMark(asked[n], right[n]));
        const QString counts = countsText(asked[n], right[n]);
        box->setToolTip(platform::toQString(cellElement(n).name) + QStringLiteral("：") + counts);
        box->setAccessibleDescription(counts);
        // A cell that already has focus gets no new focus-in when its counts change, so its line
        // is rewritten here.
        if (box->hasFocus())
            control<QLabel>(kFocusLine)->setText(box->toolTip());
    }
    // The chart covers the kChartDays days ending today and uses this quiz's answers only.
    chart_->setCounts(dailyCounts(answers, QDate::currentDate(), kChartDays));
}

void RecordWindow::confirmClear()
{
    platform::msgBox(this, platform::toQString(kClearPrompt),
                     {platform::BoxButtons::YesNo, platform::BoxIcon::Question, true}, windowTitle(),
                     [](platform::BoxAnswer answer) {
                         // The record is cleared only on Yes; any other answer leaves it
                         // untouched.
                         if (answer == platform::BoxAnswer::Yes)
                             learningRecord().clear();
                     });
}

void RecordWindow::exportCsv()
{
    // Every recorded answer of both quizzes is exported, not only the quiz on show. On failure,
    // the reason saveFile gives follows the message on its own line.
    platform::saveFile(this, QStringLiteral("学習の記録を書き出す"), QStringLiteral("学習の記録.csv"),
                       QStringLiteral("CSV (*.csv)"), recordCsv(learningRecord().answers()),
                       [this](bool written, const QString& why) {
                           if (!written)
                               platform::msgBox(this, platform::toQString(kExportFailed) + u'\n' + why,
                                                {platform::BoxButtons::Ok, platform::BoxIcon::Exclamation}, windowTitle());
                       });
}

}  // namespace record
