// Menus: the menu bar of a window, popups, check marks and graying, the
// system menu, and keyboard accelerators.
#pragma once

#include "platform/types.h"

namespace plat {

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT SC_CLOSE = 0xF060;

// A menu from the program's resources (see resources.h).
HMENU LoadMenu(HINSTANCE instance, const char* name);
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetSubMenu(HMENU menu, int position);
// The window's system menu, with its Close item (SC_CLOSE).
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
// Return the previous state (MF_CHECKED / MF_GRAYED bits), or -1 when there is no such item.
int CheckMenuItem(HMENU menu, UINT item, UINT flags);
int EnableMenuItem(HMENU menu, UINT item, UINT flags);
// MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_POPUP, MF_SEPARATOR bits; -1 for no such item.
int GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
// Items added and removed while the program runs (a list of recent files):
// AppendMenu adds an item with this command and text (MF_STRING), or a
// separator (MF_SEPARATOR), at the end of the menu, marked with MF_CHECKED,
// MF_GRAYED and MF_DISABLED as given; popups come from the resources only.
// DeleteMenu removes the item by command or by position and frees the popup
// it opens. FALSE for no such menu or item. A menu of a window's bar shows the
// change when it next opens (DrawMenuBar: at once).
BOOL AppendMenu(HMENU menu, UINT flags, UINT id, const char* text);
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
void DrawMenuBar(HWND hwnd);
BOOL DestroyMenu(HMENU menu);

// Accelerators from the program's resources; TranslateAccelerator turns a
// matching key message into WM_COMMAND sent to the window.
HACCEL LoadAccelerators(HINSTANCE instance, const char* name);
int TranslateAccelerator(HWND hwnd, HACCEL accelerators, const MSG* msg);

}  // namespace plat
