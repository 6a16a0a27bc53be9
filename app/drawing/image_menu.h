// The Image menu: Start, Pause and Resume drawing, Generate Film, Zoom in,
// Copy, Back and Forward, and the internal next-film-frame command.
#pragma once

#include "platform/types.h"

namespace spiralux {

void imageCommand(plat::HWND window, unsigned command);

}  // namespace spiralux
