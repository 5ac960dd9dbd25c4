#include "platform/storage/RecordStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace platform {

namespace {

constexpr auto kFileName = "record.sqlite";
// Raised with every change to the tables; a record written by a later version is left alone.
constexpr int kSchemaVersion = 1;
// Another copy of the program may hold the file a moment. The store works away from the windows,
// so a wait costs the pupil nothing; a longer hold is met by trying again later.
constexpr auto kConnectOptions = "QSQLITE_BUSY_TIMEOUT=250";
// SQLite's primary result codes that tell what went wrong.
constexpr int kBusy = 5, kLocked = 6, kCorrupt = 11, kNotADatabase = 26;
// Answers are added to a new record in one statement each, all in one transaction.
constexpr auto kInsert = "INSERT INTO answers (answered_at, direction, asked, chosen, is_right) VALUES (?, ?, ?, ?, ?)";
constexpr auto kSelect = "SELECT id, answered_at, direction, asked, chosen, is_right FROM answers";

int resultCode(const QSqlError& error)
{
    return error.nativeErrorCode().toInt() & 0xff;
}

StoreOutcome outcomeOf(const QSqlError& error)
{
    if (error.type() == QSqlError::NoError)
        return StoreOutcome::Done;
    const int code = resultCode(error);
    return code == kBusy || code == kLocked ? StoreOutcome::Busy : StoreOutcome::Failed;
}

bool damaged(const QSqlError& error)
{
    const int code = resultCode(error);
    return code == kNotADatabase || code == kCorrupt;
}

enum class Health { Sound, Damaged, Busy, Failed };

Health healthOf(const QSqlError& error)
{
    if (damaged(error))
        return Health::Damaged;
    return outcomeOf(error) == StoreOutcome::Busy ? Health::Busy : Health::Failed;
}

// One row of the answers table, or nothing where a field is not what this version writes.
std::optional<RecordedAnswer> answerIn(const QSqlQuery& query)
{
    const auto direction = directionNamed(query.value(2).toString());
    const QDateTime when = QDateTime::fromString(query.value(1).toString(), Qt::ISODateWithMs);
    if (!direction || !when.isValid())
        return std::nullopt;
    return RecordedAnswer {when, *direction, query.value(3).toInt(), query.value(4).toInt(), query.value(5).toInt() != 0};
}

// A connection of its own, closed and forgotten with the object.
class Connection {
public:
    Connection(QString name, const QString& path, const char* options) : name_(std::move(name))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        db.setConnectOptions(QLatin1String(options));
        db.open();
    }
    ~Connection()
    {
        database().close();
        QSqlDatabase::removeDatabase(name_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QSqlDatabase database() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
};

// Every answer that can still be read from a damaged record, in their order. A damaged page
// ends a scan; the scan then goes on from the first row past the damage that can be reached.
QList<RecordedAnswer> readableAnswers(const QString& path, const QString& connectionName)
{
    Connection connection(connectionName, path, "QSQLITE_OPEN_READONLY");
    QSqlDatabase db = connection.database();
    QList<RecordedAnswer> answers;
    if (!db.isOpen())
        return answers;
    // Whether rows past `after` can be reached at all.
    const auto reachable = [&db](qint64 after) {
        QSqlQuery probe(db);
        return probe.exec(QStringLiteral("SELECT id FROM answers WHERE id > %1 ORDER BY id LIMIT 1").arg(after));
    };
    // Rows are numbered from 1, and a record never holds more than this many.
    constexpr qint64 kLastRow = qint64(1) << 62;
    qint64 after = 0;
    while (after < kLastRow) {
        QSqlQuery scan(db);
        if (scan.exec(QStringLiteral("%1 WHERE id > %2 ORDER BY id").arg(QLatin1String(kSelect)).arg(after))) {
            while (scan.next()) {
                after = scan.value(0).toLongLong();
                if (const auto answer = answerIn(scan))
                    answers.append(*answer);
            }
            if (scan.lastError().type() == QSqlError::NoError)
                break;
        }
        // Past the damage: strides that double until rows can be reached again, then halving back
        // to the first row that can.
        qint64 stride = 1;
        while (after + stride < kLastRow && !reachable(after + stride))
            stride *= 2;
        if (after + stride >= kLastRow)
            break;
        qint64 blocked = after + stride / 2, open = after + stride;
        if (stride == 1)
            blocked = after;
        while (open - blocked > 1) {
            const qint64 middle = blocked + (open - blocked) / 2;
            (reachable(middle) ? open : blocked) = middle;
        }
        after = open;
    }
    return answers;
}

class SqliteRecordStore : public RecordStore {
public:
    explicit SqliteRecordStore(const QString& folder)
        : folder_(folder), path_(QDir(folder).filePath(QLatin1String(kFileName))),
          connectionName_(QStringLiteral("record-%1").arg(quintptr(this)))
    { }

    StoreOutcome add(const QList<RecordedAnswer>& answers) override
    {
        return run([&](QSqlQuery& query) { return insert(query, answers); });
    }

    StoreOutcome read(QList<RecordedAnswer>& answers) override
    {
        if (const StoreOutcome opened = open(); opened != StoreOutcome::Done)
            return opened;
        QList<RecordedAnswer> found;
        QSqlError error;
        {
            QSqlQuery query(connection_->database());
            if (query.exec(QStringLiteral("%1 ORDER BY id").arg(QLatin1String(kSelect))))
                while (query.next())
                    if (const auto answer = answerIn(query))
                        found.append(*answer);
            error = query.lastError();
        }
        const StoreOutcome outcome = settle(error);
        if (outcome == StoreOutcome::Done)
            answers = std::move(found);
        return outcome;
    }

    StoreOutcome clear() override
    {
        return run([](QSqlQuery& query) { return query.exec(QStringLiteral("DELETE FROM answers")); });
    }

    std::optional<SetAside> setAside() const override { return setAside_; }

private:
    static bool insert(QSqlQuery& query, const QList<RecordedAnswer>& answers)
    {
        query.prepare(QLatin1String(kInsert));
        for (const RecordedAnswer& answer : answers) {
            query.addBindValue(answer.when.toUTC().toString(Qt::ISODateWithMs));
            query.addBindValue(directionName(answer.direction));
            query.addBindValue(answer.asked);
            query.addBindValue(answer.chosen);
            query.addBindValue(answer.right ? 1 : 0);
            if (!query.exec())
                return false;
        }
        return true;
    }

    template <typename Work> StoreOutcome run(Work work)
    {
        if (const StoreOutcome opened = open(); opened != StoreOutcome::Done)
            return opened;
        return settle(inTransaction(work));
    }

    // A call that failed closes the store, so that the next one opens it afresh.
    StoreOutcome settle(const QSqlError& error)
    {
        const StoreOutcome outcome = outcomeOf(error);
        if (outcome == StoreOutcome::Failed)
            connection_.reset();
        return outcome;
    }

    StoreOutcome open()
    {
        if (connection_)
            return StoreOutcome::Done;
        if (!QDir().mkpath(folder_))
            return StoreOutcome::Failed;
        Health health = connect();
        if (health == Health::Damaged) {
            connection_.reset();
            QString aside;
            if (!moveAside(aside))
                return StoreOutcome::Failed;
            const QList<RecordedAnswer> kept = readableAnswers(aside, connectionName_ + QStringLiteral("-aside"));
            health = connect();
            if (health == Health::Sound && !kept.isEmpty()
                && inTransaction([&](QSqlQuery& query) { return insert(query, kept); }).type() != QSqlError::NoError)
                health = Health::Failed;
            setAside_ = SetAside {QDir::toNativeSeparators(aside), health == Health::Sound ? int(kept.size()) : 0};
        }
        if (health != Health::Sound)
            connection_.reset();
        return health == Health::Sound   ? StoreOutcome::Done
                : health == Health::Busy ? StoreOutcome::Busy
                                         : StoreOutcome::Failed;
    }

    Health connect()
    {
        connection_.emplace(connectionName_, path_, kConnectOptions);
        QSqlDatabase db = connection_->database();
        if (!db.isOpen())
            return healthOf(db.lastError());
        QSqlQuery check(db);
        if (!check.exec(QStringLiteral("PRAGMA quick_check")))
            return healthOf(check.lastError());
        if (!check.next() || check.value(0).toString() != QLatin1String("ok"))
            return Health::Damaged;
        QSqlQuery version(db);
        if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next())
            return healthOf(version.lastError());
        const int found = version.value(0).toInt();
        if (found == kSchemaVersion)
            return Health::Sound;
        if (found != 0)
            return Health::Failed;
        const QSqlError made = inTransaction([](QSqlQuery& query) {
            return query.exec(QStringLiteral("CREATE TABLE answers ("
                                             "id INTEGER PRIMARY KEY,"
                                             "answered_at TEXT NOT NULL,"
                                             "direction TEXT NOT NULL CHECK (direction IN ('symbol-name', 'name-symbol')),"
                                             "asked INTEGER NOT NULL,"
                                             "chosen INTEGER NOT NULL,"
                                             "is_right INTEGER NOT NULL CHECK (is_right IN (0, 1)))"))
                    && query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
        });
        return made.type() == QSqlError::NoError ? Health::Sound : healthOf(made);
    }

    // The error that ended the work, or none once it is committed. The transaction is begun and
    // ended by statements of its own, whose errors carry SQLite's code: the driver's commit
    // reports a file held by another program without it.
    template <typename Work> QSqlError inTransaction(Work work)
    {
        QSqlQuery query(connection_->database());
        if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
            return query.lastError();
        QSqlError error;
        if (!work(query))
            error = query.lastError();
        else if (!query.exec(QStringLiteral("COMMIT")))
            error = query.lastError();
        if (error.type() == QSqlError::NoError)
            return {};
        query.exec(QStringLiteral("ROLLBACK"));
        return error;
    }

    // Moves the damaged file, with its journal, to a dated name beside it.
    bool moveAside(QString& target)
    {
        const QString stem = QDir(folder_).filePath(damagedStoreName());
        target = stem + QStringLiteral(".sqlite");
        for (int n = 2; QFile::exists(target); ++n)
            target = stem + QStringLiteral("-%1.sqlite").arg(n);
        if (!QFile::rename(path_, target))
            return false;
        const QString journal = path_ + QStringLiteral("-journal");
        return !QFile::exists(journal) || QFile::rename(journal, target + QStringLiteral("-journal"));
    }

    QString folder_;
    QString path_;
    QString connectionName_;
    std::optional<Connection> connection_;
    std::optional<SetAside> setAside_;
};

}  // namespace

std::unique_ptr<RecordStore> openRecordStore(const QString& folder)
{
    return std::make_unique<SqliteRecordStore>(folder);
}

void closeStoresAtEnd(void (*close)())
{
    // The database driver's own clean-up closes, on the main thread, whatever connection is still
    // open, under the store's thread; it is registered with the first question about the drivers.
    // Registered after it, ours runs first: the last registered runs first.
    QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));
    qAddPostRoutine(close);
}

}  // namespace platform
