#include "app/export/file_menu.h"

#include "app/core/resource_ids.h"
#include "app/export/picture_file.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

void fileCommand(plat::HWND window, unsigned command) {
    switch (command) {
        case commands::saveAs:
            saveAsCommand();
            break;
        case commands::exit:
            plat::PostMessage(window, plat::WM_DESTROY, 0, 0);
            break;
        default:
            break;
    }
}

}  // namespace spiralux
