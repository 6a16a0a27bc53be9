// Menus and accelerator tables of the model.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/handle_table.h"
#include "platform/resources.h"
#include "platform/types.h"

namespace plat::core {

struct MenuItem {
    std::string text;
    UINT id = 0;
    bool separator = false;
    bool checked = false;
    bool grayed = false;
    bool disabled = false;
    HMENU popup{};  // non-null: the entry opens this menu

    bool usable() const { return !grayed && !disabled; }
};

struct Menu {
    std::vector<MenuItem> items;
};

struct AcceleratorTable {
    std::string name;
    std::vector<AcceleratorTemplate> entries;
};

struct MenuSystem {
    HandleTable<Menu> menus;
    HandleTable<AcceleratorTable> accelerators;
};

Menu* findMenu(HMENU menu);
// Builds a menu (and its popups) from template items; null when the table is full.
HMENU buildMenu(const std::vector<MenuItemTemplate>& items);
// A fresh system menu with its Close item.
HMENU createSystemMenu();
// Frees the menu and all its popups.
void destroyMenuTree(HMENU menu);

// Where an item is: its menu and position, and the popup entries above it
// (outermost first), each as its menu and position.
struct MenuItemPlace {
    HMENU menu{};
    std::size_t index = 0;
    std::vector<std::pair<HMENU, std::size_t>> above;
};
// Finds an item by command through the whole tree (depth first, popups
// included) or, with MF_BYPOSITION, at that position of this menu.
std::optional<MenuItemPlace> findMenuItem(HMENU menu, UINT item, UINT flags);
MenuItem* itemAt(const MenuItemPlace& place);

}  // namespace plat::core
