// A modal dialog of the model as a QDialog with native controls at the
// controls' rectangles. The layer runs the modal loop, so the QDialog is
// only shown, never exec()'d, and never closes itself: Enter, Escape and its
// close button go to the model, which ends the dialog.
#pragma once

#include <QDialog>
#include <QPointer>

#include <vector>

#include "platform/qt/surface_view.h"
#include "platform/types.h"

namespace plat::qt {

class QtBackend;

class DialogWindow : public QDialog {
public:
    DialogWindow(QtBackend& backend, HWND dialog, QWidget* parent);

    HWND handle() const { return hwnd_; }

    // A control of the model gets its widget (once).
    void addControl(HWND control);
    void removeControl(HWND control);
    QWidget* controlWidget(HWND control) const;

    // Caption, geometry and enabling of the dialog itself.
    void syncFromModel();
    // One control, or all, from the model, without reporting anything back.
    void syncControl(HWND control);
    void syncControls();
    void open();

    void markDirty(const RECT& rect) { dirty_.add(rect); }
    void flushPaint();

    // The model ends the dialog, never Qt.
    void done(int) override {}
    void accept() override {}
    void reject() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Kind { PushButton, CheckBox, RadioButton, GroupBox, Edit, Label, Frame, Icon, List, ScrollBar };
    struct Control {
        HWND hwnd;
        Kind kind;
        QPointer<QWidget> widget;
        int trackPosition = 0;  // the thumb's last position while it is dragged
    };

    Control* find(HWND control);
    const Control* find(HWND control) const;
    QWidget* makeWidget(Control& control, const std::string& className, DWORD style, const std::string& text);
    void connectSignals(Control& control);
    void syncControl(Control& control);
    bool dialogKey(int key);
    void deliverMouse(QMouseEvent* event);
    void scrollAction(HWND control, int action);
    void thumbReleased(HWND control);
    void focusMoved(QWidget* now);
    // Runs a call into the model for a control, then shows the model's state.
    template <class F>
    void deliver(HWND control, F&& call);

    QtBackend& backend_;
    HWND hwnd_;
    std::vector<Control> controls_;  // creation order, which is also the tab order
    DirtyRect dirty_;
    bool enabled_ = true;
    bool applyingFocus_ = false;
};

}  // namespace plat::qt
