// The desktop's decoder: the C library's own converter.
#include "platform/text/CodePage932.h"
#include "platform/text/CodePage932Bytes.h"

#include <QSysInfo>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace platform {

std::optional<QString> decodeCp932(const QByteArray& bytes, QString* reason)
{
    // Decodes straight into the string's own UTF-16.
    iconv_t cd = iconv_open(QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE", "CP932");
    if (cd == iconv_t(-1)) {
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    // Every byte or byte pair gives at most one UTF-16 unit, a replacement character included.
    QString text(bytes.size(), Qt::Uninitialized);
    char* const start = reinterpret_cast<char*>(text.data());
    char* out = start;
    std::size_t outLeft = std::size_t(text.size()) * sizeof(QChar);
    char* in = const_cast<char*>(bytes.constData());
    std::size_t inLeft = std::size_t(bytes.size());
    while (iconv(cd, &in, &inLeft, &out, &outLeft) == std::size_t(-1)) {
        // A stray byte, a lead byte without its trail byte, or an unassigned double-byte code.
        const std::size_t skip =
                inLeft >= 2 && detail::isLeadByte(uchar(in[0])) && detail::isTrailByte(uchar(in[1])) ? 2 : 1;
        const QChar replacement(QChar::ReplacementCharacter);
        std::memcpy(out, &replacement, sizeof(QChar));
        out += sizeof(QChar);
        outLeft -= sizeof(QChar);
        in += skip;
        inLeft -= skip;
    }
    iconv_close(cd);
    text.truncate((out - start) / qsizetype(sizeof(QChar)));
    return text;
}

}  // namespace platform
