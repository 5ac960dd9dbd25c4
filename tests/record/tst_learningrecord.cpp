#include "record/LearningRecord.h"
#include "support/FaultyStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using platform::StoreOutcome;
using record::LearningRecord;
using record::QuizDirection;
using record::RecordedAnswer;
using record::RecordNotice;

Q_DECLARE_METATYPE(RecordedAnswer)
Q_DECLARE_METATYPE(StoreOutcome)

namespace {

const QDateTime kMorning(QDate(2026, 4, 8), QTime(9, 15, 30, 250), Qt::UTC);

// Answers a minute apart, each asking the next of the first elements.
QList<RecordedAnswer> answersFrom(int first, int count)
{
    QList<RecordedAnswer> answers;
    for (int i = first; i < first + count; ++i)
        answers.append({kMorning.addSecs(60 * i), i % 2 ? QuizDirection::NameToSymbol : QuizDirection::SymbolToName,
                        1 + i % 30, 1 + (i * 7) % 30, i % 3 != 0});
    return answers;
}

// Runs SQL on the record's file beside the program, as another program would.
class OtherConnection {
public:
    explicit OtherConnection(const QString& path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(path);
        QVERIFY(db.open());
    }
    ~OtherConnection()
    {
        held_.reset();
        QSqlDatabase::database(kName).close();
        QSqlDatabase::removeDatabase(kName);
    }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    bool exec(const QString& sql)
    {
        QSqlQuery query(QSqlDatabase::database(kName));
        return query.exec(sql);
    }
    // Reads the first answer and keeps the statement open, holding the file against writers.
    bool holdReading()
    {
        held_.emplace(QSqlDatabase::database(kName));
        return held_->exec(QStringLiteral("SELECT * FROM answers")) && held_->next();
    }
    void stopReading() { held_.reset(); }
    QList<QStringList> rows(const QString& sql)
    {
        QSqlQuery query(QSqlDatabase::database(kName));
        QList<QStringList> rows;
        if (!query.exec(sql))
            return {{query.lastError().text()}};
        while (query.next()) {
            QStringList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i).toString();
            rows << row;
        }
        return rows;
    }

private:
    static inline const QString kName = QStringLiteral("other");
    std::optional<QSqlQuery> held_;
};

// Read-only for its owner and, where the owner is root, immutable as well.
bool makeReadOnly(const QString& path)
{
    if (geteuid() != 0)
        return QFile::setPermissions(path, QFile::ReadOwner);
    return QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
}

void makeWritable(const QString& path)
{
    if (!QFile::exists(path))
        return;
    if (geteuid() == 0)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The notices a record has told, waiting a while for those still on their way.
QList<RecordNotice> noticesOf(LearningRecord& record)
{
    QList<RecordNotice> told;
    QTest::qWait(300);
    while (const auto notice = record.takeNotice())
        told.append(*notice);
    return told;
}

// The record as a new run of the program finds it.
QList<RecordedAnswer> storedIn(const QString& folder)
{
    LearningRecord record(folder);
    record.answers();
    if (!QTest::qWaitFor([&record] { return record.state().read; }))
        return {{}};
    return record.answers();
}

}  // namespace

