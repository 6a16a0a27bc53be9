// What a scroll bar's notification code asks of a dialog's scroll bar.
#pragma once

#include <optional>

#include "platform/types.h"

namespace spiralux {

// The position the code asks for, from the bar's current position: a line or
// a page back (SB_LINEUP, SB_PAGEUP: up or left) or on (SB_LINEDOWN,
// SB_PAGEDOWN), the thumb's position as it is dragged or dropped
// (SB_THUMBTRACK, SB_THUMBPOSITION). None for the other codes, which change
// nothing. The caller holds the result to the bar's range.
std::optional<int> scrolledPosition(plat::WORD code, int thumb, int position, int lineStep, int pageStep);

}  // namespace spiralux
