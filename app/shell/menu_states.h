// The checks and enabling of the main window's menu, recomputed whenever it opens.
#pragma once

#include "platform/types.h"

namespace spiralux {

// WM_INITMENU: check marks from the settings; enabling unless drawing or animating.
void initMenu(plat::HWND window);

}  // namespace spiralux
