#include "platform/forms/System.h"

#include "platform/forms/Placement.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <algorithm>
#include <cmath>
#include <emscripten.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

// The windows' frames are the page's: it styles them as the program's windows look elsewhere.
// clang-format off
EM_JS(void, quorvaneStyleFrames, (), {
    const style = document.getElementById("window-frames");
    const screen = document.getElementById("qt-shadow-container")?.shadowRoot;
    if (style && screen)
        screen.append(style.content.cloneNode(true));
});
// clang-format on

// The frame that the page draws around a window, in its pixels: [left, top, right, bottom].
// clang-format off
EM_JS(void, quorvaneFrame, (double* margins), {
    const screen = document.getElementById("qt-shadow-container")?.shadowRoot?.querySelector(".qt-screen");
    if (!screen)
        return;
    const style = getComputedStyle(screen);
    const length = (name) => parseFloat(style.getPropertyValue(name)) || 0;
    const border = length("--frame-border");
    const top = border + length("--title-bar") + length("--title-gap");
    HEAPF64.set([border, top, border, border], margins / 8);
});
// clang-format on

// The toolkit places what screen readers find in the program's pixels: the page scales it.
// clang-format off
EM_JS(void, quorvaneSetScale, (double scale), {
    document.getElementById("qt-shadow-container")?.style.setProperty("--quorvane-scale", String(scale));
});
// clang-format on

namespace platform {

namespace {

// Below this the controls' texts would be too small to read; a page that small shows the windows
// cut, as a window system shows a window larger than its screen.
constexpr qreal kSmallestScale = 0.5;
// Scales differ in steps this large: a page resized by a pixel does not redraw every window.
constexpr qreal kScaleStep = 1.0 / 64;

// The page is the program's screen, and it can be smaller than the program's windows: a tablet
// held upright, a browser window beside another, a page zoomed in. Every window is then shown
// smaller, all by the same scale, so that the largest window shown so far fits whole on the
// page with its frame; the windows keep their sizes in the program's own pixels, so the layouts
// and the painting stay as they are. When the page turns, zooms or is resized the scale is taken
// anew and every window keeps its place on the page, as a share of the page's width and height.
class PageFit final : public QObject {
public:
    explicit PageFit(QObject* parent) : QObject(parent)
    {
        // The frame of a window not yet shown, which the page knows before the toolkit does.
        double margins[4] = {};
        quorvaneFrame(margins);
        frame_ = QMarginsF(margins[0], margins[1], margins[2], margins[3]);
        qApp->installEventFilter(this);
        connect(screen(), &QScreen::geometryChanged, this, &PageFit::fit, Qt::QueuedConnection);
    }

    void makeRoomFor(const QWidget* window)
    {
        if (largest_.contains(QRect(QPoint(), window->size())))
            return;
        largest_ = largest_.united(QRect(QPoint(), window->size()));
        fit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && !(widget->windowType() == Qt::ToolTip || widget->windowType() == Qt::Popup)) {
            makeRoomFor(widget);
            // The frame of a window is known once it is on the page.
            QTimer::singleShot(0, this, &PageFit::fit);
        }
        return false;
    }

private:
    static QScreen* screen() { return QGuiApplication::primaryScreen(); }

    // The page's size in its own pixels, which the scale does not change.
    static QSizeF page() { return screen()->handle()->geometry().size().toSizeF(); }

    // The frame around the largest window, in the page's pixels: the widest of the frames shown.
    QMarginsF frame()
    {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (!window->isVisible() || !window->handle())
                continue;
            const QMarginsF margins = window->handle()->frameMargins();
            frame_ = QMarginsF(std::max(frame_.left(), margins.left()), std::max(frame_.top(), margins.top()),
                               std::max(frame_.right(), margins.right()), std::max(frame_.bottom(), margins.bottom()));
        }
        return frame_;
    }

    qreal wantedScale()
    {
        if (largest_.isEmpty())
            return 1;
        const QMarginsF around = frame();
        const QSizeF room = page().shrunkBy(around);
        const qreal fits = std::min({1.0, room.width() / largest_.width(), room.height() / largest_.height()});
        return std::max(kSmallestScale, std::floor(fits / kScaleStep) * kScaleStep);
    }

    void fit()
    {
        const qreal wanted = wantedScale();
        if (wanted == scale_ || fitting_)
            return;
        fitting_ = true;
        // Where each window stands: its centre as a share of the page.
        const QRectF before = screen()->geometry().toRectF();
        QList<std::pair<QWidget*, QPointF>> places;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->windowHandle() || !widget->windowHandle()->handle())
                continue;
            const QPointF centre = QRectF(widget->geometry()).center() - before.topLeft();
            places.append({widget, {centre.x() / before.width(), centre.y() / before.height()}});
        }
        scale_ = wanted;
        QHighDpiScaling::setGlobalFactor(scale_);
        quorvaneSetScale(scale_);
        const QRectF after = screen()->geometry().toRectF();
        for (const auto& [widget, share] : places) {
            QWindow* window = widget->windowHandle();
            QRect place(QPoint(), widget->size());
            place.moveCenter((after.topLeft() + QPointF(share.x() * after.width(), share.y() * after.height())).toPoint());
            // In the page's pixels from here on, where the frame lies and nothing is rounded again.
            place = QHighDpi::toNativeWindowGeometry(place, window);
            // Kept on the page with its frame, as a window system keeps a window.
            place = keptOnScreen(place, screen()->handle()->geometry().marginsRemoved(window->handle()->frameMargins()));
            // Given to the page straight: the toolkit would take a window that keeps its size in
            // the program's pixels for one that needs no new place on the page.
            window->handle()->setGeometry(place);
            QWindowSystemInterface::handleWindowDevicePixelRatioChanged<QWindowSystemInterface::SynchronousDelivery>(window);
        }
        fitting_ = false;
    }

    QRect largest_;  // the largest window shown so far, in the program's pixels
    QMarginsF frame_;  // the widest frame shown so far, in the page's pixels
    qreal scale_ = 1;
    bool fitting_ = false;
};

PageFit* pageFit = nullptr;

}  // namespace

void makeRoomOnScreen(const QWidget* window)
{
    if (pageFit)
        pageFit->makeRoomFor(window);
}

void fitWindowsToScreen()
{
    if (pageFit)
        return;
    // First, for the scale allows for the frames' size.
    quorvaneStyleFrames();
    pageFit = new PageFit(qApp);
}

}  // namespace platform
