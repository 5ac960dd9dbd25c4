// data.csv as the program reads it on an element click: sequential input into a DetailTable.
#include "MemoryFile.h"
#include "data/DetailTable.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const MemoryFile file;
    // One table for the whole run, as a window keeps its own from click to click.
    static data::DetailTable table;
    QString reason;
    if (!table.readData(file.write(data, size), &reason))
        abort();
    if (table.readCount < 0 || table.readCount > data::DetailTable::kRecords + 1)
        abort();
    return 0;
}
