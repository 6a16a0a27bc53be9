// The Animation Speed dialog: speed 0..15 on a scroll bar of positions 1..100.
#include <algorithm>
#include <cstdint>

#include "app/core/dialog_kit.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/film/film_dialogs.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

namespace {

namespace ids = controls::animationSpeed;

constexpr int slowest = 1, fastest = 100;
// A speed step is 99 / 15 = 6.6 positions wide, so one arrow click may leave the speed unchanged:
// from 1 to 7 it stays 0, at 13 it becomes 1.
constexpr int lineStep = (fastest - slowest) / 16;  // 6
constexpr int pageStep = (fastest - slowest) / 4;   // 24

plat::HWND bar(plat::HWND dialog) { return plat::GetDlgItem(dialog, ids::scrollBar); }

void showSpeed(plat::HWND dialog, int speed) {
    plat::SetDlgItemInt(dialog, ids::value, static_cast<plat::UINT>(speed), plat::TRUE);
}

void init(plat::HWND dialog) {
    Program& p = program();
    const std::int16_t speed = p.settings.animSpeed;
    // scrolled writes each change straight into the settings, so the opening speed is kept here
    // for Cancel.
    p.film.dialogs.animSpeed = speed;
    centreOnScreen(dialog);
    plat::SetFocus(bar(dialog));
    // The range comes before the position, which is limited to the range in force; the redraw is
    // left to SetScrollPos.
    plat::SetScrollRange(bar(dialog), plat::SB_CTL, slowest, fastest, plat::FALSE);
    // Speed 5 goes to 495 / 15 + 1 = 34. The division rounds down, so speed 7 goes to 47, which
    // scrolled would turn into 6; the number shown is therefore taken from the setting and not
    // from the position.
    const auto position = static_cast<std::uint16_t>(static_cast<std::uint16_t>(speed * 99) / 15 + 1);
    plat::SetScrollPos(bar(dialog), plat::SB_CTL, position, plat::TRUE);
    showSpeed(dialog, speed);
}

void scrolled(plat::HWND dialog, plat::WORD code, int thumb) {
    const int current = plat::GetScrollPos(bar(dialog), plat::SB_CTL);
    int delta = 0;
    switch (code) {
        case plat::SB_LINEUP:
            delta = -lineStep;
            break;
        case plat::SB_LINEDOWN:
            delta = lineStep;
            break;
        case plat::SB_PAGEUP:
            delta = -pageStep;
            break;
        case plat::SB_PAGEDOWN:
            delta = pageStep;
            break;
        case plat::SB_THUMBPOSITION:
        case plat::SB_THUMBTRACK:
            // The thumb reports an absolute position; as a difference it can share the clamp below
            // with the steps.
            delta = thumb - current;
            break;
        default:
            break;
    }
    // Keeps a step near an end on the bar: 98 + 6 becomes 100.
    const int position = std::clamp(current + delta, slowest, fastest);
    plat::SetScrollPos(bar(dialog), plat::SB_CTL, position, plat::TRUE);
    // Position 34 gives 495 / 99 = 5 and 99 gives 14; rounding down leaves 15 to position 100
    // alone.
    const auto speed = static_cast<std::int16_t>(15 * (position - 1) / 99);
    program().settings.animSpeed = speed;
    showSpeed(dialog, speed);
}

plat::DialogTemplate animationSpeedTemplate() {
    using namespace plat;
    return modalDialog("Animation speed", 20, 20, 160, 69,
                       {
                           control(SCROLLBAR, "", ids::scrollBar, 38, 25, 75, 10, SBS_HORZ | WS_TABSTOP),
                           control(EDIT, "", ids::value, 69, 8, 19, 12, styles::shownValue),
                           control(STATIC, "1%", ids::slowestLabel, 12, 26, 20, 8, styles::label),
                           control(STATIC, "100%", ids::fastestLabel, 128, 26, 20, 8, styles::label),
                           okButton("OK", 29, 49, 40, 14),
                           cancelButton("Cancel", 85, 49, 40, 14),
                       });
}

}  // namespace

plat::BOOL animationSpeedDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    switch (message) {
        case plat::WM_INITDIALOG:
            init(dialog);
            // FALSE tells the dialog manager to leave the focus where init put it, on the bar.
            return plat::FALSE;
        case plat::WM_HSCROLL:
            // The scroll code comes in wParam, the thumb position in the low word of lParam and
            // the bar's handle in the high word; scrolling from another control is ignored.
            if (plat::HIWORD(lParam) == plat::handleValue(bar(dialog)))
                scrolled(dialog, static_cast<plat::WORD>(wParam), plat::LOWORD(lParam));
            return plat::TRUE;
        case plat::WM_COMMAND:
            switch (static_cast<int>(wParam & 0xFFFF)) {
                // The setting already holds the chosen speed, so OK only closes the dialog.
                case plat::IDOK:
                    plat::EndDialog(dialog, 1);
                    return plat::TRUE;
                case plat::IDCANCEL:
                    program().settings.animSpeed = program().film.dialogs.animSpeed;
                    // Ends with 1 just as OK does, so the dialog's result does not tell the two
                    // apart.
                    plat::EndDialog(dialog, 1);
                    return plat::TRUE;
                default:
                    return plat::FALSE;
            }
        default:
            return plat::FALSE;
    }
}

const DialogDefinition animationSpeedDialog{"ANIMSPEED", animationSpeedTemplate, animationSpeedDialogProc};

}  // namespace spiralux
