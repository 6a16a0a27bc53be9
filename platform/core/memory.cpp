// Global and local memory blocks. Blocks never move, so a lock is only
// counted; sizes are std::size_t and a request the machine (or a test's
// limit) cannot serve fails with no block, never with an exception.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/core/state.h"
#include "platform/memory.h"

namespace plat {

namespace {

using core::HandleTable;
using core::MemoryBlock;

core::MemorySystem& memory() { return core::state().memory; }

using core::failsNow;

std::uint16_t allocate(HandleTable<MemoryBlock>& table, bool zeroInit, std::size_t bytes) {
    const core::MemorySystem& m = memory();
    if (m.limit && (bytes > *m.limit || m.inUse > *m.limit - bytes)) return 0;
    if (!core::memoryAffordable(bytes)) return 0;
    const std::size_t n = std::max<std::size_t>(bytes, 1);  // a zero-byte block still has an address
    void* p = zeroInit ? std::calloc(n, 1) : std::malloc(n);
    if (!p) return 0;
    MemoryBlock block;
    block.data.reset(static_cast<std::byte*>(p));
    block.size = bytes;
    const std::uint16_t handle = table.add(std::move(block));
    if (handle != 0) memory().inUse += bytes;
    return handle;
}

void* lock(HandleTable<MemoryBlock>& table, std::uint16_t handle) {
    MemoryBlock* b = table.find(handle);
    if (!b) return nullptr;
    ++b->locks;
    return b->data.get();
}

BOOL unlock(HandleTable<MemoryBlock>& table, std::uint16_t handle) {
    MemoryBlock* b = table.find(handle);
    if (!b || b->locks == 0) return FALSE;
    --b->locks;
    return b->locks > 0 ? TRUE : FALSE;
}

void destroy(HandleTable<MemoryBlock>& table, std::uint16_t handle) {
    if (MemoryBlock* b = table.find(handle)) {
        memory().inUse -= b->size;
        table.remove(handle);
    }
}

// Frees an unlocked block of the program's own; returns whether it did.
bool release(HandleTable<MemoryBlock>& table, std::uint16_t handle) {
    const MemoryBlock* b = table.find(handle);
    if (!b || b->locks > 0 || b->clipboardOwned) return false;
    destroy(table, handle);
    return true;
}

std::size_t sizeOf(HandleTable<MemoryBlock>& table, std::uint16_t handle) {
    const MemoryBlock* b = table.find(handle);
    return b ? b->size : 0;
}

}  // namespace

namespace core {

bool failsNow(int& callsLeft) {
    if (callsLeft <= 0) return false;
    return --callsLeft == 0;
}

// Requests from this size on are checked against what the process can still
// be given, so that a huge one fails cleanly instead of exhausting the machine.
constexpr std::size_t largeRequest = std::size_t{1} << 20;
// Left over beside a large block, for everything else the program does.
constexpr std::size_t reserve = std::size_t{32} << 20;

bool memoryAffordable(std::size_t bytes) {
    if (bytes >= largeRequest) {
        const std::optional<std::size_t> available = memoryAvailableToProcess();
        if (available && (*available < reserve || bytes > *available - reserve)) return false;
    }
    return true;
}

HGLOBAL globalBlockFrom(const void* bytes, std::size_t size) {
    const std::uint16_t handle = allocate(memory().global, false, size);
    if (handle != 0 && size > 0) std::memcpy(memory().global.find(handle)->data.get(), bytes, size);
    return HGLOBAL{handle};
}

MemoryBlock* globalBlock(HGLOBAL block) { return memory().global.find(handleValue(block)); }

void destroyGlobalBlock(HGLOBAL block) { destroy(memory().global, handleValue(block)); }

}  // namespace core

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes) {
    if (failsNow(memory().failGlobalAllocIn)) return HGLOBAL{};
    return HGLOBAL{allocate(memory().global, (flags & GMEM_ZEROINIT) != 0, bytes)};
}

void* GlobalLock(HGLOBAL block) {
    if (!memory().global.find(handleValue(block))) return nullptr;
    if (failsNow(memory().failGlobalLockIn)) return nullptr;
    return lock(memory().global, handleValue(block));
}

BOOL GlobalUnlock(HGLOBAL block) { return unlock(memory().global, handleValue(block)); }

HGLOBAL GlobalFree(HGLOBAL block) {
    if (isNull(block) || release(memory().global, handleValue(block))) return HGLOBAL{};
    return block;
}

std::size_t GlobalSize(HGLOBAL block) { return sizeOf(memory().global, handleValue(block)); }

HLOCAL LocalAlloc(UINT flags, std::size_t bytes) {
    if (failsNow(memory().failLocalAllocIn)) return HLOCAL{};
    return HLOCAL{allocate(memory().local, (flags & LMEM_ZEROINIT) != 0, bytes)};
}

void* LocalLock(HLOCAL block) { return lock(memory().local, handleValue(block)); }

BOOL LocalUnlock(HLOCAL block) { return unlock(memory().local, handleValue(block)); }

HLOCAL LocalFree(HLOCAL block) {
    if (isNull(block) || release(memory().local, handleValue(block))) return HLOCAL{};
    return block;
}

std::size_t LocalSize(HLOCAL block) { return sizeOf(memory().local, handleValue(block)); }

}  // namespace plat
