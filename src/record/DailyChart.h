#pragma once

#include "record/LearningRecord.h"

#include <QDate>
#include <QWidget>

namespace record {

// The answers of one day.
struct DayCount {
    QDate day;
    int right = 0;
    int wrong = 0;
    friend bool operator==(const DayCount&, const DayCount&) = default;
};

// The answers of each of the `days` days that end with today, the oldest first. An answer dated
// after today, as a clock set back leaves, counts as today's.
QList<DayCount> dailyCounts(const QList<RecordedAnswer>& answers, QDate today, int days);

// A bar a day, the right answers below and the wrong ones on top, with the day and its counts
// on hover and, for a screen reader, the totals. With the keyboard's focus, the arrow keys, Home
// and End choose a day, whose counts are told as chosen.
class DailyChart : public QWidget {
    Q_OBJECT
public:
    explicit DailyChart(QWidget* parent);

    void setCounts(QList<DayCount> counts);
    // What hovering over the bar of a day shows.
    static QString dayText(const DayCount& count);

signals:
    // A day chosen with the keyboard, as dayText tells it.
    void dayChosen(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QRect plotRect() const;
    int dayAt(QPoint point) const;

    void choose(int day);

    QList<DayCount> counts_;
    int chosen_ = -1;
};

}  // namespace record
