#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "platform/forms/Program.h"
#include "platform/forms/System.h"

#include <QApplication>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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
// that frame runs after it. "at" is the page's time when the program painted or hid the window;
// "controls" where the controls of its table lie on the page, once painted, by key.
// clang-format off
EM_JS(void, quorvaneMarkWindow, (const char* mark, const char* name, int x, int y, int width, int height, double scale,
                                 const char* controls), {
    const detail = { name: UTF8ToString(name), x: x, y: y, width: width, height: height, scale: scale,
                     at: performance.now(), controls: JSON.parse(UTF8ToString(controls)) };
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
                mark(Mark::Hidden, widget);
            }
            break;
        case QEvent::Paint:
            if (QWidget* window = widget->window(); showing_.remove(window))
                mark(Mark::Painted, window);
            break;
        default: break;
        }
        return false;
    }

private:
    enum class Mark { Painted, Hidden };

    // The window's place on the page, in the page's pixels, and the scale that the program's
    // pixels are shown at there; once painted, its controls' places too, which the tests find
    // controls by.
    static void mark(Mark mark, const QWidget* window)
    {
        const qreal scale = QHighDpiScaling::factor(window->windowHandle());
        const QRect place = QHighDpi::toNativePixels(window->geometry(), window->windowHandle());
        const QByteArray controls =
                mark == Mark::Painted ? controlsOnPage(window, place.topLeft(), scale) : QByteArrayLiteral("null");
        quorvaneMarkWindow(mark == Mark::Painted ? "quorvane-painted" : "quorvane-hidden",
                           window->objectName().toUtf8().constData(), place.x(), place.y(), place.width(), place.height(),
                           scale, controls.constData());
    }

    // As JSON, key → [x, y, width, height], from the window's place on the page at its scale.
    static QByteArray controlsOnPage(const QWidget* window, QPoint place, qreal scale)
    {
        QJsonObject controls;
        if (const auto* form = qobject_cast<const Form*>(window)) {
            for (const QWidget* control : form->tableControls()) {
                const QPoint at = control->mapTo(window, QPoint());
                controls.insert(controlKey(control),
                                QJsonArray {place.x() + at.x() * scale, place.y() + at.y() * scale, control->width() * scale,
                                            control->height() * scale});
            }
        }
        return QJsonDocument(controls).toJson(QJsonDocument::Compact);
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
