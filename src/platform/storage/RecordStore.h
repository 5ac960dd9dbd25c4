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

// Each call returns false once the store can go on no longer.
class RecordStore {
public:
    virtual ~RecordStore() = default;
    virtual bool add(const RecordedAnswer& answer) = 0;
    virtual bool read(QList<RecordedAnswer>& answers) = 0;
    virtual bool clear() = 0;
    // The name a damaged store was set aside under when it was opened, or empty.
    virtual QString setAsideAs() const = 0;
};

// Opens the user's store, in the folder where the store is a file, making both where they are
// missing; null where it cannot.
std::unique_ptr<RecordStore> openRecordStore(const QString& folder);

}  // namespace platform
