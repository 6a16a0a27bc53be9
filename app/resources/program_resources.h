// The main program's resources: menu MainMenu, accelerators MandAccelTable,
// the string table, the icon AppIcon, the cursor Appcur and the dialog
// templates of every feature.
#pragma once

#include "app/core/resource_ids.h"
#include "platform/resources.h"

namespace spiralux {

const plat::ResourceTable& programResources();

}  // namespace spiralux
