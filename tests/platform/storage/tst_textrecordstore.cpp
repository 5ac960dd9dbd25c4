/*
 * Checks the text form of the answer record and the store kept over it. readRecordText and
 * writeRecordText turn a list of RecordedAnswer into a versioned, tab-separated text and back,
 * judging each text Sound, Later or Damaged. openTextRecordStore puts a RecordStore over a
 * TextShelf. MemoryShelf keeps its texts in a Storage that several stores can share; its capacity
 * and readable flag make saving or reading fail. The tests cover round trips, two stores adding in
 * turn, a damaged record copied aside, and trouble that leaves stored text as it was.
 */
#include "platform/storage/TextRecordStore.h"

#include <QMap>
#include <QTest>

using platform::QuizDirection;
using platform::RecordedAnswer;
using platform::RecordText;
using platform::StoreOutcome;
using State = RecordText::State;

// Lets State be a column of the data table.
Q_DECLARE_METATYPE(State)

namespace {

const QDateTime kMorning(QDate(2026, 4, 8), QTime(9, 15, 30, 250), Qt::UTC);
constexpr auto kName = "quorvane/record";
// The version 1 heading is 18 bytes, a figure the full-storage rows depend on.
const QByteArray kHeading = "quorvane-record\t1\n";

// A browser's storage in memory, shared by the stores opened on it as pages share theirs: it
// holds so many bytes at most and may refuse to be read at all.
struct Storage {
    QMap<QString, QByteArray> texts;
    qsizetype capacity = 1 << 20;
    // Only load and contains heed this flag; save and move go on working.
    bool readable = true;
};

class MemoryShelf : public platform::TextShelf {
public:
    // Holds the Storage by reference, so the Storage must outlive every shelf and store opened on
    // it.
    explicit MemoryShelf(Storage& storage) : storage_(storage) { }

    std::optional<QByteArray> load(const QString& name) override
    {
        if (!storage_.readable)
            return std::nullopt;
        // A missing name loads as an empty text, the same as an empty record; contains tells the
        // two apart.
        return storage_.texts.value(name);
    }
    std::optional<bool> contains(const QString& name) override
    {
        if (!storage_.readable)
            return std::nullopt;
        return storage_.texts.contains(name);
    }
    bool save(const QString& name, const QByteArray& text) override
    {
        // Counts every text kept, less the one this save replaces, plus the new one. With capacity
        // 4 and nothing kept, any record is refused, because it starts with an 18-byte heading.
        if (used() - storage_.texts.value(name).size() + text.size() > storage_.capacity)
            return false;
        storage_.texts[name] = text;
        return true;
    }
    bool move(const QString& from, const QString& to) override
    {
        // Fails on a missing name, and overwrites whatever was under the target with no capacity
        // check.
        if (!storage_.texts.contains(from))
            return false;
        storage_.texts[to] = storage_.texts.take(from);
        return true;
    }

private:
    qsizetype used() const
    {
        qsizetype bytes = 0;
        for (const QByteArray& text : storage_.texts)
            bytes += text.size();
        return bytes;
    }

    Storage& storage_;
};

std::unique_ptr<platform::RecordStore> openOn(Storage& storage)
{
    return platform::openTextRecordStore(std::make_unique<MemoryShelf>(storage), QLatin1String(kName));
}

QList<RecordedAnswer> readFrom(platform::RecordStore& store)
{
    QList<RecordedAnswer> answers;
    if (store.read(answers) != StoreOutcome::Done)
        return {{}};
    return answers;
}

// 1 and 118 read back, while the rows below turn 0 and 119 into a Damaged record. The answer 14
// seconds later falls on a whole second, written as .000.
const QList<RecordedAnswer> kAnswers = {
        {kMorning, QuizDirection::SymbolToName, 26, 29, false},
        {kMorning.addSecs(14), QuizDirection::NameToSymbol, 80, 80, true},
        {kMorning.addDays(1), QuizDirection::SymbolToName, 1, 118, false},
};

}  // namespace

