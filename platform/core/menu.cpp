// Menus: trees of items whose popups are menus with handles of their own,
// addressed by command through the whole tree or by position in one menu.
#include "platform/menu.h"

#include <cstddef>
#include <string>

#include "platform/core/state.h"

namespace plat {

namespace core {

namespace {

// Menus nest a few levels; a deeper search means a broken tree.
constexpr int maximumDepth = 16;

// Depth first, with place.above used as a stack: the entry that opens a popup is pushed before the
// descent and popped if nothing is found below, so on success it holds exactly the path to the
// item, outermost first, and on failure it is as the caller gave it. An entry with a popup is
// searched through but never matched by its own id.
bool findByCommand(HMENU menu, UINT command, MenuItemPlace& place, int depth) {
    Menu* m = findMenu(menu);
    if (!m || depth > maximumDepth) return false;
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        if (!isNull(item.popup)) {
            place.above.emplace_back(menu, i);
            if (findByCommand(item.popup, command, place, depth + 1)) return true;
            place.above.pop_back();
        } else if (!item.separator && item.id == command) {
            place.menu = menu;
            place.index = i;
            return true;
        }
    }
    return false;
}

// Clears the handle from windows that use it as menu bar or system menu. The bars are only noted
// during the walk and changed after it, so menuBarChanged is not called while the window table is
// being iterated.
void detachFromWindows(HMENU menu) {
    std::vector<HWND> bars;
    state().win.windows.forEach([&](std::uint16_t h, Window& w) {
        if (w.menu == menu) bars.push_back(HWND{h});
        if (w.systemMenu == menu) w.systemMenu = HMENU{};
    });
    for (HWND hwnd : bars) {
        state().window(hwnd)->menu = HMENU{};
        menuBarChanged(hwnd);
    }
}

// A plain usable item gives 0, which is why GetMenuState needs -1 for an item it cannot find.
UINT stateBits(const MenuItem& item) {
    UINT bits = 0;
    if (item.checked) bits |= MF_CHECKED;
    if (item.grayed) bits |= MF_GRAYED;
    if (item.disabled) bits |= MF_DISABLED;
    if (!isNull(item.popup)) bits |= MF_POPUP;
    if (item.separator) bits |= MF_SEPARATOR;
    return bits;
}

}  // namespace

Menu* findMenu(HMENU menu) { return state().menus.menus.find(handleValue(menu)); }

// Popups are built first, by recursion, since an entry stores the handle of its popup. An entry
// with a popup loses its template id and gets 0. If any handle cannot be had, everything built so
// far is freed, so the caller gets a whole tree or null.
HMENU buildMenu(const std::vector<MenuItemTemplate>& items) {
    Menu menu;
    for (const MenuItemTemplate& t : items) {
        MenuItem item{t.text, t.separator ? 0 : t.id, t.separator, false, false, false, HMENU{}};
        if (!t.popup.empty()) {
            item.id = 0;
            item.popup = buildMenu(t.popup);
            // The popups made for earlier entries are not yet reachable from any menu in the
            // table, so they have to be freed here one by one.
            if (isNull(item.popup)) {
                for (const MenuItem& built : menu.items) destroyMenuTree(built.popup);
                return HMENU{};
            }
        }
        menu.items.push_back(std::move(item));
    }
    // Copied out before the move below empties menu.items; if the table refuses the menu, these
    // handles are the only way left to free the popups.
    std::vector<HMENU> popups;
    for (const MenuItem& item : menu.items) popups.push_back(item.popup);
    HMENU handle{state().menus.menus.add(std::move(menu))};
    if (isNull(handle))
        for (HMENU popup : popups) destroyMenuTree(popup);
    return handle;
}

HMENU createSystemMenu() {
    Menu menu;
    menu.items.push_back(MenuItem{"&Close\tAlt+F4", SC_CLOSE, false, false, false, false, HMENU{}});
    return HMENU{state().menus.menus.add(std::move(menu))};
}

// The popup handles are copied first because m and its items go with the record. Removing the
// record before descending also means a menu reached a second time is no longer found, which ends
// the recursion.
void destroyMenuTree(HMENU menu) {
    Menu* m = findMenu(menu);
    if (!m) return;
    std::vector<HMENU> popups;
    for (const MenuItem& item : m->items)
        if (!isNull(item.popup)) popups.push_back(item.popup);
    state().menus.menus.remove(handleValue(menu));
    for (HMENU popup : popups) destroyMenuTree(popup);
}

// By position, only this menu is looked at, valid positions run from 0 to size - 1, and the path
// above stays empty. Without MF_BYPOSITION the item is taken as a command.
std::optional<MenuItemPlace> findMenuItem(HMENU menu, UINT item, UINT flags) {
    Menu* m = findMenu(menu);
    if (!m) return std::nullopt;
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size()) return std::nullopt;
        return MenuItemPlace{menu, item, {}};
    }
    MenuItemPlace place;
    if (!findByCommand(menu, item, place, 0)) return std::nullopt;
    return place;
}

// The pointer leads into the menu's vector, so use it at once: adding or deleting an item there
// can leave it dangling.
MenuItem* itemAt(const MenuItemPlace& place) {
    Menu* m = findMenu(place.menu);
    return m && place.index < m->items.size() ? &m->items[place.index] : nullptr;
}

}  // namespace core

