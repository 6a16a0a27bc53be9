// The headless test input: the user's actions through the same entry points
// the desktop backend uses, and what a test reads back.
#include "platform/headless_input.h"

#include <stdexcept>

#include "platform/backend_view.h"
#include "platform/core/state.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace plat::headless {

namespace {

// A null item gives the default state; for a found one the first field is true and the last is the
// opposite of usable().
MenuItemState stateOf(const core::MenuItem* item) {
    if (!item) return MenuItemState{};
    return MenuItemState{true, item->checked, !item->usable()};
}

// The flags decide whether item is a command or a position. Returns null when nothing matches; the
// item stays owned by the core.
core::MenuItem* menuItemOf(HMENU menu, UINT item, UINT flags) {
    auto place = core::findMenuItem(menu, item, flags);
    return place ? core::itemAt(*place) : nullptr;
}

// A queue that never empties (a paint nobody validates, a window posting to
// itself for ever) is a fault of the program under test: fail, never hang.
constexpr long maximumMessages = 10'000'000;

}  // namespace

void mouseDown(HWND hwnd, int x, int y) {
    // Adds the left button to those already held, as the message reports the state after the
    // press.
    view::mouseInput(hwnd, WM_LBUTTONDOWN, x, y, core::state().win.mouseButtons | MK_LBUTTON);
}

void mouseMove(HWND hwnd, int x, int y) { view::mouseInput(hwnd, WM_MOUSEMOVE, x, y, core::state().win.mouseButtons); }

void mouseUp(HWND hwnd, int x, int y) {
    // Clears only the left button's bit: with left and right held (1 | 2 = 3) the message carries
    // 2.
    view::mouseInput(hwnd, WM_LBUTTONUP, x, y, core::state().win.mouseButtons & ~MK_LBUTTON);
}

void pressKey(HWND hwnd, UINT virtualKey, bool control) {
    view::keyInput(hwnd, WM_KEYDOWN, virtualKey, control);
    view::keyInput(hwnd, WM_KEYUP, virtualKey, control);
}

// Uses the WM_SYSKEY messages, which Windows sends for keys pressed with Alt, in place of the
// plain key messages.
void pressAltKey(HWND hwnd, UINT virtualKey) {
    view::keyInput(hwnd, WM_SYSKEYDOWN, virtualKey, false);
    view::keyInput(hwnd, WM_SYSKEYUP, virtualKey, false);
}

// One notch is WHEEL_DELTA (120), so -2 notches are passed on as -240.
void turnWheel(HWND hwnd, int x, int y, int notches) { view::wheelInput(hwnd, x, y, notches * WHEEL_DELTA); }

// Announces the opening before the choice, the order in which a user's action reaches the program.
bool pickMenu(HWND hwnd, UINT command) {
    view::menuOpening(hwnd);
    return view::menuChosen(hwnd, command);
}

bool pressClose(HWND hwnd) { return view::closeRequested(hwnd); }

void resizeClient(HWND hwnd, int width, int height) { view::clientResized(hwnd, width, height); }

MenuItemState menuItem(HWND hwnd, UINT command) { return stateOf(menuItemOf(GetMenu(hwnd), command, MF_BYCOMMAND)); }

MenuItemState menuPopup(HWND hwnd, int position) {
    // Tested before the cast, which would turn -1 into a huge unsigned position.
    if (position < 0) return MenuItemState{};
    core::MenuItem* item = menuItemOf(GetMenu(hwnd), static_cast<UINT>(position), MF_BYPOSITION);
    // A plain command at this position gives the default state, as if nothing were there.
    return item && !isNull(item->popup) ? stateOf(item) : MenuItemState{};
}

MenuItemState systemMenuClose(HWND hwnd) {
    core::Window* w = core::state().window(hwnd);
    return w ? stateOf(menuItemOf(w->systemMenu, SC_CLOSE, MF_BYCOMMAND)) : MenuItemState{};
}

std::string title(HWND hwnd) { return windowText(hwnd); }

// The core keeps one list for all windows; this picks out the given window's commands in their
// recorded order, repeats included.
std::vector<WPARAM> commandsToDefault(HWND hwnd) {
    std::vector<WPARAM> commands;
    for (const auto& [window, command] : core::state().win.defaultCommands)
        if (window == hwnd) commands.push_back(command);
    return commands;
}

RECT windowRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

RECT clientRect(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

HCURSOR currentCursor() { return core::state().win.cursor; }

// Returns -1 once the queue is empty, or the exit code carried by WM_QUIT, which leaves later
// messages unread. Throws after maximumMessages messages without reaching either.
int runUntilIdle(HWND acceleratorWindow, HACCEL accelerators) {
    MSG msg{};
    for (long n = 0; n < maximumMessages; ++n) {
        if (!PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) return -1;
        if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
        // A message used up as an accelerator must not be dispatched as well, or the window would
        // also receive the key itself.
        if (!isNull(accelerators) && TranslateAccelerator(acceleratorWindow, accelerators, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    throw std::runtime_error("runUntilIdle: the queue never empties");
}

}  // namespace plat::headless