class TestTextRecordStore : public QObject {
    Q_OBJECT

private slots:
    void textsReadAsTheyWereWritten_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<State>("state");
        QTest::addColumn<int>("answers");
        // One line as written for kAnswers[0]: the time, the quiz, two numbers, and 0 for a wrong
        // answer.
        const QByteArray fe = "2026-04-08T09:15:30.250Z\tsymbol-name\t26\t29\t0\n";
        QTest::newRow("nothing kept yet") << QByteArray() << State::Sound << 0;
        QTest::newRow("a record begun") << kHeading << State::Sound << 0;
        QTest::newRow("two answers") << kHeading + fe + "2026-04-08T09:15:44.000Z\tname-symbol\t80\t80\t1\n"
                                     << State::Sound << 2;
        // A later version is not read at all, so even its valid line gives no answers.
        QTest::newRow("a later version") << QByteArray("quorvane-record\t2\n") + fe << State::Later << 0;
        QTest::newRow("version 0") << QByteArray("quorvane-record\t0\n") << State::Damaged << 0;
        QTest::newRow("another heading") << QByteArray("answers\t1\n") << State::Damaged << 0;
        QTest::newRow("a line cut short") << kHeading + fe.left(30) << State::Damaged << 0;
        QTest::newRow("lines ended for another system") << QByteArray(kHeading).replace("\n", "\r\n") << State::Damaged << 0;
        QTest::newRow("a field too many") << kHeading + fe.chopped(1) + "\t1\n" << State::Damaged << 0;
        QTest::newRow("an unknown quiz") << kHeading + QByteArray(fe).replace("symbol-name", "symbol-mass") << State::Damaged
                                         << 0;
        QTest::newRow("element 0") << kHeading + QByteArray(fe).replace("\t26\t", "\t0\t") << State::Damaged << 0;
        QTest::newRow("element 119") << kHeading + QByteArray(fe).replace("\t29\t", "\t119\t") << State::Damaged << 0;
        QTest::newRow("a number with a sign")
                << kHeading + QByteArray(fe).replace("\t26\t", "\t+26\t") << State::Damaged << 0;
        QTest::newRow("neither right nor wrong")
                << kHeading + QByteArray(fe).replace("\t0\n", "\t2\n") << State::Damaged << 0;
        QTest::newRow("no time") << kHeading + QByteArray(fe).replace("2026-04-08T09:15:30.250Z", "yesterday")
                                 << State::Damaged << 0;
        // From here on each record is Damaged, yet every line that still parses comes back, giving
        // 1, 2, 1 and 2 answers.
        QTest::newRow("a blank line") << kHeading + "\n" + fe << State::Damaged << 1;
        QTest::newRow("a heading overwritten, the answers whole")
                << QByteArray("xxxxxxxx\n") + fe + fe << State::Damaged << 2;
        QTest::newRow("the last line cut short") << kHeading + fe + fe.left(30) << State::Damaged << 1;
        QTest::newRow("a line scribbled over between two")
                << kHeading + fe + QByteArray(fe).replace("symbol", "\xff\xfe") + fe << State::Damaged << 2;
        // Every '9' becomes a NUL, in the time and in 29 alike, so the one line is lost.
        QTest::newRow("a NUL") << kHeading + QByteArray(fe).replace('9', '\0') << State::Damaged << 0;
    }

    void textsReadAsTheyWereWritten()
    {
        QFETCH(QByteArray, text);
        QFETCH(State, state);
        QFETCH(int, answers);
        const RecordText record = platform::readRecordText(text);
        QCOMPARE(record.state, state);
        QCOMPARE(record.answers.size(), answers);
    }

    void answersComeBackWithTheirFields()
    {
        const RecordText record = platform::readRecordText(platform::writeRecordText(kAnswers));
        QCOMPARE(record.state, State::Sound);
        QCOMPARE(record.answers, kAnswers);
        // Times are kept in UTC, whatever the zone they were taken in.
        const RecordedAnswer local {kMorning.toOffsetFromUtc(9 * 3600), QuizDirection::NameToSymbol, 8, 8, true};
        // local is the same instant nine hours east of UTC. QDateTime compares instants, so local
        // still equals what is read back.
        QVERIFY(platform::writeRecordText({local}).contains("2026-04-08T09:15:30.250Z\tname-symbol\t8\t8\t1\n"));
        QCOMPARE(platform::readRecordText(platform::writeRecordText({local})).answers, QList<RecordedAnswer> {local});
    }

    void answersOutliveThePageAndItsNeighbours()
    {
        Storage storage;
        {
            // Both stores are open before either writes, so each add must take up what the other
            // wrote since.
            auto first = openOn(storage), second = openOn(storage);
            // Two pages of the program answer in turn; neither loses the other's answers.
            QCOMPARE(first->add({kAnswers[0]}), StoreOutcome::Done);
            QCOMPARE(second->add({kAnswers[1]}), StoreOutcome::Done);
            QCOMPARE(first->add({kAnswers[2]}), StoreOutcome::Done);
        }
        // Closing the scope destroyed both stores; only the Storage carries the answers on.
        auto reopened = openOn(storage);
        QCOMPARE(readFrom(*reopened), kAnswers);
        // The shelf holds exactly what writing all three at once would give: one heading, order
        // kept.
        QCOMPARE(storage.texts.value(kName), platform::writeRecordText(kAnswers));
        QCOMPARE(reopened->clear(), StoreOutcome::Done);
        QCOMPARE(readFrom(*reopened), QList<RecordedAnswer>());
        QVERIFY(!reopened->setAside());
        // Several answers go in at once.
        QCOMPARE(reopened->add(kAnswers), StoreOutcome::Done);
        QCOMPARE(readFrom(*reopened), kAnswers);
    }

    void aDamagedRecordIsKeptAsideExactly_data()
    {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("the first damage of the second") << QStringList() << QString();
        // taken lists suffixes already in use on the name of the second. The record goes to the
        // first free name: the bare stem, then -2, then -3.
        QTest::newRow("its name taken already") << QStringList {QString()} << QStringLiteral("-2");
        QTest::newRow("two names taken") << QStringList {QString(), QStringLiteral("-2")} << QStringLiteral("-3");
    }

    void aDamagedRecordIsKeptAsideExactly()
    {
        QFETCH(QStringList, taken);
        QFETCH(QString, suffix);
        // Two answers whole, then one cut short.
        const QByteArray damaged =
                platform::writeRecordText(kAnswers.first(2)) + "2026-04-08T09:15:30.250Z\tsymbol-name\t26\t2";
        const auto stamp = [] {
            return QStringLiteral("quorvane/record-damaged-")
                    + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        };
        Storage storage;
        std::unique_ptr<platform::RecordStore> store;
        QString stem;
        QList<RecordedAnswer> kept;
        // The names are of the second the store opens in: tried again if the clock turned meanwhile.
        for (int attempt = 0; attempt < 3 && (!store || stamp() != stem); ++attempt) {
            // A try is repeated, up to three in all, only when the second turned between taking
            // the stem and the end of the read.
            stem = stamp();
            // Starting from fresh texts on each try keeps a copy made by an earlier try from
            // counting as taken.
            storage.texts = {{kName, damaged}};
            for (const QString& name : taken)
                storage.texts[stem + name] = "older damage";
            store = openOn(storage);
            // By the time this read returns, the damaged text has been copied aside.
            kept = readFrom(*store);
        }
        const QString aside = stem + suffix;
        // The copy is the damaged text byte for byte, cut line included.
        QCOMPARE(storage.texts.value(aside), damaged);
        for (const QString& name : taken)
            QCOMPARE(storage.texts.value(stem + name), QByteArray("older damage"));
        // The answers that could be read go on in the new record; no file names the place.
        QCOMPARE(kept, kAnswers.first(2));
        QVERIFY(store->setAside());
        // Two answers made it into the new record; the cut third did not.
        QCOMPARE(store->setAside()->answersKept, 2);
        QCOMPARE(store->setAside()->place, QString());
        QCOMPARE(store->add({kAnswers[2]}), StoreOutcome::Done);
        QCOMPARE(readFrom(*store), kAnswers);
    }

    // Trouble fails the call, leaves what was kept as it was, and is met again by the next call.
    void troubleFailsTheCallAndKeepsWhatWasKept()
    {
        const QByteArray kept = platform::writeRecordText(kAnswers.first(2));
        QList<RecordedAnswer> answers;
        {
            // A record of a later version is left as it is.
            Storage storage;
            storage.texts[kName] = "quorvane-record\t2\nwhatever the later version writes\n";
            auto store = openOn(storage);
            QCOMPARE(store->read(answers), StoreOutcome::Failed);
            QCOMPARE(store->add({kAnswers[0]}), StoreOutcome::Failed);
            QCOMPARE(store->clear(), StoreOutcome::Failed);
            // A Later record is not copied aside, so no second text appears.
            QCOMPARE(storage.texts.size(), 1);
            QCOMPARE(storage.texts.value(kName), QByteArray("quorvane-record\t2\nwhatever the later version writes\n"));
        }
        {
            // Storage that refuses to be read, and then serves again.
            Storage storage;
            storage.readable = false;
            auto store = openOn(storage);
            QCOMPARE(store->read(answers), StoreOutcome::Failed);
            storage.readable = true;
            // A failed read is not held against the store: once storage serves again, add works.
            QCOMPARE(store->add({kAnswers[0]}), StoreOutcome::Done);
            QCOMPARE(readFrom(*store), kAnswers.first(1));
        }
        {
            // Storage too full for a new record.
            Storage storage;
            storage.capacity = 4;
            QCOMPARE(openOn(storage)->add({kAnswers[0]}), StoreOutcome::Failed);
            QVERIFY(storage.texts.isEmpty());
        }
        {
            // Storage too full to keep the damaged record aside beside a new one.
            Storage storage;
            storage.texts[kName] = "damage";
            storage.capacity = 10;
            // The 6 damaged bytes kept aside twice make 12, or once beside a new 18-byte heading
            // make 24. Either passes 10, so read fails.
            QCOMPARE(openOn(storage)->read(answers), StoreOutcome::Failed);
        }
        {
            // Storage that fills up: the answers that do not fit are refused whole, and taken once
            // there is room again.
            Storage storage;
            storage.texts[kName] = kept;
            // Ten spare bytes are far fewer than the third answer's line needs, so no part of that
            // line may be written.
            storage.capacity = kept.size() + 10;
            auto store = openOn(storage);
            QCOMPARE(store->add(kAnswers.mid(2)), StoreOutcome::Failed);
            QCOMPARE(storage.texts.value(kName), kept);
            storage.capacity = 1 << 20;
            // A second add succeeds and reads back three answers, not four, so the store kept
            // nothing of the refused call.
            QCOMPARE(store->add(kAnswers.mid(2)), StoreOutcome::Done);
            QCOMPARE(readFrom(*store), kAnswers);
        }
        {
            // A later version began its record in another page meanwhile: nothing is added to it.
            Storage storage;
            storage.texts[kName] = kept;
            auto store = openOn(storage);
            QCOMPARE(readFrom(*store), kAnswers.first(2));
            storage.texts[kName] = "quorvane-record\t2\n";
            // add goes by the text now on the shelf, not by the version 1 record this store read
            // before.
            QCOMPARE(store->add({kAnswers[2]}), StoreOutcome::Failed);
            QCOMPARE(store->read(answers), StoreOutcome::Failed);
            QCOMPARE(storage.texts.value(kName), QByteArray("quorvane-record\t2\n"));
        }
    }
};

QTEST_GUILESS_MAIN(TestTextRecordStore)
#include "tst_textrecordstore.moc"
