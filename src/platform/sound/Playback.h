#pragma once

#include "platform/sound/WaveFile.h"

#include <QString>
#include <memory>

namespace platform {

// One playing of a checked sound, from its start until it is destroyed, which stops it. Nothing
// here waits for what plays it: a sound that cannot start in time, or at all, is silent.
class Playback {
public:
    virtual ~Playback() = default;
};

// Starts playing sound, under name where the system shows what plays.
std::unique_ptr<Playback> startPlayback(const WaveSound& sound, const QString& name);

}  // namespace platform
