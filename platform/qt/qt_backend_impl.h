// The Qt backend object: which Qt widget shows which window of the model,
// the event pump and the services (boxes, clipboard, help, cursor).
#pragma once

#include <QCursor>
#include <QElapsedTimer>
#include <QFont>
#include <QTimer>

#include <QSocketNotifier>

#include <map>
#include <memory>

#include "platform/backend.h"
#include "platform/qt/owned_widget.h"

class QTextBrowser;

namespace plat::qt {

class TopWindow;
class DialogWindow;

class QtBackend : public Backend {
public:
    QtBackend();
    ~QtBackend() override;

    void collectInput() override;
    void waitForInput(int timeoutMs) override;
    DWORD tickCount() override;
    ScreenArea screenArea() override;
    int dragDistance() override;
    void sleep(DWORD milliseconds) override;

    void windowCreated(HWND hwnd) override;
    void windowDestroyed(HWND hwnd) override;
    void windowChanged(HWND hwnd) override;
    void menuChanged(HWND hwnd) override;
    void surfaceChanged(HWND hwnd, const RECT& rect) override;
    void dialogOpened(HWND dialog) override;
    void dialogClosed(HWND dialog) override;

    int messageBox(const MessageBoxRequest& request) override;
    std::optional<FileDialogAnswer> saveFileName(const FileDialogRequest& request) override;
    void setClipboard(const ClipboardContents& contents) override;
    ClipboardContents clipboard() override;
    void processStarted(int pid) override;
    void beep(UINT type) override;
    void setCursor(HCURSOR cursor) override;
    void showHelp(const std::string& helpFile) override;
    void closeHelp() override;

    TopWindow* topWindow(HWND hwnd) const;
    DialogWindow* dialogWindow(HWND hwnd) const;
    // The dialog that holds a control, or null.
    DialogWindow* dialogOfControl(HWND control) const;
    QWidget* helpWindow() const;
    // The Qt window that shows a top-level window or a dialog: parent for boxes.
    QWidget* windowWidget(HWND hwnd) const;

    // The font that stands in for the dialog templates' 8-point type.
    const QFont& dialogFont() const { return dialogFont_; }
    // The cursor the program set last, for new windows.
    const QCursor& windowCursor() const { return cursor_; }

    // Marks a call from a Qt event handler into the core, during which no
    // widget may be deleted at once.
    class Delivery {
    public:
        explicit Delivery(QtBackend& backend) : backend_(backend) { ++backend_.deliveryDepth_; }
        ~Delivery() { --backend_.deliveryDepth_; }
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;

    private:
        QtBackend& backend_;
    };

private:
    // Deletes every widget of the backend at once.
    void shutdown();

    void flushPaints();
    void settle();
    void retireDialogsOf(QWidget* owner);

    QElapsedTimer clock_;
    QTimer wakeTimer_;
    QFont dialogFont_;
    QCursor cursor_;
    bool waitCursor_ = false;
    QString lastListedFolder_;  // the save dialog's folder when the current one cannot be read
    int deliveryDepth_ = 0;
    bool pendingDeletes_ = false;  // widgets wait for deletion outside any handler
    std::map<HWND, OwnedWidget<TopWindow>> tops_;
    std::map<HWND, OwnedWidget<DialogWindow>> dialogs_;
    std::map<HWND, HWND> controlDialogs_;
    OwnedWidget<QTextBrowser> help_;
    // One watch per started process that has not ended: its pidfd becomes
    // readable when the process ends, which wakes the event loop.
    std::map<int, std::unique_ptr<QSocketNotifier>> processWatches_;
};

// The installed Qt backend, or null when another backend serves.
QtBackend* activeBackend();

}  // namespace plat::qt
