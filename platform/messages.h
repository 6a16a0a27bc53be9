// Message numbers and the one message queue of the process.
#pragma once

#include "platform/types.h"

namespace plat {

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;  // 273
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
// The mouse wheel turned: wParam's high word is the signed distance, 120
// (WHEEL_DELTA) per notch, positive away from the user; lParam is the point
// under the pointer in the window's client coordinates, as for the buttons.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr int WHEEL_DELTA = 120;
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
constexpr UINT WM_PALETTECHANGED = 0x0311;
constexpr UINT WM_USER = 0x0400;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Appends a message to the queue; FALSE when the window does not exist.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Takes the next message without waiting: posted messages first, then a due
// timer, then a paint for an invalid window, then the quit message.
// hwnd none and both limits 0 accept every message.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits (without spinning) until a message is there and takes it; FALSE for WM_QUIT.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Sleeps until new input, a posted message or a due timer may be there.
void WaitMessage();
// Turns the key-down message of a character key (letters, digits, space,
// Enter, Escape, Backspace, Tab) into WM_CHAR (WM_SYSCHAR for a system key),
// taken next from the queue; Ctrl+letter gives its control character.
BOOL TranslateMessage(const MSG* msg);
// Calls the window procedure of the message's window.
LRESULT DispatchMessage(const MSG* msg);
// Calls the window procedure at once.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

}  // namespace plat

namespace plat {

// Timers: WM_TIMER (wParam: the id) is due every period milliseconds; ticks
// missed while the queue was not read fold into one. Setting a running timer
// again starts its period afresh; a window's timers end with it.
UINT SetTimer(HWND hwnd, UINT id, UINT periodMs, void* unused);
BOOL KillTimer(HWND hwnd, UINT id);
// Milliseconds since the start of the backend's clock.
DWORD GetTickCount();
// Waits until the tick count has moved on by at least this many milliseconds,
// without using the processor and without handling any message.
void Sleep(DWORD milliseconds);

}  // namespace plat
