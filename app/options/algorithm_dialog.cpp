// The Algorithm dialog: exact, or interpolating at the last two or at all steps.
#include "app/options/options_dialogs.h"
#include "app/resources/dialog_controls.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

namespace {

namespace ids = controls::algorithm;

void init(plat::HWND dialog) {
    centreOnScreen(dialog);
    const int algorithm = program().settings.algorithm;
    const int selected = algorithm == 0 ? ids::exact : algorithm == 1 ? ids::lastTwoSteps : ids::allSteps;
    plat::CheckRadioButton(dialog, ids::exact, ids::allSteps, selected);
    plat::SetFocus(plat::GetDlgItem(dialog, selected));
}

void ok(plat::HWND dialog) {
    std::int16_t algorithm = 2;
    if (plat::IsDlgButtonChecked(dialog, ids::exact) == plat::BST_CHECKED)
        algorithm = 0;
    else if (plat::IsDlgButtonChecked(dialog, ids::lastTwoSteps) == plat::BST_CHECKED)
        algorithm = 1;
    program().settings.algorithm = algorithm;
    plat::EndDialog(dialog, 1);
}

}  // namespace

plat::BOOL algorithmDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM) {
    switch (message) {
        case plat::WM_INITDIALOG:
            init(dialog);
            return plat::FALSE;
        case plat::WM_COMMAND:
            switch (static_cast<int>(wParam)) {
                case plat::IDOK:
                    ok(dialog);
                    return plat::TRUE;
                case plat::IDCANCEL:
                    plat::EndDialog(dialog, 0);
                    return plat::TRUE;
                default:
                    return plat::FALSE;
            }
        default:
            return plat::FALSE;
    }
}

}  // namespace spiralux
