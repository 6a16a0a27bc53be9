// A top-level window of the model as a Qt main window: its menu bar above,
// its surface as the central widget, sized so that the central widget has
// the model's client size; Qt's frame and caption stand outside.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QSize>

#include "platform/backend_view.h"
#include "platform/qt/menu_binding.h"
#include "platform/qt/surface_view.h"

namespace plat::qt {

class QtBackend;

class TopWindow : public QMainWindow {
public:
    TopWindow(QtBackend& backend, HWND hwnd);

    HWND handle() const { return hwnd_; }
    SurfaceView* surface() const { return surface_; }

    // Title, enabling, geometry and visibility from the model.
    void syncFromModel();
    void syncMenu();
    void markDirty(const RECT& rect) { dirty_.add(rect); }
    void flushPaint();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void applyGeometry(const view::WindowInfo& info);
    void applyStatusAndFullScreen(const view::WindowInfo& info);
    bool sizedByWindowManager() const;  // maximised or full screen
    void surfaceResized();
    int menuBarHeight(int width) const;

    QtBackend& backend_;
    HWND hwnd_;
    SurfaceView* surface_;  // the central widget, owned by the window
    MenuBinding menu_;
    DirtyRect dirty_;
    bool applying_ = false;
    QSize requested_;         // the window size asked for last
    bool corrected_ = false;  // the request was already corrected once
    QLabel* statusText_;      // the status line's text, owned by the status bar
    bool restoring_ = false;  // leaving full screen: the sizes on the way are not the user's
    bool settling_ = false;   // maximised or restored just now: the window manager places the frame
};

}  // namespace plat::qt
