// The program's resources as data: menus, accelerators, dialog templates,
// strings, icon and cursor. The program registers them at start-up; the
// layer's LoadMenu, LoadAccelerators, DialogBox, LoadString and LoadCursor
// find them by name or number.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/types.h"

namespace plat {

struct MenuItemTemplate {
    std::string text;  // with '&' mnemonics and "\t" accelerator text
    UINT id = 0;       // command; 0 for separators and popups
    bool separator = false;
    std::vector<MenuItemTemplate> popup;  // non-empty: a popup
};

struct MenuTemplate {
    std::vector<MenuItemTemplate> items;
};

// Virtual key codes the program's accelerators and dialogs use.
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SUBTRACT = 0x6D;
constexpr UINT VK_F11 = 0x7A;

struct AcceleratorTemplate {
    UINT key;  // virtual key, or an upper-case letter for Ctrl+letter
    bool control = false;
    bool shift = false;
    bool alt = false;
    UINT command = 0;
};

// Control window styles the templates use.
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_RADIOBUTTON = 0x0004;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_ICON = 0x0003;
constexpr DWORD SS_BLACKFRAME = 0x0007;
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD DS_MODALFRAME = 0x0080;

// Control classes of dialog templates.
inline const char* const BUTTON = "BUTTON";
inline const char* const EDIT = "EDIT";
inline const char* const STATIC = "STATIC";
inline const char* const LISTBOX = "LISTBOX";
inline const char* const SCROLLBAR = "SCROLLBAR";

struct ControlTemplate {
    std::string className;  // BUTTON, EDIT, STATIC, LISTBOX, SCROLLBAR
    std::string text;
    int id = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    DWORD style = 0;
};

struct DialogTemplate {
    std::string caption;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    DWORD style = 0;
    std::string fontName = "MS Sans Serif";
    int fontPointSize = 8;
    std::vector<ControlTemplate> controls;
};

// A small image (icon or cursor): rows of 32-bit 0xAARRGGBB.
struct ImageResource {
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
    std::vector<std::uint32_t> pixels;
};

struct ResourceTable {
    std::map<std::string, MenuTemplate> menus;
    std::map<std::string, std::vector<AcceleratorTemplate>> accelerators;
    std::map<std::string, DialogTemplate> dialogs;
    std::map<UINT, std::string> strings;
    std::map<std::string, ImageResource> icons;
    std::map<std::string, ImageResource> cursors;
};

// Makes the table the program's resources (the layer keeps a copy).
void registerResources(const ResourceTable& resources);
const ResourceTable& registeredResources();

// Copies string `id` into buffer (at most size - 1 characters and a 0);
// returns the number of characters copied, 0 when there is no such string.
int LoadString(HINSTANCE instance, UINT id, char* buffer, int size);

}  // namespace plat
