#pragma once

#include "data/LearningRecord.h"

#include <QList>
#include <vector>

namespace quiz {

// The items a pupil answered wrong in this quiz and has not answered right twice in a row since,
// by draw number: those missed on the latest day first, among them the most often missed, then
// the latest missed. The history runs in the order the answers were given.
std::vector<int> itemsToReview(const QList<data::RecordedAnswer>& history, data::QuizDirection direction);

}  // namespace quiz
