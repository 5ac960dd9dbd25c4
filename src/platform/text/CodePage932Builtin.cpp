// The decoder of a build whose C library has no converter for code page 932.
#include "platform/text/CodePage932.h"
#include "platform/text/CodePage932Table.h"

namespace platform {

std::optional<QString> decodeCp932(const QByteArray& bytes, QString*)
{
    return detail::decodeCp932WithTable(bytes);
}

}  // namespace platform
