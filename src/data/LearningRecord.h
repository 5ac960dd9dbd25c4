#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace data {

// The two quizzes, as the record names them.
enum class QuizDirection { SymbolToName, NameToSymbol };

// One answer in a quiz. Elements go by atomic number.
struct RecordedAnswer {
    QDateTime when;
    QuizDirection direction = QuizDirection::SymbolToName;
    int asked = 0;
    int chosen = 0;
    bool right = false;
    friend bool operator==(const RecordedAnswer&, const RecordedAnswer&) = default;
};

// Where the answers are kept: a database on the desktop, the page's storage in the browser.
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

// Opens the store in the folder, making both where they are missing; null where it cannot.
std::unique_ptr<RecordStore> openRecordStore(const QString& folder);

// What went wrong with the record, told to the pupil once.
enum class RecordNotice { DamagedSetAside, TurnedOff };

// The pupil's learning record. Nothing that befalls its store stops the program: a damaged
// store is set aside and a new one begun; a store that cannot be written turns the record off
// for the rest of the run.
class LearningRecord {
public:
    explicit LearningRecord(QString folder);
    ~LearningRecord();

    void add(const RecordedAnswer& answer);
    QList<RecordedAnswer> answers();
    void clear();
    bool isOn();
    // The name the damaged store was set aside under.
    QString setAsideAs();
    // Each notice once, the oldest first.
    std::optional<RecordNotice> takeNotice();

private:
    void open();
    void turnOff();

    QString folder_;
    bool opened_ = false;
    std::unique_ptr<RecordStore> store_;
    QList<RecordNotice> notices_;
};

// The record of the pupil who runs the program, in the user's data folder; opened when first used.
LearningRecord& learningRecord();
// Puts another record in its place, as tests do; null gives the pupil's back.
void replaceLearningRecord(LearningRecord* record);

}  // namespace data
