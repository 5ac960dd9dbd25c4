#include "platform/sound/WavePlayer.h"

// The one entry of the sound module, which the program looks up by this name: a player that
// looks for bare file names in folder.
extern "C" Q_DECL_EXPORT platform::SoundPlayer* quorvaneMakeWavePlayer(const QString& folder)
{
    return new platform::WavePlayer(folder);
}
