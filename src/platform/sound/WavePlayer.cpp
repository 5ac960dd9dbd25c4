#include "platform/sound/WavePlayer.h"

#include "platform/sound/Playback.h"
#include "platform/sound/WaveFile.h"

#include <QDir>

namespace platform {

WavePlayer::WavePlayer(QString folder, QObject* owner) : SoundPlayer(owner), folder_(std::move(folder))
{ }

WavePlayer::~WavePlayer() = default;

void WavePlayer::play(const QString& file)
{
    stop();
    const QString path = QDir(folder_).filePath(file);
    const std::optional<WaveSound> sound = readWaveFile(path);
    if (!sound)
        return;
    soundFile_ = path;
    playback_ = startPlayback(*sound, file);
}

void WavePlayer::stop()
{
    playback_.reset();
    soundFile_.clear();
}

}  // namespace platform
