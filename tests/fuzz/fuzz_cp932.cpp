// The code page 932 decoders, which every byte of data.csv and of undeclared help pages passes:
// the C library's converter of the desktop, and the built-in table of the browser build, which
// must read every input alike.
#include "platform/text/CodePage932.h"
#include "platform/text/CodePage932Table.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QString> text = platform::decodeCp932(bytes);
    // Every character, U+FFFD included, comes from at least one byte and lies in the BMP.
    if (!text || text->size() > bytes.size())
        abort();
    for (const QChar c : *text)
        if (c.isSurrogate())
            abort();
    if (platform::detail::decodeCp932WithTable(bytes) != *text)
        abort();
    return 0;
}
