// The program's registered resources, and the cursors and icons loaded from
// them or from the system's set.
#pragma once

#include <string>

#include "platform/core/handle_table.h"
#include "platform/resources.h"

namespace plat::core {

// A loaded cursor or icon: a system one by its id name ("#32514"), or one of
// the program's by its resource name.
struct LoadedImage {
    std::string name;
    bool system = false;
};

struct ResourceSystem {
    ResourceTable table;
    HandleTable<LoadedImage> cursors;
    HandleTable<LoadedImage> icons;
};

LoadedImage* findCursor(HCURSOR cursor);

}  // namespace plat::core
