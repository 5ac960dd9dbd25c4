#pragma once

#include "app/MainWindow.h"

#include <QPointer>
#include <QTest>

// The main window a test runs against: its init() shows one, its cleanup() closes it.
class MainWindowFixture {
public:
    // Shows a main window that reads data.csv at dataFile, or from beside the program.
    [[nodiscard]] bool show(const QString& dataFile = {})
    {
        window_ = dataFile.isEmpty() ? new app::MainWindow : new app::MainWindow(dataFile);
        window_->showModeless();
        return QTest::qWaitForWindowExposed(window_);
    }

    // Closes the window unless the test has, and waits until it is gone.
    [[nodiscard]] bool close()
    {
        if (window_)
            window_->close();
        return QTest::qWaitFor([this] { return window_.isNull(); });
    }

    // Takes over a main window that the program showed by itself.
    void adopt(app::MainWindow* shown) { window_ = shown; }

    operator app::MainWindow*() const { return window_; }
    app::MainWindow* operator->() const { return window_; }
    app::MainWindow& operator*() const { return *window_; }
    bool isNull() const { return window_.isNull(); }

private:
    QPointer<app::MainWindow> window_;
};
