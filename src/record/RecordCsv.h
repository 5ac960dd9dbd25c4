#pragma once

#include "record/LearningRecord.h"

#include <QByteArray>

namespace record {

// The record as a spreadsheet opens it, for a teacher who collects results: UTF-8 with a byte
// order mark, a heading line, then one answer a line in the order given, lines ending CR LF.
// Each answer gives what the pupil was shown and what the pupil chose, as the quiz showed them:
// a symbol and a name in the symbol→name quiz, a name and a symbol in the other.
QByteArray recordCsv(const QList<RecordedAnswer>& answers);

}  // namespace record
