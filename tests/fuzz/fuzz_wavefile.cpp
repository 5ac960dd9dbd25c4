// The check of a wave file before its samples reach the sound server: the quiz's two sounds
// are files beside the program that anyone may replace.
#include "MemoryFile.h"
#include "platform/sound/WaveFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const MemoryFile file;
    const std::optional<platform::WaveSound> sound = platform::readWaveFile(file.write(data, size));
    if (!sound)
        return 0;
    // Samples that lie within the file, in whole frames of a format that plays.
    const int sampleBytes = sound->encoding == platform::WaveSound::Encoding::Unsigned8 ? 1
            : sound->encoding == platform::WaveSound::Encoding::Signed16                ? 2
            : sound->encoding == platform::WaveSound::Encoding::Signed24                ? 3
                                                                                        : 4;
    if (sound->channels < 1 || sound->channels > 8 || sound->sampleRate < 1 || sound->sampleRate > 192000
        || sound->samplesAt < 44 || sound->samplesSize <= 0 || sound->samplesAt + sound->samplesSize > qsizetype(size)
        || sound->samplesSize % (sound->channels * sampleBytes) != 0 || sound->file.size() != qsizetype(size))
        abort();
    return 0;
}
