// What every dialog of the program is made with: its template's controls and
// frame, the pairing of a template's name with its procedure, and the ending
// that OK and Cancel share.
#pragma once

#include <vector>

#include "platform/resources.h"
#include "platform/types.h"
#include "platform/window.h"

namespace spiralux {

// The control styles the dialogs share.
namespace styles {
constexpr plat::DWORD okButton = plat::BS_DEFPUSHBUTTON | plat::WS_TABSTOP | plat::WS_GROUP;
constexpr plat::DWORD pushButton = plat::BS_PUSHBUTTON | plat::WS_TABSTOP;
constexpr plat::DWORD label = plat::SS_LEFT;
constexpr plat::DWORD numberEdit = plat::ES_LEFT | plat::ES_AUTOHSCROLL | plat::WS_BORDER | plat::WS_TABSTOP;
constexpr plat::DWORD shownValue = plat::ES_LEFT | plat::ES_READONLY | plat::WS_BORDER;
constexpr plat::DWORD checkBox = plat::BS_AUTOCHECKBOX | plat::WS_TABSTOP;
constexpr plat::DWORD firstRadio = plat::BS_AUTORADIOBUTTON | plat::WS_GROUP | plat::WS_TABSTOP;
constexpr plat::DWORD nextRadio = plat::BS_AUTORADIOBUTTON;
}  // namespace styles

// One control of a template: class, text, number, position and size in dialog units, style.
inline plat::ControlTemplate control(const char* className, const char* text, int id, int x, int y, int cx, int cy,
                                     plat::DWORD style) {
    return plat::ControlTemplate{className, text, id, x, y, cx, cy, style};
}
// The default push button OK (IDOK) and the push button Cancel (IDCANCEL).
inline plat::ControlTemplate okButton(const char* text, int x, int y, int cx, int cy) {
    return control(plat::BUTTON, text, plat::IDOK, x, y, cx, cy, styles::okButton);
}
inline plat::ControlTemplate cancelButton(const char* text, int x, int y, int cx, int cy) {
    return control(plat::BUTTON, text, plat::IDCANCEL, x, y, cx, cy, styles::pushButton);
}

// A modal dialog with a caption (8-point "MS Sans Serif"): position and size
// in dialog units, and any style beyond the modal frame.
plat::DialogTemplate modalDialog(const char* caption, int x, int y, int cx, int cy,
                                 std::vector<plat::ControlTemplate> controls, plat::DWORD extraStyle = 0);

// A dialog of the program: the name its template is kept under in the
// resources, the template, and the procedure that runs it.
struct DialogDefinition {
    const char* name;
    plat::DialogTemplate (*makeTemplate)();
    plat::DLGPROC procedure;
};

// Runs the dialog modally over `owner`; returns what it ended with.
int openDialog(plat::HWND owner, const DialogDefinition& dialog);

// The end of a dialog's WM_COMMAND that OK and Cancel share: OK runs `ok`
// (which ends the dialog once it accepts the values), Cancel ends it with 0.
// TRUE for those two, FALSE for any other control.
plat::BOOL okOrCancel(plat::HWND dialog, int id, void (*ok)(plat::HWND));

}  // namespace spiralux
