// Global and local memory blocks, and the failures tests ask for.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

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
    int failSurfaceIn = 0;
    // Memory a test left the model (global and local blocks together); none: what the system has.
    std::optional<std::size_t> limit;
    std::size_t inUse = 0;
};

// What this process can still be given, in bytes: the least of the system's
// available memory, what RLIMIT_AS and RLIMIT_DATA leave beside the process's
// present size, and what the memory limit of its control group (version 1
// or 2, and of the groups above it) leaves. None when nothing says.
std::optional<std::size_t> memoryAvailableToProcess();
// What the memory limits of the control groups named in groupsFile (as
// /proc/self/cgroup lists them) leave, with the hierarchies mounted under
// mountRoot (as /sys/fs/cgroup); none when no group has a limit.
std::optional<std::size_t> controlGroupRoom(const std::string& groupsFile, const std::string& mountRoot);
// Whether this many bytes may be taken: for a large request, whether the
// process can still be given them with some room to spare for the program.
bool memoryAffordable(std::size_t bytes);
// Counts a call down to a requested failure; true for the call that fails.
bool failsNow(int& callsLeft);

// The clipboard's access to global blocks: a new block holding a copy of
// the bytes (none when memory is short), the record of a block, and freeing
// a block whoever owns it.
HGLOBAL globalBlockFrom(const void* bytes, std::size_t size);
MemoryBlock* globalBlock(HGLOBAL block);
void destroyGlobalBlock(HGLOBAL block);

}  // namespace plat::core
