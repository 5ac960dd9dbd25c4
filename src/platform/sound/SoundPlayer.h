#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

// An invisible sound player driven as a multimedia control is: DeviceType and FileName name
// what "open" opens, and each text assigned to Command is carried out at once. Nothing is
// read back: a file or device that fails gives silence, never a message.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    static constexpr const char* kWaveAudio = "waveaudio";

    virtual void setDeviceType(const QString& type) = 0;
    // A bare name is looked for beside the program.
    virtual void setFileName(const QString& name) = 0;
    // "close": stops and forgets what is open, if anything. "open": opens FileName on the
    // device. "play": starts from the beginning and returns at once. "prev": back to the
    // beginning; a sound already playing goes on.
    virtual void setCommand(const QString& command) = 0;
};

// A new player owned by owner, whose every property and command is carried out in order on
// the program's sound thread: the caller never waits for the sound system, however long a
// sound server takes or if it never answers. Its objectName goes with it.
SoundPlayer* makeSoundPlayer(QObject* owner);

// Tests put players of their own in place, made on the sound thread and told there as the
// real ones are; an empty factory brings back the real ones, which play through the system's
// sound server.
using SoundPlayerFactory = std::function<std::unique_ptr<SoundPlayer>()>;
void replaceSoundPlayers(SoundPlayerFactory factory);

}  // namespace platform
