// The Intensity dialog: the red, green and blue intensities, each scroll
// rescaling that channel of the picture's palette relative to the
// intensities at opening.
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "app/colours/colour_dialogs.h"
#include "app/colours/palette_copy.h"
#include "app/colours/palette_model.h"
#include "app/core/dialog_kit.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/core/scroll_codes.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

namespace {

namespace ids = controls::intensity;

constexpr int maxIntensity = 255;
constexpr int lineStep = 1;
// A click in the bar's shaft moves by 255 / 10 = 25.
constexpr int pageStep = maxIntensity / 10;

// Ties together what belongs to one colour: its scroll bar, its number field, its setting and its
// palette component. The member pointers let the same code serve red, green and blue.
struct Channel {
    int bar;
    int value;
    std::uint8_t PictureSettings::*intensity;
    plat::BYTE plat::PALETTEENTRY::*component;
};
// A channel's place in this table is also its index in intensitiesAtOpening and intensityDivisors,
// so the order must be the same wherever they are used.
constexpr std::array<Channel, 3> channels = {{
    {ids::redBar, ids::redValue, &PictureSettings::intensityRed, &plat::PALETTEENTRY::peRed},
    {ids::greenBar, ids::greenValue, &PictureSettings::intensityGreen, &plat::PALETTEENTRY::peGreen},
    {ids::blueBar, ids::blueValue, &PictureSettings::intensityBlue, &plat::PALETTEENTRY::peBlue},
}};

void showValue(plat::HWND dialog, const Channel& c, int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%d", value);
    plat::SetDlgItemText(dialog, c.value, text);
}

// Sets the controls from the settings and records the starting point that rescale and cancel work
// from: the three intensities and a copy of the palette's entries.
void init(Program& p, plat::HWND dialog) {
    ColourDialogState& state = p.colours.dialogs;
    plat::SetFocus(plat::GetDlgItem(dialog, ids::redBar));
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const Channel& c = channels[i];
        const int intensity = p.settings.*c.intensity;
        const plat::HWND bar = plat::GetDlgItem(dialog, c.bar);
        plat::SetScrollRange(bar, plat::SB_CTL, 0, maxIntensity, plat::FALSE);
        plat::SetScrollPos(bar, plat::SB_CTL, intensity, plat::TRUE);
        showValue(dialog, c, intensity);
        state.intensitiesAtOpening[i] = static_cast<std::uint8_t>(intensity);
        // The divisor must not be 0. A channel that opened at 0 with entries of 0 stays at 0
        // wherever its bar goes, as 0 * 200 / 1 is 0.
        state.intensityDivisors[i] = intensity == 0 ? 1 : intensity;
    }
    // Brings the record level with the palette object first: rescale changes one component at a
    // time, and the others are then passed on from the record as they stand.
    readPictureEntriesIntoRecord(p);
    state.intensityCopy = takePaletteCopy(p);
    // Without the copy there is nothing to scale from or to go back to, so the dialog closes at
    // once. If the Palette dialog is open, it gets the focus back.
    if (plat::isNull(state.intensityCopy)) {
        showWarning(loadMessage(strings::noMemoryForPalette));
        plat::EndDialog(dialog, 0);
        if (!plat::isNull(state.paletteDialogWindow)) plat::SetFocus(state.paletteDialogWindow);
    }
}

// The channel's entries of the picture, from their values at opening: value /
// intensity at opening, held at 255 (an entry brighter than its channel's
// intensity, after Paste palette or Grey scale, would scale past it).
void rescale(Program& p, std::size_t channel, int value) {
    const Channel& c = channels[channel];
    const int divisor = p.colours.dialogs.intensityDivisors[channel];
    // Scaling starts from the copy, not from the present entries, so rounding does not add up over
    // many scrolls. An entry of 200 opened at intensity 255 becomes 200 * 100 / 255 = 78 at 100,
    // and exactly 200 again at 255; going back from 78 would give 198.
    const PaletteCopyView copy(p.colours.dialogs.intensityCopy);
    WorkingPaletteLock record(p.colours.workingPalette);
    if (!copy.entries() || !record) return;
    // The smallest of the three counts keeps the loop inside both blocks.
    const int count = std::min({static_cast<int>(p.settings.paletteSize), copy.count(), record.capacity()});
    for (int i = 0; i < count; ++i) {
        // Multiplying before dividing keeps the precision; the product is at most 255 * 255 =
        // 65025.
        const int scaled = copy.entries()[i].*c.component * value / divisor;
        // An entry of 255 with the bar moved from 100 to 200 would come to 510 and is held at 255,
        // since the cast alone would wrap it to 254.
        record.entries()[i].*c.component = static_cast<plat::BYTE>(std::min(scaled, maxIntensity));
    }
}

