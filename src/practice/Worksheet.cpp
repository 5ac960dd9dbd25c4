#include "practice/Worksheet.h"

#include "Identity.h"
#include "board/Tables.h"
#include "platform/forms/Font.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <map>

namespace practice {

namespace {

using namespace board::tables;

// The page, in millimetres: the header above the grid holds the title and the instruction on
// the left, the pupil's lines on the right.
constexpr double kMarginMm = 10;
constexpr double kHeaderMm = 22;
constexpr double kGapMm = 3;
// Group numbers above the grid, period numbers beside it, a frame's caption above its cells.
constexpr double kHeadingMm = 6;
constexpr double kCaptionMm = 8;
// A cell: the given face in a band at its top, the space to write in below.
constexpr double kGivenMm = 11;
constexpr double kPaddingMm = 1;
constexpr double kTallestCellMm = 32;
// What a pupil needs to write one character by hand.
constexpr double kHandwrittenMm = 5;

constexpr double kTitlePoints = 14, kInstructionPoints = 10.5, kLinePoints = 11, kHeadingPoints = 10, kCaptionPoints = 11,
                 kSymbolPoints = 16, kNamePoints = 10, kLeastPoints = 8;

// By board kind, then by the face given.
constexpr std::string_view kTitles[] = {"周期表", "中学生用の37の元素", "ランタノイドとアクチノイド"};
constexpr std::string_view kDirections[] = {"（記号→名称）", "（名称→記号）"};
constexpr std::string_view kInstructions[] = {"記号の下に名称を書きましょう。", "名称の下に記号を書きましょう。"};
constexpr std::string_view kAnswerKey = "解答";
constexpr std::string_view kNameLine = "名前";
constexpr std::string_view kDateLine = "日付";

// One cell of a page: its row and column in its band, what it shows and what goes under it.
struct Cell {
    int row = 0;
    int column = 0;
    QString given;
    QString answer;  // empty for a series cell, which has nothing to fill in
    QString note;  // a series cell's range
};
// Cells under one caption: a frame of the junior-high board, a series, or the whole grid.
struct Band {
    QString caption;
    int rows = 0;
    std::vector<Cell> cells;
};
struct Page {
    QString part;  // which part of the sheet, where the sheet takes more than one page
    int columns = 0;
    QStringList columnHeadings;
    QStringList rowHeadings;
    std::vector<Band> bands;
};

Cell elementCell(const data::ElementEntry& e, Face given)
{
    const QString symbol = platform::toQString(e.symbol), name = platform::toQString(e.name);
    Cell cell;
    cell.given = given == Face::Symbol ? symbol : name;
    cell.answer = given == Face::Symbol ? name : symbol;
    return cell;
}

// The room a cell needs across: its longest name written by hand, or printed at the least size.
double cellWidthMm(const std::vector<Band>& bands)
{
    qsizetype longest = 0;
    for (const Band& band : bands)
        for (const Cell& cell : band.cells)
            longest = std::max({longest, cell.given.size(), cell.answer.size()});
    return double(longest) * kHandwrittenMm + 2 * kPaddingMm;
}

// The cells of each band in rows of the given width, in their order.
void flow(std::vector<Band>& bands, int columns)
{
    for (Band& band : bands) {
        for (std::size_t i = 0; i < band.cells.size(); ++i)
            band.cells[i].row = int(i) / columns, band.cells[i].column = int(i) % columns;
        band.rows = (int(band.cells.size()) + columns - 1) / columns;
    }
}

std::vector<Page> flowedPages(std::vector<Band> bands, double widthMm)
{
    const int columns = std::max(1, int(widthMm / cellWidthMm(bands)));
    flow(bands, columns);
    Page page;
    page.columns = columns;
    page.bands = std::move(bands);
    return {page};
}

// The junior-high board's frames, each with its cards in the board's order.
std::vector<Band> frameBands(Face given)
{
    const BoardLayout& board = layout({BoardKind::JuniorHigh, given});
    std::vector<Band> bands;
    std::map<std::string_view, std::size_t> bandOf;
    for (const ControlSpec& row : board.controls) {
        if (row.kind == Kind::Frame) {
            bandOf[row.name] = bands.size();
            bands.emplace_back().caption = platform::toQString(row.caption);
        } else if (row.kind == Kind::Button && !row.frame.empty()) {
            const auto card = std::find_if(board.cards.begin(), board.cards.end(),
                                           [&](const FlipCard& c) { return c.button == row.number; });
            const QString symbol = card->symbol;
            const auto element =
                    std::find_if(data::ElementCatalogue::entries().begin(), data::ElementCatalogue::entries().end(),
                                 [&](const data::ElementEntry& e) { return platform::toQString(e.symbol) == symbol; });
            bands[bandOf.at(row.frame)].cells.push_back(elementCell(*element, given));
        }
    }
    return bands;
}

std::vector<Band> seriesBands(Face given)
{
    std::vector<Band> bands;
    for (const data::SeriesCell& series : data::kSeriesCells) {
        Band band;
        band.caption = platform::toQString(series.caption) + QStringLiteral("（") + platform::toQString(series.rangeLabel)
                + QStringLiteral("）");
        for (int n = series.firstNumber; n <= series.lastNumber; ++n)
            band.cells.push_back(elementCell(data::ElementCatalogue::entry(n), given));
        bands.push_back(std::move(band));
    }
    return bands;
}

// The table as the board has it, by groups: as many to a page as leave each cell room for the
// longest name, or all of them on one page.
std::vector<Page> tablePages(Face given, bool onePage, double widthMm)
{
    std::vector<Cell> cells;
    for (const data::ElementEntry& e : data::ElementCatalogue::entries()) {
        if (e.inSeries())
            continue;
        Cell cell = elementCell(e, given);
        cell.row = e.period, cell.column = e.group;
        cells.push_back(cell);
    }
    for (const data::SeriesCell& series : data::kSeriesCells) {
        Cell& cell = cells.emplace_back();
        cell.row = series.period, cell.column = series.group;
        cell.given = platform::toQString(series.caption);
        cell.note = platform::toQString(series.rangeLabel);
    }
    Band whole;
    whole.cells = cells;
    const double room = widthMm - kHeadingMm;
    const int fitting = std::max(1, int(room / cellWidthMm({whole})));
    const int pageCount = onePage ? 1 : (data::kGroups + fitting - 1) / fitting;
    const int perPage = (data::kGroups + pageCount - 1) / pageCount;
    std::vector<Page> pages;
    for (int first = 1; first <= data::kGroups; first += perPage) {
        const int last = std::min(first + perPage - 1, data::kGroups);
        Page page;
        page.columns = last - first + 1;
        if (pageCount > 1)
            page.part = QStringLiteral("%1～%2族").arg(first).arg(last);
        for (int g = first; g <= last; ++g)
            page.columnHeadings << QString::number(g);
        // Only the periods that this page's groups reach.
        std::vector<int> periods;
        for (const Cell& c : cells)
            if (c.column >= first && c.column <= last)
                periods.push_back(c.row);
        std::sort(periods.begin(), periods.end());
        periods.erase(std::unique(periods.begin(), periods.end()), periods.end());
        Band band;
        band.rows = int(periods.size());
        for (int p : periods)
            page.rowHeadings << QString::number(p);
        for (Cell c : cells) {
            if (c.column < first || c.column > last)
                continue;
            c.row = int(std::find(periods.begin(), periods.end(), c.row) - periods.begin());
            c.column -= first;
            band.cells.push_back(c);
        }
        page.bands.push_back(std::move(band));
        pages.push_back(std::move(page));
    }
    return pages;
}

std::vector<Page> pagesOf(const Worksheet& sheet, double widthMm)
{
    switch (sheet.kind) {
    case BoardKind::Table: return tablePages(sheet.given, sheet.onePage, widthMm);
    case BoardKind::JuniorHigh: return flowedPages(frameBands(sheet.given), widthMm);
    case BoardKind::Series: return flowedPages(seriesBands(sheet.given), widthMm);
    }
    return {};
}

// Draws a caption centred in box, at its size where it fits, else on two lines or smaller, but
// never below the least size that a pupil reads on paper.
void drawCaption(QPainter& painter, const QRectF& box, const QString& text, double points, bool bold = false)
{
    QFont font = platform::formFont(points, bold);
    const QString lines = platform::fitCaption(text, font, box.size(), kLeastPoints, painter.device());
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, lines);
}

class SheetPainter {
public:
    SheetPainter(QPainter& painter, const Worksheet& sheet) : painter_(painter), sheet_(sheet)
    {
        pxPerMm_ = painter.device()->logicalDpiX() / 25.4;
    }

