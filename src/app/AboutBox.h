#pragma once

#include "platform/forms/Form.h"

namespace app {

// The version box opened from the help menu.
class AboutBox : public platform::Form {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* opener);
};

}  // namespace app
