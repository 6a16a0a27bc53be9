// The File menu: Save as and Exit.
#pragma once

#include "platform/types.h"

namespace spiralux {

void fileCommand(plat::HWND window, unsigned command);

}  // namespace spiralux
