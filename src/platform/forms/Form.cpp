#include "platform/forms/Form.h"

#include "platform/forms/Accessibility.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Font.h"
#include "platform/forms/Placement.h"
#include "platform/forms/Program.h"
#include "platform/forms/TitleBar.h"
#include "platform/forms/WindowGone.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace platform {

namespace {

QString key(const QString& name, int index)
{
    return index < 0 ? name : name + u'(' + QString::number(index) + u')';
}

Qt::WindowFlags flagsFor(const FormSpec& spec, const QWidget* opener)
{
    Qt::WindowFlags flags;
    if (spec.border == Border::None) {
        // A borderless window kept off the taskbar is a splash or popup to the window manager.
        // Where the window system places top-level windows itself, as Wayland's do, a popup
        // over an opener is a tool tip to Qt: a window placed relative to its opener.
        const bool placedOverOpener = opener && windowSystemPlacesWindows();
        flags = (spec.showInTaskbar         ? Qt::Window
                         : placedOverOpener ? Qt::ToolTip
                                            : Qt::SplashScreen)
                | Qt::FramelessWindowHint;
    } else {
        // A dialog stays off the taskbar as a transient of its opener; other windows kept off it
        // are tool windows.
        const bool dialog = spec.border == Border::FixedDialog;
        flags = dialog ? Qt::Dialog : spec.showInTaskbar ? Qt::Window : Qt::Tool;
        // Where title bars are left to the program, the window draws its own: the toolkit's
        // offers a maximise box on every window. Any button asked for would bring that back.
        if (windowSystemPlacesWindows())
            return flags | Qt::FramelessWindowHint;
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    }
    if (spec.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

// Tells a window and its controls the places and sizes they will be shown at, as the first
// showing would: a text area lays its text out again whenever its width is news to it, so a
// window filled before that would lay its texts out twice.
void sendPendingGeometry(QWidget* widget)
{
    if (widget->testAttribute(Qt::WA_PendingMoveEvent)) {
        QMoveEvent move(widget->pos(), widget->pos());
        QCoreApplication::sendEvent(widget, &move);
        widget->setAttribute(Qt::WA_PendingMoveEvent, false);
    }
    if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resize(widget->size(), QSize());
        QCoreApplication::sendEvent(widget, &resize);
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    for (QObject* child : widget->children())
        if (auto* control = qobject_cast<QWidget*>(child); control && !control->isWindow())
            sendPendingGeometry(control);
}

}  // namespace

QString controlKey(const QWidget* control)
{
    const QVariant index = control->property("index");
    return key(control->objectName(), index.isValid() ? index.toInt() : -1);
}

Form::Form(const FormSpec& spec, std::span<const ControlSpec> controls, QWidget* opener)
    : QWidget(opener, flagsFor(spec, opener)), spec_(spec), opener_(opener), client_(new QWidget(this))
{
    setObjectName(toQString(spec.name));
    setWindowTitle(toQString(spec.caption));
    // A borderless window kept off the taskbar shows its icon nowhere; the others carry the
    // application's.
    if (spec.border != Border::None || spec.showInTaskbar)
        Program::ensureWindowIcon();
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(formFont());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (spec.border != Border::None && windowSystemPlacesWindows()) {
        titleBar_ = new TitleBar(this, spec.minButton, spec.border == Border::Sizable);
        layout->setContentsMargins(QMargins() + titleBar_->edgePx());
        layout->addWidget(titleBar_);
    }
    layout->addWidget(client_, 1);  // the bars above keep their heights
    client_->setObjectName(QStringLiteral("client"));
    if (spec.back != kNoColour) {
        QPalette palette = client_->palette();
        palette.setColor(QPalette::Window, toQColor(spec.back));
        client_->setPalette(palette);
        client_->setAutoFillBackground(true);
    }
    const QSize clientSize = pxSize(spec.clientW, spec.clientH);
    if (spec.border == Border::Sizable) {
        client_->setMinimumSize(1, 1);
        fitClient();
    } else {
        client_->setFixedSize(clientSize);
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }

    if (const layout::Finding found = layout::firstFault(controls); found.fault != layout::Fault::None) {
        const ControlSpec& row = controls[found.row];
        qFatal("%s: %s: row %d %s", qPrintable(objectName()), layout::faultText(found.fault).data(), int(found.row) + 1,
               qPrintable(key(row.objectName(), row.index)));
    }
    QList<std::pair<int, QWidget*>> layered;
    QWidget* previousFocus = nullptr;
    for (const ControlSpec& row : controls) {
        QWidget* parent = row.frame.empty() ? client_ : control(toQString(row.frame));
        QWidget* widget = createControl(row, parent);
        byName_.insert(key(row.objectName(), row.index), widget);
        if (row.index >= 0)
            widget->setProperty("index", row.index);
        ordered_.append(widget);
        layered.append({stackingLayer(row), widget});
        if (row.cancel)
            cancel_ = qobject_cast<CommandButton*>(widget);
        if (takesFocus(row.kind) && row.tabStop) {
            // The table's order is the keyboard order.
            if (previousFocus)
                QWidget::setTabOrder(previousFocus, widget);
            previousFocus = widget;
        }
    }
    // Siblings stack by layer; a frame's own controls lie above the frame with their parent.
    std::stable_sort(layered.begin(), layered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : layered)
        entry.second->raise();
}

QWidget* Form::control(const QString& name, int index) const
{
    QWidget* widget = byName_.value(key(name, index));
    if (!widget)
        qFatal("%s has no control %s", qPrintable(objectName()), qPrintable(key(name, index)));
    return widget;
}

CommandButton* Form::button(int number) const
{
    return control<CommandButton>(QStringLiteral("Command%1").arg(number));
}

void Form::announce(const QString& text)
{
    // Each showing of the notification is news to a screen reader.
    if (!announcer_) {
        announcer_ = new QWidget(client_);
        announcer_->setObjectName(QLatin1String(kAnnouncerName));
        announcer_->setFocusPolicy(Qt::NoFocus);
        announcer_->setAttribute(Qt::WA_TransparentForMouseEvents);
        announcer_->resize(0, 0);
    }
    announcer_->hide();
    announcer_->setAccessibleName(text);
    announcer_->show();
}

void Form::setMenuBar(QMenuBar* bar)
{
    bar->setParent(this);
    menuBar_ = bar;
    // A title bar of the window's own stays on top.
    if (titleBar_)
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, bar);
    else
        layout()->setMenuBar(bar);
    if (spec_.border == Border::Sizable)
        fitClient();
}

void Form::fitClient()
{
    // The client area keeps its size; title and menu bars and the border lie around it.
    const QMargins border = layout()->contentsMargins();
    const int bars = (titleBar_ ? titleBar_->sizeHint().height() : 0) + (menuBar_ ? menuBar_->sizeHint().height() : 0);
    resize(pxSize(spec_.clientW, spec_.clientH).grownBy(border) + QSize(0, bars));
}

void Form::runLoadOnce()
{
    if (loaded_)
        return;
    loaded_ = true;
    load();
}

void Form::placeOnScreen()
{
    layout()->activate();
    centreWindow(this, opener_, spec_.start == StartPosition::CentreOwner, spec_.border != Border::None);
}

void Form::prepare()
{
    ensurePolished();
    layout()->activate();
    sendPendingGeometry(this);
    // Made ahead of time, the window must not take the keyboard from the one the pupil works in,
    // as a window system that activates every new window would have it.
    const QPointer<QWindow> working = QGuiApplication::focusWindow();
    create();
    QTimer::singleShot(0, this, [this, working] {
        if (working && !isVisible() && QGuiApplication::focusWindow() == windowHandle())
            working->requestActivate();
    });
}

void Form::setOpener(QWidget* opener)
{
    opener_ = opener;
    if (QWindow* window = windowHandle())
        window->setTransientParent(opener ? opener->window()->windowHandle() : nullptr);
}

void Form::showModeless()
{
    runLoadOnce();
    if (closing_)
        return;
    placeOnScreen();
    // Not show(): where the platform shows windows full screen by default (the browser), that
    // would undo the window's own size and place.
    setVisible(true);
    comeForward();
}

// A window made ahead of time may have gone behind its opener since; shown, it is on top and
// takes the keyboard.
void Form::comeForward()
{
    raise();
    activateWindow();
}

void Form::showModal(std::function<void()> then)
{
    runLoadOnce();
    // The caller goes on at once: what follows the window runs from the event loop once it has
    // gone, as long as the opener, which it usually works on, is still there.
    if (closing_) {
        if (then)
            QMetaObject::invokeMethod(opener_ ? static_cast<QObject*>(opener_.data()) : qApp, std::move(then),
                                      Qt::QueuedConnection);
        return;
    }
    placeOnScreen();
    setWindowModality(Qt::ApplicationModal);
    afterWindowGone(this, opener_, [opener = opener_, then = std::move(then)] {
        // The opener takes the keyboard back, even where no window manager hands it over.
        if (opener)
            opener->window()->activateWindow();
        if (then)
            then();
    });
    // Not show(), for the reason above.
    setVisible(true);
    comeForward();
}

void Form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    const auto focusable = std::find_if(ordered_.cbegin(), ordered_.cend(), [](QWidget* w) {
        return w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(w->window());
    });
    if (focusable != ordered_.cend())
        (*focusable)->setFocus(Qt::OtherFocusReason);
}

void Form::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        closing_ = true;
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // Esc presses the window's cancel button where it has one, and closes nothing otherwise.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (cancel_ && cancel_->isVisible() && cancel_->isEnabled())
            cancel_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace platform
