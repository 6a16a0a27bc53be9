#include "platform/qt/top_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMoveEvent>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

#include "platform/qt/qt_backend_impl.h"

namespace plat::qt {

namespace {
// How long the window manager is given to take a window out of full screen.
constexpr int fullScreenSettleMs = 200;

QSize clientSize(const view::WindowInfo& info) {
    return QSize(std::max(0, info.client.right - info.client.left), std::max(0, info.client.bottom - info.client.top));
}
}  // namespace

TopWindow::TopWindow(QtBackend& backend, HWND hwnd)
    : backend_(backend),
      hwnd_(hwnd),
      surface_(new SurfaceView(backend, hwnd, this)),
      menu_(backend, hwnd, *this),
      statusText_(new QLabel(this)) {
    setCentralWidget(surface_);
    statusText_->setObjectName("statusText");
    statusBar()->addWidget(statusText_, 1);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->hide();
    surface_->onResized = [this] { surfaceResized(); };
    menu_.onRebuilt = [this] { applyGeometry(view::windowInfo(hwnd_)); };
    menu_.update();
}

void TopWindow::syncFromModel() {
    const view::WindowInfo info = view::windowInfo(hwnd_);
    if (!info.exists) return;
    const QString title = QString::fromUtf8(info.title);
    if (windowTitle() != title) setWindowTitle(title);
    // The window itself stays enabled in Qt, so that the dialogs it owns
    // (its Qt children) stay usable while the model disables it.
    surface_->setEnabled(info.enabled);
    if (QWidget* bar = menuWidget()) bar->setEnabled(info.enabled);
    applyStatusAndFullScreen(info);
    applyGeometry(info);
    if (info.visible && !isVisible()) {
        show();
        surface_->setFocus(Qt::OtherFocusReason);
    } else if (!info.visible && isVisible()) {
        hide();
    }
}

void TopWindow::applyStatusAndFullScreen(const view::WindowInfo& info) {
    const QString text = QString::fromUtf8(info.statusText);
    if (statusText_->text() != text) statusText_->setText(text);
    const bool statusShown = info.statusLine && !info.fullScreen;
    if (statusBar()->isHidden() == statusShown) statusBar()->setVisible(statusShown);
    if (info.fullScreen != isFullScreen()) {
        // The sizes the window manager passes through on the way in or out
        // are not the user's. Once it is done, a full screen reports the
        // size it got; a window back from it takes the model's place and
        // client size again.
        restoring_ = true;
        if (info.fullScreen) {
            if (QWidget* bar = menuWidget()) bar->hide();
            showFullScreen();
        } else {
            showNormal();
            if (QWidget* bar = menuWidget()) bar->show();
        }
        QTimer::singleShot(fullScreenSettleMs, this, [this] {
            restoring_ = false;
            const view::WindowInfo now = view::windowInfo(hwnd_);
            if (!now.fullScreen) {
                applyGeometry(now);
            } else if (surface_->size() != clientSize(now)) {
                QtBackend::Delivery delivery(backend_);
                view::clientResized(hwnd_, surface_->width(), surface_->height());
            }
        });
    }
}

void TopWindow::syncMenu() {
    if (menu_.update()) applyGeometry(view::windowInfo(hwnd_));
    if (QWidget* bar = menuWidget()) bar->setEnabled(surface_->isEnabled());
}

void TopWindow::flushPaint() {
    const QRect r = dirty_.take();
    if (!r.isEmpty()) surface_->update(r);
}

int TopWindow::menuBarHeight(int width) const {
    QWidget* bar = menuWidget();
    if (!bar || !menu_.shown()) return 0;
    const int h = bar->heightForWidth(std::max(width, bar->minimumWidth()));
    return h >= 0 ? h : bar->sizeHint().height();
}

bool TopWindow::sizedByWindowManager() const {
    return (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

void TopWindow::applyGeometry(const view::WindowInfo& info) {
    if (!info.exists) return;
    // Full screen, the window manager gives the size; the surface reports it.
    if (info.fullScreen || restoring_) return;
    const QSize client = clientSize(info);
    if (sizedByWindowManager()) {
        // A maximised frame keeps the place and size the window manager gave
        // it; the model learns the client size it really has, once the
        // current delivery is over.
        if (isVisible() && surface_->size() != client)
            QMetaObject::invokeMethod(
                this, [this] { surfaceResized(); }, Qt::QueuedConnection);
        return;
    }
    // A shown window knows what its menu bar and frame take; a hidden one
    // has not been laid out yet, so the menu bar's height is estimated and
    // corrected once the layout has run (surfaceResized).
    const QSize want = isVisible() ? size() - surface_->size() + client
                                   : QSize(client.width(), client.height() + menuBarHeight(client.width()));
    applying_ = true;
    requested_ = want;
    corrected_ = false;
    if (size() != want) resize(want);
    // A window the system places is put where the window manager chooses.
    const QPoint at(info.rect.left, info.rect.top);
    if (!info.placedBySystem && !settling_ && (isVisible() ? frameGeometry().topLeft() : pos()) != at) move(at);
    applying_ = false;
}

void TopWindow::surfaceResized() {
    if (!requested_.isValid() || restoring_)
        return;  // not placed by the model yet, or on the way back from full screen
    const view::WindowInfo info = view::windowInfo(hwnd_);
    if (!info.exists) return;
    const QSize client = clientSize(info);
    const QSize shown = surface_->size();
    if (shown == client) return;
    if (size() == requested_ && !corrected_ && !sizedByWindowManager()) {
        // The size asked for left the client area off by what the menu bar
        // took beyond the estimate: ask once more.
        corrected_ = true;
        requested_ = size() + (client - shown);
        resize(requested_);
        return;
    }
    // The user or the window manager sized the window.
    QtBackend::Delivery delivery(backend_);
    view::clientResized(hwnd_, shown.width(), shown.height());
}

void TopWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Maximised or restored, the frame has the size the window manager chose:
    // the next resize is reported to the model as it is, not corrected.
    // Until the window manager has placed the frame (or a moment has passed),
    // the model does not move it either: Qt's idea of the frame is not
    // settled yet, and a move then puts the frame off by its border.
    if (event->type() == QEvent::WindowStateChange) {
        corrected_ = true;
        settling_ = true;
        QTimer::singleShot(500, this, [this] { settling_ = false; });
    }
}

void TopWindow::closeEvent(QCloseEvent* event) {
    // The model decides; DestroyWindow removes this window later.
    event->ignore();
    QtBackend::Delivery delivery(backend_);
    view::closeRequested(hwnd_);
}

void TopWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (applying_ || restoring_ || !isVisible() || sizedByWindowManager()) return;
    settling_ = false;
    const view::WindowInfo info = view::windowInfo(hwnd_);
    if (info.fullScreen) return;  // the screen's corner, not a place of the user's
    const QPoint at = frameGeometry().topLeft();
    if (!info.exists || at == QPoint(info.rect.left, info.rect.top)) return;
    QtBackend::Delivery delivery(backend_);
    view::windowMoved(hwnd_, at.x(), at.y());
}

}  // namespace plat::qt
