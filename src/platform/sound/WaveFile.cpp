#include "platform/sound/WaveFile.h"

#include "platform/text/RegularFile.h"

#include <array>
#include <cstring>

namespace platform {

namespace {

constexpr quint16 kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;  // 7.1
constexpr int kMaxSampleRate = 192000;
// The sub-format of an extensible format block: its first two bytes are the format tag of
// a plain one, followed by these.
constexpr std::array<unsigned char, 14> kSubFormatTail {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

quint16 le16(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint16(u[0] | u[1] << 8);
}

quint32 le32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

// The encoding that a format block describes, when it is one that plays.
std::optional<WaveSound::Encoding> encodingOf(const char* format, quint32 size)
{
    quint16 tag = le16(format);
    const quint16 bits = le16(format + 14);
    if (tag == kExtensible) {
        // 16 bytes of the plain block, the size of the extension (22), valid bits, channel
        // mask and the 16-byte sub-format.
        if (size < 40 || le16(format + 16) < 22
            || std::memcmp(format + 26, kSubFormatTail.data(), kSubFormatTail.size()) != 0)
            return std::nullopt;
        tag = le16(format + 24);
    }
    using E = WaveSound::Encoding;
    if (tag == kFloat)
        return bits == 32 ? std::optional(E::Float32) : std::nullopt;
    if (tag != kPcm)
        return std::nullopt;
    switch (bits) {
    case 8: return E::Unsigned8;
    case 16: return E::Signed16;
    case 24: return E::Signed24;
    case 32: return E::Signed32;
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<WaveSound> parseWave(QByteArray file)
{
    const qint64 size = file.size();
    const char* bytes = file.constData();
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::optional<WaveSound> sound;
    int frameBytes = 0;
    // Chunks one after another, each an id, a length and that many bytes padded to an even
    // count; the format block must come before the samples, which must all be there.
    for (qint64 at = 12; at + 8 <= size;) {
        const char* chunk = bytes + at;
        const qint64 length = le32(chunk + 4);
        const qint64 body = at + 8;
        const bool whole = length <= size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (!whole || length < 16)
                return std::nullopt;
            const auto encoding = encodingOf(chunk + 8, quint32(length));
            const int channels = le16(chunk + 10);
            const quint32 rate = le32(chunk + 12);
            const int blockAlign = le16(chunk + 20);
            const int bytesPerSample = le16(chunk + 22) / 8;
            if (!encoding || channels < 1 || channels > kMaxChannels || rate < 1 || rate > kMaxSampleRate
                || blockAlign != channels * bytesPerSample)
                return std::nullopt;
            sound = WaveSound {*encoding, channels, int(rate), {}, 0, 0};
            frameBytes = blockAlign;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!sound || !whole)
                return std::nullopt;
            // A part frame at the end is left out: a sound server takes whole frames only.
            const qint64 samples = length - length % frameBytes;
            if (samples == 0)
                return std::nullopt;
            // Both lie within the file, which is held in memory.
            sound->samplesAt = qsizetype(body);
            sound->samplesSize = qsizetype(samples);
            sound->file = std::move(file);
            return sound;
        }
        at = body + length + (length & 1);
    }
    return std::nullopt;
}

std::optional<WaveSound> readWaveFile(const QString& path)
{
    RegularFile file(path);
    if (!file.isOpen() || file.size() > kMaxWaveBytes)
        return std::nullopt;
    std::optional<QByteArray> bytes = file.readAll();
    if (!bytes)
        return std::nullopt;
    return parseWave(std::move(*bytes));
}

}  // namespace platform
