#include "platform/forms/Font.h"
#include "platform/forms/Program.h"
#include "platform/forms/System.h"

#include <QApplication>
#include <QFontDatabase>
#include <QSet>
#include <QWidget>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <emscripten.h>

static void initialiseBundledResources()
{
    Q_INIT_RESOURCE(bundled);
}

// Marked once the frame that shows the window, or the first without it, has been drawn: the
// toolkit draws its windows onto the page in the next animation frame, and a task queued from
// that frame runs after it. "at" is the page's time when the program painted or hid the window.
// clang-format off
EM_JS(void, quorvaneMarkWindow, (const char* mark, const char* name, int x, int y, int width, int height, double scale), {
    const detail = { name: UTF8ToString(name), x: x, y: y, width: width, height: height, scale: scale,
                     at: performance.now() };
    const markName = UTF8ToString(mark);
    requestAnimationFrame(() => setTimeout(() => performance.mark(markName, { detail: detail })));
});
// clang-format on

// The toolkit takes the keyboard through a text field of its own beside the page's, which it
// focuses for every control that takes the focus: asked for no on-screen keyboard, a tap on a
// button raises none. The page itself has no field of that kind.
// clang-format off
EM_JS(void, quorvaneDeclineTypedText, (), {
    for (const field of document.querySelectorAll("body > input"))
        field.inputMode = "none";
});
// clang-format on

// A page cannot close its own tab: it says the program has ended and offers to start it again.
// clang-format off
EM_JS(void, quorvaneEnded, (), {
    if (Module.quorvaneEnded)
        Module.quorvaneEnded();
});
// clang-format on

namespace platform {

namespace {

class PaintReporter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::DevicePixelRatioChange:
            // Shown again, moved or shown at another scale, a window may have nothing new to
            // paint: it is painted all the same.
            if (widget->isWindow() && (event->type() == QEvent::Show || widget->isVisible())) {
                showing_.insert(widget);
                widget->update();
            }
            break;
        case QEvent::Hide:
            if (widget->isWindow()) {
                showing_.remove(widget);
                mark("quorvane-hidden", widget);
            }
            break;
        case QEvent::Paint:
            if (QWidget* window = widget->window(); showing_.remove(window))
                mark("quorvane-painted", window);
            break;
        default: break;
        }
        return false;
    }

private:
    // The window's place on the page, in the page's pixels, and the scale that the program's
    // pixels are shown at there.
    static void mark(const char* mark, const QWidget* window)
    {
        const qreal scale = QHighDpiScaling::factor(window->windowHandle());
        const QRect place = QHighDpi::toNativePixels(window->geometry(), window->windowHandle());
        quorvaneMarkWindow(mark, window->objectName().toUtf8().constData(), place.x(), place.y(), place.width(),
                           place.height(), scale);
    }

    QSet<const QWidget*> showing_;  // shown, and not painted since
};

}  // namespace

// The browser has no font configuration to read: the program's face comes with it.
FontConfigurationAhead::FontConfigurationAhead() = default;

void FontConfigurationAhead::finish()
{ }

void provideFormFace()
{
    initialiseBundledResources();
    QFontDatabase::addApplicationFont(QStringLiteral(":/bundled/IPAPGothic.ttf"));
}

QString translationsFolder()
{
    return QStringLiteral(":/bundled");
}

void leaveProgram()
{
    quorvaneEnded();
}

void reportWindows()
{
    qApp->installEventFilter(new PaintReporter(qApp));
}

void declineTypedText()
{
    quorvaneDeclineTypedText();
}

// Every tab is a program of its own, with its own files: copies never meet.
bool Program::anotherInstanceRunning()
{
    return false;
}

}  // namespace platform
