#include "practice/Worksheet.h"

#include "Identity.h"
#include "board/PeriodicBoard.h"
#include "platform/forms/Font.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <map>

namespace practice {

namespace {

using platform::ControlSpec;
using platform::Kind;

constexpr double kMarginMm = 12;
// The header above the grid, in the page's height: title and instruction on the left, the
// pupil's lines on the right.
constexpr double kHeaderShare = 0.13;
// The shares of a cell: the given face above, the box to write in below.
constexpr double kGivenShare = 0.42;
constexpr double kSymbolShare = 0.30;  // of the cell's height
constexpr double kNameShare = 0.16;
constexpr double kHeadingShare = 0.6;  // of kHeadingTwips
constexpr int kHeadingTwips = 240;  // group numbers above the grid, period numbers beside it

// By board kind, then by the face given.
constexpr std::string_view kTitles[] = {"周期表", "中学生用の37の元素", "ランタノイドとアクチノイド"};
constexpr std::string_view kDirections[] = {"（記号→名称）", "（名称→記号）"};
constexpr std::string_view kInstructions[] = {"記号の下に名称を書きましょう。", "名称の下に記号を書きましょう。"};
constexpr std::string_view kAnswerKey = "解答";
constexpr std::string_view kNameLine = "名前";
constexpr std::string_view kDateLine = "日付";

// What the sheet draws, in the board's twips.
struct Cell {
    QRectF rect;
    QString given;
    QString answer;  // empty for a series cell, which has nothing to fill in
    QString note;  // a series cell's range
};
struct Caption {
    QRectF rect;
    QString text;
};
struct Sheet {
    std::vector<Cell> cells;
    std::vector<QRectF> frames;
    std::vector<Caption> frameCaptions;
    std::vector<Caption> headings;
    QRectF bounds;
};

QRectF twipRect(const ControlSpec& row, QPointF origin = {})
{
    return {origin.x() + row.x, origin.y() + row.y, double(row.w), double(row.h)};
}

Sheet sheetOf(const Worksheet& worksheet)
{
    const BoardLayout& board = layout({worksheet.kind, worksheet.given});
    Sheet sheet;
    std::map<int, QRectF> buttons;
    std::map<std::string_view, QPointF> frameOrigins;
    for (const ControlSpec& row : board.controls) {
        const QPointF origin = row.frame.empty() ? QPointF() : frameOrigins[row.frame];
        if (row.kind == Kind::Frame) {
            frameOrigins[row.name] = {double(row.x), double(row.y)};
            sheet.frames.push_back(twipRect(row));
            sheet.frameCaptions.push_back(
                    {QRectF(row.x + 120, row.y - 120, row.w - 240, 240), platform::toQString(row.caption)});
        } else if (row.kind == Kind::Button && row.number >= 0) {
            buttons[row.number] = twipRect(row, origin);
        }
    }
    for (const FlipCard& card : board.cards) {
        const bool symbolGiven = worksheet.given == Face::Symbol;
        sheet.cells.push_back(
                {buttons.at(card.button), symbolGiven ? card.symbol : card.name, symbolGiven ? card.name : card.symbol, {}});
    }
    for (const SeriesCellButton& series : board.seriesCells) {
        const auto range =
                std::find_if(std::begin(data::kSeriesCells), std::end(data::kSeriesCells),
                             [&](const data::SeriesCell& c) { return platform::toQString(c.caption) == series.caption; });
        sheet.cells.push_back({buttons.at(series.button), series.caption, {}, platform::toQString(range->rangeLabel)});
    }
    if (worksheet.kind == BoardKind::Table) {
        for (int g = 1; g <= data::kGroups; ++g) {
            const board::TwipRect r = board::buttonRect(1, g);
            sheet.headings.push_back({QRectF(r.x, r.y - kHeadingTwips, r.w, kHeadingTwips), QString::number(g)});
        }
        for (int p = 1; p <= data::kPeriods; ++p) {
            const board::TwipRect r = board::buttonRect(p, 1);
            sheet.headings.push_back({QRectF(r.x - kHeadingTwips, r.y, kHeadingTwips, r.h), QString::number(p)});
        }
    } else if (worksheet.kind == BoardKind::Series) {
        for (int row = 0; row < 2; ++row) {
            const board::TwipRect r = board::seriesButtonRect(row, 1);
            sheet.headings.push_back(
                    {QRectF(240, r.y, r.x - 240 - 60, r.h), platform::toQString(data::kSeriesCells[row].caption)});
        }
    }
    for (const Cell& c : sheet.cells)
        sheet.bounds |= c.rect;
    for (const QRectF& f : sheet.frames)
        sheet.bounds |= f.adjusted(0, -120, 0, 0);
    for (const Caption& h : sheet.headings)
        sheet.bounds |= h.rect;
    return sheet;
}

QFont fontOfHeight(double px, bool bold = false)
{
    QFont font = platform::formFont(platform::kDefaultPoints, bold);
    font.setPixelSize(std::max(1, int(px)));
    return font;
}

// Draws text centred in rect at the given height, smaller where it would not fit across.
void drawFitted(QPainter& painter, const QRectF& rect, const QString& text, double heightPx, bool bold = false)
{
    QFont font = fontOfHeight(heightPx, bold);
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    if (width > rect.width())
        font.setPixelSize(std::max(1, int(heightPx * rect.width() / width)));
    painter.setFont(font);
    painter.drawText(rect, Qt::AlignCenter, text);
}

// The grid scaled into area at the board's proportions, centred across it.
QTransform gridPlacement(const QRectF& bounds, const QRectF& area)
{
    const double scale = std::min(area.width() / bounds.width(), area.height() / bounds.height());
    const double left = area.left() + (area.width() - bounds.width() * scale) / 2;
    return QTransform::fromTranslate(-bounds.left(), -bounds.top()) * QTransform::fromScale(scale, scale)
            * QTransform::fromTranslate(left, area.top());
}

void paintHeader(QPainter& painter, const QRectF& area, const Worksheet& worksheet, bool key)
{
    const double line = area.height() / 3;
    painter.setFont(fontOfHeight(line * 0.8, true));
    QString title = worksheetTitle(worksheet);
    if (key)
        title += QStringLiteral("　") + platform::toQString(kAnswerKey);
    painter.drawText(QRectF(area.left(), area.top(), area.width() * 0.6, line), Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.setFont(fontOfHeight(line * 0.55));
    painter.drawText(QRectF(area.left(), area.top() + line * 1.4, area.width() * 0.6, line),
                     Qt::AlignLeft | Qt::AlignVCenter, platform::toQString(kInstructions[int(worksheet.given)]));
    if (key)
        return;
    // The pupil's lines: a caption, then a rule to write on.
    const double left = area.left() + area.width() * 0.62;
    const auto writeLine = [&](int row, std::string_view caption) {
        const QRectF cell(left, area.top() + line * row * 1.3, area.right() - left, line);
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignBottom, platform::toQString(caption));
        const double start = cell.left() + line * 1.6;
        painter.setPen(QPen(Qt::black, line * 0.04));
        painter.drawLine(QPointF(start, cell.bottom()), QPointF(cell.right(), cell.bottom()));
    };
    writeLine(0, kDateLine);
    writeLine(1, kNameLine);
}

void paintGrid(QPainter& painter, const Sheet& sheet, const QTransform& place, bool symbol, bool key)
{
    const double unit = place.m11();
    const QPen frame(Qt::black, unit * 15);
    const QPen hairline(Qt::black, unit * 8, Qt::DotLine);
    for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(place.mapRect(sheet.frames[i]));
        const QRectF caption = place.mapRect(sheet.frameCaptions[i].rect);
        painter.setFont(fontOfHeight(caption.height() * 0.8, true));
        const QRectF ink = painter.boundingRect(caption, Qt::AlignLeft | Qt::AlignVCenter, sheet.frameCaptions[i].text);
        painter.fillRect(ink.adjusted(-unit * 60, 0, unit * 60, 0), Qt::white);
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, sheet.frameCaptions[i].text);
    }
    painter.setPen(Qt::black);
    // Headings at one size: that of the strip above the grid.
    for (const Caption& heading : sheet.headings)
        drawFitted(painter, place.mapRect(heading.rect), heading.text, unit * kHeadingTwips * kHeadingShare);
    for (const Cell& cell : sheet.cells) {
        const QRectF r = place.mapRect(cell.rect);
        painter.setPen(frame);
        painter.drawRect(r);
        painter.setPen(Qt::black);
        const QRectF top(r.left(), r.top(), r.width(), r.height() * kGivenShare);
        const QRectF bottom(r.left() + r.width() * 0.08, top.bottom(), r.width() * 0.84, r.bottom() - top.bottom());
        if (cell.answer.isEmpty()) {
            drawFitted(painter, top.adjusted(r.width() * 0.05, 0, -r.width() * 0.05, 0), cell.given,
                       r.height() * kNameShare);
            drawFitted(painter, bottom, cell.note, r.height() * kNameShare);
            continue;
        }
        drawFitted(painter, top.adjusted(r.width() * 0.05, 0, -r.width() * 0.05, 0), cell.given,
                   r.height() * (symbol ? kSymbolShare : kNameShare), symbol);
        painter.setPen(hairline);
        const double rule = bottom.bottom() - bottom.height() * 0.18;
        painter.drawLine(QPointF(bottom.left(), rule), QPointF(bottom.right(), rule));
        painter.setPen(Qt::black);
        if (key)
            drawFitted(painter, bottom.adjusted(0, 0, 0, -bottom.height() * 0.2), cell.answer,
                       r.height() * (symbol ? kNameShare : kSymbolShare));
    }
}

}  // namespace

