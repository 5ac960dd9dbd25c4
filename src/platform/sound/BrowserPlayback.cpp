#include "platform/sound/Playback.h"

#include <emscripten.h>

// The page plays each sound in an audio element of its own, made from the checked file's bytes.
// Playing is asked for and never waited for: a browser that refuses (no sound device, no user
// gesture yet) or fails rejects the request, which costs only silence.
// clang-format off
EM_JS(int, quorvaneStartSound, (const char* bytes, int size, const char* name), {
    const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], { type: 'audio/wav' });
    const audio = new Audio(URL.createObjectURL(blob));
    audio.dataset.name = UTF8ToString(name);
    const sounds = Module.quorvaneSounds || (Module.quorvaneSounds = new Map());
    const id = (Module.quorvaneNextSound = (Module.quorvaneNextSound || 0) + 1);
    sounds.set(id, audio);
    const started = audio.play();
    if (started)
        started.catch(() => {});
    return id;
});
// clang-format on

// clang-format off
EM_JS(void, quorvaneStopSound, (int id), {
    const sounds = Module.quorvaneSounds;
    const audio = sounds && sounds.get(id);
    if (!audio)
        return;
    sounds.delete(id);
    audio.pause();
    URL.revokeObjectURL(audio.src);
});
// clang-format on

namespace platform {

namespace {

class BrowserPlayback final : public Playback {
public:
    explicit BrowserPlayback(const WaveSound& sound, const QString& name)
        : id_(quorvaneStartSound(sound.file.constData(), int(sound.file.size()), name.toUtf8().constData()))
    { }
    ~BrowserPlayback() override { quorvaneStopSound(id_); }

    BrowserPlayback(const BrowserPlayback&) = delete;
    BrowserPlayback& operator=(const BrowserPlayback&) = delete;

private:
    const int id_;
};

}  // namespace

std::unique_ptr<Playback> startPlayback(const WaveSound& sound, const QString& name)
{
    return std::make_unique<BrowserPlayback>(sound, name);
}

}  // namespace platform
