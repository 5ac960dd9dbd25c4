#include "data/LearningRecord.h"

namespace data {

namespace {

// Keeps the answers for the run only, where no lasting storage is built in yet.
class MemoryRecordStore : public RecordStore {
public:
    bool add(const RecordedAnswer& answer) override
    {
        answers_.append(answer);
        return true;
    }
    bool read(QList<RecordedAnswer>& answers) override
    {
        answers = answers_;
        return true;
    }
    bool clear() override
    {
        answers_.clear();
        return true;
    }
    QString setAsideAs() const override { return {}; }

private:
    QList<RecordedAnswer> answers_;
};

}  // namespace

std::unique_ptr<RecordStore> openRecordStore(const QString&)
{
    return std::make_unique<MemoryRecordStore>();
}

}  // namespace data
