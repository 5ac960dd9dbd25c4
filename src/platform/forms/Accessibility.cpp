#include "platform/forms/Accessibility.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <QAccessibleWidget>

namespace platform {

namespace {

QAccessible::Role accessibleRole(WindowRole role)
{
    switch (role) {
    case WindowRole::Dialog: return QAccessible::Dialog;
    case WindowRole::Alert: return QAccessible::AlertMessage;
    case WindowRole::Frame: break;
    }
    return QAccessible::Window;
}

// The interface of a plain widget. A window's QWidget part may be asked for its interface while
// it is being made, before it is a Form, and keeps that interface: so the role is looked up on
// every call rather than fixed at the start.
class PlainAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::Role role() const override
    {
        if (const auto* form = qobject_cast<const Form*>(object()))
            return accessibleRole(form->windowRole());
        // Screen readers speak a notification as it shows, wherever the focus is.
        if (object()->objectName() == QLatin1String(kAnnouncerName))
            return QAccessible::Notification;
        return QAccessibleWidget::role();
    }
};

// A text box's text as the toolkit's own interface gives it, but for one thing: that interface
// reports no run of text attributes around an offset, only an empty one at it, and a screen
// reader that joins the runs to read the text drops the last character ("Iro" of Iron).
class TextBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TextBoxAccessible(TextBox* box) : QAccessibleWidget(box, QAccessible::EditableText) { }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(type);
    }

    // One run without attributes spans the whole text.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QString text(int startOffset, int endOffset) const override
    {
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->text().size()); }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = -1;
        if (selectionIndex != 0 || !box()->hasSelectedText())
            return;
        *startOffset = box()->selectionStart();
        *endOffset = box()->selectionEnd();
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            box()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            box()->setSelection(startOffset, endOffset - startOffset);
    }

    QRect characterRect(int offset) const override
    {
        const QRect local = box()->characterRect(offset);
        return local.isNull() ? local : QRect(box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = box()->mapFromGlobal(point);
        return box()->contentsRect().contains(local) ? box()->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }

private:
    TextBox* box() const { return static_cast<TextBox*>(widget()); }
};

QAccessibleInterface* layerAccessible(const QString& className, QObject* object)
{
    if (auto* box = qobject_cast<TextBox*>(object))
        return new TextBoxAccessible(box);
    // Widgets of every class that has an interface of its own are answered before QWidget.
    if (className == QLatin1String("QWidget") && object->isWidgetType())
        return new PlainAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

void installAccessibility()
{
    QAccessible::installFactory(&layerAccessible);
}

}  // namespace platform
