#include "data/LearningRecord.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using data::LearningRecord;
using data::QuizDirection;
using data::RecordedAnswer;
using data::RecordNotice;

Q_DECLARE_METATYPE(RecordNotice)
Q_DECLARE_METATYPE(RecordedAnswer)

namespace {

const QDateTime kMorning(QDate(2026, 4, 8), QTime(9, 15, 30, 250), Qt::UTC);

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
};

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

}  // namespace

class TestLearningRecord : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(folder_.emplace().isValid()); }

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
            QVERIFY(!record.takeNotice());
        }
        {
            OtherConnection other(recordFile());
            QTEST(other.rows(
                          QStringLiteral("SELECT answered_at, direction, asked, chosen, is_right FROM answers ORDER BY id")),
                  "rows");
            QCOMPARE(other.rows(QStringLiteral("PRAGMA user_version")), QList<QStringList> {{"1"}});
        }
        // The next run finds them, and adds to them.
        LearningRecord again(folder_->path());
        again.add(answers.constFirst());
        QCOMPARE(again.answers(), answers + QList<RecordedAnswer> {answers.constFirst()});
        again.clear();
        QVERIFY(again.answers().isEmpty());
        QVERIFY(again.isOn());
    }

    // Whatever befalls the file, the record tells the pupil once and the program goes on.
    void troubleIsToldOnceAndNothingStops_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<RecordNotice>("notice");
        QTest::addColumn<bool>("staysOn");
        QTest::newRow("not a database") << "garbage" << RecordNotice::DamagedSetAside << true;
        QTest::newRow("header overwritten") << "header" << RecordNotice::DamagedSetAside << true;
        QTest::newRow("a page scribbled over") << "page" << RecordNotice::DamagedSetAside << true;
        QTest::newRow("held by another program") << "locked" << RecordNotice::TurnedOff << false;
        QTest::newRow("written by a later version") << "later" << RecordNotice::TurnedOff << false;
        QTest::newRow("folder cannot be made") << "no folder" << RecordNotice::TurnedOff << false;
        QTest::newRow("read-only file") << "read-only" << RecordNotice::TurnedOff << false;
    }

    void troubleIsToldOnceAndNothingStops()
    {
        QFETCH(QString, trouble);
        QFETCH(bool, staysOn);
        if (trouble == QLatin1String("read-only") && geteuid() == 0)
            QSKIP("root writes to read-only files");
        QString folder = folder_->path();
        std::optional<OtherConnection> other;
        const QList<RecordedAnswer> earlier = {{kMorning, QuizDirection::SymbolToName, 6, 7, false}};
        // A sound record with one answer, for the troubles that need one.
        if (trouble != QLatin1String("garbage") && trouble != QLatin1String("no folder")) {
            LearningRecord(folder).add(earlier.constFirst());
            QVERIFY(QFile::exists(recordFile()));
        }
        if (trouble == QLatin1String("garbage")) {
            writeAll(recordFile(), QByteArray(3000, 'x'));
        } else if (trouble == QLatin1String("header")) {
            QByteArray bytes = readAll(recordFile());
            bytes.replace(0, 16, QByteArray(16, '\0'));
            writeAll(recordFile(), bytes);
        } else if (trouble == QLatin1String("page")) {
            // The table's page follows the first; its header says what kind of page it is.
            QByteArray bytes = readAll(recordFile());
            QVERIFY(bytes.size() >= 8192);
            bytes.replace(4096, 64, QByteArray(64, '\xff'));
            writeAll(recordFile(), bytes);
        } else if (trouble == QLatin1String("locked")) {
            other.emplace(recordFile());
            QVERIFY(other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        } else if (trouble == QLatin1String("later")) {
            OtherConnection(recordFile()).exec(QStringLiteral("PRAGMA user_version = 2"));
        } else if (trouble == QLatin1String("no folder")) {
            writeAll(folder_->filePath(QStringLiteral("file")), "not a folder");
            folder = folder_->filePath(QStringLiteral("file/record"));
        } else if (trouble == QLatin1String("read-only")) {
            QVERIFY(QFile::setPermissions(recordFile(), QFile::ReadOwner));
        }
        const QByteArray before = readAll(recordFile());

        LearningRecord record(folder);
        const RecordedAnswer answer = {kMorning.addSecs(60), QuizDirection::NameToSymbol, 11, 11, true};
        record.add(answer);
        const std::optional<RecordNotice> told = record.takeNotice();
        QVERIFY(told);
        QTEST(*told, "notice");
        record.add(answer);
        record.answers();
        record.clear();
        QVERIFY(!record.takeNotice());
        QCOMPARE(record.isOn(), staysOn);
        if (staysOn) {
            // The damaged file is kept aside under a dated name, as it was; a new record goes on.
            const QStringList aside = QDir(folder).entryList({QStringLiteral("record-damaged-*.sqlite")});
            QCOMPARE(aside, QStringList {record.setAsideAs()});
            QCOMPARE(readAll(QDir(folder).filePath(aside.constFirst())), before);
            record.add(answer);
            QCOMPARE(record.answers(), QList<RecordedAnswer> {answer});
        } else if (trouble != QLatin1String("no folder")) {
            // Left as it was, for the program that holds it or for a later version.
            other.reset();
            QCOMPARE(readAll(recordFile()), before);
            QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList {QStringLiteral("record.sqlite")});
        }
    }

private:
    QString recordFile() const { return folder_->filePath(QStringLiteral("record.sqlite")); }

    std::optional<QTemporaryDir> folder_;
};

QTEST_GUILESS_MAIN(TestLearningRecord)
#include "tst_learningrecord.moc"