// One scroll message from start to end: find the channel, work out the new position, then update
// the bar, the number, the setting, the record and the palette object, in that order.
void scroll(Program& p, plat::HWND dialog, plat::HWND bar, plat::WORD code, int thumb) {
    const auto channel = std::find_if(channels.begin(), channels.end(),
                                      [&](const Channel& c) { return plat::GetDlgItem(dialog, c.bar) == bar; });
    // A handle that is none of the three bars is ignored.
    if (channel == channels.end()) return;
    const std::optional<int> position =
        scrolledPosition(code, thumb, plat::GetScrollPos(bar, plat::SB_CTL), lineStep, pageStep);
    // No position means there is nothing to move to, so the palette is not touched.
    if (!position) return;
    const int value = std::clamp(*position, 0, maxIntensity);
    plat::SetScrollPos(bar, plat::SB_CTL, value, plat::TRUE);
    showValue(dialog, *channel, value);
    // The setting changes with each scroll, not on OK, which is why cancel has to put it back.
    p.settings.*channel->intensity = static_cast<std::uint8_t>(value);
    rescale(p, static_cast<std::size_t>(channel - channels.begin()), value);
    // rescale wrote only to the record; this passes the entries on to the palette object.
    setPictureEntriesFromRecord(p);
    repaintPaletteStrip();
}

// The settings and the palette already hold the chosen values, so OK only marks the colour table
// stale and drops the copy.
void ok(Program& p, plat::HWND dialog) {
    p.colours.colourTableStale = 1;
    releasePaletteCopy(p.colours.dialogs.intensityCopy);
    plat::EndDialog(dialog, 1);
}

void cancel(Program& p, plat::HWND dialog) {
    ColourDialogState& state = p.colours.dialogs;
    for (std::size_t i = 0; i < channels.size(); ++i) p.settings.*channels[i].intensity = state.intensitiesAtOpening[i];
    // The entries must be back before the palette is realized, and the copy may be freed only
    // after they have been read.
    restorePaletteCopy(p, state.intensityCopy);
    realizePicturePalette(p, p.mainWindow);
    repaintPaletteStrip();
    releasePaletteCopy(state.intensityCopy);
    plat::EndDialog(dialog, 0);
}

// Not centred: it opens at this place in its owner's client area.
plat::DialogTemplate intensityTemplate() {
    using namespace plat;
    constexpr DWORD intensityBar = SBS_HORZ | WS_TABSTOP;
    constexpr DWORD intensityValue = ES_LEFT | ES_READONLY | WS_BORDER;
    return modalDialog("Color Intensity", 40, 24, 175, 99,
                       {
                           control(STATIC, "Red", 101, 19, 16, 20, 8, SS_LEFT),
                           control(SCROLLBAR, "", ids::redBar, 51, 15, 75, 10, intensityBar),
                           control(EDIT, "", ids::redValue, 137, 14, 25, 12, intensityValue),
                           control(STATIC, "Green", 102, 19, 36, 20, 8, SS_LEFT),
                           control(SCROLLBAR, "", ids::greenBar, 51, 35, 75, 10, intensityBar),
                           control(EDIT, "", ids::greenValue, 137, 34, 25, 12, intensityValue),
                           control(STATIC, "Blue", 103, 19, 55, 20, 8, SS_LEFT),
                           control(SCROLLBAR, "", ids::blueBar, 51, 54, 75, 10, intensityBar),
                           control(EDIT, "", ids::blueValue, 137, 53, 25, 12, intensityValue),
                           okButton("OK", 39, 79, 40, 14),
                           cancelButton("Cancel", 95, 79, 40, 14),
                       });
}

}  // namespace

plat::BOOL intensityDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    Program& p = program();
    switch (message) {
        case plat::WM_INITDIALOG:
            init(p, dialog);
            // FALSE leaves the focus on the red bar, where init put it.
            return plat::FALSE;
        case plat::WM_HSCROLL:
            // The bar the user works has the focus; the message names it.
            scroll(p, dialog, plat::HWND{plat::HIWORD(lParam)}, static_cast<plat::WORD>(wParam), plat::LOWORD(lParam));
            return plat::TRUE;
        case plat::WM_COMMAND:
            switch (static_cast<int>(wParam)) {
                case plat::IDOK:
                    ok(p, dialog);
                    return plat::TRUE;
                case plat::IDCANCEL:
                    cancel(p, dialog);
                    return plat::TRUE;
                default:
                    return plat::FALSE;
            }
        case plat::WM_DESTROY:
            // After OK or Cancel the handle is already cleared and this does nothing; it frees the
            // copy when the dialog is destroyed in another way.
            releasePaletteCopy(p.colours.dialogs.intensityCopy);
            return plat::TRUE;
        default:
            return plat::FALSE;
    }
}

const DialogDefinition intensityDialog{"INTENSITA", intensityTemplate, intensityDialogProc};

}  // namespace spiralux
