#pragma once

#include "platform/forms/Form.h"
#include "record/LearningRecord.h"

namespace record {

class DailyChart;

// The window "学習の記録": the periodic grid with each element the quiz asks coloured and marked
// by how often the pupil answered it right in one quiz or the other, the counts on hover, on
// the keyboard's focus and for screen readers; a bar chart of the answers of each day of the
// last four weeks in that quiz; a line that tells how the record stands; and buttons that clear
// the record, once confirmed, and write it out for a teacher.
class RecordWindow : public platform::Form {
    Q_OBJECT
public:
    explicit RecordWindow(QWidget* opener);

    // The text of a cell's hover and of what a screen reader says of it beyond its name.
    static QString countsText(int asked, int right);
    // How a cell is coloured and marked for its counts.
    static platform::Colour cellColour(int asked, int right);
    static QString cellMark(int asked, int right);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showDirection(QuizDirection direction);
    void refresh();
    void confirmClear();
    void exportCsv();

    QuizDirection direction_ = QuizDirection::SymbolToName;
    DailyChart* chart_;
};

}  // namespace record
