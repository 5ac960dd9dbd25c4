// The code page 932 decoder, which every byte of data.csv and of undeclared help pages passes.
#include "platform/text/CodePage932.h"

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
    return 0;
}
