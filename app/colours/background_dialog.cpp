// The Background dialog: the picture's palette as a grid of swatches; a
// click or drag picks the background index, shown in the caption.
#include <cstdio>

#include "app/colours/colour_dialogs.h"
#include "app/colours/swatches.h"
#include "app/core/dialog_kit.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

namespace {

// Turns the mouse position in lParam into a palette index and shows that entry's colour in the
// caption. The press and each move of a drag both come here, so the caption follows the mouse.
void pick(Program& p, plat::HWND dialog, plat::LPARAM lParam) {
    // Coordinates are signed: a captured mouse may be left of or above the dialog.
    const int x = static_cast<std::int16_t>(plat::LOWORD(lParam));
    // A y of -5 arrives as 65531 in the high word; the cast makes it -5 again.
    const int y = static_cast<std::int16_t>(plat::HIWORD(lParam));
    bool onGrid = false;
    const int index = gridIndexAt(backgroundGrid(p.settings.paletteSize, dialog), x, y, onGrid);
    p.colours.dialogs.lastPicked = static_cast<std::int16_t>(index);
    // Off the grid the caption keeps the last colour shown.
    if (!onGrid) return;
    plat::PALETTEENTRY entry{};
    if (plat::GetPaletteEntries(p.colours.picturePalette, static_cast<plat::UINT>(index), 1, &entry) != 1) return;
    // The longest text, three values of 255, takes 21 characters and the closing null.
    char caption[40];
    std::snprintf(caption, sizeof caption, "R %d   G %d   B %d", entry.peRed, entry.peGreen, entry.peBlue);
    plat::SetWindowText(dialog, caption);
}

plat::DialogTemplate backgroundTemplate() {
    using namespace plat;
    return modalDialog("Background", 20, 20, 194, 113,
                       {
                           okButton("OK", 49, 93, 40, 14),
                           cancelButton("Cancel", 105, 93, 40, 14),
                       });
}
// OK takes the swatch picked last, if any.
void ok(plat::HWND dialog) {
    Program& p = program();
    // Without a finished pick the background index stays as it was.
    if (p.colours.dialogs.picked) p.settings.backgroundIndex = p.colours.dialogs.lastPicked;
    plat::EndDialog(dialog, 1);
}

}  // namespace

plat::BOOL backgroundDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    Program& p = program();
    ColourDialogState& state = p.colours.dialogs;
    if (paintSwatchesOn(dialog, message, wParam, paintBackgroundGrid)) return plat::TRUE;
    switch (message) {
        case plat::WM_INITDIALOG:
            centreOnScreen(dialog);
            plat::SetFocus(plat::GetDlgItem(dialog, plat::IDOK));
            // This state outlives the dialog, so a pick from an earlier opening must not count for
            // this one.
            state.picked = false;
            state.dragging = false;
            // FALSE keeps the focus on OK; TRUE would let the system choose the control.
            return plat::FALSE;
        case plat::WM_LBUTTONDOWN:
            // With the capture, moves and the release still arrive when the mouse leaves the
            // dialog.
            plat::SetCapture(dialog);
            state.dragging = true;
            pick(p, dialog, lParam);
            return plat::TRUE;
        case plat::WM_MOUSEMOVE:
            if (state.dragging) pick(p, dialog, lParam);
            return plat::TRUE;
        case plat::WM_LBUTTONUP:
            // A release counts as a pick only if the press came to this dialog too.
            if (state.dragging) {
                plat::ReleaseCapture();
                state.dragging = false;
                state.picked = true;
            }
            return plat::TRUE;
        case plat::WM_COMMAND:
            return okOrCancel(dialog, static_cast<int>(wParam), ok);
        case plat::WM_DESTROY:
            // Closing in the middle of a drag must give the mouse back.
            if (state.dragging) plat::ReleaseCapture();
            state.dragging = false;
            return plat::TRUE;
        default:
            return plat::FALSE;
    }
}

const DialogDefinition backgroundDialog{"BACKGROUND", backgroundTemplate, backgroundDialogProc};

}  // namespace spiralux
