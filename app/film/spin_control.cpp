/*
 * Translates between scroll bar positions and spin values. Both directions use the same mirroring,
 * so a value that was set is read back unchanged.
 */
#include "app/film/spin_control.h"

#include <algorithm>

#include "platform/dialogs.h"

namespace spiralux {

namespace {
// Its own inverse: with a range of 1 to 10, position 3 gives value 8 and value 8 gives position 3.
int mirrored(const SpinControl& spin, int position) {
    return spin.inverted ? spin.minimum + spin.maximum - position : position;
}
}  // namespace

int spinValue(const SpinControl& spin, plat::WORD code, int thumb) {
    // Steps are applied to the value, after mirroring, so "up" raises the number whether or not
    // the bar is inverted.
    int value = mirrored(spin, plat::GetScrollPos(spin.scrollBar, plat::SB_CTL));
    switch (code) {
        case plat::SB_LINEUP:
            value += spin.lineStep;
            break;
        case plat::SB_LINEDOWN:
            value -= spin.lineStep;
            break;
        case plat::SB_PAGEUP:
            value += spin.pageStep;
            break;
        case plat::SB_PAGEDOWN:
            value -= spin.pageStep;
            break;
        case plat::SB_THUMBPOSITION:
        case plat::SB_THUMBTRACK:
            value = mirrored(spin, thumb);
            break;
        default:
            break;
    }
    // Needs minimum to be no greater than maximum.
    return std::clamp(value, int{spin.minimum}, int{spin.maximum});
}

void setSpinPosition(const SpinControl& spin, int value) {
    if (plat::isNull(spin.scrollBar)) return;
    plat::SetScrollPos(spin.scrollBar, plat::SB_CTL, mirrored(spin, value), plat::TRUE);
}

}  // namespace spiralux
