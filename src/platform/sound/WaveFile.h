#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace platform {

// An uncompressed wave sound whose header has been checked: PCM or float samples in a format
// that a sound server plays, and sample data that is all there, in whole frames.
struct WaveSound {
    enum class Encoding { Unsigned8, Signed16, Signed24, Signed32, Float32 };

    Encoding encoding;
    int channels;
    int sampleRate;
    QByteArray file;  // the file's bytes, which hold the samples
    qsizetype samplesAt, samplesSize;

    QByteArrayView samples() const { return QByteArrayView(file).sliced(samplesAt, samplesSize); }
};

// A wave file larger than this is not read. The quiz's sounds are under 100 KB and belong to
// popups shown for a second or so; 4 MiB still holds 47 s of 16-bit mono or 23 s of CD-quality
// stereo at 44.1 kHz, and is all the memory a sound may take while it is open.
inline constexpr qint64 kMaxWaveBytes = 4 * 1024 * 1024;

// The sound that the bytes of a wave file hold, or nothing when they hold none that plays.
std::optional<WaveSound> parseWave(QByteArray file);

// The sound in the regular file at path, or nothing when it is not one, is larger than
// kMaxWaveBytes or holds no sound that plays. Only a file within the bound is read.
std::optional<WaveSound> readWaveFile(const QString& path);

}  // namespace platform
