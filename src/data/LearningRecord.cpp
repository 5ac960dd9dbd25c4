#include "data/LearningRecord.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace data {

LearningRecord::LearningRecord(QString folder) : folder_(std::move(folder))
{ }

LearningRecord::~LearningRecord() = default;

// Opening waits for the first use, so that starting the program touches no file of the record.
void LearningRecord::open()
{
    if (std::exchange(opened_, true))
        return;
    store_ = platform::openRecordStore(folder_);
    if (!store_) {
        notices_.append(RecordNotice::TurnedOff);
        return;
    }
    if (!store_->setAsideAs().isEmpty())
        notices_.append(RecordNotice::DamagedSetAside);
}

void LearningRecord::turnOff()
{
    store_.reset();
    notices_.append(RecordNotice::TurnedOff);
}

void LearningRecord::add(const RecordedAnswer& answer)
{
    open();
    if (store_ && !store_->add(answer))
        turnOff();
}

QList<RecordedAnswer> LearningRecord::answers()
{
    open();
    QList<RecordedAnswer> answers;
    if (store_ && !store_->read(answers)) {
        turnOff();
        answers.clear();
    }
    return answers;
}

void LearningRecord::clear()
{
    open();
    if (store_ && !store_->clear())
        turnOff();
}

bool LearningRecord::isOn()
{
    open();
    return bool(store_);
}

QString LearningRecord::setAsideAs()
{
    open();
    return store_ ? store_->setAsideAs() : QString();
}

std::optional<RecordNotice> LearningRecord::takeNotice()
{
    open();
    if (notices_.isEmpty())
        return std::nullopt;
    return notices_.takeFirst();
}

namespace {
LearningRecord* replacement = nullptr;
}  // namespace

LearningRecord& learningRecord()
{
    if (replacement)
        return *replacement;
    // Closed with the application, while the database driver is still there.
    static LearningRecord* record = [] {
        auto* pupils = new LearningRecord(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        qAddPostRoutine([] { delete record; });
        return pupils;
    }();
    return *record;
}

void replaceLearningRecord(LearningRecord* record)
{
    replacement = record;
}

}  // namespace data
