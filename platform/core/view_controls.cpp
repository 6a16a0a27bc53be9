// The user's work at a dialog's controls, as a backend reports it (native
// widgets on the desktop, the script driver headless), and the controls'
// state for showing them.
#include "platform/backend_view.h"
#include "platform/core/state.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace plat::view {

namespace {

// A control of a running dialog that takes input: it and its dialog are
// enabled (a dialog is disabled while a box or dialog it owns is open).
core::Control* controlTakingInput(HWND hwnd, core::ControlKind kind) {
    core::Control* c = core::findControl(hwnd);
    if (!c || c->kind != kind) return nullptr;
    const core::Dialog* d = core::findDialog(c->dialog);
    if (!d || d->ended || !IsWindowEnabled(hwnd) || !IsWindowEnabled(c->dialog)) return nullptr;
    return c;
}

void focus(HWND hwnd) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
}

// The dialog's answer to Enter or Escape: WM_COMMAND with the button's id,
// as if that button had been clicked.
void sendDialogCommand(HWND dialog, int id, HWND button) {
    SendMessage(dialog, WM_COMMAND, static_cast<WORD>(id), MAKELONG(handleValue(button), BN_CLICKED));
}

const core::Dialog* dialogTakingInput(HWND dialog) {
    const core::Dialog* d = core::findDialog(dialog);
    return d && !d->ended && IsWindowEnabled(dialog) ? d : nullptr;
}

}  // namespace

ControlState controlState(HWND control) {
    ControlState s;
    const core::Control* c = core::findControl(control);
    if (!c) return s;
    s.checked = c->checked;
    s.scrollMin = c->scrollMin;
    s.scrollMax = c->scrollMax;
    s.scrollPos = c->scrollPos;
    s.listItems = c->items;
    s.listSelection = c->selection;
    s.focused = GetFocus() == control;
    s.isDefaultButton = c->kind == core::ControlKind::Button && (c->style & 0x0F) == BS_DEFPUSHBUTTON;
    return s;
}

void editChanged(HWND control, const std::string& text) {
    core::Control* c = controlTakingInput(control, core::ControlKind::Edit);
    if (!c || (c->style & ES_READONLY)) return;
    focus(control);
    SetWindowText(control, text.c_str());
    if ((c = core::findControl(control))) core::notifyDialog(*c, control, EN_CHANGE);
}

void buttonClicked(HWND control) {
    core::Control* c = controlTakingInput(control, core::ControlKind::Button);
    if (!c) return;
    const DWORD type = c->style & 0x0F;
    if (type == BS_GROUPBOX) return;
    focus(control);
    if (!(c = core::findControl(control))) return;
    if (type == BS_AUTOCHECKBOX) {
        c->checked = !c->checked;
        backend().windowChanged(control);
    } else if (type == BS_AUTORADIOBUTTON) {
        core::selectRadioInGroup(control);
    }
    if ((c = core::findControl(control))) core::notifyDialog(*c, control, BN_CLICKED);
}

void scrolled(HWND control, WORD code, int thumb) {
    core::Control* c = controlTakingInput(control, core::ControlKind::ScrollBar);
    if (!c) return;
    // A scroll bar that is a tab stop takes the focus when the user works it.
    if (c->style & WS_TABSTOP) {
        focus(control);
        if (!(c = core::findControl(control))) return;
    }
    const UINT message = (c->style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    SendMessage(c->dialog, message, code, MAKELONG(static_cast<WORD>(thumb), handleValue(control)));
}

void listSelected(HWND control, int index, bool doubleClick) {
    core::Control* c = controlTakingInput(control, core::ControlKind::ListBox);
    if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return;
    focus(control);
    if (!(c = core::findControl(control))) return;
    if (c->selection != index) {
        c->selection = index;
        backend().windowChanged(control);
    }
    if (!(c->style & LBS_NOTIFY)) return;
    core::notifyDialog(*c, control, LBN_SELCHANGE);
    if (doubleClick && (c = core::findControl(control))) core::notifyDialog(*c, control, LBN_DBLCLK);
}

void enterPressed(HWND dialog) {
    const core::Dialog* d = dialogTakingInput(dialog);
    if (!d) return;
    for (HWND hwnd : d->controls) {
        const core::Control* c = core::findControl(hwnd);
        if (c && c->kind == core::ControlKind::Button && (c->style & 0x0F) == BS_DEFPUSHBUTTON) {
            // A disabled default button cannot be pressed, not even by Enter.
            if (IsWindowEnabled(hwnd)) sendDialogCommand(dialog, c->id, hwnd);
            return;
        }
    }
    sendDialogCommand(dialog, IDOK, GetDlgItem(dialog, IDOK));
}

void escapePressed(HWND dialog) {
    if (!dialogTakingInput(dialog)) return;
    sendDialogCommand(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
}

void focusChanged(HWND control) {
    core::Control* c = core::findControl(control);
    if (!c) return;
    const core::Dialog* d = core::findDialog(c->dialog);
    if (!d || d->ended || !IsWindowEnabled(control) || !IsWindowEnabled(c->dialog)) return;
    focus(control);
}

}  // namespace plat::view
