// The user's input as the backends deliver it, turned into the model's
// messages. A disabled window (one under a modal dialog) takes none.
#include <algorithm>
#include <cstdint>

#include "platform/backend_view.h"
#include "platform/core/state.h"
#include "platform/menu.h"
#include "platform/messages.h"

namespace plat::view {

namespace {

// A coordinate as the signed 16-bit word of a mouse message.
WORD signedWord(int v) { return static_cast<WORD>(static_cast<std::int16_t>(std::clamp(v, -32768, 32767))); }

bool isMouseMessage(UINT message) {
    return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
           message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN || message == WM_RBUTTONUP;
}

bool isKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

// Appends the message to the posted queue, stamped with the current tick count and its own copy of
// the key state, so a reader sees the keys as they were at input time, not at read time.
void post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, const core::KeyState& keys) {
    core::state().win.posted.push_back(
        core::QueuedMessage{MSG{hwnd, message, wParam, lParam, backend().tickCount(), POINT{0, 0}}, keys});
}

// Keeps the set of held buttons up to date between messages; wheelInput reads it, since its caller
// passes no button state.
void trackButtons(UINT message) {
    WPARAM& held = core::state().win.mouseButtons;
    if (message == WM_LBUTTONDOWN) held |= MK_LBUTTON;
    if (message == WM_LBUTTONUP) held &= ~MK_LBUTTON;
    if (message == WM_RBUTTONDOWN) held |= MK_RBUTTON;
    if (message == WM_RBUTTONUP) held &= ~MK_RBUTTON;
}

}  // namespace

void mouseInput(HWND hwnd, UINT message, int x, int y, WPARAM keys) {
    core::State& s = core::state();
    if (!isMouseMessage(message) || !s.window(hwnd)) return;
    // Done before the capture and disabled checks, so a button released over a disabled window
    // still clears its bit.
    trackButtons(message);
    HWND target = hwnd;
    // While a window holds the capture it gets all mouse messages, whichever window the pointer is
    // over; neither the disabled check nor the class cursor applies on this path.
    if (s.window(s.win.capture)) {
        // The capturing window gets the point in its own client coordinates.
        POINT from = core::clientOrigin(hwnd);
        POINT to = core::clientOrigin(s.win.capture);
        // Goes through the common origin: x = 10 in a window whose client starts at 100, with the
        // capturing client at 300, gives 10 + 100 - 300 = -190. Negative results are normal here,
        // hence the signed words below.
        x += from.x - to.x;
        y += from.y - to.y;
        target = s.win.capture;
    } else {
        if (core::inputDisabled(hwnd)) return;
        if (message == WM_MOUSEMOVE) {
            // The pointer over a window shows its class cursor.
            HCURSOR classCursor = s.window(hwnd)->cursor;
            if (!isNull(classCursor) && classCursor != s.win.cursor) SetCursor(classCursor);
        }
    }
    LPARAM point = MAKELONG(signedWord(x), signedWord(y));
    auto& posted = s.win.posted;
    // Only the last message in the queue is looked at, so a move never folds across a click or key
    // and the order of events holds. A different target or key mask also starts a new message.
    if (message == WM_MOUSEMOVE && !posted.empty() && posted.back().msg.message == WM_MOUSEMOVE &&
        posted.back().msg.hwnd == target && posted.back().msg.wParam == keys) {
        // Moves nobody has read yet fold into the latest one.
        posted.back().msg.lParam = point;
        return;
    }
    post(target, message, keys, point, s.win.keyState);
}

void keyInput(HWND hwnd, UINT message, UINT virtualKey, bool control) {
    core::State& s = core::state();
    if (!isKeyMessage(message) || !s.window(hwnd)) return;
    // Keys go to the focus when it lies in this window, else to the window.
    HWND target = core::isSelfOrDescendant(s.win.focus, hwnd) ? s.win.focus : hwnd;
    // Tests the window that will receive the key, which may be a descendant of hwnd, not hwnd
    // itself.
    if (core::inputDisabled(target)) return;
    bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
    bool system = message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
    // Repeat count 1; bit 29: Alt held; bits 30 and 31: the key was down and is going up.
    DWORD bits = 1u | (system ? 1u << 29 : 0u) | (up ? 3u << 30 : 0u);
    // Widened through a signed 32-bit value, so bit 31 becomes the sign of lParam. A WM_KEYUP has
    // bits 0xC0000001 and thus arrives negative.
    post(target, message, virtualKey, static_cast<LPARAM>(static_cast<std::int32_t>(bits)),
         core::KeyState{control, false, system});
}

