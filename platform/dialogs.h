// Modal dialogs built from the program's dialog templates, their controls,
// and the common save-file dialog.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace plat {

// Runs the dialog of the named template modally: creates it and its
// controls, sends WM_INITDIALOG (lParam: param), pumps the one queue until
// the procedure calls EndDialog, and returns EndDialog's result (-1 when the
// template does not exist). Enter arrives at the procedure as WM_COMMAND IDOK
// (or the default button's id), Escape as IDCANCEL.
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure, LPARAM param = 0);
void EndDialog(HWND dialog, int result);

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
void SetDlgItemText(HWND dialog, int id, const char* text);
int GetDlgItemText(HWND dialog, int id, char* buffer, int size);
// Reads the text as a decimal integer: leading blanks and (when isSigned) a
// sign allowed, reading stops at the first non-digit; *translated tells
// whether any digit was read.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

// Buttons.
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and unchecks the other buttons with ids first..last.
void CheckRadioButton(HWND dialog, int first, int last, int check);

// WM_ACTIVATE's wParam: a dialog is told when it becomes the active window
// (after WM_INITDIALOG, and again when a box or dialog it owns closes) and
// when a box or dialog it owns takes the activation from it.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;

// Notification codes, in HIWORD(lParam) of WM_COMMAND (LOWORD: the control's window).
constexpr WORD BN_CLICKED = 0;
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;

// List boxes.
constexpr UINT LB_ADDSTRING = 0x0401;
constexpr UINT LB_INSERTSTRING = 0x0402;
constexpr UINT LB_DELETESTRING = 0x0403;
constexpr UINT LB_RESETCONTENT = 0x0405;
constexpr UINT LB_SETCURSEL = 0x0407;
constexpr UINT LB_GETCURSEL = 0x0409;
constexpr UINT LB_GETTEXT = 0x040A;  // lParam: char* buffer of at least LB_GETTEXTLEN + 1
constexpr UINT LB_GETTEXTLEN = 0x040B;
constexpr UINT LB_GETCOUNT = 0x040C;
constexpr LRESULT LB_ERR = -1;

// Scroll bars (of a scroll bar control: SB_CTL). WM_HSCROLL / WM_VSCROLL
// carry the code in wParam and MAKELONG(thumb position, control) in lParam.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_TOP = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_ENDSCROLL = 8;
void SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw);
void GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum);
int SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);

// The common save dialog.
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;

struct OPENFILENAME {
    DWORD lStructSize = 0;
    HWND hwndOwner{};
    HINSTANCE hInstance{};
    // Pairs of description and pattern, each ending in a 0, the list ending in two.
    const char* lpstrFilter = nullptr;
    char* lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;  // 1-based index of the chosen type, set by the dialog
    char* lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    char* lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    // When set, a name chosen without an extension gets the chosen type's
    // extension, or this one (without its dot) when the type names none.
    const char* lpstrDefExt = nullptr;
};

// TRUE when the user chose a name: the full path is in lpstrFile, the file
// part in lpstrFileTitle. A path that does not fit the buffer is refused
// (FALSE), never cut.
BOOL GetSaveFileName(OPENFILENAME* ofn);

}  // namespace plat
