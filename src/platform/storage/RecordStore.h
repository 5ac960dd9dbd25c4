#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>

// Where the pupil's answers last from one run to the next: a database in the user's data
// folder on the desktop, the page's own storage in the browser.
namespace platform {

// The two quizzes, as the record names them.
enum class QuizDirection { SymbolToName, NameToSymbol };

// The names the stores write for the quizzes.
QString directionName(QuizDirection direction);
std::optional<QuizDirection> directionNamed(QStringView name);

// The name, without any ending, under which a damaged store is kept aside from now on.
QString damagedStoreName();

// One answer in a quiz. Elements go by atomic number.
struct RecordedAnswer {
    QDateTime when;
    QuizDirection direction = QuizDirection::SymbolToName;
    int asked = 0;
    int chosen = 0;
    bool right = false;
    friend bool operator==(const RecordedAnswer&, const RecordedAnswer&) = default;
};

// How a call on a store ended. Busy: another program holds the store for a moment, so the call
// may be made again soon. Failed: the store cannot serve now and may not for long (a read-only
// or full disk, a folder where the file should be, a record of a later version, storage the
// browser refuses); it is worth trying again, but not worth waiting for.
enum class StoreOutcome { Done, Busy, Failed };

// Where a damaged store was kept aside as it was, when it was opened, and how many of its
// answers could still be read and went into the new store. `place` is what the pupil's teacher
// looks for: the file's full name where the store is a file, empty where there is no file.
struct SetAside {
    QString place;
    int answersKept = 0;
};

// A store opens when first used, and again after a call that failed, so that it can serve again
// once its trouble has passed. A damaged store found on opening is kept aside, what can still be
// read of it goes into a new store, and the new one serves. Each call is whole or does nothing.
class RecordStore {
public:
    virtual ~RecordStore() = default;
    virtual StoreOutcome add(const QList<RecordedAnswer>& answers) = 0;
    virtual StoreOutcome read(QList<RecordedAnswer>& answers) = 0;
    virtual StoreOutcome clear() = 0;
    // What was kept aside when the store was opened, if anything.
    virtual std::optional<SetAside> setAside() const = 0;
};

// The user's store, in the folder where the store is a file; the folder is made when needed.
std::unique_ptr<RecordStore> openRecordStore(const QString& folder);

// Runs `close` as the program ends, while the stores can still be closed: before the clean-up of
// what they are built on.
void closeStoresAtEnd(void (*close)());

}  // namespace platform
