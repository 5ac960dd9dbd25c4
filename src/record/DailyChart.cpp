/*
 * Counts answers per day and draws them as a keyboard-reachable bar chart. dailyCounts makes one
 * DayCount per day, oldest first, folding later-dated answers into the last day and dropping
 * earlier ones. setCounts stores the counts, writes the accessible description and repaints.
 * paintEvent scales every bar to the largest daily total. dayAt turns a pointer position into a
 * day for tool tips, and choose, driven by focus and keys, keeps chosen_ in range and emits
 * dayChosen; chosen_ is -1 while no day is chosen.
 */
#include "record/DailyChart.h"

#include "board/Colours.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <algorithm>

namespace record {

namespace {

// Room for the scale on the left, the legend on top and the dates below, in pixels.
constexpr int kLeftMargin = 32, kTopMargin = 20, kBottomMargin = 18, kRightMargin = 8;
// A date under every seventh bar, the last one today's.
constexpr int kDateEvery = 7;

}  // namespace

QList<DayCount> dailyCounts(const QList<RecordedAnswer>& answers, QDate today, int days)
{
    QList<DayCount> counts;
    // Expects days of at least 1, because the first entry is read next.
    for (int i = days - 1; i >= 0; --i)
        counts.append({today.addDays(-i)});
    const QDate first = counts.constFirst().day;
    for (const RecordedAnswer& answer : answers) {
        // With days 30, first is today minus 29: an answer two days after today gives 31, clamped
        // to 29 (today); one before first goes negative and is dropped.
        const qint64 offset = std::min<qint64>(first.daysTo(answer.when.toLocalTime().date()), days - 1);
        if (offset < 0)
            continue;
        DayCount& day = counts[qsizetype(offset)];  // within days, checked above
        ++(answer.right ? day.right : day.wrong);
    }
    return counts;
}

DailyChart::DailyChart(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("毎日の答えの数"));
    setFocusPolicy(Qt::StrongFocus);
}

QString DailyChart::dayText(const DayCount& count)
{
    return QStringLiteral("%1: 正解 %2回、不正解 %3回")
            .arg(count.day.toString(QStringLiteral("M月d日")))
            .arg(count.right)
            .arg(count.wrong);
}

void DailyChart::setCounts(QList<DayCount> counts)
{
    counts_ = std::move(counts);
    // The new list may be shorter; -1 makes the next focus start again at today.
    if (chosen_ >= counts_.size())
        chosen_ = -1;
    int right = 0, wrong = 0, busiest = -1;
    for (int i = 0; i < counts_.size(); ++i) {
        right += counts_[i].right;
        wrong += counts_[i].wrong;
        // The >= gives ties to the later day: totals 5 and 5 name the second.
        if (counts_[i].right + counts_[i].wrong > 0
            && (busiest < 0 || counts_[i].right + counts_[i].wrong >= counts_[busiest].right + counts_[busiest].wrong))
            busiest = i;
    }
    QString text = QStringLiteral("%1日間で 正解 %2回、不正解 %3回").arg(counts_.size()).arg(right).arg(wrong);
    if (busiest >= 0)
        text += QStringLiteral("。答えがいちばん多かった日は ") + dayText(counts_[busiest]);
    setAccessibleDescription(text);
    update();
}

QRect DailyChart::plotRect() const
{
    return rect().adjusted(kLeftMargin, kTopMargin, -kRightMargin, -kBottomMargin);
}

int DailyChart::dayAt(QPoint point) const
{
    const QRect plot = plotRect();
    if (counts_.isEmpty() || !plot.contains(point))
        return -1;
    // With width 300, 30 days and x offset 155, this gives 155*30/300 = 15; the clamp keeps an
    // edge pixel within the list.
    return std::clamp(int(qint64(point.x() - plot.left()) * counts_.size() / plot.width()), 0, int(counts_.size()) - 1);
}

