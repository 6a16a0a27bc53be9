// The zoom rectangle dragged over the picture and its inverted outline.
#pragma once

#include "platform/types.h"

namespace spiralux {

// Inverts the one-pixel outline of the selection (nothing when it is empty);
// doing it twice restores the screen.
void invertSelectionOutline(plat::HDC dc);
void clearSelection();

}  // namespace spiralux
