#include "platform/forms/WindowGone.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

// Lives on the window it watches, so that it goes with it.
class GoneWatch : public QObject {
public:
    GoneWatch(QWidget* window, QObject* context, std::function<void()> then)
        : QObject(window), context_(context ? context : qApp), then_(std::move(then))
    {
        window->installEventFilter(this);
    }
    ~GoneWatch() override { fire(); }

protected:
    // A close that is taken hides the window; minimising it is not a hide of the program's.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            fire();
            deleteLater();
        }
        return false;
    }

private:
    void fire()
    {
        if (!then_ || !context_)
            return;
        QMetaObject::invokeMethod(context_, std::exchange(then_, {}), Qt::QueuedConnection);
    }

    QPointer<QObject> context_;
    std::function<void()> then_;
};

}  // namespace

void afterWindowGone(QWidget* window, QObject* context, std::function<void()> then)
{
    new GoneWatch(window, context, std::move(then));
}

}  // namespace platform