void DailyChart::paintEvent(QPaintEvent*)
{
    using namespace board::colours;
    QPainter painter(this);
    painter.fillRect(rect(), platform::toQColor(kWhite));
    const QRect plot = plotRect();
    // Starting at 1 avoids dividing by zero on days with no answers and keeps the scale label at
    // least 1.
    int most = 1;
    for (const DayCount& c : counts_)
        most = std::max(most, c.right + c.wrong);
    painter.setPen(platform::toQColor(kRecordGrid));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.setPen(Qt::black);
    // Centred on the plot's top edge; moved down by the plot height, it puts "0" at the bottom.
    const QRect scale(0, plot.top() - 6, kLeftMargin - 4, 12);
    painter.drawText(scale, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1回").arg(most));
    painter.drawText(scale.translated(0, plot.height()), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    // The legend.
    const auto key = [&](int x, platform::Colour colour, const QString& text) {
        painter.fillRect(QRect(x, 4, 10, 10), platform::toQColor(colour));
        painter.drawText(QRect(x + 14, 0, 80, kTopMargin - 2), Qt::AlignLeft | Qt::AlignVCenter, text);
    };
    key(plot.left(), kRecordGood, QStringLiteral("正解"));
    key(plot.left() + 80, kRecordWeak, QStringLiteral("不正解"));
    // Axes, scale and legend are drawn even with no counts.
    if (counts_.isEmpty())
        return;
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    // Each bar takes 70% of its slot, starting 15% in, so it sits centred.
    const double slot = double(plot.width()) / double(counts_.size());
    for (int i = 0; i < counts_.size(); ++i) {
        const DayCount& c = counts_[i];
        const int x = plot.left() + int(i * slot + slot * 0.15);
        const int w = std::max(1, int(slot * 0.7));
        const int rightH = int(qint64(plot.height()) * c.right / most);
        // Taken as the stacked total minus rightH, so the stack's top matches the scaled total:
        // height 100, most 3, one right and one wrong give 33 and 33.
        const int wrongH = int(qint64(plot.height()) * (c.right + c.wrong) / most) - rightH;
        painter.fillRect(QRect(x, plot.bottom() + 1 - rightH, w, rightH), platform::toQColor(kRecordGood));
        painter.fillRect(QRect(x, plot.bottom() + 1 - rightH - wrongH, w, wrongH), platform::toQColor(kRecordWeak));
        if (i == chosen_ && hasFocus()) {
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter.drawRect(QRect(x - 2, plot.top(), w + 3, plot.height()));
            painter.setPen(Qt::black);
        }
        // Counted from the end, so today is always labelled: 30 days label indices 29, 22, 15, 8
        // and 1.
        if ((counts_.size() - 1 - i) % kDateEvery == 0)
            painter.drawText(QRect(x + w / 2 - 30, plot.bottom() + 2, 60, kBottomMargin - 2), Qt::AlignCenter,
                             c.day.toString(QStringLiteral("M/d")));
    }
}

void DailyChart::choose(int day)
{
    if (counts_.isEmpty())
        return;
    // Left from day 0 stays at 0, and Left while nothing is chosen (-2) also lands on 0.
    chosen_ = std::clamp(day, 0, int(counts_.size()) - 1);
    emit dayChosen(dayText(counts_[chosen_]));
    update();
}

// The focus comes to today, or to the day chosen last.
void DailyChart::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    choose(chosen_ < 0 ? int(counts_.size()) - 1 : chosen_);
}

void DailyChart::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left: choose(chosen_ - 1); break;
    case Qt::Key_Right: choose(chosen_ + 1); break;
    case Qt::Key_Home: choose(0); break;
    case Qt::Key_End: choose(int(counts_.size()) - 1); break;
    // Other keys go to the base class, which decides whether to accept them.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

bool DailyChart::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int day = dayAt(help->pos());
        if (day < 0)
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), dayText(counts_[day]), this);
        // Consumed even off the bars, so no other tool tip shows.
        return true;
    }
    return QWidget::event(event);
}

}  // namespace record
