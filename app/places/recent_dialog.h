// File > Recent Locations: the dialog that lists them and opens the one chosen.
#pragma once

#include "platform/types.h"

namespace spiralux {

void recentLocationsCommand(plat::HWND window);

}  // namespace spiralux
