#pragma once

#include "platform/sound/SoundPlayer.h"

#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace testsupport {

// What players were told, as "popup: property=value" lines, from whichever thread they run on.
class SoundLog {
public:
    void add(const QString& line)
    {
        const std::lock_guard lock(mutex_);
        lines_ << line;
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

private:
    mutable std::mutex mutex_;
    QStringList lines_;
};

// A player that writes what it is told into a shared log.
class RecordingPlayer final : public platform::SoundPlayer {
public:
    explicit RecordingPlayer(std::shared_ptr<SoundLog> log, QObject* owner = nullptr)
        : SoundPlayer(owner), log_(std::move(log))
    { }

    void setDeviceType(const QString& type) override { note(QStringLiteral("DeviceType"), type); }
    void setFileName(const QString& name) override { note(QStringLiteral("FileName"), name); }
    void setCommand(const QString& command) override { note(QStringLiteral("Command"), command); }

private:
    void note(const QString& property, const QString& value)
    {
        log_->add(QStringLiteral("%1: %2=%3").arg(objectName(), property, value));
    }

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

// A player that is held up in every property and command it is told, as one waiting on a
// sound server that does not answer.
class HeldUpPlayer final : public platform::SoundPlayer {
public:
    HeldUpPlayer(std::shared_ptr<Hold> hold, int holdMs) : hold_(std::move(hold)), holdMs_(holdMs) { }

    void setDeviceType(const QString&) override { hold_->pass(holdMs_); }
    void setFileName(const QString&) override { hold_->pass(holdMs_); }
    void setCommand(const QString&) override { hold_->pass(holdMs_); }

private:
    std::shared_ptr<Hold> hold_;
    int holdMs_;
};

}  // namespace testsupport
