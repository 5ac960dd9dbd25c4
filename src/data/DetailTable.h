#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace platform {
class SequentialInput;
}

namespace data {

// The details of the elements as data.csv gives them: 150 records of 22 text fields, both
// counted from 1. Record 1 is the file's heading, record Z + 1 the element with atomic number Z.
// Each window that opens detail cards reads into a table of its own: the main window holds one;
// the series window's lasts the whole run, closing the window included.
class DetailTable {
public:
    static constexpr int kRecords = 150;
    static constexpr int kFields = 22;
    static constexpr int kFileFields = 21;  // items per record in the file; field 22 stays empty

    // Records begun by the last read, the last one possibly incomplete.
    std::int16_t readCount = 0;

    const QString& field(int record, int field) const;

    // Reads the file at path from record 1 onwards, overwriting records 1 to readCount; later
    // records keep what an earlier read left in them. The first item that cannot be read (the
    // file ends inside a record, or there is no room for record 151) ends the read quietly.
    // Only when the file cannot be opened does it return false, with the reason in *reason when
    // asked for, and then the table and readCount are left as they were.
    bool readData(const QString& path, QString* reason = nullptr);

private:
    bool readRecord(platform::SequentialInput& file, int record);
    static std::size_t cell(int record, int field);

    std::array<QString, kRecords * kFields> cells_;
};

}  // namespace data
