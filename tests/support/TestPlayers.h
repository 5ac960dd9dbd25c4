#pragma once

#include "platform/sound/SoundPlayer.h"

#include <QMap>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace testsupport {

// What players did, from whichever thread they run on: the sounds they started, as
// "player: file", and those they stopped while they played, as "player: file stopped", in the
// order it happened; and the sounds playing now.
class SoundLog {
public:
    void started(const QString& player, const QString& file)
    {
        const std::lock_guard lock(mutex_);
        lines_ << QStringLiteral("%1: %2").arg(player, file);
        // In place of what the player played before.
        playing_.insert(player, file);
    }
    void stopped(const QString& player)
    {
        const std::lock_guard lock(mutex_);
        if (playing_.contains(player))
            lines_ << QStringLiteral("%1: %2 stopped").arg(player, playing_.take(player));
    }
    // A player that goes takes its sound with it, as the program's do.
    void gone(const QString& player)
    {
        const std::lock_guard lock(mutex_);
        playing_.remove(player);
    }

    QStringList lines() const
    {
        const std::lock_guard lock(mutex_);
        return lines_;
    }
    void clear()
    {
        const std::lock_guard lock(mutex_);
        lines_.clear();
    }
    // "player: file" for each sound that plays now, by player.
    QStringList playing() const
    {
        const std::lock_guard lock(mutex_);
        QStringList sounds;
        for (auto sound = playing_.cbegin(); sound != playing_.cend(); ++sound)
            sounds << QStringLiteral("%1: %2").arg(sound.key(), sound.value());
        return sounds;
    }

private:
    mutable std::mutex mutex_;
    QStringList lines_;
    QMap<QString, QString> playing_;
};

// A player that writes what it did into a shared log, under its objectName. Its sounds play
// until they are stopped: none ends by itself.
class RecordingPlayer final : public platform::SoundPlayer {
public:
    explicit RecordingPlayer(std::shared_ptr<SoundLog> log, QObject* owner = nullptr)
        : SoundPlayer(owner), log_(std::move(log))
    { }
    ~RecordingPlayer() override { log_->gone(objectName()); }

    void play(const QString& file) override { log_->started(objectName(), file); }
    void stop() override { log_->stopped(objectName()); }

private:
    std::shared_ptr<SoundLog> log_;
};

// What holds HeldUpPlayers up, shared with the test: it counts the calls that came and the
// ones still held up, and lets them all go at once.
class Hold {
public:
    // holdMs 0: not held up; -1: held up until letGo().
    void pass(int holdMs)
    {
        std::unique_lock lock(mutex_);
        ++came_;
        ++inside_;
        const auto free = [this] { return letGo_; };
        if (holdMs < 0)
            released_.wait(lock, free);
        else
            released_.wait_for(lock, std::chrono::milliseconds(holdMs), free);
        --inside_;
    }

    void letGo()
    {
        const std::lock_guard lock(mutex_);
        letGo_ = true;
        released_.notify_all();
    }

    int came() const
    {
        const std::lock_guard lock(mutex_);
        return came_;
    }
    int inside() const
    {
        const std::lock_guard lock(mutex_);
        return inside_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool letGo_ = false;
    int came_ = 0;
    int inside_ = 0;
};

// A player that is held up in every call, as one waiting on a sound server that does not
// answer.
class HeldUpPlayer final : public platform::SoundPlayer {
public:
    HeldUpPlayer(std::shared_ptr<Hold> hold, int holdMs) : hold_(std::move(hold)), holdMs_(holdMs) { }

    void play(const QString&) override { hold_->pass(holdMs_); }
    void stop() override { hold_->pass(holdMs_); }

private:
    std::shared_ptr<Hold> hold_;
    int holdMs_;
};

}  // namespace testsupport
