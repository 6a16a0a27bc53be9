// The File menu: Save as, the location files and Exit.
#pragma once

#include "platform/types.h"

namespace spiralux {

void fileCommand(plat::HWND window, unsigned command);

}  // namespace spiralux