    double mm(double millimetres) const { return millimetres * pxPerMm_; }

    void paintHeader(const QRectF& area, const Page& page, bool key)
    {
        QString title = worksheetTitle(sheet_);
        if (!page.part.isEmpty())
            title += QStringLiteral("　") + page.part;
        if (key)
            title += QStringLiteral("　") + platform::toQString(kAnswerKey);
        const QRectF left(area.left(), area.top(), area.width() * 0.62, area.height());
        painter_.setFont(platform::formFont(kTitlePoints, true));
        painter_.drawText(left.adjusted(0, 0, 0, -area.height() / 2), Qt::AlignLeft | Qt::AlignVCenter, title);
        painter_.setFont(platform::formFont(kInstructionPoints));
        painter_.drawText(left.adjusted(0, area.height() / 2, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          platform::toQString(kInstructions[int(sheet_.given)]));
        if (key)
            return;
        // The pupil's lines: a caption, then a rule to write on.
        painter_.setFont(platform::formFont(kLinePoints));
        const double x = left.right() + mm(4);
        const auto writeLine = [&](int row, std::string_view caption) {
            const QRectF line(x, area.top() + area.height() / 2 * row, area.right() - x, area.height() / 2 - mm(1));
            painter_.drawText(line, Qt::AlignLeft | Qt::AlignBottom, platform::toQString(caption));
            painter_.setPen(QPen(Qt::black, mm(0.3)));
            painter_.drawLine(QPointF(line.left() + mm(12), line.bottom()), line.bottomRight());
        };
        writeLine(0, kDateLine);
        writeLine(1, kNameLine);
    }

    void paintGrid(const QRectF& area, const Page& page, bool key)
    {
        const double headingW = page.rowHeadings.isEmpty() ? 0 : mm(kHeadingMm);
        const double headingH = page.columnHeadings.isEmpty() ? 0 : mm(kHeadingMm);
        int rows = 0, captions = 0;
        for (const Band& band : page.bands) {
            rows += band.rows;
            captions += band.caption.isEmpty() ? 0 : 1;
        }
        const double cellW = (area.width() - headingW) / page.columns;
        const double cellH = std::min(mm(kTallestCellMm), (area.height() - headingH - captions * mm(kCaptionMm)) / rows);
        const double left = area.left() + headingW;
        painter_.setPen(Qt::black);
        for (int c = 0; c < page.columnHeadings.size(); ++c)
            drawCaption(painter_, QRectF(left + c * cellW, area.top(), cellW, headingH), page.columnHeadings[c],
                        kHeadingPoints);
        double top = area.top() + headingH;
        int headingRow = 0;
        for (const Band& band : page.bands) {
            if (!band.caption.isEmpty()) {
                painter_.setFont(platform::formFont(kCaptionPoints, true));
                painter_.drawText(QRectF(left, top, area.right() - left, mm(kCaptionMm)), Qt::AlignLeft | Qt::AlignVCenter,
                                  band.caption);
                top += mm(kCaptionMm);
            }
            for (int r = 0; r < band.rows && headingRow < page.rowHeadings.size(); ++r, ++headingRow)
                drawCaption(painter_, QRectF(area.left(), top + r * cellH, headingW, cellH), page.rowHeadings[headingRow],
                            kHeadingPoints);
            for (const Cell& cell : band.cells)
                paintCell(QRectF(left + cell.column * cellW, top + cell.row * cellH, cellW, cellH), cell, key);
            top += band.rows * cellH;
        }
    }

private:
    void paintCell(const QRectF& r, const Cell& cell, bool key)
    {
        const bool symbol = sheet_.given == Face::Symbol;
        painter_.setPen(QPen(Qt::black, mm(0.35)));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(r);
        const QRectF inner = r.adjusted(mm(kPaddingMm), mm(kPaddingMm), -mm(kPaddingMm), -mm(kPaddingMm));
        const QRectF given(inner.left(), inner.top(), inner.width(), mm(kGivenMm) - 2 * mm(kPaddingMm));
        const QRectF writing(inner.left(), given.bottom() + mm(kPaddingMm), inner.width(),
                             inner.bottom() - given.bottom() - mm(kPaddingMm));
        painter_.setPen(Qt::black);
        if (cell.answer.isEmpty()) {
            drawCaption(painter_, given, cell.given, kNamePoints);
            drawCaption(painter_, writing, cell.note, kNamePoints);
            return;
        }
        drawCaption(painter_, given, cell.given, symbol ? kSymbolPoints : kNamePoints, symbol);
        // The space to write in, with a dotted rule to write on.
        painter_.setPen(QPen(Qt::black, mm(0.2), Qt::DotLine));
        painter_.drawLine(QPointF(writing.left(), writing.bottom() - mm(1.5)),
                          QPointF(writing.right(), writing.bottom() - mm(1.5)));
        painter_.setPen(Qt::black);
        if (key)
            drawCaption(painter_, writing.adjusted(0, 0, 0, -mm(2)), cell.answer, symbol ? kNamePoints : kSymbolPoints,
                        !symbol);
    }

    QPainter& painter_;
    const Worksheet& sheet_;
    double pxPerMm_ = 1;
};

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
    QPainter painter(&device);
    SheetPainter sheet(painter, worksheet);
    const QRectF page = painter.viewport();
    const QRectF header(page.left(), page.top(), page.width(), sheet.mm(kHeaderMm));
    const QRectF grid(page.left(), header.bottom() + sheet.mm(kGapMm), page.width(),
                      page.bottom() - header.bottom() - sheet.mm(kGapMm));
    const std::vector<Page> pages = pagesOf(worksheet, grid.width() / sheet.mm(1));
    // The pupils' pages first, then the key's in the same order, to be kept apart.
    bool first = true;
    for (bool key : {false, true}) {
        if (key && !worksheet.answerKey)
            break;
        for (const Page& p : pages) {
            if (!first)
                device.newPage();
            first = false;
            sheet.paintHeader(header, p, key);
            sheet.paintGrid(grid, p, key);
        }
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
