#pragma once

#include <QStyle>
#include <QWidget>

class QLabel;
class QToolButton;

namespace platform {

// The title bar that a window draws itself where the window system leaves that to the program:
// its icon and caption, a close box and, where the window has one, a minimise box, as a window
// manager draws them elsewhere; no window of the program has a maximise box. Dragging the bar
// moves the window; a sizable window is resized by dragging its edges.
class TitleBar : public QWidget {
    Q_OBJECT
public:
    TitleBar(QWidget* window, bool minimiseBox, bool sizable);

    // The border that the window keeps around its contents: a grip where it is sizable.
    int edgePx() const { return sizable_ ? kGripPx : kBorderPx; }
    QLabel* caption() const { return caption_; }
    QToolButton* minimiseBox() const { return minimise_; }
    QToolButton* closeBox() const { return close_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    static constexpr int kGripPx = 4;
    static constexpr int kBorderPx = 1;

    QToolButton* addBox(QStyle::StandardPixmap icon, const char* name);
    Qt::Edges edgesAt(QPoint point) const;

    QWidget* window_;
    QLabel* caption_;
    QToolButton* minimise_ = nullptr;
    QToolButton* close_;
    bool sizable_;
};

}  // namespace platform
