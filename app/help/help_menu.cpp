#include "app/help/help_menu.h"

#include <cstdio>

#include "app/resources/program_resources.h"
#include "app/shell/program_state.h"
#include "platform/system.h"

namespace spiralux {

void helpCommand(plat::HWND window, unsigned command) {
    if (command == commands::helpIndex) {
        // The help file is named after the program: Spiralux.HLP.
        char helpFile[32];
        std::snprintf(helpFile, sizeof helpFile, "%s.HLP", program().appName.c_str());
        plat::WinHelp(window, helpFile, plat::HELP_INDEX, 0);
    }
    // The Disclaimer, Terms of use, Author and About boxes are still to come.
}

}  // namespace spiralux
