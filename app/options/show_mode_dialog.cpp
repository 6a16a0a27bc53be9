// The Show Mode dialog: how the picture is shown while it is computed.
#include <algorithm>
#include <optional>

#include "app/core/dialog_kit.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/core/scroll_codes.h"
#include "app/options/options_dialogs.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

namespace {

namespace ids = controls::showMode;

// Milliseconds. The lower limit is above 0 because a showInterval of 0 means that no intervals are
// used; the upper one still fits the 16-bit setting.
constexpr int shortestInterval = 100;
constexpr int longestInterval = 10000;
constexpr int lineStep = 100;
constexpr int pageStep = 500;

plat::HWND bar(plat::HWND dialog) { return plat::GetDlgItem(dialog, ids::intervalBar); }

void enableBar(plat::HWND dialog, bool on) { plat::EnableWindow(bar(dialog), on ? plat::TRUE : plat::FALSE); }

// Two settings encode three choices, and the interval is looked at first: showInterval 500 selects
// the intervals whatever showMode holds, 0 with showMode 1 selects every pixel, and 0 with
// showMode 0 the whole picture.
void init(plat::HWND dialog) {
    centreOnScreen(dialog);
    const PictureSettings& s = program().settings;
    plat::SetScrollRange(bar(dialog), plat::SB_CTL, shortestInterval, longestInterval, plat::FALSE);
    plat::SetScrollPos(bar(dialog), plat::SB_CTL, s.showInterval, plat::TRUE);
    plat::SetDlgItemInt(dialog, ids::intervalValue, static_cast<plat::UINT>(s.showInterval), plat::TRUE);
    const int selected = s.showInterval != 0 ? ids::intervals : s.showMode != 0 ? ids::everyPixel : ids::wholePicture;
    // This clears every button in the identifier range as it checks one, so the three radio
    // identifiers must stay consecutive, with everyPixel first and intervals last.
    plat::CheckRadioButton(dialog, ids::everyPixel, ids::intervals, selected);
    plat::SetFocus(plat::GetDlgItem(dialog, selected));
    // The template creates the bar enabled, so only the other two modes need a call here.
    if (s.showInterval == 0) enableBar(dialog, false);
}

void scroll(plat::HWND dialog, plat::WORD code, int thumb) {
    const std::optional<int> position =
        scrolledPosition(code, thumb, plat::GetScrollPos(bar(dialog), plat::SB_CTL), lineStep, pageStep);
    // No position means that the scroll code asks for no move, and bar and number stay as they
    // are.
    if (!position) return;
    // A step can overshoot an end: 9800 plus a page of 500 would be 10300 and is held at 10000.
    const int interval = std::clamp(*position, shortestInterval, longestInterval);
    plat::SetScrollPos(bar(dialog), plat::SB_CTL, interval, plat::TRUE);
    plat::SetDlgItemInt(dialog, ids::intervalValue, static_cast<plat::UINT>(interval), plat::FALSE);
}

// Writes both settings in each case, so that no interval is left over from an earlier choice: a
// stale one would win over showMode when the dialog next opens.
void ok(plat::HWND dialog) {
    PictureSettings& s = program().settings;
    if (plat::IsDlgButtonChecked(dialog, ids::everyPixel) == plat::BST_CHECKED) {
        s.showMode = 1;
        s.showInterval = 0;
    } else if (plat::IsDlgButtonChecked(dialog, ids::wholePicture) == plat::BST_CHECKED) {
        s.showMode = 0;
        s.showInterval = 0;
    } else if (plat::IsDlgButtonChecked(dialog, ids::intervals) == plat::BST_CHECKED) {
        s.showMode = 0;
        // The bar holds the chosen interval; the number beside it is only a display, which scroll
        // keeps in step.
        s.showInterval = static_cast<std::int16_t>(plat::GetScrollPos(bar(dialog), plat::SB_CTL));
    }
    plat::EndDialog(dialog, 1);
}

plat::DialogTemplate showModeTemplate() {
    using namespace plat;
    return modalDialog(
        "Picture Show Modes", 20, 20, 229, 116,
        {
            control(BUTTON, "Show &every pixel", ids::everyPixel, 22, 18, 112, 10, styles::firstRadio),
            control(BUTTON, "Show &whole picture at end", ids::wholePicture, 22, 35, 109, 10, styles::nextRadio),
            control(BUTTON, "Show at &intervals (msec.)", ids::intervals, 22, 52, 98, 10, styles::nextRadio),
            control(SCROLLBAR, "", ids::intervalBar, 125, 53, 75, 10, SBS_HORZ | WS_TABSTOP | WS_GROUP),
            control(EDIT, "", ids::intervalValue, 152, 65, 26, 12, ES_LEFT | ES_READONLY | WS_BORDER | WS_DISABLED),
            okButton("&OK", 39, 94, 50, 14),
            cancelButton("&Cancel", 138, 94, 50, 14),
        });
}

}  // namespace

// Clicks on the radio buttons only enable or disable the bar; the settings change in ok alone, so
// Cancel has nothing to undo.
plat::BOOL showModeDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    switch (message) {
        case plat::WM_INITDIALOG:
            init(dialog);
            // FALSE tells the dialog manager to keep the focus that init has set.
            return plat::FALSE;
        case plat::WM_HSCROLL:
            // The scroll code comes in wParam and the thumb's position in the low word of lParam.
            scroll(dialog, static_cast<plat::WORD>(wParam), plat::LOWORD(lParam));
            return plat::TRUE;
        case plat::WM_COMMAND:
            switch (static_cast<int>(wParam)) {
                case ids::everyPixel:
                case ids::wholePicture:
                    enableBar(dialog, false);
                    return plat::TRUE;
                case ids::intervals:
                    enableBar(dialog, true);
                    return plat::TRUE;
                default:
                    return okOrCancel(dialog, static_cast<int>(wParam), ok);
            }
        default:
            return plat::FALSE;
    }
}

const DialogDefinition showModeDialog{"SHOWMODE", showModeTemplate, showModeDialogProc};

}  // namespace spiralux
