/*
 * Turns yes/no states into the flag bits the platform's menu calls take, and flips 16-bit settings
 * along with their check marks.
 */
#include "app/core/menu_marks.h"

#include "platform/menu.h"
#include "platform/window.h"

namespace spiralux {

void enableMenuItem(plat::HMENU menu, unsigned item, bool enabled, plat::UINT by) {
    plat::EnableMenuItem(menu, item, by | (enabled ? plat::MF_ENABLED : plat::MF_GRAYED));
}

void markMenuItem(plat::HWND window, unsigned command, bool checked) {
    plat::CheckMenuItem(plat::GetMenu(window), command,
                        plat::MF_BYCOMMAND | (checked ? plat::MF_CHECKED : plat::MF_UNCHECKED));
}

std::int16_t toggled(plat::HWND window, unsigned command, std::int16_t field) {
    const std::int16_t value = field == 1 ? 0 : 1;
    // Only the mark changes here: the caller must store the returned value, or mark and setting
    // disagree.
    markMenuItem(window, command, value != 0);
    return value;
}

}  // namespace spiralux
