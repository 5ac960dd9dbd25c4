#include "platform/storage/StoreThread.h"

#include <QCoreApplication>

namespace platform {

struct StoreThread::Private {
    QObject home;  // the jobs run in its name
};

StoreThread::StoreThread() : d_(std::make_unique<Private>())
{ }

StoreThread::~StoreThread()
{
    QCoreApplication::sendPostedEvents(&d_->home, QEvent::MetaCall);
}

void StoreThread::post(std::function<void()> job)
{
    QMetaObject::invokeMethod(&d_->home, std::move(job), Qt::QueuedConnection);
}

}  // namespace platform
