// The Iterations dialog: the iteration bound, typed or set with an inverted
// scroll bar whose top end means 999.
#include <algorithm>
#include <optional>

#include "app/core/deep_zoom.h"
#include "app/core/dialog_kit.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/core/scroll_codes.h"
#include "app/options/options_dialogs.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

namespace {

namespace ids = controls::iterations;

// The bar's ends. Position and value add up to 1001, so the same function converts both ways:
// value 999 sits at position 2, value 50 at position 951.
constexpr int barMinimum = 2;
constexpr int barMaximum = 999;
// The bar's position for a value: the top end (smallest position) is the largest value.
constexpr int inverted(int value) { return barMaximum + barMinimum - value; }
// Narrower than the bar's range: the bar can be moved to 2 to 49 and the field shows it, but ok
// refuses those values.
constexpr int acceptedMinimum = 50;
constexpr int acceptedMaximum = 999;

plat::HWND bar(plat::HWND dialog) { return plat::GetDlgItem(dialog, ids::scrollBar); }

// No success flag is asked for, so a field without a proper number is not told apart here; the
// range check in ok is what judges the result. The number is read as signed, so a typed minus sign
// gives a value below the range.
int typedValue(plat::HWND dialog) {
    return static_cast<int>(plat::GetDlgItemInt(dialog, ids::value, nullptr, plat::TRUE));
}

// The bound typed, read as GetDlgItemInt reads it (blanks and tabs, a sign,
// the digits up to the first other character) but beyond 16 bits, for the
// wider bounds of Deep Zoom; 0 when there are no digits or too many.
int typedBound(plat::HWND dialog) {
    char text[32] = {};
    plat::GetDlgItemText(dialog, ids::value, text, sizeof text);
    const char* c = text;
    while (*c == ' ' || *c == '\t') ++c;
    const bool negative = *c == '-';
    if (*c == '+' || *c == '-') ++c;
    long value = 0;
    int digits = 0;
    for (; *c >= '0' && *c <= '9'; ++c, ++digits)
        if ((value = value * 10 + (*c - '0')) > 99'999'999) return 0;
    if (digits == 0) return 0;
    return static_cast<int>(negative ? -value : value);
}

void init(plat::HWND dialog) {
    centreOnScreen(dialog);
    // With Deep Zoom on, the bound may be above the 16-bit one (the bar then stands at its top).
    const int iterations = iterationBound(program());
    plat::SetScrollRange(bar(dialog), plat::SB_CTL, barMinimum, barMaximum, plat::FALSE);
    plat::SetDlgItemInt(dialog, ids::value, static_cast<plat::UINT>(iterations), plat::TRUE);
    plat::SetScrollPos(bar(dialog), plat::SB_CTL, inverted(iterations), plat::TRUE);
    plat::SetFocus(plat::GetDlgItem(dialog, ids::value));
}

void scroll(plat::HWND dialog, plat::WORD code, int thumb) {
    // A line up is one iteration more; the top end, the smallest position, is 999.
    const std::optional<int> position =
        scrolledPosition(code, thumb, plat::GetScrollPos(bar(dialog), plat::SB_CTL), 1, 10);
    // A scroll code that yields no position leaves both bar and field as they are.
    if (!position) return;
    // Clamping is done on the value, not on the position: position 0 would mean 1001, is held to
    // 999 and goes back to the bar as position 2. Position 491 gives 510 and needs no clamping.
    const int value = std::clamp(inverted(*position), barMinimum, barMaximum);
    // Uses the clamped value rather than the position just computed, so that bar and field cannot
    // disagree.
    plat::SetScrollPos(bar(dialog), plat::SB_CTL, inverted(value), plat::TRUE);
    plat::SetDlgItemInt(dialog, ids::value, static_cast<plat::UINT>(value), plat::FALSE);
}

void ok(plat::HWND dialog) {
    Program& p = program();
    const int value = p.deep.on ? typedBound(dialog) : typedValue(dialog);
    // Deep Zoom widens the accepted range to 10,000,000.
    const int highest = highestIterationBound(p, acceptedMaximum);
    if (value < acceptedMinimum || value > highest) {
        showRangeWarning(acceptedMinimum, highest);
        plat::SetFocus(plat::GetDlgItem(dialog, ids::value));
        return;
    }
    if (p.deep.on)
        setIterationBound(p, value);
    else
        p.settings.iterations = static_cast<std::int16_t>(value);
    plat::EndDialog(dialog, 1);
}

plat::DialogTemplate iterationsTemplate() {
    using namespace plat;
    return modalDialog("Iterations", 20, 20, 175, 72,
                       {
                           control(STATIC, "Quantity of iterations per frame", 101, 5, 20, 106, 8, styles::label),
                           control(EDIT, "", ids::value, 114, 18, 32, 12, styles::numberEdit),
                           control(SCROLLBAR, "", ids::scrollBar, 145, 5, 10, 37, SBS_VERT),
                           okButton("OK", 39, 52, 40, 14),
                           cancelButton("Cancel", 95, 52, 40, 14),
                       });
}

}  // namespace

plat::BOOL iterationsDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    switch (message) {
        case plat::WM_INITDIALOG:
            init(dialog);
            return plat::FALSE;
        case plat::WM_VSCROLL:
            scroll(dialog, static_cast<plat::WORD>(wParam), plat::LOWORD(lParam));
            return plat::TRUE;
        case plat::WM_COMMAND:
            switch (static_cast<int>(wParam)) {
                case ids::value:
                    // Whatever the field reports, the bar follows its number.
                    plat::SetScrollPos(bar(dialog), plat::SB_CTL, inverted(typedValue(dialog)), plat::TRUE);
                    return plat::TRUE;
                default:
                    return okOrCancel(dialog, static_cast<int>(wParam), ok);
            }
        default:
            return plat::FALSE;
    }
}

const DialogDefinition iterationsDialog{"ITERATIONS", iterationsTemplate, iterationsDialogProc};

}  // namespace spiralux
