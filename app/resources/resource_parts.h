// The pieces the resource table is assembled from, one file each.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/window.h"

namespace spiralux::resources {

plat::MenuTemplate mainMenu();
std::vector<plat::AcceleratorTemplate> mandAccelTable();
std::map<plat::UINT, std::string> stringTable();
plat::ImageResource appIcon();
plat::ImageResource appCursor();

// Every feature's dialog templates, by name.
using DialogTemplates = std::map<std::string, plat::DialogTemplate>;
DialogTemplates dialogTemplates();

}  // namespace spiralux::resources
