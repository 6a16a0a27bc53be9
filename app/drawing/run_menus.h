// The main window's menus while a drawing run or a playback goes on, and
// after it.
#pragma once

#include "platform/types.h"

namespace spiralux {

// During a drawing run: everything grayed but Pause drawing.
void setDrawingMenus(plat::HWND window);
// After a run or an animation.
void restoreMenus(plat::HWND window);

}  // namespace spiralux
