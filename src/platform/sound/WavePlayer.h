#pragma once

#include "platform/sound/SoundPlayer.h"

#include <memory>

namespace platform {

class Playback;

// Plays checked wave files through the system's sound: the sound server on the desktop, the
// page's audio in the browser. Each play starts a playback of its own, which the next play or
// stop ends; nothing here waits for the system, and a sound that cannot start is silent.
class WavePlayer final : public SoundPlayer {
    Q_OBJECT
public:
    // folder: where a bare file name is looked for.
    explicit WavePlayer(QString folder, QObject* owner = nullptr);
    ~WavePlayer() override;

    void play(const QString& file) override;
    void stop() override;

    // The file whose sound the last play took, empty once stopped or when it held none.
    QString soundFile() const { return soundFile_; }

private:
    QString folder_;
    QString soundFile_;
    std::unique_ptr<Playback> playback_;
};

}  // namespace platform
