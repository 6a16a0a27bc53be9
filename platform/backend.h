// What a presentation backend (the Qt desktop, or the headless one for tests
// and batch rendering) does for the core. The core owns the model of windows,
// menus, dialogs and controls; a backend shows it and turns native input
// into the core's messages.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace plat {

struct MessageBoxRequest {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;  // MB_ buttons and icon
};

struct FileDialogRequest {
    HWND owner;
    std::vector<std::pair<std::string, std::string>> types;  // description, pattern
    int typeIndex;                                           // 1-based, 0 for the first
    std::string fileName;                                    // initial name, usually empty
    DWORD flags;                                             // OFN_ flags
    // Without an extension of its own, a chosen name takes the chosen type's
    // (typeExtension); empty: names stay as typed.
    std::string defaultExtension;
};

// The extension a name without one gets when the type with this 1-based
// index is chosen: the type's pattern when it names one ("*.png" gives
// "png"), else the request's default extension; empty when the request has
// no default extension.
std::string typeExtension(const FileDialogRequest& request, int typeIndex);

// Whether the file's own name (after the last slash) has a dot, which starts
// its extension.
bool hasExtension(const std::string& path);

struct FileDialogAnswer {
    std::string path;   // full path
    int typeIndex = 1;  // the type chosen, 1-based
};

// The screen the program's windows are on, in screen coordinates: the whole
// screen, and the work area that panels and docks leave free.
struct ScreenArea {
    RECT screen{0, 0, 1024, 768};
    RECT workArea{0, 0, 1024, 768};
};

// Clipboard contents as bytes: a packed DIB, a palette record (LOGPALETTE
// layout) and plain text (UTF-8, text/plain on a desktop).
struct ClipboardContents {
    std::optional<std::vector<std::uint8_t>> dib;
    std::optional<std::vector<std::uint8_t>> palette;
    std::optional<std::string> text{};
};

class Backend {
public:
    virtual ~Backend() = default;

    // Turns waiting native input (mouse, keys, menu picks, resizes, closing)
    // into queued or sent messages. Called whenever the queue is read.
    virtual void collectInput() {}
    // Blocks until native input may be there or the timeout (milliseconds,
    // -1 for none) has passed.
    virtual void waitForInput(int timeoutMs) = 0;
    // Milliseconds since some fixed start, for GetTickCount and timers.
    virtual DWORD tickCount() = 0;
    // Lets the clock move on by about this many milliseconds without taking
    // input: what has been drawn stays shown, nothing reaches the core.
    virtual void sleep(DWORD milliseconds);
    // What GetTickCount returns: the clock, which a backend may move on after
    // each reading (the headless one's fake clock, when a test asks).
    virtual DWORD readTickCount() { return tickCount(); }

    // The screen and its work area, for the system metrics.
    virtual ScreenArea screenArea() { return ScreenArea{}; }
    // How far the pointer must move with a button held before the press
    // counts as a drag, in both directions.
    virtual int dragDistance() { return 4; }

    // The model changed: a window (top-level, dialog or control) appeared,
    // went, or changed (geometry, title, visibility, enabling, control
    // state), its menu changed, or a part of its surface was drawn.
    virtual void windowCreated(HWND) {}
    virtual void windowDestroyed(HWND) {}
    virtual void windowChanged(HWND) {}
    virtual void menuChanged(HWND) {}
    virtual void surfaceChanged(HWND, const RECT&) {}
    // False when nothing will ever read the windows' pixels (a batch run that
    // writes only files): the core then keeps each surface's size but no pixels.
    virtual bool keepsSurfaces() const { return true; }
    // A modal dialog's window and controls exist and it is about to run, or it has ended.
    virtual void dialogOpened(HWND) {}
    virtual void dialogClosed(HWND) {}

    // Modal boxes: return the button (IDOK, IDYES, IDNO, IDCANCEL) or the chosen file.
    virtual int messageBox(const MessageBoxRequest& request) = 0;
    virtual std::optional<FileDialogAnswer> saveFileName(const FileDialogRequest& request) = 0;

    // The clipboard's store: the system clipboard on a desktop.
    virtual void setClipboard(const ClipboardContents& contents) = 0;
    virtual ClipboardContents clipboard() = 0;

    // WinExec started a process: a desktop wakes from waiting when it ends,
    // so that it is reaped at once.
    virtual void processStarted(int pid) { (void)pid; }

    virtual void beep(UINT type) { (void)type; }
    virtual void setCursor(HCURSOR cursor) { (void)cursor; }
    // The help document for the help file name; closed again by closeHelp.
    virtual void showHelp(const std::string& helpFile) { (void)helpFile; }
    virtual void closeHelp() {}
    // WinExec is about to start the running program with this command line.
    // A backend may answer for it instead (a result below 32 for a failure,
    // 32 or more for a start), and then no process starts.
    virtual std::optional<UINT> answerProcessStart(const std::string& commandLine) {
        (void)commandLine;
        return std::nullopt;
    }
};

// Installs the backend; until one is installed the headless one serves.
void setBackend(std::unique_ptr<Backend> backend);
Backend& backend();

}  // namespace plat
