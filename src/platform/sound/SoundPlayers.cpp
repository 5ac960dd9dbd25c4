#include "platform/sound/SoundPlayer.h"

#include "platform/forms/Program.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLibrary>
#include <QThread>

namespace platform {

namespace {

// At the end of the program the players get this long to let go of the sound server, which
// takes them a few milliseconds.
constexpr int kEndWaitMs = 500;

SoundPlayerFactory& replacement()
{
    static SoundPlayerFactory factory;
    return factory;
}

// The thread that every player works on. It starts with the first player, from the program's
// own thread, which alone sends it work, and stops when the application object goes.
class SoundThread {
public:
    // Runs work on the sound thread after everything sent before; once the thread has
    // stopped, nothing more runs.
    template <typename Work> static void post(Work work)
    {
        if (SoundThread* sound = instance())
            QMetaObject::invokeMethod(&sound->worker_, std::move(work), Qt::QueuedConnection);
    }

private:
    SoundThread()
    {
        thread_.setObjectName(QStringLiteral("sound"));
        worker_.moveToThread(&thread_);
        thread_.start();
        qAddPostRoutine(&SoundThread::end);
    }

    struct State {
        SoundThread* sound = nullptr;
        bool ended = false;
    };

    static State& state()
    {
        static State state;
        return state;
    }

    // Null before the application object is made and once the thread has stopped, which it
    // does for good.
    static SoundThread* instance()
    {
        State& s = state();
        if (!s.sound && !s.ended && QCoreApplication::instance())
            s.sound = new SoundThread;
        return s.ended ? nullptr : s.sound;
    }

    // The thread stops after the work already sent. One that does not within the bound is
    // stuck in a sound library for good: it is neither waited for nor destroyed (destroying
    // a running QThread aborts the program), and ends with the process.
    static void end()
    {
        State& s = state();
        s.ended = true;
        QThread* thread = &s.sound->thread_;
        QMetaObject::invokeMethod(
                &s.sound->worker_, [thread] { thread->quit(); }, Qt::QueuedConnection);
        if (thread->wait(QDeadlineTimer(kEndWaitMs)))
            delete std::exchange(s.sound, nullptr);
    }

    QThread thread_;
    QObject worker_;  // lives on the thread: what is posted to it runs there
};

// Loads the module beside the program that holds the players playing through the sound
// server; the program starts without the sound libraries.
std::unique_ptr<SoundPlayer> makeWavePlayer(const QString& module, const QString& folder)
{
    static const auto make = [&module] {
        QLibrary library(module);
        return reinterpret_cast<SoundPlayer* (*)(const QString&)>(library.resolve("quorvaneMakeWavePlayer"));
    }();
    return std::unique_ptr<SoundPlayer>(make ? make(folder) : nullptr);
}

// The player that the program holds: it hands each call over to the player on the sound
// thread, which it never waits for. That player is made and destroyed there too.
class QueuedPlayer final : public SoundPlayer {
public:
    QueuedPlayer(SoundPlayerFactory make, QObject* owner) : SoundPlayer(owner)
    {
        post([make = std::move(make)](Held& held) { held = make(); });
        connect(this, &QObject::objectNameChanged, this,
                [this](const QString& name) { forward([name](SoundPlayer& p) { p.setObjectName(name); }); });
    }

    ~QueuedPlayer() override
    {
        post([](Held& held) { held.reset(); });
    }

    void play(const QString& file) override
    {
        forward([file](SoundPlayer& p) { p.play(file); });
    }
    void stop() override
    {
        forward([](SoundPlayer& p) { p.stop(); });
    }

private:
    // Touched on the sound thread only, while the thread runs.
    using Held = std::unique_ptr<SoundPlayer>;

    template <typename Work> void post(Work work)
    {
        SoundThread::post([held = held_, work = std::move(work)] { work(*held); });
    }

    // A module that could not be loaded made no player: silence.
    template <typename Work> void forward(Work work)
    {
        post([work = std::move(work)](Held& held) {
            if (held)
                work(*held);
        });
    }

    std::shared_ptr<Held> held_ = std::make_shared<Held>();
};

}  // namespace

SoundPlayer* makeSoundPlayer(QObject* owner)
{
    SoundPlayerFactory make = replacement();
    if (!make) {
        // Where the program lies is asked here, on its own thread.
        make = [module = Program::pathBeside(QStringLiteral(QUORVANE_SOUND_MODULE)), folder = Program::directory()] {
            return makeWavePlayer(module, folder);
        };
    }
    return new QueuedPlayer(std::move(make), owner);
}

void replaceSoundPlayers(SoundPlayerFactory factory)
{
    replacement() = std::move(factory);
}

}  // namespace platform
