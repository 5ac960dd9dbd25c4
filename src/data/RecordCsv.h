#pragma once

#include "data/LearningRecord.h"

#include <QByteArray>

namespace data {

// The record as a spreadsheet opens it, for a teacher who collects results: UTF-8 with a byte
// order mark, a heading line, then one answer a line in the order given, lines ending CR LF.
QByteArray recordCsv(const QList<RecordedAnswer>& answers);

}  // namespace data
