#include "quiz/ReviewDraw.h"

#include "quiz/QuestionDraw.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace quiz {

namespace {

// Right answers in a row that take an item off the list.
constexpr int kRightsToLearn = 2;

struct Misses {
    int count = 0;
    QDate lastDay;
    int last = -1;  // the place of the latest miss in the history
    int rightsSince = 0;
};

int drawNumberOf(int atomicNumber)
{
    const auto* found = std::find(std::begin(data::kFirstElements), std::end(data::kFirstElements), atomicNumber);
    return found == std::end(data::kFirstElements) ? 0 : int(found - std::begin(data::kFirstElements)) + 1;
}

}  // namespace

std::vector<int> itemsToReview(const QList<data::RecordedAnswer>& history, data::QuizDirection direction)
{
    std::array<Misses, kItemCount + 1> misses {};
    for (int i = 0; i < history.size(); ++i) {
        const data::RecordedAnswer& answer = history[i];
        const int item = drawNumberOf(answer.asked);
        if (answer.direction != direction || item == 0)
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
    std::stable_sort(items.begin(), items.end(), [&key](int a, int b) { return key(a) > key(b); });
    return items;
}

}  // namespace quiz
