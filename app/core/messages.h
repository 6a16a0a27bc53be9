// The program's message boxes and the centring of dialogs.
#pragma once

#include "platform/types.h"

namespace spiralux {

// Loads string `id` of the string table into the shared message buffer and returns it.
const char* loadMessage(unsigned id);
// A beep, then a box with the exclamation icon, caption appName and OK, owned by the main window.
void showWarning(const char* text);
// The same with the information icon and no beep.
void showInformation(const char* text);
// The warning for a number outside low..high: string 2833, "The value is not
// valid.\nMust be in the range", then " low - high.".
void showRangeWarning(int low, int high);
// Moves the window, keeping its size, to the centre of the screen.
void centreOnScreen(plat::HWND window);
// The main window's title at rest: appName, or "appName - zoom N" in an
// instance started one or more zoom levels deep; with Show Position on,
// followed by the centre and the width (positionText).
void setRestingTitle(plat::HWND window);

}  // namespace spiralux