// The wheel message carries the held buttons in the low word of wParam and the signed distance in
// the high word: -120 is stored as 0xFF88. It goes to hwnd even while another window has the
// capture.
void wheelInput(HWND hwnd, int x, int y, int distance) {
    core::State& s = core::state();
    if (!s.window(hwnd) || core::inputDisabled(hwnd) || distance == 0) return;
    const auto wParam = static_cast<WPARAM>(MAKELONG(static_cast<WORD>(s.win.mouseButtons), signedWord(distance)));
    post(hwnd, WM_MOUSEWHEEL, wParam, MAKELONG(signedWord(x), signedWord(y)), s.win.keyState);
}

// Sent, not posted: the window procedure has finished with WM_INITMENU, and with any changes it
// makes to the menu, when this returns.
void menuOpening(HWND hwnd) {
    core::Window* w = core::state().window(hwnd);
    if (!w || isNull(w->menu) || core::inputDisabled(hwnd)) return;
    SendMessage(hwnd, WM_INITMENU, static_cast<WPARAM>(handleValue(w->menu)), 0);
}

// Looks in the window's own menu first and in the system menu only if the command is not there.
// True means a message was posted, not that it has been handled.
bool menuChosen(HWND hwnd, UINT command) {
    core::Window* w = core::state().window(hwnd);
    if (!w || core::inputDisabled(hwnd)) return false;
    HMENU systemMenu = w->systemMenu;
    if (auto place = core::findMenuItem(w->menu, command, MF_BYCOMMAND)) {
        // An item counts as reachable only if each popup above it is usable too, so disabling a
        // popup blocks everything inside it.
        for (const auto& [menu, index] : place->above) {
            core::MenuItem* popup = core::itemAt(core::MenuItemPlace{menu, index, {}});
            if (!popup || !popup->usable()) return false;
        }
        core::MenuItem* item = core::itemAt(*place);
        if (!item || !item->usable()) return false;
        PostMessage(hwnd, WM_COMMAND, command, 0);
        return true;
    }
    if (auto place = core::findMenuItem(systemMenu, command, MF_BYCOMMAND)) {
        core::MenuItem* item = core::itemAt(*place);
        if (!item || !item->usable()) return false;
        PostMessage(hwnd, WM_SYSCOMMAND, command, 0);
        return true;
    }
    return false;
}

// Only queues the request, so the window still exists on return; the window procedure decides what
// SC_CLOSE does. Child windows are refused.
bool closeRequested(HWND hwnd) {
    core::Window* w = core::state().window(hwnd);
    if (!w || (w->style & WS_CHILD) || !systemCloseEnabled(hwnd) || core::inputDisabled(hwnd)) return false;
    PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
}

void clientResized(HWND hwnd, int width, int height) {
    core::Window* w = core::state().window(hwnd);
    if (!w) return;
    // The change in client size is added to the outer rectangle, which keeps the frame's
    // thickness: a client going from 200 to 250 wide moves a right edge of 208 to 258. Negative
    // sizes count as 0.
    int dx = std::max(width, 0) - (w->client.right - w->client.left);
    int dy = std::max(height, 0) - (w->client.bottom - w->client.top);
    RECT r = w->rect;
    r.right += dx;
    r.bottom += dy;
    core::placeWindow(hwnd, r, false, true, true);
}

void windowMoved(HWND hwnd, int x, int y) {
    core::Window* w = core::state().window(hwnd);
    if (!w) return;
    // Both far edges shift by the same distance as the corner, so the size stays: {10, 20, 110,
    // 80} moved to (30, 25) becomes {30, 25, 130, 85}.
    int dx = x - w->rect.left;
    int dy = y - w->rect.top;
    w->rect = RECT{x, y, w->rect.right + dx, w->rect.bottom + dy};
    w->placedBySystem = false;  // the place is known now
    // WM_MOVE reports the corner of the client area, not of the frame, so the client's offset
    // within the window is added.
    LPARAM position = MAKELONG(static_cast<WORD>(x + w->client.left), static_cast<WORD>(y + w->client.top));
    SendMessage(hwnd, WM_MOVE, 0, position);
}

}  // namespace plat::view
