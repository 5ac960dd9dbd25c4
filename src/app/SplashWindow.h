#pragma once

#include "platform/forms/Form.h"

#include <QTimer>

namespace app {

// The borderless window shown while the program starts; its timer opens the main window.
// Closed before then (the window manager's close request), it opens the main window at once,
// since leading there is all it is for.
class SplashWindow : public platform::Form {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 500;

    SplashWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showMainWindow();

    QTimer mainWindowDelay_;
};

}  // namespace app
