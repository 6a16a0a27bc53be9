// What a backend reads of the model to show it, and the entry points through
// which it delivers the user's input. The headless test input and the Qt
// desktop go through the same entry points, so both behave alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace plat::view {

// ---- Reading the model -------------------------------------------------

enum class WindowKind { TopLevel, Dialog, Control };

struct WindowInfo {
    bool exists = false;
    WindowKind kind = WindowKind::TopLevel;
    HWND parent{};
    std::string className;  // a control's class: BUTTON, EDIT, STATIC, LISTBOX, SCROLLBAR
    std::string title;      // caption, or a control's text
    DWORD style = 0;
    int id = 0;     // a control's id
    RECT rect{};    // top-level and dialog: screen coordinates; control: in its dialog's client area, pixels
    RECT client{};  // client rectangle relative to the window's top-left
    bool visible = false;
    bool enabled = true;
    bool hasMenu = false;
    // The window's place is the system's choice (CW_USEDEFAULT) until the
    // program moves it or the backend reports where it went (windowMoved).
    bool placedBySystem = false;
    // A top-level window's status line (below the client area) and its text.
    bool statusLine = false;
    std::string statusText;
    // The window covers the screen, without frame, caption, menu bar or status line.
    bool fullScreen = false;
};
WindowInfo windowInfo(HWND hwnd);
// The window's surface, 0x00RRGGBB rows top to bottom, client size.
const std::vector<std::uint32_t>& surfacePixels(HWND hwnd, int& width, int& height);
// Children (controls) of a dialog in creation order.
std::vector<HWND> childWindows(HWND hwnd);

struct MenuItemView {
    std::string text;  // with '&' and "\t"
    UINT id = 0;
    bool separator = false;
    bool checked = false;
    bool grayed = false;
    std::vector<MenuItemView> popup;
    bool isPopup = false;
};
// The menu bar of a window (empty without one).
std::vector<MenuItemView> menuBar(HWND hwnd);
bool systemCloseEnabled(HWND hwnd);

// What a cursor handle (SetCursor's, Backend::setCursor's) stands for: a
// system cursor, named by its id (IDC_ARROW, IDC_WAIT, IDC_CROSS), or one of
// the program's, named as in registeredResources().cursors.
struct CursorInfo {
    bool exists = false;
    bool system = false;
    std::string name;
};
CursorInfo cursorInfo(HCURSOR cursor);

struct ControlState {
    bool checked = false;                               // buttons
    int scrollMin = 0, scrollMax = 100, scrollPos = 0;  // scroll bars
    std::vector<std::string> listItems;                 // list boxes
    int listSelection = -1;
    bool focused = false;
    bool isDefaultButton = false;
};
ControlState controlState(HWND control);
// Dialog units of the dialog's template font, as the layer converts them
// (x pixels = units * baseX / 4, y pixels = units * baseY / 8).
void dialogBaseUnits(int& baseX, int& baseY);
void setDialogBaseUnits(int baseX, int baseY);

// ---- Delivering input --------------------------------------------------

// Mouse in client coordinates; goes to the capturing window when there is one.
void mouseInput(HWND hwnd, UINT message, int x, int y, WPARAM keys);
void keyInput(HWND hwnd, UINT message, UINT virtualKey, bool control);
// The wheel turned by this distance (WHEEL_DELTA per notch) with the pointer
// at (x, y) in client coordinates: WM_MOUSEWHEEL posted to the window.
void wheelInput(HWND hwnd, int x, int y, int distance);
// Opening the menu bar: WM_INITMENU, sent at once.
void menuOpening(HWND hwnd);
// A menu item chosen: WM_COMMAND posted, unless the item or its popup is grayed.
bool menuChosen(HWND hwnd, UINT command);
// The close button: WM_SYSCOMMAND SC_CLOSE posted, unless the system menu's Close is grayed.
bool closeRequested(HWND hwnd);
// The user gave the client area this size: the window rectangle follows, WM_SIZE, a repaint.
void clientResized(HWND hwnd, int width, int height);
// The user moved the window: (x, y) is the new top-left of its rectangle, screen coordinates; WM_MOVE.
void windowMoved(HWND hwnd, int x, int y);

// Controls of a dialog, as their native widgets report.
void editChanged(HWND control, const std::string& text);
void buttonClicked(HWND control);
void scrolled(HWND control, WORD code, int thumb);
void listSelected(HWND control, int index, bool doubleClick);
void enterPressed(HWND dialog);
void escapePressed(HWND dialog);
void focusChanged(HWND control);

}  // namespace plat::view
