#pragma once

#include "record/LearningRecord.h"

#include <QList>
#include <optional>
#include <vector>

namespace quiz {

// The items a pupil missed in this quiz and has not since answered right at the first try of two
// questions, by draw number: those missed on the latest day first, among them the most often
// missed, then the latest missed. The history runs in the order the answers were given; an
// answer that follows a wrong one to the same item in the same quiz is another try at the same
// question, which counts neither as a miss nor as a right answer.
std::vector<int> itemsToReview(const QList<record::RecordedAnswer>& history, record::QuizDirection direction);

// The item to ask next in review: the first of those to review, but never the item of the last
// answer in this quiz while another is waiting. Nothing when none is left.
std::optional<int> nextToReview(const QList<record::RecordedAnswer>& history, record::QuizDirection direction);

}  // namespace quiz
