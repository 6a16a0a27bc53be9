// Shared libraries the program loaded.
#pragma once

#include <memory>

#include "platform/core/handle_table.h"

namespace plat::core {

struct LibraryCloser {
    void operator()(void* handle) const;
};

struct Library {
    std::unique_ptr<void, LibraryCloser> handle;
};

struct LibrarySystem {
    HandleTable<Library> libraries;
};

}  // namespace plat::core
