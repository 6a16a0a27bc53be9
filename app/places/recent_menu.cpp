/*
 * Shows the recent list as a submenu and opens the file behind an entry. showRecentLocations reads
 * the list into program().places.recentShown and builds one item for each path, so an item's
 * command number less recentLocationFirst is its index there. openRecentLocation looks the path up
 * in that vector, not in the file, and so opens what the user saw.
 */
#include "app/places/recent_menu.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/places/places_commands.h"
#include "app/places/recent_locations.h"
#include "platform/menu.h"

namespace spiralux {

static_assert(commands::recentLocationLast - commands::recentLocationFirst + 1 == recentLocationCount,
              "one command for each recent location");

namespace {

// Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole text is returned.
std::string_view fileName(std::string_view path) { return path.substr(path.rfind('/') + 1); }

// Both submenus are found by their position, so the popups constants have to follow the order of
// the items in mainMenu.
plat::HMENU recentMenu(plat::HWND window) {
    return plat::GetSubMenu(plat::GetSubMenu(plat::GetMenu(window), popups::file), popups::recentLocationsInFile);
}

}  // namespace

std::string recentEntryText(const std::vector<std::string>& paths, std::size_t index) {
    const std::string_view name = fileName(paths[index]);
    // The path counts itself, so only a count above 1 means a shared name. /a/x.sxloc and
    // /b/x.sxloc become "&1 /a/x.sxloc" and "&2 /b/x.sxloc"; alone, the first would be "&1
    // x.sxloc".
    const bool shared =
        std::count_if(paths.begin(), paths.end(), [&](const std::string& p) { return fileName(p) == name; }) > 1;
    std::string text = "&";
    text += static_cast<char>('1' + index);  // eight entries: one digit
    text += ' ';
    // A '&' of the name is shown as itself, not taken as a mnemonic.
    for (char c : shared ? std::string_view(paths[index]) : name) {
        if (c == '&') text += '&';
        text += c;
    }
    return text;
}

void showRecentLocations(plat::HWND window) {
    const plat::HMENU menu = recentMenu(window);
    if (plat::isNull(menu)) return;
    std::vector<std::string>& shown = program().places.recentShown;
    shown = readRecentLocations();
    while (plat::GetMenuItemCount(menu) > 0) plat::DeleteMenu(menu, 0, plat::MF_BYPOSITION);
    for (std::size_t i = 0; i < shown.size(); ++i)
        plat::AppendMenu(menu, plat::MF_STRING, commands::recentLocationFirst + static_cast<unsigned>(i),
                         recentEntryText(shown, i).c_str());
    // The placeholder borrows the first entry's number. It is grayed and cannot be chosen, and
    // openRecentLocation would turn entry 0 away anyway while the vector is empty.
    if (shown.empty())
        plat::AppendMenu(menu, plat::MF_STRING | plat::MF_GRAYED, commands::recentLocationFirst,
                         loadMessage(strings::noRecentLocations));
}

void openRecentLocation(plat::HWND window, unsigned entry) {
    const std::vector<std::string>& shown = program().places.recentShown;
    if (entry >= shown.size()) return;
    // This must be a copy: openLocationFile can call showRecentLocations, which replaces the
    // strings that shown refers to.
    const std::string path = shown[entry];
    std::error_code error;
    // The path is dropped only when the file is known to be gone. One that exists but was refused
    // stays in the list, and so does one whose existence could not be checked.
    if (!openLocationFile(window, path.c_str()) && !std::filesystem::exists(path, error) && !error)
        forgetRecentLocation(path);
    showRecentLocations(window);
}

}  // namespace spiralux
