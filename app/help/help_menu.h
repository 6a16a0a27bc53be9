// The Help menu (commands 1536 to 1541).
#pragma once

#include "platform/types.h"

namespace spiralux {

void helpCommand(plat::HWND window, unsigned command);
// The help viewer for the program's help file: HELP_INDEX shows it, HELP_QUIT closes it.
void showHelp(plat::HWND window, plat::UINT command);

}  // namespace spiralux
