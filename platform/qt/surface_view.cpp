/*
 * Paints a window's surface into a Qt widget and turns Qt's mouse, key and wheel events into calls
 * on the view functions. Painting copies the exposed part of the model's pixels and fills whatever
 * lies beyond them. Mouse events go through mouseMessage, which may yield nothing, and then
 * deliverMouse; keys go through deliverKey, which either passes them to the model or leaves them
 * to Qt. Each input handler creates a Delivery on the backend just before it calls the view.
 */
#include "platform/qt/surface_view.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QtMath>

#include "platform/backend_view.h"
#include "platform/messages.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/qt_backend_impl.h"
#include "platform/window.h"

namespace plat::qt {

void paintSurface(QWidget& widget, HWND hwnd, const QRect& exposed) {
    QPainter painter(&widget);
    int width = 0, height = 0;
    const std::vector<std::uint32_t>& pixels = view::surfacePixels(hwnd, width, height);
    // A negative size, or a buffer with fewer than width * height pixels, counts as an empty
    // surface: the copy below then never reads past the buffer, and the background fills the whole
    // exposed area.
    if (width < 0 || height < 0 || pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        width = 0;
        height = 0;
    }
    const QRect surface(0, 0, width, height);
    const QRect shown = exposed & surface;
    if (!shown.isEmpty()) {
        // The surface leaves the top byte 0; Qt's RGB32 wants it 0xFF.
        QImage image(shown.size(), QImage::Format_RGB32);
        for (int y = 0; y < shown.height(); ++y) {
            // Rows are width pixels apart with no padding: with width 640 and shown starting at
            // (10, 5), the first row is read from index 5 * 640 + 10 = 3210.
            const std::uint32_t* from = pixels.data() + static_cast<std::size_t>(shown.y() + y) * width + shown.x();
            auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < shown.width(); ++x) to[x] = from[x] | 0xFF000000u;
        }
        painter.drawImage(shown.topLeft(), image);
    }
    // SurfaceView sets WA_OpaquePaintEvent, so Qt clears nothing beforehand; without this fill the
    // area outside the surface would keep stale contents.
    const QRegion rest = QRegion(exposed) - QRegion(surface);
    for (const QRect& r : rest) painter.fillRect(r, widget.palette().window());
}

std::optional<MouseMessage> mouseMessage(const QMouseEvent& event) {
    // Qt's buttons() already excludes the button being released, so a left release carries no
    // MK_LBUTTON, while a left press does.
    const Qt::MouseButtons buttons = event.buttons();
    WPARAM keys = 0;
    if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
    if (event.modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (event.modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
    const QPointF p = event.position();
    // Rounds down rather than toward zero: -0.5 becomes -1, still outside the client area, where a
    // plain cast would give 0.
    const int x = qFloor(p.x());
    const int y = qFloor(p.y());

    UINT message = 0;
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:  // the window class asks for no double clicks
            if (event.button() == Qt::LeftButton)
                message = WM_LBUTTONDOWN;
            else if (event.button() == Qt::RightButton)
                message = WM_RBUTTONDOWN;
            break;
        case QEvent::MouseButtonRelease:
            if (event.button() == Qt::LeftButton)
                message = WM_LBUTTONUP;
            else if (event.button() == Qt::RightButton)
                message = WM_RBUTTONUP;
            break;
        case QEvent::MouseMove:
            message = WM_MOUSEMOVE;
            break;
        default:
            break;
    }
    if (message == 0) return std::nullopt;
    return MouseMessage{message, x, y, keys};
}

SurfaceView::SurfaceView(QtBackend& backend, HWND hwnd, QWidget* parent)
    : QWidget(parent), backend_(backend), hwnd_(hwnd) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(backend.windowCursor());
}

void SurfaceView::paintEvent(QPaintEvent* event) { paintSurface(*this, hwnd_, event->rect()); }

void SurfaceView::resizeEvent(QResizeEvent*) {
    if (onResized) onResized();
}

void SurfaceView::mousePressEvent(QMouseEvent* event) { deliverMouse(event); }
void SurfaceView::mouseReleaseEvent(QMouseEvent* event) { deliverMouse(event); }
void SurfaceView::mouseDoubleClickEvent(QMouseEvent* event) { deliverMouse(event); }
void SurfaceView::mouseMoveEvent(QMouseEvent* event) { deliverMouse(event); }

void SurfaceView::deliverMouse(QMouseEvent* event) {
    std::optional<MouseMessage> m = mouseMessage(*event);
    if (!m) return;
    QtBackend::Delivery delivery(backend_);
    view::mouseInput(hwnd_, m->message, m->x, m->y, m->keys);
}

void SurfaceView::keyPressEvent(QKeyEvent* event) { deliverKey(event, WM_KEYDOWN); }

void SurfaceView::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;  // a held key repeats its key-down only
    deliverKey(event, WM_KEYUP);
}

void SurfaceView::deliverKey(QKeyEvent* event, UINT message) {
    // Alt with a letter or a function key belongs to the menu bar and the
    // window manager; Alt with an arrow key is the program's (a system key).
    std::optional<UINT> key = virtualKey(event->key());
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right || event->key() == Qt::Key_Up ||
                       event->key() == Qt::Key_Down;
    if (!key || (alt && !arrow)) {
        // An ignored key event travels on to the parent widget.
        event->ignore();
        return;
    }
    if (alt) message = message == WM_KEYDOWN ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    QtBackend::Delivery delivery(backend_);
    view::keyInput(hwnd_, message, *key, (event->modifiers() & Qt::ControlModifier) != 0);
}

void SurfaceView::wheelEvent(QWheelEvent* event) {
    // Notches of 120 (eighths of a degree, as WHEEL_DELTA); finer wheels add up.
    wheelRest_ += event->angleDelta().y();
    // Division truncates toward zero, so both directions behave alike: three turns of 50 make 150,
    // which gives one notch and leaves 30; -150 gives -1 and leaves -30.
    const int notches = wheelRest_ / WHEEL_DELTA;
    if (notches == 0) return;
    wheelRest_ -= notches * WHEEL_DELTA;
    const QPointF p = event->position();
    QtBackend::Delivery delivery(backend_);
    view::wheelInput(hwnd_, qFloor(p.x()), qFloor(p.y()), notches * WHEEL_DELTA);
}

}  // namespace plat::qt
