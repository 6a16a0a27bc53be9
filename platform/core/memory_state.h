// Global and local memory blocks, and the failures tests ask for.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/core/handle_table.h"
#include "platform/types.h"

namespace plat::core {

struct FreeMemory {
    void operator()(void* p) const { std::free(p); }
};

struct MemoryBlock {
    std::unique_ptr<std::byte, FreeMemory> data;
    std::size_t size = 0;
    int locks = 0;
    bool clipboardOwned = false;  // handed to the clipboard: only the clipboard frees it
};

struct MemorySystem {
    HandleTable<MemoryBlock> global;
    HandleTable<MemoryBlock> local;
    // Calls to go before the one that fails (0: none fails).
    int failGlobalAllocIn = 0;
    int failGlobalLockIn = 0;
    int failLocalAllocIn = 0;
    // Memory a test left the model (global and local blocks together); none: what the system has.
    std::optional<std::size_t> limit;
    std::size_t inUse = 0;
};

// The clipboard's access to global blocks: a new block holding a copy of
// the bytes (none when memory is short), the record of a block, and freeing
// a block whoever owns it.
HGLOBAL globalBlockFrom(const void* bytes, std::size_t size);
MemoryBlock* globalBlock(HGLOBAL block);
void destroyGlobalBlock(HGLOBAL block);

}  // namespace plat::core
