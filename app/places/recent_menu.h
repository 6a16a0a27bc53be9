// File > Recent Locations: a submenu of the last eight location files opened
// or saved, newest first, read from the list each time the menu opens. Each
// entry opens its file as Open Location does.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/types.h"

namespace spiralux {

// The entry's text: its number as the mnemonic and the file's name ("&1
// place.sxloc"), the whole path where another entry has the same name.
std::string recentEntryText(const std::vector<std::string>& paths, std::size_t index);

// Puts the list's entries in the submenu, or one grayed "(none)" when the list
// is empty, and keeps the paths shown for the entries' commands.
void showRecentLocations(plat::HWND window);

// Opens the file of the entry at this place of the submenu; a file that has
// gone says so and leaves the list.
void openRecentLocation(plat::HWND window, unsigned entry);

}  // namespace spiralux
