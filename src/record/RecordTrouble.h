#pragma once

#include "record/LearningRecord.h"

#include <QString>

class QWidget;

namespace record {

// Tells the pupil over owner what has befallen the learning record since it was last told, one
// message box after another; whichever window of the record meets the trouble first tells it.
// While another window asks something of the pupil, it waits to be called again.
void tellRecordTrouble(QWidget* owner);

// The line that the record's window shows for how the record stands and what it holds, or
// nothing where answers are on view and all is well.
QString recordStateLine(const RecordState& state, bool anyAnswers);

}  // namespace record