namespace {

core::MenuItem* findItem(HMENU menu, UINT item, UINT flags) {
    std::optional<core::MenuItemPlace> place = core::findMenuItem(menu, item, flags);
    return place ? core::itemAt(*place) : nullptr;
}

}  // namespace

// Each call builds a new tree with its own handles, so changes to one loaded menu do not show in
// another loaded under the same name.
HMENU LoadMenu(HINSTANCE, const char* name) {
    if (!name) return HMENU{};
    const auto& menus = core::state().resources.table.menus;
    auto it = menus.find(name);
    return it == menus.end() ? HMENU{} : core::buildMenu(it->second.items);
}

HMENU GetMenu(HWND hwnd) {
    core::Window* w = core::state().window(hwnd);
    return w ? w->menu : HMENU{};
}

// A null menu takes the bar away, while any other handle must be in the table. The previous menu
// is not destroyed here and keeps its handle.
BOOL SetMenu(HWND hwnd, HMENU menu) {
    core::Window* w = core::state().window(hwnd);
    if (!w || (w->style & WS_CHILD) || (!isNull(menu) && !core::findMenu(menu))) return FALSE;
    w->menu = menu;
    core::menuBarChanged(hwnd);
    return TRUE;
}

// Null also when the entry exists but is a plain command or separator.
HMENU GetSubMenu(HMENU menu, int position) {
    if (position < 0) return HMENU{};
    core::MenuItem* item = findItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
    return item ? item->popup : HMENU{};
}

// Reverting destroys the present system menu with its popups and puts a new one in its place, so
// handles obtained earlier are dead. It returns null even on success; a second call without revert
// gives the new handle.
HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    core::Window* w = core::state().window(hwnd);
    if (!w || (w->style & WS_CHILD)) return HMENU{};
    if (revert) {
        core::destroyMenuTree(w->systemMenu);
        HMENU fresh = core::createSystemMenu();
        core::state().window(hwnd)->systemMenu = fresh;
        return HMENU{};
    }
    return w->systemMenu;
}

// The flags both choose how the item is looked up and give the new mark: without MF_CHECKED the
// mark is cleared.
int CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    core::MenuItem* it = findItem(menu, item, flags);
    if (!it) return -1;
    int previous = it->checked ? static_cast<int>(MF_CHECKED) : static_cast<int>(MF_UNCHECKED);
    it->checked = (flags & MF_CHECKED) != 0;
    return previous;
}

// Both marks are rewritten on each call, so a flag left out is cleared. A grayed item called with
// MF_DISABLED returns MF_GRAYED and ends up disabled but not grayed; with neither flag it becomes
// usable.
int EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    core::MenuItem* it = findItem(menu, item, flags);
    if (!it) return -1;
    int previous = (it->grayed ? static_cast<int>(MF_GRAYED) : 0) | (it->disabled ? static_cast<int>(MF_DISABLED) : 0);
    it->grayed = (flags & MF_GRAYED) != 0;
    it->disabled = (flags & MF_DISABLED) != 0;
    return previous;
}

int GetMenuState(HMENU menu, UINT item, UINT flags) {
    core::MenuItem* it = findItem(menu, item, flags);
    return it ? static_cast<int>(core::stateBits(*it)) : -1;
}

int GetMenuItemCount(HMENU menu) {
    core::Menu* m = core::findMenu(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

// Popup entries are refused; they come only from buildMenu. A separator drops the text and id it
// is given, so its text may be null.
BOOL AppendMenu(HMENU menu, UINT flags, UINT id, const char* text) {
    core::Menu* m = core::findMenu(menu);
    const bool separator = (flags & MF_SEPARATOR) != 0;
    if (!m || (flags & MF_POPUP) || (!separator && !text)) return FALSE;
    m->items.push_back(core::MenuItem{separator ? std::string() : std::string(text), separator ? 0 : id, separator,
                                      (flags & MF_CHECKED) != 0, (flags & MF_GRAYED) != 0, (flags & MF_DISABLED) != 0,
                                      HMENU{}});
    return TRUE;
}

// Looked up by command, the item may sit in a popup deep in the tree, so the erase works on
// place->menu and not on the menu passed in.
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) {
    const std::optional<core::MenuItemPlace> place = core::findMenuItem(menu, item, flags);
    core::Menu* m = place ? core::findMenu(place->menu) : nullptr;
    if (!m || place->index >= m->items.size()) return FALSE;
    // Read before the erase destroys the entry. The popup's tree is then freed, since no item
    // leads to it any more.
    const HMENU popup = m->items[place->index].popup;
    m->items.erase(m->items.begin() + static_cast<std::ptrdiff_t>(place->index));
    core::destroyMenuTree(popup);
    return TRUE;
}

void DrawMenuBar(HWND hwnd) {
    if (core::state().window(hwnd)) core::state().backend->menuChanged(hwnd);
}

// Windows let go of the handle while the menu still exists, so none is left naming this menu once
// its record is removed.
BOOL DestroyMenu(HMENU menu) {
    if (!core::findMenu(menu)) return FALSE;
    core::detachFromWindows(menu);
    core::destroyMenuTree(menu);
    return TRUE;
}

}  // namespace plat
