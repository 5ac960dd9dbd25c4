#pragma once

#include "platform/storage/RecordStore.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class StoreThread;
}  // namespace platform

namespace record {

using platform::QuizDirection;
using platform::RecordedAnswer;
using platform::SetAside;

// What befell the record, told to the pupil once each.
enum class RecordNotice { DamagedSetAside, CannotSave };

// How the record stands, as the windows show it.
struct RecordState {
    bool read = false;  // the store has been read once, or tried
    bool failing = false;  // the store cannot serve for now, and not only for a moment
    int unsaved = 0;  // changes of this run that the store has not taken yet
    std::optional<SetAside> setAside;  // what was kept aside when the store was opened
};

class RecordKeeper;
struct RecordSnapshot;

// The pupil's learning record. No answer given while the program runs is lost, and nothing
// that befalls the store stops the program or makes it wait: the store works away from the
// windows; a change that the store cannot take now (another program holds it, the disk is full
// or read-only) is kept, in order, and given to it again with the next change, every few seconds
// and at exit. What the store held stays on view meanwhile, with the changes of this run.
class LearningRecord : public QObject {
    Q_OBJECT
public:
    using Opener = std::function<std::unique_ptr<platform::RecordStore>()>;

    // The store in the folder; nothing is opened or read before the first call.
    explicit LearningRecord(const QString& folder);
    explicit LearningRecord(Opener open);
    // Gives the store what it has not taken yet, waiting a few seconds at most.
    ~LearningRecord() override;

    void add(const RecordedAnswer& answer);
    void clear();
    // Reads the store again, for the answers of another copy of the program.
    void reload();
    // Every answer: what the store held when last read, with every change of this run.
    const QList<RecordedAnswer>& answers();
    RecordState state();
    // Each notice once, the oldest first.
    std::optional<RecordNotice> takeNotice();

signals:
    // The answers or the state have changed.
    void changed();

private:
    // A change of this run, numbered in the order given: an answer, or nothing for a clear.
    using SentChange = std::pair<int, std::optional<RecordedAnswer>>;

    void begin();
    void post(std::function<void(RecordKeeper&)> work);
    void receive(const RecordSnapshot& snapshot);
    void showAnswers();

    Opener open_;
    std::unique_ptr<platform::StoreThread> thread_;
    RecordKeeper* keeper_ = nullptr;  // lives on the store's thread
    QList<RecordedAnswer> kept_;  // as the keeper last told
    QList<SentChange> sent_;  // given to the keeper, not yet in what it told
    QList<RecordedAnswer> answers_;
    RecordState state_;
    QList<RecordNotice> notices_;
    int lastChange_ = 0;
};

// The record of the pupil who runs the program, in the user's data folder; opened when first used.
LearningRecord& learningRecord();
// Puts another record in its place, as tests do; null gives the pupil's back.
void replaceLearningRecord(LearningRecord* record);

}  // namespace record
