#pragma once

#include "platform/storage/RecordStore.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace data {

using platform::QuizDirection;
using platform::RecordedAnswer;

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
    std::unique_ptr<platform::RecordStore> store_;
    QList<RecordNotice> notices_;
};

// The record of the pupil who runs the program, in the user's data folder; opened when first used.
LearningRecord& learningRecord();
// Puts another record in its place, as tests do; null gives the pupil's back.
void replaceLearningRecord(LearningRecord* record);

}  // namespace data
