// The Algorithm dialog: exact, or interpolating at the last two or at all steps.
#include "app/core/dialog_kit.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/options/options_dialogs.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

namespace {

namespace ids = controls::algorithm;

// Picks the button from the current setting: 0 is exact, 1 the last two steps, and any other value
// falls to all steps.
void init(plat::HWND dialog) {
    centreOnScreen(dialog);
    const int algorithm = program().settings.algorithm;
    const int selected = algorithm == 0 ? ids::exact : algorithm == 1 ? ids::lastTwoSteps : ids::allSteps;
    // Checks one button and clears the others in the id range from exact to allSteps, so the id of
    // lastTwoSteps has to lie between those two.
    plat::CheckRadioButton(dialog, ids::exact, ids::allSteps, selected);
    plat::SetFocus(plat::GetDlgItem(dialog, selected));
}

// Starts from 2, which therefore also applies when none of the buttons is checked. The setting is
// written only here, so leaving the dialog without OK keeps the old algorithm.
void ok(plat::HWND dialog) {
    std::int16_t algorithm = 2;
    if (plat::IsDlgButtonChecked(dialog, ids::exact) == plat::BST_CHECKED)
        algorithm = 0;
    else if (plat::IsDlgButtonChecked(dialog, ids::lastTwoSteps) == plat::BST_CHECKED)
        algorithm = 1;
    program().settings.algorithm = algorithm;
    plat::EndDialog(dialog, 1);
}

// The buttons stand in the order of the setting's values 0, 1 and 2.
plat::DialogTemplate algorithmTemplate() {
    using namespace plat;
    return modalDialog(
        "Calculation Algorithm", 20, 20, 229, 116,
        {
            control(BUTTON, "&Exact - calculate every point (slowest)", ids::exact, 22, 18, 182, 10, styles::firstRadio),
            control(BUTTON, "Interpolation at &last two steps", ids::lastTwoSteps, 22, 35, 182, 10, styles::nextRadio),
            control(BUTTON, "Interpolation at &all steps (fastest)", ids::allSteps, 22, 52, 168, 10, styles::nextRadio),
            okButton("&OK", 39, 94, 50, 14),
            cancelButton("&Cancel", 138, 94, 50, 14),
        });
}

}  // namespace

plat::BOOL algorithmDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM) {
    switch (message) {
        case plat::WM_INITDIALOG:
            init(dialog);
            // The focus was placed on the selected button by init, and FALSE keeps it there.
            return plat::FALSE;
        case plat::WM_COMMAND:
            // The ok function is handed over as the action for the OK button.
            return okOrCancel(dialog, static_cast<int>(wParam), ok);
        default:
            return plat::FALSE;
    }
}

const DialogDefinition algorithmDialog{"GUESSMODE", algorithmTemplate, algorithmDialogProc};

}  // namespace spiralux
