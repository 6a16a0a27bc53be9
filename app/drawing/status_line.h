// The status line below the picture (Options > Status Bar): the point under
// the pointer, the width and the iterations.
#pragma once

#include <string>

#include "app/core/program_state.h"
#include "platform/types.h"

namespace spiralux {

// While a picture is drawn, the status line shows its progress this often (ms).
constexpr plat::UINT statusTimerId = 3458;
constexpr plat::UINT statusInterval = 250;

// The decimals that tell a pixel's point from its neighbours' for this pixel
// size: the first decimal place below the size (3 for 0.0088), 0 for a pixel
// of 1 or more, at most 17.
int pointDecimals(double pixelSize);
// The line's text with the pointer at (x, y) of the client area: the point
// the generator computes for that pixel ("-1.234 +0.567 i"), when it lies in
// the picture, then the area's width and the iteration bound, and while a
// picture is drawn or paused the generator's pass and per cent done.
std::string statusLineText(const Program& p, int x, int y);
// Sets the main window's status line from the pointer's last place, when the line is on.
void updateStatusLine(plat::HWND window);
// WM_MOUSEMOVE: the pointer moved to lParam's point.
void statusLinePointer(plat::HWND window, plat::LPARAM lParam);

}  // namespace spiralux
