// The pieces the resource table is assembled from, one file each.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/resources.h"

namespace spiralux::resources {

plat::MenuTemplate mainMenu();
std::vector<plat::AcceleratorTemplate> mandAccelTable();
std::map<plat::UINT, std::string> stringTable();
plat::ImageResource appIcon();
plat::ImageResource appCursor();

// The dialog templates, by menu; dialogTemplates() holds them all.
using DialogTemplates = std::map<std::string, plat::DialogTemplate>;
DialogTemplates optionsDialogs();
DialogTemplates coloursDialogs();
DialogTemplates dialogTemplates();

// One control of a template: class, text, number, position and size in dialog units, style.
inline plat::ControlTemplate control(const char* className, const char* text, int id, int x, int y, int cx, int cy,
                                     plat::DWORD style) {
    return plat::ControlTemplate{className, text, id, x, y, cx, cy, style};
}

}  // namespace spiralux::resources
