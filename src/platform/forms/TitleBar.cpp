#include "platform/forms/TitleBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QWindow>

namespace platform {

namespace {

constexpr int kIconPx = 16;
constexpr int kBoxPx = 22;

Qt::CursorShape cursorFor(Qt::Edges edges)
{
    if (edges == Qt::LeftEdge || edges == Qt::RightEdge)
        return Qt::SizeHorCursor;
    if (edges == Qt::TopEdge || edges == Qt::BottomEdge)
        return Qt::SizeVerCursor;
    // A corner: top left and bottom right lie on one diagonal.
    return bool(edges & Qt::TopEdge) == bool(edges & Qt::LeftEdge) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
}

}  // namespace

TitleBar::TitleBar(QWidget* window, bool minimiseBox, bool sizable)
    : QWidget(window), window_(window), caption_(new QLabel(window->windowTitle(), this)), sizable_(sizable)
{
    setObjectName(QStringLiteral("titleBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 2, 2);
    layout->setSpacing(2);
    auto* icon = new QLabel(this);
    icon->setPixmap(window->windowIcon().pixmap(kIconPx, kIconPx));
    layout->addWidget(icon);
    caption_->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption_, 1);
    if (minimiseBox) {
        minimise_ = addBox(QStyle::SP_TitleBarMinButton, "最小化");
        connect(minimise_, &QToolButton::clicked, window, &QWidget::showMinimized);
    }
    close_ = addBox(QStyle::SP_TitleBarCloseButton, "閉じる");
    connect(close_, &QToolButton::clicked, window, &QWidget::close);
    window->installEventFilter(this);
    // The edges answer the pointer with resizing cursors before any button is down.
    if (sizable)
        window->setMouseTracking(true);
}

QToolButton* TitleBar::addBox(QStyle::StandardPixmap icon, const char* name)
{
    auto* box = new QToolButton(this);
    box->setIcon(style()->standardIcon(icon, nullptr, box));
    box->setFixedSize(kBoxPx, kBoxPx);
    box->setAutoRaise(true);
    // As in a title bar that the window manager draws, the boxes take no keyboard focus.
    box->setFocusPolicy(Qt::NoFocus);
    box->setAccessibleName(QString::fromUtf8(name));
    layout()->addWidget(box);
    return box;
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && window_->windowHandle())
        window_->windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}

Qt::Edges TitleBar::edgesAt(QPoint point) const
{
    Qt::Edges edges;
    const QRect inner = window_->rect().marginsRemoved(QMargins() + kGripPx);
    if (point.x() < inner.left())
        edges |= Qt::LeftEdge;
    if (point.x() > inner.right())
        edges |= Qt::RightEdge;
    if (point.y() < inner.top())
        edges |= Qt::TopEdge;
    if (point.y() > inner.bottom())
        edges |= Qt::BottomEdge;
    return edges;
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::WindowTitleChange: caption_->setText(window_->windowTitle()); break;
    case QEvent::ActivationChange: caption_->setEnabled(window_->isActiveWindow()); break;
    case QEvent::MouseMove:
        if (sizable_) {
            if (const Qt::Edges edges = edgesAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
                window_->setCursor(cursorFor(edges));
            else
                window_->unsetCursor();
        }
        break;
    case QEvent::MouseButtonPress:
        if (const auto* press = static_cast<QMouseEvent*>(event); sizable_ && press->button() == Qt::LeftButton) {
            const Qt::Edges edges = edgesAt(press->position().toPoint());
            if (edges && window_->windowHandle())
                return window_->windowHandle()->startSystemResize(edges);
        }
        break;
    default: break;
    }
    return false;
}

}  // namespace platform