class TestLearningRecord : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(folder_.emplace().isValid()); }
    // The folder can be removed.
    void cleanup() { makeWritable(recordFile()); }

    void answersLandWithTheirFieldsAndOutliveTheRun_data()
    {
        QTest::addColumn<QList<RecordedAnswer>>("answers");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("one right") << QList<RecordedAnswer> {{kMorning, QuizDirection::SymbolToName, 26, 26, true}}
                                   << QList<QStringList> {{"2026-04-08T09:15:30.250Z", "symbol-name", "26", "26", "1"}};
        QTest::newRow("both quizzes, right and wrong")
                << QList<RecordedAnswer> {{kMorning, QuizDirection::NameToSymbol, 1, 8, false},
                                          {kMorning.addSecs(5), QuizDirection::NameToSymbol, 1, 1, true},
                                          {kMorning.addDays(1), QuizDirection::SymbolToName, 82, 80, false}}
                << QList<QStringList> {{"2026-04-08T09:15:30.250Z", "name-symbol", "1", "8", "0"},
                                       {"2026-04-08T09:15:35.250Z", "name-symbol", "1", "1", "1"},
                                       {"2026-04-09T09:15:30.250Z", "symbol-name", "82", "80", "0"}};
    }

    void answersLandWithTheirFieldsAndOutliveTheRun()
    {
        QFETCH(QList<RecordedAnswer>, answers);
        {
            LearningRecord record(folder_->path());
            for (const RecordedAnswer& answer : answers)
                record.add(answer);
            QCOMPARE(record.answers(), answers);
            QVERIFY(noticesOf(record).isEmpty());
        }
        {
            OtherConnection other(recordFile());
            QTEST(other.rows(
                          QStringLiteral("SELECT answered_at, direction, asked, chosen, is_right FROM answers ORDER BY id")),
                  "rows");
            QCOMPARE(other.rows(QStringLiteral("PRAGMA user_version")), QList<QStringList> {{"1"}});
        }
        {
            // The next run finds them, and adds to them; a clear empties the file.
            LearningRecord again(folder_->path());
            QTRY_COMPARE(again.answers(), answers);
            again.add(answers.constFirst());
            QCOMPARE(again.answers(), answers + QList<RecordedAnswer> {answers.constFirst()});
            again.clear();
            QVERIFY(again.answers().isEmpty());
        }
        QCOMPARE(storedIn(folder_->path()), QList<RecordedAnswer>());
    }

    // Whatever the store does while the pupil answers, every answer reaches it in order once it
    // serves again, and is on view meanwhile with what the store held; only a failure that is
    // more than a moment's is told, once.
    void everyAnswerReachesTheStore_data()
    {
        QTest::addColumn<StoreOutcome>("fault");
        QTest::addColumn<int>("from");  // the answer before which the fault begins
        QTest::addColumn<int>("to");  // the answer before which it ends; 5: after the last
        QTest::addColumn<bool>("told");
        QTest::newRow("held a moment, at the third answer") << StoreOutcome::Busy << 2 << 3 << false;
        QTest::newRow("held from the start to the fourth answer") << StoreOutcome::Busy << 0 << 3 << false;
        QTest::newRow("held past the last answer") << StoreOutcome::Busy << 1 << 5 << false;
        QTest::newRow("a full disk for two answers") << StoreOutcome::Failed << 1 << 3 << true;
        QTest::newRow("read-only from the start past the last answer") << StoreOutcome::Failed << 0 << 5 << true;
    }

    void everyAnswerReachesTheStore()
    {
        QFETCH(StoreOutcome, fault);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, told);
        const QList<RecordedAnswer> earlier = answersFrom(0, 3), given = answersFrom(3, 5);
        auto faults = std::make_shared<testsupport::StoreFaults>();
        faults->keep(earlier);
        LearningRecord record(testsupport::faultyStore(faults));
        for (int i = 0; i < given.size(); ++i) {
            if (i == from)
                faults->fail(fault);
            if (i == to)
                faults->fail(StoreOutcome::Done);
            // Each answer meets the store as it is then.
            const int calls = faults->calls();
            record.add(given[i]);
            QTRY_VERIFY(faults->calls() > calls);
            // What the store held stays on view, once it could be read, with every answer given.
            QCOMPARE(record.answers().mid(record.answers().size() - (i + 1)), given.first(i + 1));
        }
        QCOMPARE(noticesOf(record), told ? QList<RecordNotice> {RecordNotice::CannotSave} : QList<RecordNotice> {});
        if (to == given.size()) {
            QVERIFY(record.state().unsaved > 0);
            faults->fail(StoreOutcome::Done);
        }
        QTRY_COMPARE(faults->kept(), earlier + given);
        // The keeper tells the windows' side once the store has taken them.
        QTRY_COMPARE(record.state().unsaved, 0);
        QTRY_COMPARE(record.answers(), earlier + given);
        QVERIFY(!record.state().failing);
        QVERIFY(noticesOf(record).isEmpty());
    }

    // A clear is one of the changes: it comes between the answers it came between.
    void aClearKeepsItsPlaceAmongTheAnswers()
    {
        auto faults = std::make_shared<testsupport::StoreFaults>();
        faults->keep(answersFrom(0, 3));
        const QList<RecordedAnswer> given = answersFrom(3, 3);
        {
            LearningRecord record(testsupport::faultyStore(faults));
            QTRY_VERIFY(record.state().read);
            faults->fail(StoreOutcome::Failed);
            record.add(given[0]);
            record.clear();
            record.add(given[1]);
            record.add(given[2]);
            QCOMPARE(record.answers(), given.mid(1));
            faults->fail(StoreOutcome::Done);
        }
        QCOMPARE(faults->kept(), given.mid(1));
    }

    // A store that does not answer at all, as a network folder that hangs, stops nothing: the
    // answers are taken and shown at once, and reach the store once it answers again.
    void theWindowsNeverWaitForTheStore()
    {
        auto faults = std::make_shared<testsupport::StoreFaults>();
        const QList<RecordedAnswer> given = answersFrom(0, 3);
        LearningRecord record(testsupport::faultyStore(faults));
        QTRY_VERIFY(record.state().read);
        faults->hang();
        for (const RecordedAnswer& answer : given)
            record.add(answer);
        QCOMPARE(record.answers(), given);
        QCOMPARE(record.state().unsaved, 3);
        QTRY_VERIFY(faults->calls() > 1);
        faults->release();
        QTRY_COMPARE(faults->kept(), given);
        QTRY_COMPARE(record.state().unsaved, 0);
    }

    // Answers that come faster than a slow disk takes them, as the last ones do when the program
    // ends, all land before it ends.
    void answersFasterThanTheDiskAllLandByTheEnd()
    {
        auto faults = std::make_shared<testsupport::StoreFaults>();
        faults->takeTime(40);
        const QList<RecordedAnswer> given = answersFrom(0, 300);
        {
            LearningRecord record(testsupport::faultyStore(faults));
            for (const RecordedAnswer& answer : given)
                record.add(answer);
        }
        QCOMPARE(faults->kept(), given);
    }

    // Another program holds the database file across an answer, as a backup tool or a teacher's
    // sqlite3 does: the answer waits in memory and goes in once the file is free.
    void aHeldDatabaseTakesTheAnswerOnceFree_data()
    {
        QTest::addColumn<QString>("hold");
        QTest::addColumn<int>("ms");
        QTest::newRow("an exclusive lock for 0.2 s") << "exclusive" << 200;
        QTest::newRow("an exclusive lock for 3 s") << "exclusive" << 3000;
        QTest::newRow("a read kept open for 3 s") << "reading" << 3000;
    }

    void aHeldDatabaseTakesTheAnswerOnceFree()
    {
        QFETCH(QString, hold);
        QFETCH(int, ms);
        const QList<RecordedAnswer> answers = answersFrom(0, 3);
        {
            LearningRecord first(folder_->path());
            first.add(answers[0]);
        }
        {
            LearningRecord record(folder_->path());
            QTRY_VERIFY(record.state().read);
            OtherConnection other(recordFile());
            if (hold == QLatin1String("exclusive")) {
                QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            } else {
                QVERIFY(other.exec(QStringLiteral("BEGIN")));
                QVERIFY(other.holdReading());
            }
            record.add(answers[1]);
            QTest::qWait(ms);
            other.stopReading();
            QVERIFY(other.exec(QStringLiteral("COMMIT")));
            QCOMPARE(record.answers(), answers.first(2));
            record.add(answers[2]);
            QTRY_COMPARE(record.state().unsaved, 0);
            QVERIFY(noticesOf(record).isEmpty());
        }
        QCOMPARE(storedIn(folder_->path()), answers);
    }

    // A damaged file is kept aside as it was, everything that can still be read of it goes into
    // a new record, and the pupil is told once where it lies and how much was kept.
    void aDamagedFileIsKeptAsideAndWhatCanBeReadGoesOn_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<int>("answers");  // in the record before the damage
        QTest::addColumn<int>("leastKept");
        QTest::newRow("not a database") << "garbage" << 0 << 0;
        QTest::newRow("header overwritten") << "header" << 1 << 0;
        QTest::newRow("its one page scribbled over") << "page" << 1 << 0;
        QTest::newRow("bytes overwritten in the middle of 400 answers") << "middle" << 400 << 340;
    }

    void aDamagedFileIsKeptAsideAndWhatCanBeReadGoesOn()
    {
        QFETCH(QString, trouble);
        QFETCH(int, answers);
        QFETCH(int, leastKept);
        const QList<RecordedAnswer> before = answersFrom(0, answers);
        if (answers > 0) {
            LearningRecord record(folder_->path());
            for (const RecordedAnswer& answer : before)
                record.add(answer);
        }
        if (trouble == QLatin1String("garbage")) {
            writeAll(recordFile(), QByteArray(3000, 'x'));
        } else {
            QByteArray bytes = readAll(recordFile());
            // The first page holds the schema; the table's pages follow, each with a header that
            // says what kind of page it is.
            const auto [offset, length] = trouble == QLatin1String("header") ? std::pair(0, 16)
                    : trouble == QLatin1String("page")                       ? std::pair(4096, 64)
                                                                             : std::pair(12388, 1050);
            QVERIFY(bytes.size() >= offset + length);
            bytes.replace(offset, length, QByteArray(length, '\xff'));
            writeAll(recordFile(), bytes);
        }
        const QByteArray damaged = readAll(recordFile());
        const RecordedAnswer next = answersFrom(400, 1).constFirst();
        QList<RecordedAnswer> kept;
        {
            LearningRecord record(folder_->path());
            QTRY_VERIFY(record.state().read);
            QCOMPARE(noticesOf(record), QList<RecordNotice> {RecordNotice::DamagedSetAside});
            const record::SetAside aside = record.state().setAside.value_or(record::SetAside {});
            const QStringList files = QDir(folder_->path()).entryList({QStringLiteral("record-damaged-*.sqlite")});
            QCOMPARE(files.size(), 1);
            QCOMPARE(aside.place, QDir::toNativeSeparators(folder_->filePath(files.constFirst())));
            QCOMPARE(readAll(aside.place), damaged);
            kept = record.answers();
            QCOMPARE(aside.answersKept, kept.size());
            QVERIFY2(kept.size() >= leastKept, qPrintable(QString::number(kept.size())));
            QVERIFY(kept.size() < answers || answers == 0);
            // What was kept is what was given, in order.
            qsizetype at = 0;
            for (const RecordedAnswer& answer : std::as_const(kept)) {
                while (at < before.size() && before[at] != answer)
                    ++at;
                QVERIFY(at++ < before.size());
            }
            record.add(next);
            QVERIFY(!record.state().failing);
        }
        QCOMPARE(storedIn(folder_->path()), kept + QList<RecordedAnswer> {next});
    }

    // A store that cannot be used for long is told of once; the answers of the run stay on view,
    // and whatever holds the file is left as it was.
    void aStoreThatCannotBeUsedIsToldOnce_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::newRow("written by a later version") << "later";
        QTest::newRow("a file where the folder should be") << "no folder";
        QTest::newRow("a folder where the file should be") << "folder";
        QTest::newRow("read-only file") << "read-only";
    }

    void aStoreThatCannotBeUsedIsToldOnce()
    {
        QFETCH(QString, trouble);
        QString folder = folder_->path();
        const QList<RecordedAnswer> earlier = answersFrom(0, 2), given = answersFrom(2, 2);
        if (trouble == QLatin1String("no folder")) {
            writeAll(folder_->filePath(QStringLiteral("file")), "not a folder");
            folder = folder_->filePath(QStringLiteral("file/record"));
        } else if (trouble == QLatin1String("folder")) {
            QVERIFY(QDir(folder).mkdir(QStringLiteral("record.sqlite")));
        } else {
            {
                LearningRecord first(folder);
                for (const RecordedAnswer& answer : earlier)
                    first.add(answer);
            }
            if (trouble == QLatin1String("later"))
                QVERIFY(OtherConnection(recordFile()).exec(QStringLiteral("PRAGMA user_version = 2")));
            else if (!makeReadOnly(recordFile()))
                QSKIP("this file system cannot make a file read-only for root");
        }
        const QByteArray before = readAll(recordFile());
        {
            LearningRecord record(folder);
            for (const RecordedAnswer& answer : given)
                record.add(answer);
            QCOMPARE(noticesOf(record), QList<RecordNotice> {RecordNotice::CannotSave});
            QVERIFY(record.state().failing);
            // A read-only file can still be read.
            QCOMPARE(record.answers(), (trouble == QLatin1String("read-only") ? earlier : QList<RecordedAnswer> {}) + given);
            record.add(given.constFirst());
            QVERIFY(noticesOf(record).isEmpty());
        }
        QCOMPARE(readAll(recordFile()), before);
        if (trouble != QLatin1String("folder"))
            QCOMPARE(QDir(folder).entryList(QDir::Files),
                     trouble == QLatin1String("no folder") ? QStringList() : QStringList {QStringLiteral("record.sqlite")});
    }

private:
    QString recordFile() const { return folder_->filePath(QStringLiteral("record.sqlite")); }

    std::optional<QTemporaryDir> folder_;
};

QTEST_GUILESS_MAIN(TestLearningRecord)
#include "tst_learningrecord.moc"
