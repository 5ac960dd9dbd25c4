#include "platform/sound/Playback.h"

#include "Identity.h"

#include <pulse/pulseaudio.h>
#include <string>

namespace platform {

namespace {

// A sound that the server has not taken this long after "play" would be heard after its popup
// (a wrong answer's is shown for 700 ms), or with the next one: it is dropped instead. A server
// that answers takes a sound in a few milliseconds.
constexpr pa_usec_t kStartWithinUs = 500 * PA_USEC_PER_MSEC;

pa_sample_format_t sampleFormat(WaveSound::Encoding encoding)
{
    switch (encoding) {
    case WaveSound::Encoding::Unsigned8: return PA_SAMPLE_U8;
    case WaveSound::Encoding::Signed16: return PA_SAMPLE_S16LE;
    case WaveSound::Encoding::Signed24: return PA_SAMPLE_S24LE;
    case WaveSound::Encoding::Signed32: return PA_SAMPLE_S32LE;
    case WaveSound::Encoding::Float32: return PA_SAMPLE_FLOAT32LE;
    }
    return PA_SAMPLE_INVALID;
}

}  // namespace

// One playing of a sound through the PulseAudio sound server, on a connection and an event
// loop thread of its own, so that a server that went away and came back is found again and
// one that stalls holds up this sound only. The loop's thread runs the callbacks; every other
// call holds the loop's lock, which the callbacks never keep for long.
class PulsePlayback final : public Playback {
public:
    explicit PulsePlayback(const WaveSound& sound, const QString& name) : sound_(sound), name_(name.toStdString()) { }

    ~PulsePlayback() override
    {
        if (!loop_)
            return;
        pa_threaded_mainloop_lock(loop_);
        if (stream_) {
            pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pa_stream_set_write_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
        }
        if (deadline_)
            pa_threaded_mainloop_get_api(loop_)->time_free(deadline_);
        if (context_) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
        pa_threaded_mainloop_unlock(loop_);
        // Its thread waits for nothing but its own sockets, so it ends at once.
        pa_threaded_mainloop_stop(loop_);
        pa_threaded_mainloop_free(loop_);
    }

    PulsePlayback(const PulsePlayback&) = delete;
    PulsePlayback& operator=(const PulsePlayback&) = delete;

    // Sets the connection going; the sound starts once the server takes it.
    void start()
    {
        loop_ = pa_threaded_mainloop_new();
        if (!loop_)
            return;
        pa_proplist* properties = pa_proplist_new();
        const std::string program(identity::kProgramName);
        pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, program.c_str());
        pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "event");
        context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), program.c_str(), properties);
        pa_proplist_free(properties);
        if (!context_)
            return;
        pa_context_set_state_callback(context_, &PulsePlayback::contextChanged, this);
        // No server is started for a sound: without one the quiz is silent.
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        deadline_ = pa_context_rttime_new(context_, pa_rtclock_now() + kStartWithinUs, &PulsePlayback::tooLate, this);
        pa_threaded_mainloop_start(loop_);
    }

private:
    static void contextChanged(pa_context* context, void* self)
    {
        if (pa_context_get_state(context) == PA_CONTEXT_READY)
            static_cast<PulsePlayback*>(self)->openStream();
    }

    void openStream()
    {
        const pa_sample_spec spec {sampleFormat(sound_.encoding), uint32_t(sound_.sampleRate), uint8_t(sound_.channels)};
        pa_channel_map channels;
        pa_channel_map_init_extend(&channels, spec.channels, PA_CHANNEL_MAP_WAVEEX);
        stream_ = pa_stream_new(context_, name_.c_str(), &spec, &channels);
        if (!stream_)
            return;
        pa_stream_set_state_callback(stream_, &PulsePlayback::streamChanged, this);
        pa_stream_set_write_callback(stream_, &PulsePlayback::writable, this);
        pa_stream_connect_playback(stream_, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr, nullptr);
    }

    static void streamChanged(pa_stream* stream, void* self)
    {
        if (pa_stream_get_state(stream) == PA_STREAM_READY)
            static_cast<PulsePlayback*>(self)->taken_ = true;
    }

    // The server asks for more: it gets what it asks for, and once all is written the stream is
    // drained, which plays what the server holds even when that is less than it waits for.
    static void writable(pa_stream* stream, size_t wanted, void* self)
    {
        auto& playback = *static_cast<PulsePlayback*>(self);
        const QByteArrayView samples = playback.sound_.samples();
        const auto count = std::min<qsizetype>(qsizetype(wanted), samples.size() - playback.written_);
        pa_stream_write(stream, samples.data() + playback.written_, size_t(count), nullptr, 0, PA_SEEK_RELATIVE);
        playback.written_ += count;
        if (playback.written_ < samples.size())
            return;
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        if (pa_operation* drain = pa_stream_drain(stream, &PulsePlayback::drained, self))
            pa_operation_unref(drain);
    }

    // Played to the end: the connection is let go at once, not at the next "close".
    static void drained(pa_stream*, int, void* self) { pa_context_disconnect(static_cast<PulsePlayback*>(self)->context_); }

    static void tooLate(pa_mainloop_api*, pa_time_event*, const timeval*, void* self)
    {
        auto& playback = *static_cast<PulsePlayback*>(self);
        if (!playback.taken_)
            pa_context_disconnect(playback.context_);
    }

    const WaveSound sound_;
    const std::string name_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_time_event* deadline_ = nullptr;
    bool taken_ = false;
    qsizetype written_ = 0;
};

std::unique_ptr<Playback> startPlayback(const WaveSound& sound, const QString& name)
{
    auto playback = std::make_unique<PulsePlayback>(sound, name);
    playback->start();
    return playback;
}

}  // namespace platform
