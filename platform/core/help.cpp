// The help viewer and the system beep, both shown by the backend.
#include "platform/core/state.h"
#include "platform/system.h"
#include "platform/window.h"

namespace plat {

BOOL WinHelp(HWND, const char* helpFile, UINT command, DWORD) {
    switch (command) {
        case HELP_INDEX:
            if (!helpFile) return FALSE;
            backend().showHelp(helpFile);
            return TRUE;
        case HELP_QUIT:
            backend().closeHelp();
            return TRUE;
        default:
            return FALSE;
    }
}

void MessageBeep(UINT type) { backend().beep(type); }

}  // namespace plat
