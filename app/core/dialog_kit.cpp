/*
 * Fills in dialog templates, runs dialogs modally under the program's instance and handles the two
 * buttons that end them.
 */
#include "app/core/dialog_kit.h"

#include "app/core/program_state.h"
#include "platform/dialogs.h"

namespace spiralux {

plat::DialogTemplate modalDialog(const char* caption, int x, int y, int cx, int cy,
                                 std::vector<plat::ControlTemplate> controls, plat::DWORD extraStyle) {
    plat::DialogTemplate t;
    t.caption = caption;
    t.x = x;
    t.y = y;
    t.cx = cx;
    t.cy = cy;
    // The extra style can only add bits; the popup, caption and modal frame are set for every
    // template.
    t.style = plat::WS_POPUP | plat::WS_CAPTION | plat::DS_MODALFRAME | extraStyle;
    t.controls = std::move(controls);
    return t;
}

int openDialog(plat::HWND owner, const DialogDefinition& dialog) {
    // Returns only after the procedure has called EndDialog, with the value given there.
    return plat::DialogBox(program().instance, dialog.name, owner, dialog.procedure);
}

plat::BOOL okOrCancel(plat::HWND dialog, int id, void (*ok)(plat::HWND)) {
    switch (id) {
        case plat::IDOK:
            ok(dialog);
            return plat::TRUE;
        case plat::IDCANCEL:
            plat::EndDialog(dialog, 0);
            return plat::TRUE;
        default:
            // FALSE lets the calling procedure go on to its own controls.
            return plat::FALSE;
    }
}

}  // namespace spiralux
