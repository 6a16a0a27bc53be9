// The Recent Locations dialog: the last eight location files opened or
// saved, newest first. OK opens the one chosen; an empty list shows none.
#include "app/places/recent_dialog.h"

#include <string>
#include <vector>

#include "app/core/dialog_kit.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/places/places_commands.h"
#include "app/places/places_dialogs.h"
#include "app/places/recent_locations.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

namespace {

namespace ids = controls::recent;

// The path chosen, for the command to open once the dialog has closed.
std::string& chosenPath() { return program().places.recentChosen; }

// Fills the list in the order readRecentLocations gives. The list box has no sorting style, so
// that order is kept and the newest file is on top.
void init(plat::HWND dialog) {
    centreOnScreen(dialog);
    for (const std::string& path : readRecentLocations())
        plat::SendDlgItemMessage(dialog, ids::list, plat::LB_ADDSTRING, 0, reinterpret_cast<plat::LPARAM>(path.c_str()));
    // Preselects the newest entry, so that Open works at once. In an empty list the message fails
    // and nothing is selected, a case ok() handles.
    plat::SendDlgItemMessage(dialog, ids::list, plat::LB_SETCURSEL, 0, 0);
    plat::SetFocus(plat::GetDlgItem(dialog, ids::list));
}

void ok(plat::HWND dialog) {
    const auto selection = plat::SendDlgItemMessage(dialog, ids::list, plat::LB_GETCURSEL, 0, 0);
    // Without a selection the index is LB_ERR, which is negative, and the length asked for it is
    // an error as well. Both are tested before the length is used as a size.
    const auto length =
        plat::SendDlgItemMessage(dialog, ids::list, plat::LB_GETTEXTLEN, static_cast<plat::WPARAM>(selection), 0);
    if (selection < 0 || length < 0) {
        plat::EndDialog(dialog, 0);
        return;
    }
    // LB_GETTEXTLEN leaves out the closing zero that LB_GETTEXT writes, hence the extra byte.
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    plat::SendDlgItemMessage(dialog, ids::list, plat::LB_GETTEXT, static_cast<plat::WPARAM>(selection),
                             reinterpret_cast<plat::LPARAM>(text.data()));
    // The path has to be taken out of the list box now, since the control is gone once the dialog
    // has closed. The result 1 tells recentLocationsCommand that a path was chosen; 0 means none.
    chosenPath() = text.data();
    plat::EndDialog(dialog, 1);
}

plat::DialogTemplate recentLocationsTemplate() {
    using namespace plat;
    // LBS_NOTIFY makes the list box report double clicks to the dialog.
    return modalDialog(
        "Recent Locations", 20, 20, 260, 120,
        {
            control(LISTBOX, "", ids::list, 8, 8, 244, 84, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            okButton("Open", 70, 100, 40, 14),
            cancelButton("Cancel", 150, 100, 40, 14),
        });
}

}  // namespace

plat::BOOL recentLocationsDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM) {
    switch (message) {
        case plat::WM_INITDIALOG:
            init(dialog);
            // FALSE tells the dialog manager that init has set the focus itself; TRUE would let it
            // move the focus to its own default control.
            return plat::FALSE;
        case plat::WM_COMMAND:
            return okOrCancel(dialog, static_cast<int>(wParam), ok);
        default:
            return plat::FALSE;
    }
}

const DialogDefinition recentLocationsDialog{"RECENTLOCATIONS", recentLocationsTemplate, recentLocationsDialogProc};

void recentLocationsCommand(plat::HWND window) {
    // The chosen path outlives the dialog in the program state, so one left from an earlier use is
    // cleared first.
    chosenPath().clear();
    if (openDialog(window, recentLocationsDialog) != 1 || chosenPath().empty()) return;
    // A copy of its own keeps the path valid while openLocationFile runs, whatever happens to the
    // program state meanwhile.
    const std::string path = chosenPath();
    openLocationFile(window, path.c_str());
}

}  // namespace spiralux
