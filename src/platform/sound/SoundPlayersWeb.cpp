#include "platform/forms/Program.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/sound/WavePlayer.h"

namespace platform {

// In the browser the program runs on one thread and the page's audio never makes it wait, so
// the players work where they are called, and the player is linked in, not loaded.
SoundPlayer* makeSoundPlayer(QObject* owner)
{
    return new WavePlayer(Program::directory(), owner);
}

}  // namespace platform
