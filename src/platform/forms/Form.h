#pragma once

#include "platform/forms/ControlSpec.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <span>

class QMenuBar;

namespace platform {

class CommandButton;
class TitleBar;

enum class Border { None, FixedDialog, FixedSingle, Sizable };
enum class StartPosition { CentreScreen, CentreOwner };
// What a screen reader calls the window: a frame that the pupil works in, a dialog that
// answers and goes, or an alert that tells something and goes by itself.
enum class WindowRole { Frame, Dialog, Alert };

struct FormSpec {
    std::string_view name {};
    std::string_view caption {};
    int clientW = 0;
    int clientH = 0;
    Colour back = kNoColour;
    Border border = Border::Sizable;
    bool minButton = false;
    bool showInTaskbar = true;
    StartPosition start = StartPosition::CentreOwner;
    WindowRole role = WindowRole::Frame;
};

// The key that Form::control finds a control of a table by: its object name, and "(index)" after
// it in an array.
QString controlKey(const QWidget* control);

// One window of the program: a client area in twips filled from a table of controls.
// The load step runs once, before the window is first displayed. Closing destroys it.
class Form : public QWidget {
    Q_OBJECT
public:
    Form(const FormSpec& spec, std::span<const ControlSpec> controls, QWidget* opener);

    void showModeless();
    // Does ahead of time what the first showing does first: polishes the controls and makes the
    // native window, so that showing the window later only has to map it.
    void prepare();
    // Shows the window over this opener from now on: centred over it, kept above it by the
    // window system, handing the keyboard back to it on closing.
    void setOpener(QWidget* opener);
    // Shows the window modally and returns at once: no window of the program but this one takes
    // input until it closes, hides or is destroyed. Then, once, the opener takes the keyboard
    // back and `then` runs from the event loop, unless the opener has been destroyed meanwhile.
    void showModal(std::function<void()> then = {});

    QWidget* client() const { return client_; }

    // The control of the table with this object name (and index in its array). Asking for a
    // name the table does not hold, or for the wrong kind, ends the program with a message.
    QWidget* control(const QString& name, int index = -1) const;
    template <class T> T* control(const QString& name, int index = -1) const
    {
        QWidget* widget = control(name, index);
        T* typed = qobject_cast<T*>(widget);
        if (!typed)
            qFatal("%s is a %s, not a %s", qPrintable(widget->objectName()), widget->metaObject()->className(),
                   T::staticMetaObject.className());
        return typed;
    }
    template <class T> T* control(const ControlSpec& row) const { return control<T>(row.objectName(), row.index); }
    template <class T> T* control(std::string_view name) const { return control<T>(toQString(name)); }
    CommandButton* button(int number) const;
    // Every control of the table, in the table's order.
    const QList<QWidget*>& tableControls() const { return ordered_; }

    WindowRole windowRole() const { return spec_.role; }
    // Has a screen reader say text at once, for news that no move of the focus brings, such as
    // the new face of the focused button.
    void announce(const QString& text);

protected:
    virtual void load() { }
    void setMenuBar(QMenuBar* bar);
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void runLoadOnce();
    void placeOnScreen();
    void comeForward();
    // Sizes a sizable window to hold its client area at the size of its table.
    void fitClient();

    FormSpec spec_;
    QPointer<QWidget> opener_;  // may close while this window is open
    QWidget* client_;
    TitleBar* titleBar_ = nullptr;  // where the window draws its own
    QMenuBar* menuBar_ = nullptr;
    QHash<QString, QWidget*> byName_;
    QList<QWidget*> ordered_;
    CommandButton* cancel_ = nullptr;
    QWidget* announcer_ = nullptr;
    bool loaded_ = false;
    bool shownOnce_ = false;
    bool closing_ = false;
};

}  // namespace platform
