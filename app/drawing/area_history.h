// Back and Forward through the areas drawn in this window.
#pragma once

#include "app/core/program_state.h"
#include "platform/types.h"

namespace spiralux {

// The history keeps this many areas; older ones are forgotten.
constexpr std::size_t areaHistoryLength = 256;

DrawnArea areaOf(const PictureSettings& s);
// The area of the settings with what Deep Zoom keeps beside them.
DrawnArea areaOf(const Program& p);

// Start drawing records the area it draws, unless it is the current one;
// the areas ahead of the current one (reached by Back) are dropped.
void recordDrawnArea(Program& p);

// Whether Back and Forward have somewhere to go. Back first returns to the
// current area when the settings have left it (a zoom not drawn yet, a film).
bool canGoBack(const Program& p);
bool canGoForward(const Program& p);

// Back (530) and Forward (531): restore that area, fit the window to its
// picture and, with Autostart on, draw it. Nothing during a run or playback.
void historyCommand(plat::HWND window, unsigned command);

}  // namespace spiralux
