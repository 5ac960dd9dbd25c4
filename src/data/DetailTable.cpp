#include "data/DetailTable.h"

#include "platform/text/SequentialInput.h"

namespace data {

std::size_t DetailTable::cell(int record, int field)
{
    if (record < 1 || record > kRecords || field < 1 || field > kFields)
        qFatal("DetailTable: there is no field %d of record %d", field, record);
    return std::size_t((record - 1) * kFields + (field - 1));
}

const QString& DetailTable::field(int record, int field) const
{
    return cells_[cell(record, field)];
}

bool DetailTable::readData(const QString& path, QString* reason)
{
    platform::SequentialInput file(path);
    if (!file.isOpen()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    readCount = 0;
    while (!file.atEnd()) {
        ++readCount;
        // The read guard: the first failure ends the whole read, without a message.
        if (!readRecord(file, readCount))
            break;
    }
    return true;
}

bool DetailTable::readRecord(platform::SequentialInput& file, int record)
{
    if (record > kRecords)
        return false;
    for (int k = 1; k <= kFileFields; ++k) {
        std::optional<QString> item = file.next();
        if (!item)
            return false;
        cells_[cell(record, k)] = std::move(*item);
    }
    return true;
}

}  // namespace data
