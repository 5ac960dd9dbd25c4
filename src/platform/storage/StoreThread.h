#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace platform {

// Where a store does its work, one job after another in the order given: on the desktop a thread
// of its own, so that a disk that is slow, full or held by another program never stops the
// windows; in the browser, which gives the program one thread and whose storage answers at once,
// the windows' thread, from its event loop.
class StoreThread {
public:
    StoreThread();
    // Runs the jobs still waiting, then ends: a disk that hangs is waited for a few seconds at most.
    ~StoreThread();
    StoreThread(const StoreThread&) = delete;
    StoreThread& operator=(const StoreThread&) = delete;

    // Runs job there, after every job given before it.
    void post(std::function<void()> job);

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

}  // namespace platform
