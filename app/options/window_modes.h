// Fit to Window and Full Screen: the picture follows the window's size.
#pragma once

#include "platform/types.h"

namespace spiralux {

// How long the window's size must stay put before the picture is drawn at it:
// a resize by hand sends many sizes, and only the last one is drawn.
constexpr plat::UINT fitTimerId = 3457;
constexpr plat::UINT fitDelayMs = 300;

// WM_SIZE: with Fit to Window on, or after full screen was entered or left,
// the picture is drawn at the new client size once the size has stayed put
// for fitDelayMs.
void windowResized(plat::HWND window);
// The fit timer: Start drawing when the program is idle and the picture's size
// is not the client area's; while a picture is drawn or a film played, it tries
// again later; a paused picture stays.
void fitTimerDue(plat::HWND window);
// Options > Fit to Window.
void toggleFitToWindow(plat::HWND window);
// Options > Full Screen (F11) and Esc in full screen.
void toggleFullScreen(plat::HWND window);

}  // namespace spiralux
