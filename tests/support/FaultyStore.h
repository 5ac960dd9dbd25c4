#pragma once

// A learning record's store in memory that fails or hangs on demand, as a real store does when
// another program holds it, the disk is full or a network folder stops answering. The test sets
// its faults from its own thread while the record works on the store's.

#include "record/LearningRecord.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace testsupport {

class StoreFaults {
public:
    // How every call ends from now on.
    void fail(platform::StoreOutcome outcome)
    {
        std::lock_guard guard(lock_);
        outcome_ = outcome;
    }
    // Every call waits until released, as on a disk that hangs.
    void hang()
    {
        std::lock_guard guard(lock_);
        hanging_ = true;
    }
    // Every call takes this long, as on a slow disk.
    void takeTime(int ms)
    {
        std::lock_guard guard(lock_);
        callMs_ = ms;
    }
    void release()
    {
        {
            std::lock_guard guard(lock_);
            hanging_ = false;
        }
        released_.notify_all();
    }
    // The answers the store holds, as kept by the calls that were served.
    QList<record::RecordedAnswer> kept()
    {
        std::lock_guard guard(lock_);
        return kept_;
    }
    void keep(const QList<record::RecordedAnswer>& answers)
    {
        std::lock_guard guard(lock_);
        kept_ = answers;
    }
    // What the store says was kept aside when it was opened.
    void setAside(const platform::SetAside& aside)
    {
        std::lock_guard guard(lock_);
        setAside_ = aside;
    }
    std::optional<platform::SetAside> setAside()
    {
        std::lock_guard guard(lock_);
        return setAside_;
    }
    int calls()
    {
        std::lock_guard guard(lock_);
        return calls_;
    }

    // Serves a call, or fails it as set: work changes what the store holds.
    template <typename Work> platform::StoreOutcome serve(Work work)
    {
        std::unique_lock guard(lock_);
        if (callMs_ > 0) {
            guard.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(callMs_));
            guard.lock();
        }
        ++calls_;
        released_.wait(guard, [this] { return !hanging_; });
        if (outcome_ != platform::StoreOutcome::Done)
            return outcome_;
        work(kept_);
        return platform::StoreOutcome::Done;
    }

private:
    std::mutex lock_;
    std::condition_variable released_;
    platform::StoreOutcome outcome_ = platform::StoreOutcome::Done;
    bool hanging_ = false;
    int callMs_ = 0;
    QList<record::RecordedAnswer> kept_;
    std::optional<platform::SetAside> setAside_;
    int calls_ = 0;
};

class FaultyStore : public platform::RecordStore {
public:
    explicit FaultyStore(std::shared_ptr<StoreFaults> faults) : faults_(std::move(faults)) { }

    platform::StoreOutcome add(const QList<record::RecordedAnswer>& answers) override
    {
        return faults_->serve([&](QList<record::RecordedAnswer>& kept) { kept += answers; });
    }
    platform::StoreOutcome read(QList<record::RecordedAnswer>& answers) override
    {
        return faults_->serve([&](QList<record::RecordedAnswer>& kept) { answers = kept; });
    }
    platform::StoreOutcome clear() override
    {
        return faults_->serve([](QList<record::RecordedAnswer>& kept) { kept.clear(); });
    }
    std::optional<platform::SetAside> setAside() const override { return faults_->setAside(); }

private:
    std::shared_ptr<StoreFaults> faults_;
};

inline record::LearningRecord::Opener faultyStore(const std::shared_ptr<StoreFaults>& faults)
{
    return [faults] { return std::make_unique<FaultyStore>(faults); };
}

}  // namespace testsupport
