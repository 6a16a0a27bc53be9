/*
 * Sends each File menu command to the function that carries it out, and ignores a command it does
 * not know.
 */
#include "app/export/file_menu.h"

#include "app/core/resource_ids.h"
#include "app/export/picture_file.h"
#include "app/places/places_commands.h"
#include "app/places/recent_menu.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

void fileCommand(plat::HWND window, unsigned command) {
    switch (command) {
        case commands::saveAs:
            saveAsCommand();
            break;
        case commands::openLocation:
            openLocationCommand(window);
            break;
        case commands::saveLocation:
            saveLocationCommand(window);
            break;
        case commands::exit:
            // Posted, not sent: the message waits in the queue until this command has returned.
            plat::PostMessage(window, plat::WM_DESTROY, 0, 0);
            break;
        default:
            // The recent locations hold a continuous range of command numbers; the difference is
            // the zero-based entry.
            if (command >= commands::recentLocationFirst && command <= commands::recentLocationLast)
                openRecentLocation(window, command - commands::recentLocationFirst);
            break;
    }
}

}  // namespace spiralux
