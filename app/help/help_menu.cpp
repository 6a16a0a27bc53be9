#include "app/help/help_menu.h"

#include <cstdio>

#include "app/help/help_dialogs.h"
#include "app/core/resource_ids.h"
#include "app/core/program_state.h"
#include "platform/dialogs.h"
#include "platform/system.h"

namespace spiralux {

void helpCommand(plat::HWND window, unsigned command) {
    auto dialog = [window](const char* name, plat::DLGPROC procedure) {
        plat::DialogBox(program().instance, name, window, procedure);
    };
    switch (command) {
        case commands::disclaimer: dialog("DISCLAIMER", disclaimerDialogProc); return;
        case commands::termsOfUse: dialog("TERMS", termsDialogProc); return;
        case commands::author: dialog("AUTHOR", authorDialogProc); return;
        case commands::about: dialog("ABOUT", aboutDialogProc); return;
        default: break;
    }
    if (command == commands::helpIndex) {
        // The help file is named after the program: Spiralux.HLP.
        char helpFile[32];
        std::snprintf(helpFile, sizeof helpFile, "%s.HLP", program().appName.c_str());
        plat::WinHelp(window, helpFile, plat::HELP_INDEX, 0);
    }
}

}  // namespace spiralux
