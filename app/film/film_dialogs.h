// The Film menu's dialogs: Film Parameters (PARAMETERS) and Animation Speed
// (ANIMSPEED). Both edit the settings in place while they are open.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace spiralux {

// The iteration bound a film frame of this area width gets (at least 50).
std::int32_t frameIterations(double areaWidth);
// The area width of the film's last frame.
double lastFrameWidth();

// PARAMETERS: whether and how the next drawing run records a film. The
// numbers and the direction are stored as they are typed; OK checks their
// ranges, Cancel puts back what the dialog opened with.
plat::BOOL filmParametersDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
// ANIMSPEED: the playback speed 0..15 on a scroll bar of 1..100.
plat::BOOL animationSpeedDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

}  // namespace spiralux
