// The model's windows, classes, the message queue, capture, focus and the
// keyboard state that travels with key messages.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/backend_view.h"
#include "platform/core/handle_table.h"
#include "platform/types.h"
#include "platform/window.h"

namespace plat::core {

struct WindowClass {
    std::string name;
    WNDCLASS wc;
    // What windows of the class are for the backends (a dialog class of the layer says Dialog).
    view::WindowKind kind = view::WindowKind::TopLevel;
    std::string menuName;  // the class menu's resource name, kept beyond the caller's string
    bool hasMenuName = false;
};

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows top to bottom

    // Keeps what fits of the old pixels and fills the rest. False, with the
    // surface unchanged, when the memory for the new size cannot be had.
    // Under a backend that keeps no surfaces only the size changes.
    bool resize(int w, int h, std::uint32_t fill);
    // Whether the surface holds its pixels; drawing on one that does not only clips.
    bool holdsPixels() const { return !pixels.empty(); }
};

struct Window {
    std::string className;
    WNDPROC proc = nullptr;
    UINT classStyle = 0;
    view::WindowKind kind = view::WindowKind::TopLevel;
    std::string title;
    DWORD style = 0;
    int id = 0;                  // a child's id (CreateWindow's menu argument for WS_CHILD)
    HWND parent{};               // a child's parent, or a top-level window's owner
    std::vector<HWND> children;  // windows whose parent this is, in creation order
    HMENU menu{};                // menu bar (top-level windows only)
    HMENU systemMenu{};          // top-level windows only
    HCURSOR cursor{};            // class cursor, shown when the mouse moves over the window
    HICON icon{};
    HBRUSH background{};  // class brush that erases the update region
    RECT rect{};          // window rectangle: screen coordinates; a child's in its parent's client area
    RECT client{};        // client rectangle relative to the window's top-left
    bool visible = false;
    bool enabled = true;
    // Created at CW_USEDEFAULT and not moved since: on a desktop the window
    // manager chooses the place, and the backend reports it.
    bool placedBySystem = false;
    bool destroying = false;  // DestroyWindow is under way
    // A top-level window's status line below its client area, and its text.
    bool statusLine = false;
    std::string statusText;
    // Full screen: the client area is the whole screen; the rectangle to return to.
    bool fullScreen = false;
    RECT restoreRect{};
    bool hasUpdate = false;
    bool eraseOnPaint = false;
    RECT update{};  // bounding box of the update region, client coordinates
    Surface surface;
};

// The modifier keys as they were when a key message was made. The state
// follows the messages taken from the queue, so that TranslateAccelerator and
// TranslateMessage see the keys held when that message's key went down.
struct KeyState {
    bool control = false;
    bool shift = false;
    bool alt = false;
};

struct QueuedMessage {
    MSG msg;
    KeyState keys;  // for key messages
};

struct WindowSystem {
    std::vector<WindowClass> classes;
    HandleTable<Window> windows;
    std::deque<QueuedMessage> posted;
    bool quitPosted = false;
    int quitCode = 0;
    HWND capture{};
    HWND focus{};
    HCURSOR cursor{};         // the cursor last set
    KeyState keyState;        // modifiers of the key message last taken from the queue
    WPARAM mouseButtons = 0;  // MK_LBUTTON / MK_RBUTTON held, as the mouse input reported
    // The latest commands that reached DefWindowProc, for tests to read back (bounded).
    std::deque<std::pair<HWND, WPARAM>> defaultCommands;
};

// Registers a class whose windows the backends show as `kind` (the dialog
// part registers its dialog class with WindowKind::Dialog); 0 when the name
// is taken or the class is incomplete.
WORD registerClass(const WNDCLASS& wc, view::WindowKind kind);

// Screen position of a window's client origin (children: through their parents).
POINT clientOrigin(HWND hwnd);
// The window or any ancestor through child links is disabled, so it takes no input.
bool inputDisabled(HWND hwnd);
// Whether `window` is `ancestor` or lies inside it (through child links).
bool isSelfOrDescendant(HWND window, HWND ancestor);
// Puts the window to a new rectangle (its parent's coordinates for a child):
// lays out the client area, resizes the surface keeping its pixels, sends
// WM_MOVE and WM_SIZE as asked and invalidates the whole client area when repainting.
// False, with the window unchanged, when no memory can be had for the surface.
bool placeWindow(HWND hwnd, const RECT& rect, bool sendMove, bool sendSize, bool repaint);
// Re-lays out the client area after the menu bar came or went; WM_SIZE when its size changed.
void menuBarChanged(HWND hwnd);

}  // namespace plat::core
