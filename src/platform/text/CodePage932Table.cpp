#include "platform/text/CodePage932Table.h"
#include "platform/text/CodePage932Bytes.h"

namespace platform::detail {

namespace {

#include "Cp932Table.inc"

constexpr int leadIndex(uchar lead)
{
    return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
}
constexpr int trailIndex(uchar trail)
{
    return trail <= 0x7E ? trail - 0x40 : trail - 0x80 + (0x7E - 0x40 + 1);
}

}  // namespace

QString decodeCp932WithTable(const QByteArray& bytes)
{
    // Every byte or byte pair gives one UTF-16 unit, U+FFFD for an invalid sequence.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* const start = text.data();
    QChar* out = start;
    const auto* in = reinterpret_cast<const uchar*>(bytes.constData());
    const auto* const end = in + bytes.size();
    while (in != end) {
        const uchar first = *in++;
        if (isLeadByte(first) && in != end && isTrailByte(*in))
            *out++ = QChar(kDoubleByte[leadIndex(first)][trailIndex(*in++)]);
        else
            *out++ = QChar(kSingleByte[first]);
    }
    text.truncate(out - start);
    return text;
}

}  // namespace platform::detail
