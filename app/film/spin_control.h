// Spin controls: a vertical scroll bar whose arrows step the number in an edit field.
#pragma once

#include "app/core/program_state.h"
#include "platform/types.h"

namespace spiralux {

// The value after a scroll bar notification: the position (mirrored when
// inverted) moved by a line or a page up or down, or the thumb's position
// (mirrored); other codes keep it. Clamped to the spin's range.
int spinValue(const SpinControl& spin, plat::WORD code, int thumb);
// Puts the scroll bar at the value (mirrored when inverted); nothing while the spin has no bar.
void setSpinPosition(const SpinControl& spin, int value);

}  // namespace spiralux
