// The clipboard's open state and the objects it owns.
#pragma once

#include "platform/backend.h"
#include "platform/types.h"

namespace plat::core {

struct ClipboardSystem {
    bool open = false;
    bool changed = false;          // emptied or given data since it was opened
    bool lockedElsewhere = false;  // held by another program (a test's lock)
    // The store's contents that the objects below stand for; the objects are
    // made from these bytes when first asked for.
    ClipboardContents known;
    HGLOBAL dib{};
    HPALETTE palette{};
    HGLOBAL text{};
};

}  // namespace plat::core
