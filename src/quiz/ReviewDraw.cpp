/*
 * Works out which items a pupil should review in one quiz direction from the answer history.
 * itemsToReview makes one pass over the history, tallying misses per draw number in a fixed array.
 * It skips answers in the other direction and retries after a wrong answer. It then keeps the
 * items not yet learned and sorts them. nextToReview takes the head of that list but steps past
 * the item asked last when another item is waiting.
 */
#include "quiz/ReviewDraw.h"

#include "quiz/QuestionDraw.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace quiz {

namespace {

// Questions answered right at the first try that take an item off the list.
constexpr int kRightsToLearn = 2;

// Tally for one item; a miss resets rightsSince, so only right answers after the latest miss count
// toward kRightsToLearn.
struct Misses {
    int count = 0;
    QDate lastDay;
    int last = -1;  // the place of the latest miss in the history
    int rightsSince = 0;
};

int drawNumberOf(int atomicNumber)
{
    const auto* found = std::find(std::begin(data::kFirstElements), std::end(data::kFirstElements), atomicNumber);
    // The position plus one, so 0 means not found: an atomic number at index 0 gives draw number
    // 1.
    return found == std::end(data::kFirstElements) ? 0 : int(found - std::begin(data::kFirstElements)) + 1;
}

// The draw number of the last answer in this quiz, or 0.
int lastItem(const QList<record::RecordedAnswer>& history, record::QuizDirection direction)
{
    for (auto answer = history.crbegin(); answer != history.crend(); ++answer)
        if (answer->direction == direction)
            return drawNumberOf(answer->asked);
    return 0;
}

}  // namespace

std::vector<int> itemsToReview(const QList<record::RecordedAnswer>& history, record::QuizDirection direction)
{
    // Indexed by draw number; slot 0 is never written, because answers with item 0 are skipped.
    std::array<Misses, kItemCount + 1> misses {};
    const record::RecordedAnswer* previous = nullptr;  // in this quiz
    for (int i = 0; i < history.size(); ++i) {
        const record::RecordedAnswer& answer = history[i];
        if (answer.direction != direction)
            continue;
        // previous moves on before the skip, so "A wrong, A wrong, A right" counts one miss: the
        // later two are both further tries.
        const bool anotherTry = previous && !previous->right && previous->asked == answer.asked;
        previous = &answer;
        const int item = drawNumberOf(answer.asked);
        if (anotherTry || item == 0)
            continue;
        Misses& m = misses[item];
        if (answer.right) {
            ++m.rightsSince;
            continue;
        }
        ++m.count;
        m.lastDay = answer.when.toLocalTime().date();
        m.last = i;
        m.rightsSince = 0;
    }
    std::vector<int> items;
    for (int item = 1; item <= kItemCount; ++item)
        if (misses[item].count > 0 && misses[item].rightsSince < kRightsToLearn)
            items.push_back(item);
    const auto key = [&misses](int item) {
        const Misses& m = misses[item];
        return std::tuple(m.lastDay.toJulianDay(), m.count, m.last);
    };
    // Descending key: an item missed twice today comes before one missed once today, and any item
    // missed today comes before one missed yesterday.
    std::stable_sort(items.begin(), items.end(), [&key](int a, int b) { return key(a) > key(b); });
    return items;
}

std::optional<int> nextToReview(const QList<record::RecordedAnswer>& history, record::QuizDirection direction)
{
    const std::vector<int> items = itemsToReview(history, direction);
    if (items.empty())
        return std::nullopt;
    // With items {4, 7}, if the last answer was item 4, this gives 7; with only {4} left, it gives
    // 4.
    return items.size() > 1 && items.front() == lastItem(history, direction) ? items[1] : items.front();
}

}  // namespace quiz
