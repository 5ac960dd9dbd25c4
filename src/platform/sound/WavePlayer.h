#pragma once

#include "platform/sound/SoundPlayer.h"
#include "platform/sound/WaveFile.h"

#include <memory>
#include <optional>

namespace platform {

class Playback;

// Plays wave files through the PulseAudio sound server. Each "play" talks to the server over a
// connection of its own, so a server that went away and came back is found again, and one that
// stalls holds up that one sound only. Nothing here waits for the server: a sound that cannot
// start in time is dropped.
class WavePlayer final : public SoundPlayer {
    Q_OBJECT
public:
    // folder: where a bare file name is looked for.
    explicit WavePlayer(QString folder, QObject* owner = nullptr);
    ~WavePlayer() override;

    void setDeviceType(const QString& type) override { deviceType_ = type; }
    void setFileName(const QString& name) override { fileName_ = name; }
    void setCommand(const QString& command) override;

    // The file whose sound "open" took, empty while none is open.
    QString openFile() const { return openFile_; }

private:
    void open();
    void close();

    QString folder_;
    QString deviceType_;
    QString fileName_;
    QString openFile_;
    std::optional<WaveSound> sound_;
    std::unique_ptr<Playback> playback_;
};

}  // namespace platform
