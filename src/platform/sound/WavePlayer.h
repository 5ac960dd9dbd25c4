#pragma once

#include "platform/sound/SoundPlayer.h"
#include "platform/sound/WaveFile.h"

#include <memory>
#include <optional>

namespace platform {

class Playback;

// Plays checked wave files through the system's sound: the sound server on the desktop, the
// page's audio in the browser. Each "play" starts a playback of its own, which the next "play"
// or "close" stops; nothing here waits for the system, and a sound that cannot start is silent.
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
