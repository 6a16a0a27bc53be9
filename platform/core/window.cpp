// Window classes, windows, geometry and painting.
#include <algorithm>
#include <cstring>

#include "platform/core/state.h"
#include "platform/messages.h"

namespace plat {

namespace {

// Frame, caption and menu sizes of the model (system metrics).
constexpr int frameWidth = 4;
constexpr int frameHeight = 4;
constexpr int captionHeight = 20;
constexpr int menuHeight = 18;

bool hasFrame(DWORD style) { return (style & WS_CHILD) == 0 && (style & WS_POPUP) == 0; }

// Places the client area inside the window rectangle and sizes the surface.
void layoutClient(core::Window& w, bool hasMenu) {
    int width = w.rect.right - w.rect.left;
    int height = w.rect.bottom - w.rect.top;
    int left = 0, top = 0, right = width, bottom = height;
    if (hasFrame(w.style)) {
        left = frameWidth;
        right = width - frameWidth;
        top = frameHeight + captionHeight + (hasMenu ? menuHeight : 0);
        bottom = height - frameHeight;
    }
    w.client = RECT{left, top, std::max(left, right), std::max(top, bottom)};
    w.surface.resize(w.client.right - w.client.left, w.client.bottom - w.client.top, w.background);
}

}  // namespace

WORD RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
    core::State& s = core::state();
    for (const auto& c : s.win.classes)
        if (c.name == wc->lpszClassName) return 0;
    s.win.classes.push_back(core::WindowClass{wc->lpszClassName, *wc});
    return static_cast<WORD>(0xC000 + s.win.classes.size());
}

HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    core::State& s = core::state();
    auto cls = std::find_if(s.win.classes.begin(), s.win.classes.end(),
                            [&](const core::WindowClass& c) { return className && c.name == className; });
    if (cls == s.win.classes.end()) return HWND{};
    core::Window w;
    w.className = cls->name;
    w.proc = cls->wc.lpfnWndProc;
    w.title = title ? title : "";
    w.style = style;
    w.parent = parent;
    if (x == CW_USEDEFAULT) x = 20;
    if (y == CW_USEDEFAULT) y = 20;
    if (width == CW_USEDEFAULT) width = 400;
    if (height == CW_USEDEFAULT) height = 300;
    w.rect = RECT{x, y, x + width, y + height};
    bool hasMenu = !isNull(menu) || cls->wc.lpszMenuName != nullptr;
    layoutClient(w, hasMenu && hasFrame(style));
    HWND hwnd{s.win.windows.add(std::move(w))};
    if (isNull(hwnd)) return hwnd;

    CREATESTRUCT cs{param, instance, menu, parent, height, width, y, x, style, title, className};
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        s.win.windows.remove(handleValue(hwnd));
        return HWND{};
    }
    s.backend->windowCreated(hwnd);
    return hwnd;
}

BOOL IsWindow(HWND hwnd) { return core::state().window(hwnd) ? TRUE : FALSE; }

BOOL DestroyWindow(HWND hwnd) {
    core::State& s = core::state();
    if (!s.window(hwnd)) return FALSE;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    s.backend->windowDestroyed(hwnd);
    s.win.windows.remove(handleValue(hwnd));
    std::erase_if(s.win.posted, [&](const MSG& m) { return m.hwnd == hwnd; });
    return TRUE;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        default:
            return 0;
    }
}

BOOL ShowWindow(HWND hwnd, int showCommand) {
    core::Window* w = core::state().window(hwnd);
    if (!w) return FALSE;
    bool was = w->visible;
    w->visible = showCommand != SW_HIDE;
    if (w->visible && !was) InvalidateRect(hwnd, nullptr, TRUE);
    core::state().backend->windowChanged(hwnd);
    return was ? TRUE : FALSE;
}

void UpdateWindow(HWND hwnd) {
    core::Window* w = core::state().window(hwnd);
    if (w && w->hasUpdate) SendMessage(hwnd, WM_PAINT, 0, 0);
}

void GetClientRect(HWND hwnd, RECT* rect) {
    core::Window* w = core::state().window(hwnd);
    *rect = w ? RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top} : RECT{};
}

void GetWindowRect(HWND hwnd, RECT* rect) {
    core::Window* w = core::state().window(hwnd);
    *rect = w ? w->rect : RECT{};
}

void MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    core::Window* w = core::state().window(hwnd);
    if (!w) return;
    bool hasMenu = w->client.top > frameHeight + captionHeight;
    w->rect = RECT{x, y, x + width, y + height};
    layoutClient(*w, hasMenu);
    RECT client;
    GetClientRect(hwnd, &client);
    SendMessage(hwnd, WM_MOVE, 0, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
    SendMessage(hwnd, WM_SIZE, 0, MAKELONG(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    if (repaint) InvalidateRect(hwnd, nullptr, TRUE);
    core::state().backend->windowChanged(hwnd);
}

void SetWindowText(HWND hwnd, const char* text) {
    core::Window* w = core::state().window(hwnd);
    if (!w) return;
    w->title = text ? text : "";
    core::state().backend->windowChanged(hwnd);
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
    core::Window* w = core::state().window(hwnd);
    if (!w || !buffer || size <= 0) return 0;
    int n = std::min(static_cast<int>(w->title.size()), size - 1);
    std::memcpy(buffer, w->title.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

std::string windowText(HWND hwnd) {
    core::Window* w = core::state().window(hwnd);
    return w ? w->title : std::string{};
}

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    core::Window* w = core::state().window(hwnd);
    if (!w) return;
    RECT full{0, 0, w->surface.width, w->surface.height};
    RECT r = rect ? *rect : full;
    r = RECT{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, full.right), std::min(r.bottom, full.bottom)};
    if (r.left >= r.right || r.top >= r.bottom) return;
    if (w->hasUpdate) {
        w->update = RECT{std::min(w->update.left, r.left), std::min(w->update.top, r.top),
                         std::max(w->update.right, r.right), std::max(w->update.bottom, r.bottom)};
    } else {
        w->update = r;
        w->hasUpdate = true;
    }
    w->eraseOnPaint = w->eraseOnPaint || erase;
}

void ValidateRect(HWND hwnd, const RECT*) {
    core::Window* w = core::state().window(hwnd);
    if (!w) return;
    w->hasUpdate = false;
    w->eraseOnPaint = false;
}

}  // namespace plat
