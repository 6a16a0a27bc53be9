// Window classes, windows and their geometry, painting.
#pragma once

#include <string>

#include "platform/types.h"

namespace plat {

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance{};
    HICON hIcon{};
    HCURSOR hCursor{};
    HBRUSH hbrBackground{};
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

struct CREATESTRUCT {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    DWORD style;
    const char* lpszName;
    const char* lpszClass;
};

// Nonzero (the class atom) on success, 0 when the name is taken or missing.
WORD RegisterClass(const WNDCLASS* wndClass);
// Creates the window and sends WM_CREATE (lParam: CREATESTRUCT*); a result of -1 fails the creation.
HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

BOOL ShowWindow(HWND hwnd, int showCommand);
void UpdateWindow(HWND hwnd);
void GetClientRect(HWND hwnd, RECT* rect);
void GetWindowRect(HWND hwnd, RECT* rect);
void MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
void SetWindowText(HWND hwnd, const char* text);
int GetWindowText(HWND hwnd, char* buffer, int size);
std::string windowText(HWND hwnd);

// A status line below a top-level window's client area, outside it: showing
// or hiding it grows or shrinks the window so that the client area keeps its
// size. Its text is the window's to set; the backend shows it.
void ShowStatusLine(HWND hwnd, BOOL show);
void SetStatusText(HWND hwnd, const char* text);
std::string statusText(HWND hwnd);
// Full screen: the window covers the whole screen, its client area all of it
// (no frame, caption, menu bar or status line shown); off, it returns to the
// rectangle it had. WM_MOVE and WM_SIZE follow, as for MoveWindow.
void SetFullScreen(HWND hwnd, BOOL on);
BOOL IsFullScreen(HWND hwnd);

// Adds to the update region (the whole client area for a null rectangle).
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
void ValidateRect(HWND hwnd, const RECT* rect);

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
void EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

}  // namespace plat

namespace plat {

// System metrics of the model (fixed values of the layer, the same on every
// backend): frame 4 x 4, caption 20, one-line menu bar 20, minimum window
// 112 x 28; the screen and the drag distance as the backend reports them. An overlapped window's
// client area is its rectangle less both frames, the caption and (with a
// menu) the menu bar; popups and children have no frame.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXMIN = 28;
constexpr int SM_CYMIN = 29;
constexpr int SM_CXDRAG = 68;
constexpr int SM_CYDRAG = 69;
int GetSystemMetrics(int index);

// SPI_GETWORKAREA: the part of the screen that panels and docks leave free,
// into the RECT that param points to.
constexpr UINT SPI_GETWORKAREA = 0x0030;
BOOL SystemParametersInfo(UINT action, UINT uiParam, void* param, UINT winIni);

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);

HWND GetParent(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus();

// Mouse capture: while captured, mouse messages go to this window wherever the pointer is.
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();

// Cursors: the program's own from its resources, or a system one by id.
inline const char* const IDC_ARROW = "#32512";
inline const char* const IDC_WAIT = "#32514";
inline const char* const IDC_CROSS = "#32515";
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
HICON LoadIcon(HINSTANCE instance, const char* name);
HCURSOR SetCursor(HCURSOR cursor);

// Window-system commands, WM_SYSCOMMAND's wParam.
// (SC_CLOSE is in menu.h with the system menu.)

// Key state bits in the wParam of mouse messages.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
// A modal message box; returns the button pressed.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
// The default system beep for 0 or (UINT)-1, else the sound of that icon type.
void MessageBeep(UINT type);

}  // namespace plat
