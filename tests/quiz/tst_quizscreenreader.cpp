#include "platform/forms/Controls.h"
#include "quiz/QuizWindow.h"
#include "quiz/ScriptedPlatform.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QPointer>
#include <QPushButton>

using testsupport::utf8;

namespace {

// What a screen reader can read of an accessible object: its texts and its value.
QStringList readable(QAccessibleInterface* iface)
{
    QStringList texts;
    for (QAccessible::Text t :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help, QAccessible::Accelerator})
        texts << iface->text(t);
    if (QAccessibleTextInterface* text = iface->textInterface())
        texts << text->text(0, text->characterCount());
    if (QAccessibleValueInterface* value = iface->valueInterface())
        texts << value->currentValue().toString();
    return texts;
}

// Every accessibility event sent while it lives, with all that a screen reader learns from it:
// what the event carries and what its object then reads.
class EventLog {
public:
    struct Entry {
        QPointer<QObject> object;
        QStringList texts;
    };

    EventLog() : previous_(QAccessible::installUpdateHandler(&record)) { current_ = this; }
    ~EventLog()
    {
        QAccessible::installUpdateHandler(previous_);
        current_ = nullptr;
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    QList<Entry> entries;

private:
    static void record(QAccessibleEvent* event)
    {
        Entry entry {event->object(), {}};
        switch (event->type()) {
        case QAccessible::TextInserted:
            entry.texts << static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
            break;
        case QAccessible::TextRemoved: entry.texts << static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved(); break;
        case QAccessible::TextUpdated: {
            auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
            entry.texts << update->textInserted() << update->textRemoved();
            break;
        }
        case QAccessible::ValueChanged:
            entry.texts << static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
            break;
        default: break;
        }
        if (QAccessibleInterface* iface = event->accessibleInterface(); iface && iface->isValid())
            entry.texts << readable(iface);
        current_->entries << entry;
    }

    static inline EventLog* current_ = nullptr;
    QAccessible::UpdateHandler previous_;
};

}  // namespace

// What a screen reader can learn of a quiz question: the pupil's choices, never the answer
// before the choice. Runs where the toolkit's accessibility is live, as under a screen reader.
class TestQuizScreenReader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000),
                 "accessibility never came on: this test needs an accessibility bus");
    }

    void theAnswerReachesNoScreenReader_data()
    {
        QTest::addColumn<const quiz::Direction*>("direction");
        QTest::addColumn<int>("item");
        for (const quiz::Direction* d : {&quiz::kNameToSymbol, &quiz::kSymbolToName})
            for (const quiz::QuizItem& item : quiz::quizItems())
                QTest::addRow("%s %s", d->form.name.data(), item.symbol.data()) << d << item.drawNumber;
    }

    void theAnswerReachesNoScreenReader()
    {
        QFETCH(const quiz::Direction*, direction);
        QFETCH(int, item);
        const QString answer = utf8(quiz::quizItem(item).*direction->answer);
        const QString question = utf8(quiz::quizItem(item).*direction->question);
        testsupport::ScriptedPlatform platform;
        QPointer<quiz::QuizWindow> quiz = new quiz::QuizWindow(*direction, nullptr);
        quiz->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(quiz));
        QList<QObject*> answerButtons;
        for (int n = 1; n <= quiz::kItemCount; ++n)
            answerButtons << quiz->button(n);

        EventLog log;
        platform.generator.drawItem(item);
        quiz->control<QPushButton>(QStringLiteral("start"))->click();
        // A wrong answer, with its popup, while the question stays.
        const int wrong = item % quiz::kItemCount + 1;
        QVERIFY(testsupport::answerModal([&] { quiz->button(wrong)->click(); }, &testsupport::hurryPopup));

        // No object but an answer button reads the answer, in any of its texts.
        QStringList leaks;
        const auto leaked = [&](QObject* object, const QStringList& texts) {
            if (answerButtons.contains(object))
                return;
            for (const QString& text : texts)
                if (text.contains(answer))
                    leaks << (object ? object->objectName() : QStringLiteral("(gone)")) + QStringLiteral(": ") + text;
        };
        int objects = 0;
        bool questionRead = false;
        const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* iface) {
            ++objects;
            const QStringList texts = readable(iface);
            questionRead = questionRead || texts.contains(question);
            leaked(iface->object(), texts);
            for (int i = 0; i < iface->childCount(); ++i)
                walk(iface->child(i));
        };
        walk(QAccessible::queryAccessibleInterface(quiz));
        QVERIFY(objects > 28);
        QVERIFY(questionRead);

        // Nor does any event, by what it carries or by what its object reads then. The question
        // went out with the draw, which shows that the events were seen.
        bool questionSent = false;
        for (const EventLog::Entry& entry : std::as_const(log.entries)) {
            questionSent = questionSent || entry.texts.contains(question);
            leaked(entry.object, entry.texts);
        }
        QVERIFY(questionSent);
        QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(QStringLiteral("; "))));

        quiz->close();
        QTRY_VERIFY(quiz.isNull());
    }
};

QUORVANE_TEST_MAIN(TestQuizScreenReader)
#include "tst_quizscreenreader.moc"
