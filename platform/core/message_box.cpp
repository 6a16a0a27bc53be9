// Message boxes: shown by the backend, modal to their owner.
#include "platform/core/state.h"
#include "platform/dialogs.h"
#include "platform/window.h"

namespace plat {

// An owner that is no longer a window is treated as none.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    MessageBoxRequest request{owner, text ? text : "", caption ? caption : "Error", type};
    if (!isNull(owner) && !IsWindow(owner)) request.owner = HWND{};
    const HWND previousFocus = GetFocus();
    core::activateDialog(request.owner, false, HWND{});
    int answer = 0;
    {
        // The inner block ends the guard's life before the focus is put back and the owner
        // activated again. The window that had the focus may be gone by then, hence the second
        // IsWindow.
        core::OwnerDisabled disabled(request.owner);
        answer = backend().messageBox(request);
    }
    if (!isNull(previousFocus) && IsWindow(previousFocus) && GetFocus() != previousFocus) SetFocus(previousFocus);
    core::activateDialog(request.owner, true, HWND{});
    return answer;
}

}  // namespace plat
