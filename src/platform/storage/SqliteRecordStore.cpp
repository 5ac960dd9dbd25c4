#include "platform/storage/RecordStore.h"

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
// Another copy of the program may hold the file a moment; longer, and the quiz would stall.
constexpr auto kConnectOptions = "QSQLITE_BUSY_TIMEOUT=250";
// SQLite's codes for a file that is not a database or is damaged.
constexpr int kNotADatabase = 26, kCorrupt = 11;

bool damaged(const QSqlError& error)
{
    const int code = error.nativeErrorCode().toInt() & 0xff;
    return code == kNotADatabase || code == kCorrupt;
}

enum class Health { Sound, Damaged, Unusable };

class SqliteRecordStore : public RecordStore {
public:
    explicit SqliteRecordStore(const QString& folder)
        : path_(QDir(folder).filePath(QLatin1String(kFileName))),
          connection_(QStringLiteral("record-%1").arg(quintptr(this)))
    { }

    ~SqliteRecordStore() override { close(); }

    bool open()
    {
        Health health = connect();
        if (health == Health::Damaged) {
            close();
            if (!setAside())
                return false;
            health = connect();
        }
        return health == Health::Sound;
    }

    bool add(const RecordedAnswer& answer) override
    {
        return inTransaction([&](QSqlQuery& query) {
            query.prepare(QStringLiteral(
                    "INSERT INTO answers (answered_at, direction, asked, chosen, is_right) VALUES (?, ?, ?, ?, ?)"));
            query.addBindValue(answer.when.toUTC().toString(Qt::ISODateWithMs));
            query.addBindValue(directionName(answer.direction));
            query.addBindValue(answer.asked);
            query.addBindValue(answer.chosen);
            query.addBindValue(answer.right ? 1 : 0);
            return query.exec();
        });
    }

    bool read(QList<RecordedAnswer>& answers) override
    {
        QSqlQuery query(db());
        if (!query.exec(QStringLiteral("SELECT answered_at, direction, asked, chosen, is_right FROM answers ORDER BY id")))
            return false;
        while (query.next()) {
            const auto direction = directionNamed(query.value(1).toString());
            const QDateTime when = QDateTime::fromString(query.value(0).toString(), Qt::ISODateWithMs);
            if (!direction || !when.isValid())
                continue;
            answers.append({when, *direction, query.value(2).toInt(), query.value(3).toInt(), query.value(4).toInt() != 0});
        }
        return query.lastError().type() == QSqlError::NoError;
    }

    bool clear() override
    {
        return inTransaction([](QSqlQuery& query) { return query.exec(QStringLiteral("DELETE FROM answers")); });
    }

    QString setAsideAs() const override { return setAsideAs_; }

private:
    QSqlDatabase db() const { return QSqlDatabase::database(connection_, false); }

    Health connect()
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
            db.setDatabaseName(path_);
            db.setConnectOptions(QLatin1String(kConnectOptions));
            if (!db.open())
                return Health::Unusable;
        }
        QSqlQuery check(db());
        if (!check.exec(QStringLiteral("PRAGMA quick_check")))
            return damaged(check.lastError()) ? Health::Damaged : Health::Unusable;
        if (!check.next() || check.value(0).toString() != QLatin1String("ok"))
            return Health::Damaged;
        QSqlQuery version(db());
        if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next())
            return damaged(version.lastError()) ? Health::Damaged : Health::Unusable;
        const int found = version.value(0).toInt();
        if (found == kSchemaVersion)
            return Health::Sound;
        if (found != 0)
            return Health::Unusable;
        const bool made = inTransaction([](QSqlQuery& query) {
            return query.exec(QStringLiteral("CREATE TABLE answers ("
                                             "id INTEGER PRIMARY KEY,"
                                             "answered_at TEXT NOT NULL,"
                                             "direction TEXT NOT NULL CHECK (direction IN ('symbol-name', 'name-symbol')),"
                                             "asked INTEGER NOT NULL,"
                                             "chosen INTEGER NOT NULL,"
                                             "is_right INTEGER NOT NULL CHECK (is_right IN (0, 1)))"))
                    && query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
        });
        return made ? Health::Sound : Health::Unusable;
    }

    template <typename Work> bool inTransaction(Work work)
    {
        QSqlDatabase db = this->db();
        if (!db.isOpen() || !db.transaction())
            return false;
        bool done = false;
        {
            QSqlQuery query(db);
            done = work(query);
        }
        if (done && db.commit())
            return true;
        db.rollback();
        return false;
    }

    void close()
    {
        if (!QSqlDatabase::contains(connection_))
            return;
        db().close();
        QSqlDatabase::removeDatabase(connection_);
    }

    // Moves the damaged file, with its journal, to a dated name beside it.
    bool setAside()
    {
        const QString stem = QDir(QFileInfo(path_).path()).filePath(damagedStoreName());
        QString target = stem + QStringLiteral(".sqlite");
        for (int n = 2; QFile::exists(target); ++n)
            target = stem + QStringLiteral("-%1.sqlite").arg(n);
        if (!QFile::rename(path_, target))
            return false;
        const QString journal = path_ + QStringLiteral("-journal");
        if (QFile::exists(journal) && !QFile::rename(journal, target + QStringLiteral("-journal")))
            return false;
        setAsideAs_ = QFileInfo(target).fileName();
        return true;
    }

    QString path_;
    QString connection_;
    QString setAsideAs_;
};

}  // namespace

std::unique_ptr<RecordStore> openRecordStore(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return nullptr;
    auto store = std::make_unique<SqliteRecordStore>(folder);
    if (!store->open())
        return nullptr;
    return store;
}

}  // namespace platform
