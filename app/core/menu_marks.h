// Check marks and graying of menu items.
#pragma once

#include <cstdint>

#include "platform/menu.h"
#include "platform/types.h"

namespace spiralux {

// Enables or grays item `item` of `menu`, by command or, with MF_BYPOSITION, by position.
void enableMenuItem(plat::HMENU menu, unsigned item, bool enabled, plat::UINT by = plat::MF_BYCOMMAND);
// Sets or clears the check mark of the main window's item `command`.
void markMenuItem(plat::HWND window, unsigned command, bool checked);
// A setting toggled from its menu item: 1 unless it was 1, then 0; the item's
// check mark follows. (The value goes in and out by copy: the settings record
// is packed.)
std::int16_t toggled(plat::HWND window, unsigned command, std::int16_t field);

}  // namespace spiralux
