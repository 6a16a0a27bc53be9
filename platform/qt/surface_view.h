// Showing a window's surface and turning mouse and key events into the
// window's messages; shared by top-level windows and dialogs.
#pragma once

#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

#include "platform/types.h"

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace plat::qt {

class QtBackend;

// Paints the exposed part of the window's surface 1:1 at the widget's origin;
// what lies beyond the surface gets the widget's background colour.
void paintSurface(QWidget& widget, HWND hwnd, const QRect& exposed);

struct MouseMessage {
    UINT message;
    int x;
    int y;
    WPARAM keys;  // MK_ bits
};
// A press, release, double click or move as the window's mouse message, in the
// widget's (the client area's) coordinates; none for buttons the program ignores.
std::optional<MouseMessage> mouseMessage(const QMouseEvent& event);

// The part of a surface drawn since the widget was last told to repaint.
class DirtyRect {
public:
    void add(const RECT& rect) {
        QRect r(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
        if (r.isValid()) dirty_ |= r;
    }
    QRect take() { return std::exchange(dirty_, QRect()); }

private:
    QRect dirty_;
};

// The client area of a top-level window.
class SurfaceView : public QWidget {
public:
    SurfaceView(QtBackend& backend, HWND hwnd, QWidget* parent);

    // Called when the layout gave the view a new size.
    std::function<void()> onResized;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void deliverMouse(QMouseEvent* event);
    void deliverKey(QKeyEvent* event, UINT message);

    QtBackend& backend_;
    HWND hwnd_;
    int wheelRest_ = 0;  // turned since the last whole notch
};

}  // namespace plat::qt
