// The main window's procedure and its creation.
#pragma once

#include "platform/types.h"

namespace spiralux {

plat::LRESULT MAINWNDPROC(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

}  // namespace spiralux
