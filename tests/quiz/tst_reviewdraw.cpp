/*
 * Checks how the review draw picks questions from recorded answers: itemsToReview lists the items
 * still to review in the order they would be asked, and nextToReview picks the next one while
 * avoiding the item just asked. history builds answers from compact lines, one minute apart and
 * offset by whole days. The rows can therefore pin both when a missed item counts as learnt and
 * how items are ordered by day, number of misses and recency.
 */
#include "quiz/QuestionDraw.h"
#include "quiz/ReviewDraw.h"
#include "support/TestSupport.h"

#include <QTest>

using record::QuizDirection;

namespace {

// A fixed start in local time; each day offset adds whole days to it.
const QDateTime kFirstDay(QDate(2026, 5, 11), QTime(10, 0), Qt::LocalTime);

// Draw number of the quiz item with this symbol, or 0 when no item has it.
int drawNumberOf(const QString& symbol)
{
    for (const quiz::QuizItem& item : quiz::quizItems())
        if (testsupport::utf8(item.symbol) == symbol)
            return item.drawNumber;
    return 0;
}

// "S Fe - 2": in the symbol→name quiz (N: name→symbol) Fe was missed (+: answered right) on
// the third day. The answers follow one another a minute apart.
QList<record::RecordedAnswer> history(const QStringList& lines)
{
    QList<record::RecordedAnswer> answers;
    for (const QString& line : lines) {
        const QStringList f = line.split(u' ');
        const int asked = data::kFirstElements[drawNumberOf(f[1]) - 1];
        const bool right = f[2] == QLatin1String("+");
        // Day offset from the fourth field, plus one minute for each answer already built, so
        // answers on the same day keep their order in time.
        const QDateTime when = kFirstDay.addDays(f[3].toInt()).addSecs(60 * answers.size());
        answers.append({when, f[0] == QLatin1String("S") ? QuizDirection::SymbolToName : QuizDirection::NameToSymbol, asked,
                        right ? asked : data::kFirstElements[0], right});
    }
    return answers;
}

}  // namespace

