// The Palette dialog: new key colours laid down from the first on, each
// press rebuilding the palette and showing it in the strip at once.
#include <algorithm>
#include <limits>

#include "app/colours/colour_dialogs.h"
#include "app/colours/palette_copy.h"
#include "app/colours/palette_model.h"
#include "app/colours/swatches.h"
#include "app/core/dialog_kit.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

namespace {

namespace ids = controls::palette;

// Noting the window at each paint is what lets repaintPaletteStrip find the dialog, also from the
// Intensity dialog.
void paintStrip(Program& p, plat::HWND dialog, plat::HDC dc) {
    p.colours.dialogs.paletteDialogWindow = dialog;
    paintPaletteStrip(p, dialog, dc);
}

void enableColourButtons(plat::HWND dialog, bool on) {
    for (int id : ids::keyColourButtons)
        plat::EnableWindow(plat::GetDlgItem(dialog, id), on ? plat::TRUE : plat::FALSE);
}

// The palette built anew from the key colours, passed to the palette object and shown.
void rebuild(Program& p) {
    // Builds into the working record; the next call passes it to the palette object, and only then
    // is the strip worth painting.
    buildPalette(p);
    setPictureEntriesFromRecord(p);
    repaintPaletteStrip();
}

void init(Program& p, plat::HWND dialog) {
    centreOnScreen(dialog);
    plat::CheckDlgButton(dialog, ids::setNew, plat::BST_UNCHECKED);
    // The colour buttons work only while Set New is checked, and it starts unchecked.
    enableColourButtons(dialog, false);
    plat::SetFocus(plat::GetDlgItem(dialog, plat::IDOK));
    // Taken before any button can change the palette, so Cancel can return to the colours at
    // opening.
    p.colours.dialogs.paletteCopy = takePaletteCopy(p);
    if (plat::isNull(p.colours.dialogs.paletteCopy)) {
        showWarning(loadMessage(strings::noMemoryForPalette));
        plat::EndDialog(dialog, 1);
    }
}

// Replaces the key colour at the current position with the button's colour, shows the result and
// moves on to the next position. The id must be one of keyColourButtons, which command checks
// before calling.
void colourButton(Program& p, int id) {
    const int* button = std::find(std::begin(ids::keyColourButtons), std::end(ids::keyColourButtons), id);
    ColourDialogState& state = p.colours.dialogs;
    // The position lasts from one opening to the next, so it is brought into range before it
    // serves as an index.
    state.setNewPosition = static_cast<std::int16_t>(std::clamp<int>(state.setNewPosition, 0, keyColourCount - 1));
    // The button's place in keyColourButtons picks the default colour, so the two tables must keep
    // the same order.
    p.settings.keyColours[state.setNewPosition] =
        defaultKeyColours[static_cast<std::size_t>(button - ids::keyColourButtons)];
    rebuild(p);
    // On a display of fewer than eight colours the cycle is as long as the display has colours.
    const int cycle = std::max(1, std::min<int>(keyColourCount, static_cast<std::uint16_t>(p.settings.deviceColours)));
    // With a cycle of 8, position 7 is followed by 0; on a display of two colours the positions
    // alternate between 0 and 1.
    state.setNewPosition = static_cast<std::int16_t>((state.setNewPosition + 1) % cycle);
}

// The entry of the picture's palette nearest to black (the first of equals).
std::int16_t entryNearestBlack(const Program& p) {
    plat::PALETTEENTRY entries[256];
    // Never more than the array holds.
    const int count = std::clamp<int>(p.settings.paletteSize, 0, 256);
    const int read =
        static_cast<int>(plat::GetPaletteEntries(p.colours.picturePalette, 0, static_cast<plat::UINT>(count), entries));
    int nearest = 0;
    int best = std::numeric_limits<int>::max();
    // Only entries really read are compared; if none were, the result is index 0.
    for (int i = 0; i < read; ++i) {
        const plat::PALETTEENTRY& e = entries[i];
        // The squared distance from (0, 0, 0) is enough for comparing, so no root is taken.
        const int distance = e.peRed * e.peRed + e.peGreen * e.peGreen + e.peBlue * e.peBlue;
        // Strictly less, so a later entry of equal distance does not replace the first.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return static_cast<std::int16_t>(nearest);
}

// The common end of OK and Cancel. The palette must already hold its final entries here, because
// it is realized for the main window and the copy is then freed.
void close(Program& p, plat::HWND dialog, int result) {
    realizePicturePalette(p, p.mainWindow);
    releasePaletteCopy(p.colours.dialogs.paletteCopy);
    p.colours.colourTableStale = 1;
    // From here on repaintPaletteStrip finds no dialog and does nothing.
    p.colours.dialogs.paletteDialogWindow = plat::HWND{};
    plat::EndDialog(dialog, result);
}

void ok(Program& p, plat::HWND dialog) {
    // The background keeps its entry while the palette has it.
    PictureSettings& s = p.settings;
    // A background of 200 with a palette of 16 entries points past the end, so the entry nearest
    // black takes its place; a background of 10 would stay.
    if (s.backgroundIndex < 0 || s.backgroundIndex >= s.paletteSize) s.backgroundIndex = entryNearestBlack(p);
    close(p, dialog, 1);
}

void cancel(Program& p, plat::HWND dialog) {
    // The colours go back; the key colours and intensities stay as chosen.
    restorePaletteCopy(p, p.colours.dialogs.paletteCopy);
    close(p, dialog, 0);
}

bool command(Program& p, plat::HWND dialog, int id) {
    switch (id) {
        case ids::setNew:
            // The box switches itself before this message arrives, so its state is already the new
            // one. Either way, the next colour starts again at the first key colour.
            enableColourButtons(dialog, plat::IsDlgButtonChecked(dialog, ids::setNew) == plat::BST_CHECKED);
            p.colours.dialogs.setNewPosition = 0;
            return true;
        case ids::clear:
            // All key colours become equal, so the ramps between them are flat: each entry is the
            // three intensities themselves, which is white when they are all 255.
            for (KeyColour& k : p.settings.keyColours) k = KeyColour{1, 1, 1, 0};
            p.colours.dialogs.setNewPosition = 0;
            rebuild(p);
            return true;
        case ids::original:
            setDefaultColours(p.settings);
            rebuild(p);
            return true;
        case ids::colourIntensity:
            // The result is not needed, as the Intensity dialog changes the palette while it is
            // open. This dialog's copy is older, so Cancel here takes back those palette changes
            // too.
            openDialog(dialog, intensityDialog);
            return true;
        case plat::IDOK:
            ok(p, dialog);
            return true;
        case plat::IDCANCEL:
            cancel(p, dialog);
            return true;
        default:
            if (std::find(std::begin(ids::keyColourButtons), std::end(ids::keyColourButtons), id) ==
                std::end(ids::keyColourButtons))
                return false;
            colourButton(p, id);
            return true;
    }
}

plat::DialogTemplate paletteTemplate() {
    using namespace plat;
    // Disabled from the start, to match the unchecked Set New box.
    constexpr DWORD colourButton = BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED;
    return modalDialog(
        "Palette", 20, 20, 272, 141,
        {
            control(BUTTON, "Set New", ids::setNew, 2, 77, 66, 10, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP),
            control(BUTTON, "Color Intensity", ids::colourIntensity, 205, 70, 65, 17, styles::pushButton),
            control(BUTTON, "Black", ids::black, 1, 92, 31, 17, colourButton),
            control(BUTTON, "Red", ids::red, 35, 92, 31, 17, colourButton),
            control(BUTTON, "Yellow", ids::yellow, 69, 92, 31, 17, colourButton),
            control(BUTTON, "Green", ids::green, 103, 92, 31, 17, colourButton),
            control(BUTTON, "Cyan", ids::cyan, 137, 92, 31, 17, colourButton),
            control(BUTTON, "Blue", ids::blue, 171, 92, 31, 17, colourButton),
            control(BUTTON, "Magenta", ids::magenta, 205, 92, 31, 17, colourButton),
            control(BUTTON, "White", ids::white, 239, 92, 31, 17, colourButton),
            okButton("OK", 32, 121, 40, 14),
            control(BUTTON, "Clear", ids::clear, 88, 121, 40, 14, styles::pushButton),
            control(BUTTON, "Original", ids::original, 144, 121, 40, 14, styles::pushButton),
            cancelButton("Cancel", 200, 121, 40, 14),
        });
}

}  // namespace

void repaintPaletteStrip() {
    const plat::HWND dialog = program().colours.dialogs.paletteDialogWindow;
    // The handle may be left from a window that is gone, so it is tested before use.
    if (plat::isNull(dialog) || !plat::IsWindow(dialog)) return;
    plat::PostMessage(dialog, plat::WM_PAINT, 0, 0);
    // Without erasing, the strip is painted over the old one and does not flicker.
    plat::InvalidateRect(dialog, nullptr, plat::FALSE);
}

plat::BOOL paletteDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM) {
    Program& p = program();
    // Painting comes first; messages it handles never reach the switch.
    if (paintSwatchesOn(dialog, message, wParam, paintStrip)) return plat::TRUE;
    switch (message) {
        case plat::WM_INITDIALOG:
            init(p, dialog);
            // FALSE keeps the focus that init gave to OK.
            return plat::FALSE;
        case plat::WM_COMMAND:
            return command(p, dialog, static_cast<int>(wParam)) ? plat::TRUE : plat::FALSE;
        case plat::WM_DESTROY:
            // Closed by other means than its buttons (the program quitting).
            releasePaletteCopy(p.colours.dialogs.paletteCopy);
            // Cleared only if it is this window, so another dialog's handle is not lost.
            if (p.colours.dialogs.paletteDialogWindow == dialog) p.colours.dialogs.paletteDialogWindow = plat::HWND{};
            return plat::TRUE;
        default:
            return plat::FALSE;
    }
}

const DialogDefinition paletteDialog{"PALETTE", paletteTemplate, paletteDialogProc};

}  // namespace spiralux