QPageLayout worksheetPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

QString worksheetTitle(const Worksheet& sheet)
{
    return platform::toQString(kTitles[int(sheet.kind)]) + platform::toQString(kDirections[int(sheet.given)]);
}

void paintWorksheet(const Worksheet& worksheet, QPagedPaintDevice& device)
{
    const Sheet sheet = sheetOf(worksheet);
    QPainter painter(&device);
    const QRectF page = painter.viewport();
    const QRectF header(page.left(), page.top(), page.width(), page.height() * kHeaderShare);
    const QRectF grid(page.left(), header.bottom() + page.height() * 0.03, page.width(),
                      page.bottom() - header.bottom() - page.height() * 0.03);
    const QTransform place = gridPlacement(sheet.bounds, grid);
    for (bool key : {false, true}) {
        if (key && !worksheet.answerKey)
            break;
        if (key)
            device.newPage();
        paintHeader(painter, header, worksheet, key);
        paintGrid(painter, sheet, place, worksheet.given == Face::Symbol, key);
    }
}

QByteArray worksheetPdf(const Worksheet& sheet)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(worksheetPageLayout());
        writer.setTitle(worksheetTitle(sheet));
        writer.setCreator(platform::toQString(identity::kProgramName));
        paintWorksheet(sheet, writer);
    }
    return buffer.data();
}

}  // namespace practice