class TestReviewDraw : public QObject {
    Q_OBJECT
private slots:
    void missedItemsComeFirstUntilLearnt_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");  // symbols, in the order they are asked
        QTest::newRow("nothing recorded") << QStringList {} << QStringList {};
        QTest::newRow("all right") << QStringList {"S Fe + 0", "S Cu + 0"} << QStringList {};
        QTest::newRow("one miss") << QStringList {"S Fe - 0"} << QStringList {"Fe"};
        // Tries at one item until it is answered right form one question, so a miss followed by a
        // right at the second try leaves the item to review.
        QTest::newRow("right at the second try: the same question")
                << QStringList {"S Fe - 0", "S Fe + 0"} << QStringList {"Fe"};
        QTest::newRow("right at the second try, then at the first once")
                << QStringList {"S Fe - 0", "S Fe + 0", "S Cu + 0", "S Fe + 0"} << QStringList {"Fe"};
        // Fe's second right starts a new question answered at the first try, and its last right is
        // another, so two first-try questions after the miss make it learnt.
        QTest::newRow("right at the first try of two questions: learnt")
                << QStringList {"S Fe - 0", "S Fe + 0", "S Fe + 0", "S Cu + 0", "S Fe + 0"} << QStringList {};
        QTest::newRow("two questions in a row, each right at once: learnt")
                << QStringList {"S Fe - 0", "S Cu + 0", "S Fe + 0", "S Fe + 0"} << QStringList {};
        QTest::newRow("several wrong tries count as one miss")
                << QStringList {"S Fe - 0", "S Fe - 0", "S Fe - 0", "S Fe + 0", "S Cu - 0", "S Cu - 0", "S Cu + 0"}
                << QStringList {"Cu", "Fe"};
        QTest::newRow("a miss between the rights")
                << QStringList {"S Fe - 0", "S Cu + 0", "S Fe + 0", "S Fe - 0", "S Fe + 0", "S Cu + 0", "S Fe + 0"}
                << QStringList {"Fe"};
        QTest::newRow("missed again after learnt")
                << QStringList {"S Fe - 0", "S Cu + 0", "S Fe + 0", "S Cu + 0", "S Fe + 0", "S Fe - 1"}
                << QStringList {"Fe"};
        QTest::newRow("the other quiz's answers do not count")
                << QStringList {"N Fe - 0", "S Cu - 0", "N Cu + 0", "N Cu + 0"} << QStringList {"Cu"};
        // An answer in the other quiz between two tries does not split them into separate
        // questions.
        QTest::newRow("another try in the other quiz between: still the same question")
                << QStringList {"S Fe - 0", "N Cu + 0", "S Fe + 0"} << QStringList {"Fe"};
        // Fe's misses are all on the first day and Cu's on the second, so Cu comes first although
        // Fe was missed more often.
        QTest::newRow("the latest day first")
                << QStringList {"S Fe - 0", "S Cu + 0", "S Fe - 0", "S Cu + 0", "S Fe - 0", "S Cu - 1"}
                << QStringList {"Cu", "Fe"};
        QTest::newRow("the same day: the most often missed first")
                << QStringList {"S H - 0", "S Zn - 0", "S Ag + 0", "S Zn - 0", "S Ag - 0"} << QStringList {"Zn", "Ag", "H"};
        QTest::newRow("the same day and as often: the latest first")
                << QStringList {"S H - 0", "S Ag - 0", "S Pb - 0"} << QStringList {"Pb", "Ag", "H"};
    }

    void missedItemsComeFirstUntilLearnt()
    {
        QFETCH(QStringList, lines);
        QStringList asked;
        // Only the symbol→name quiz is reviewed here, so N lines act only as answers in between.
        for (int item : quiz::itemsToReview(history(lines), QuizDirection::SymbolToName))
            asked << testsupport::utf8(quiz::quizItem(item).symbol);
        QTEST(asked, "expected");
    }

    // The next question is the first to review, but not the last one asked while another waits.
    void theSameItemIsNotAskedTwiceInARow_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("next");  // empty: nothing left
        QTest::newRow("nothing left") << QStringList {"S Fe + 0"} << "";
        QTest::newRow("the first, asked before another") << QStringList {"S Cu - 0", "S Fe - 0", "S H + 0"} << "Fe";
        // Fe's miss is later, so Fe leads the list, but it was also the last asked, so Cu is
        // picked.
        QTest::newRow("the first was asked last: the second") << QStringList {"S Cu - 0", "S Fe - 0", "S Fe + 0"} << "Cu";
        // With no other item waiting, the last asked is picked again.
        QTest::newRow("the last asked is the only one left: again") << QStringList {"S Fe - 0", "S Fe + 0"} << "Fe";
        // Cu leads the list and was the last asked in this quiz; the later name→symbol answer
        // about Fe is ignored, so Fe is picked.
        QTest::newRow("the other quiz's last answer does not count")
                << QStringList {"S Fe - 0", "S Cu - 0", "N Fe + 0"} << "Fe";
    }

    void theSameItemIsNotAskedTwiceInARow()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, next);
        const std::optional<int> item = quiz::nextToReview(history(lines), QuizDirection::SymbolToName);
        // An empty optional is compared as an empty string, matching the row with nothing left.
        QCOMPARE(item ? testsupport::utf8(quiz::quizItem(*item).symbol) : QString(), next);
    }

    // Answers about elements the quiz does not ask, as a later version might keep, are passed over.
    void otherElementsArePassedOver()
    {
        const QDateTime when = kFirstDay;
        // Asked values 2 and 118 match no quiz item, so neither enters the review list although
        // both answers are wrong.
        const QList<record::RecordedAnswer> answers = {{when, QuizDirection::SymbolToName, 2, 1, false},
                                                       {when, QuizDirection::SymbolToName, 118, 1, false}};
        QVERIFY(quiz::itemsToReview(answers, QuizDirection::SymbolToName).empty());
    }
};

QUORVANE_TEST_MAIN(TestReviewDraw)
#include "tst_reviewdraw.moc"
