// Headless backend, input side: what a test does as the user, and what it
// reads back of windows and menus. Coordinates are client coordinates of
// the window given.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace plat::headless {

// Mouse messages as the user's mouse makes them (to the capturing window
// while there is one, with its client coordinates, which may lie outside).
void mouseDown(HWND hwnd, int x, int y);
void mouseMove(HWND hwnd, int x, int y);
void mouseUp(HWND hwnd, int x, int y);
// A key pressed and released in the window with the focus (when it lies in
// hwnd) or hwnd: WM_KEYDOWN / WM_KEYUP, with control held when asked; the
// modifiers travel with the messages to TranslateAccelerator.
void pressKey(HWND hwnd, UINT virtualKey, bool control = false);
// The same with Alt held: WM_SYSKEYDOWN / WM_SYSKEYUP.
void pressAltKey(HWND hwnd, UINT virtualKey);
// The wheel turned by this many notches (positive: away from the user) with
// the pointer at (x, y).
void turnWheel(HWND hwnd, int x, int y, int notches);
// Opens the menu bar (WM_INITMENU is sent first) and picks the item with this
// command. False, and nothing posted, when the item or a popup above it is
// grayed or there is no such item.
bool pickMenu(HWND hwnd, UINT command);
// The close button: WM_SYSCOMMAND SC_CLOSE, unless the system menu's Close is grayed.
bool pressClose(HWND hwnd);
// The user resizes the window to this client size.
void resizeClient(HWND hwnd, int width, int height);

struct MenuItemState {
    bool exists = false;
    bool checked = false;
    bool grayed = false;
};
MenuItemState menuItem(HWND hwnd, UINT command);
// A popup of the menu bar by position.
MenuItemState menuPopup(HWND hwnd, int position);
MenuItemState systemMenuClose(HWND hwnd);

std::string title(HWND hwnd);
// The command numbers (wParam of WM_COMMAND) of the window that reached DefWindowProc lately.
std::vector<WPARAM> commandsToDefault(HWND hwnd);
RECT windowRect(HWND hwnd);
RECT clientRect(HWND hwnd);
// The cursor last set (LoadCursor's handle).
HCURSOR currentCursor();

// Dispatches queued messages (translating accelerators of the window when
// given) until the queue is empty, no paint is due and no timer is due
// without moving the clock. Returns WM_QUIT's code when it arrived, else -1.
// A queue that never empties (a paint nobody validates) throws instead of hanging.
int runUntilIdle(HWND acceleratorWindow = HWND{}, HACCEL accelerators = HACCEL{});

}  // namespace plat::headless
