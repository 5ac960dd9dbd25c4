#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace platform {

enum class BoxButtons { Ok, YesNo };
enum class BoxIcon { None, Critical, Question, Exclamation, Information };
enum class BoxAnswer { Ok, Yes, No };

struct BoxStyle {
    BoxButtons buttons = BoxButtons::Ok;
    BoxIcon icon = BoxIcon::None;
    // No rather than Yes takes Enter, for a question whose yes cannot be undone.
    bool noIsDefault = false;
};

// Shows the box over owner, which takes no input until it is answered, and returns at once.
// `answered` then gets the button pressed, once, from the event loop after the box has gone;
// closing the box counts as its escape button (No, or OK), and nothing is answered if owner is
// destroyed first. A box asked for while another is up waits until that one is answered.
void msgBox(QWidget* owner, const QString& prompt, BoxStyle style, const QString& title,
            std::function<void(BoxAnswer)> answered = {});

}  // namespace platform
