#include "platform/sound/WavePlayer.h"

#include "platform/sound/Playback.h"

#include <QDir>

namespace platform {

WavePlayer::WavePlayer(QString folder, QObject* owner) : SoundPlayer(owner), folder_(std::move(folder))
{ }

WavePlayer::~WavePlayer() = default;

void WavePlayer::setCommand(const QString& command)
{
    const auto is = [&command](const char* name) { return command.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("close")) {
        close();
    } else if (is("open")) {
        open();
    } else if (is("play") && sound_) {
        playback_.reset();
        playback_ = startPlayback(*sound_, fileName_);
    }
    // "prev" right after "play" leaves the sound playing: each "play" starts from the
    // beginning, so there is nothing to rewind.
}

void WavePlayer::open()
{
    close();
    if (deviceType_.compare(QLatin1String(kWaveAudio), Qt::CaseInsensitive) != 0)
        return;
    const QString path = QDir(folder_).filePath(fileName_);
    sound_ = readWaveFile(path);
    if (sound_)
        openFile_ = path;
}

void WavePlayer::close()
{
    playback_.reset();
    sound_.reset();
    openFile_.clear();
}

}  // namespace platform
