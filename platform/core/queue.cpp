// The process's one message queue.
#include <algorithm>

#include "platform/core/state.h"
#include "platform/messages.h"

namespace plat {

namespace {

bool matches(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
    if (!isNull(hwnd) && m.hwnd != hwnd) return false;
    if (lo == 0 && hi == 0) return true;
    return m.message >= lo && m.message <= hi;
}

MSG makeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return MSG{hwnd, message, wParam, lParam, backend().tickCount(), POINT{0, 0}};
}

// A window with a non-empty update region, for a synthesised WM_PAINT.
bool findInvalidWindow(HWND filter, HWND& found) {
    bool any = false;
    core::state().win.windows.forEach([&](std::uint16_t h, core::Window& w) {
        if (any || !w.hasUpdate) return;
        HWND hwnd{h};
        if (!isNull(filter) && filter != hwnd) return;
        found = hwnd;
        any = true;
    });
    return any;
}

}  // namespace

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    core::State& s = core::state();
    if (!isNull(hwnd) && !s.window(hwnd)) return FALSE;
    s.win.posted.push_back(makeMessage(hwnd, message, wParam, lParam));
    return TRUE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT lo, UINT hi, UINT removeFlags) {
    core::State& s = core::state();
    s.backend->collectInput();
    bool remove = (removeFlags & PM_REMOVE) != 0;

    auto it = std::find_if(s.win.posted.begin(), s.win.posted.end(),
                           [&](const MSG& m) { return matches(m, hwnd, lo, hi); });
    if (it != s.win.posted.end()) {
        *msg = *it;
        if (remove) s.win.posted.erase(it);
        return TRUE;
    }
    HWND invalid{};
    if (matches(makeMessage(hwnd, WM_PAINT, 0, 0), hwnd, lo, hi) && findInvalidWindow(hwnd, invalid)) {
        // The paint message stays due until the window is validated (BeginPaint).
        *msg = makeMessage(invalid, WM_PAINT, 0, 0);
        return TRUE;
    }
    if (s.win.quitPosted && ((lo == 0 && hi == 0) || (WM_QUIT >= lo && WM_QUIT <= hi))) {
        *msg = makeMessage(HWND{}, WM_QUIT, static_cast<WPARAM>(s.win.quitCode), 0);
        if (remove) s.win.quitPosted = false;
        return TRUE;
    }
    return FALSE;
}

void WaitMessage() { core::state().backend->waitForInput(-1); }

BOOL GetMessage(MSG* msg, HWND hwnd, UINT lo, UINT hi) {
    while (!PeekMessage(msg, hwnd, lo, hi, PM_REMOVE)) WaitMessage();
    return msg->message != WM_QUIT;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessage(const MSG* msg) {
    if (isNull(msg->hwnd)) return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    core::Window* w = core::state().window(hwnd);
    if (!w || !w->proc) return 0;
    WNDPROC proc = w->proc;  // the procedure may destroy the window
    return proc(hwnd, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
    core::state().win.quitPosted = true;
    core::state().win.quitCode = exitCode;
}

}  // namespace plat
