// The Help menu (commands 1536 to 1541).
#pragma once

#include "platform/types.h"

namespace spiralux {

void helpCommand(plat::HWND window, unsigned command);

}  // namespace spiralux
