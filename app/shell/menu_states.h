// The two menu states of the main window and the checks and enabling
// recomputed whenever its menu opens.
#pragma once

#include "platform/types.h"

namespace spiralux {

// During a drawing run: everything grayed but Pause drawing.
void setDrawingMenus(plat::HWND window);
// After a run or an animation.
void restoreMenus(plat::HWND window);
// WM_INITMENU: check marks from the settings; enabling unless drawing or animating.
void initMenu(plat::HWND window);

}  // namespace spiralux
