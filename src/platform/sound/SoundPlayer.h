#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

// An invisible player of wave files, one sound at a time. Nothing is read back: a file that
// fails gives silence, never a message.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Stops what this player plays and plays file from its beginning, returning at once; what
    // other players play goes on. A bare name is looked for beside the program.
    virtual void play(const QString& file) = 0;
    // Stops what this player plays and forgets it.
    virtual void stop() = 0;
};

// A new player owned by owner, whose every call is carried out in order on the program's sound
// thread: the caller never waits for the sound system, however long a sound server takes or if
// it never answers. Its objectName goes with it.
SoundPlayer* makeSoundPlayer(QObject* owner);

// Tests put players of their own in place, made on the sound thread and told there as the
// real ones are; an empty factory brings back the real ones, which play through the system's
// sound server.
using SoundPlayerFactory = std::function<std::unique_ptr<SoundPlayer>()>;
void replaceSoundPlayers(SoundPlayerFactory factory);

}  // namespace platform
