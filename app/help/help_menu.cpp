/*
 * Turns Help menu commands into one of the four dialogs or a call to the help viewer.
 */
#include "app/help/help_menu.h"

#include <cstdio>

#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/help/help_dialogs.h"
#include "platform/dialogs.h"
#include "platform/system.h"

namespace spiralux {

void showHelp(plat::HWND window, plat::UINT command) {
    // The help file is named after the program: Spiralux.HLP.
    char helpFile[32];
    // The 32 bytes hold a program name of up to 27 characters with ".HLP" and the terminator;
    // snprintf cuts anything longer.
    std::snprintf(helpFile, sizeof helpFile, "%s.HLP", program().appName.c_str());
    plat::WinHelp(window, helpFile, command, 0);
}

// Commands that match no dialog are compared with helpIndex last, and unknown ones are ignored.
void helpCommand(plat::HWND window, unsigned command) {
    switch (command) {
        case commands::disclaimer:
            openDialog(window, disclaimerDialog);
            return;
        case commands::termsOfUse:
            openDialog(window, termsDialog);
            return;
        case commands::author:
            openDialog(window, authorDialog);
            return;
        case commands::about:
            openDialog(window, aboutDialog);
            return;
        default:
            break;
    }
    if (command == commands::helpIndex) showHelp(window, plat::HELP_INDEX);
}

}  // namespace spiralux
