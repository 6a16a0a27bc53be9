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
std::map<std::string, plat::DialogTemplate> dialogTemplates();

}  // namespace spiralux::resources
