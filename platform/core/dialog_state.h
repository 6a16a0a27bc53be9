// Modal dialogs and their controls.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/types.h"

namespace plat::core {

// The window classes of the layer's dialogs and controls.
inline const char* const dialogClassName = "#32770";

enum class ControlKind { Button, Edit, Static, ListBox, ScrollBar };

struct Control {
    HWND dialog{};
    ControlKind kind = ControlKind::Static;
    int id = 0;
    DWORD style = 0;
    bool checked = false;                             // check boxes and radio buttons
    int scrollMin = 0, scrollMax = 0, scrollPos = 0;  // scroll bars
    std::vector<std::string> items;                   // list boxes
    int selection = -1;
};

struct Dialog {
    std::string templateName;
    DLGPROC procedure = nullptr;
    HWND owner{};
    std::vector<HWND> controls;  // creation order, which is also the tab and group order
    bool ended = false;
    bool destroyed = false;
    int result = 0;
};

struct DialogSystem {
    std::map<std::uint16_t, Dialog> dialogs;    // by window handle
    std::map<std::uint16_t, Control> controls;  // by window handle
    int baseUnitX = 6;                          // dialog base units of the template font (8-point type)
    int baseUnitY = 13;
};

// The running dialog or the control behind a window, or null.
Dialog* findDialog(HWND hwnd);
Control* findControl(HWND hwnd);

// Registers the dialog and control window classes when they are missing.
void registerDialogClasses();
// The window procedure of the control classes (list box messages, painting).
LRESULT controlWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Tells a running dialog that it was activated or deactivated (WM_ACTIVATE;
// `other` is the window that lost or gains the activation). Other windows are not told.
void activateDialog(HWND hwnd, bool active, HWND other);

// Sends the control's notification to its dialog: WM_COMMAND with the id in
// wParam and MAKELONG(control, code) in lParam.
void notifyDialog(const Control& control, HWND controlWindow, WORD code);

// Checks the clicked radio button and unchecks the other radio buttons of
// its group (the controls from one with WS_GROUP up to the next one).
void selectRadioInGroup(HWND button);

// Handles one message taken from the queue while the dialog runs modally:
// Enter and Escape in the dialog become its commands, the rest is translated
// and dispatched.
void dispatchModalMessage(HWND dialog, const MSG& msg);
// Dispatches what is queued (posted messages, due timers and paints) without
// waiting, until the queue is empty or the dialog has ended; WM_QUIT ends
// the dialog with IDCANCEL and is posted again for the outer loop.
void dispatchQueued(HWND dialog);

// Disables a window (a box's or dialog's owner) for the lifetime of the
// guard and enables it again afterwards, unless it was disabled already.
class OwnerDisabled {
public:
    explicit OwnerDisabled(HWND owner);
    ~OwnerDisabled();
    OwnerDisabled(const OwnerDisabled&) = delete;
    OwnerDisabled& operator=(const OwnerDisabled&) = delete;

private:
    HWND owner_{};
};

}  // namespace plat::core
