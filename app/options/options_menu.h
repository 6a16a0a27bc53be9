// The Options menu (commands 768 to 776).
#pragma once

#include "platform/types.h"

namespace spiralux {

void optionsCommand(plat::HWND window, unsigned command);
// Set Defaults: asks, then resets the options and colours and rebuilds the palette.
void setDefaultsCommand(plat::HWND window);

}  // namespace spiralux
