#include "platform/storage/StoreThread.h"

#include <QDeadlineTimer>
#include <QThread>

namespace platform {

namespace {
// Long enough for a store held a moment by another program; a disk that hangs longer is left.
constexpr int kPatienceMs = 5000;
}  // namespace

struct StoreThread::Private {
    QThread thread;
    QObject* home = new QObject;  // lives there; the jobs run in its name
};

StoreThread::StoreThread() : d_(std::make_unique<Private>())
{
    d_->thread.setObjectName(QStringLiteral("record store"));
    d_->home->moveToThread(&d_->thread);
    QObject::connect(&d_->thread, &QThread::finished, d_->home, &QObject::deleteLater);
    d_->thread.start();
}

StoreThread::~StoreThread()
{
    // The last job, after all the others, ends the thread.
    post([] { QThread::currentThread()->quit(); });
    if (!d_->thread.wait(QDeadlineTimer(kPatienceMs))) {
        d_->thread.terminate();
        d_->thread.wait();
    }
}

void StoreThread::post(std::function<void()> job)
{
    QMetaObject::invokeMethod(d_->home, std::move(job), Qt::QueuedConnection);
}

}  // namespace platform
