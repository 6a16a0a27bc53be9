// A global memory block locked for the lifetime of this object.
#pragma once

#include <cstdint>

#include "platform/memory.h"

namespace spiralux {

class LockedBlock {
public:
    explicit LockedBlock(plat::HGLOBAL block)
        : block_(block), bytes_(plat::isNull(block) ? nullptr : static_cast<std::uint8_t*>(plat::GlobalLock(block))) {}
    ~LockedBlock() {
        if (bytes_) plat::GlobalUnlock(block_);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    std::uint8_t* get() const { return bytes_; }
    explicit operator bool() const { return bytes_ != nullptr; }

private:
    plat::HGLOBAL block_;
    std::uint8_t* bytes_;
};

// Frees a global block (if any) and clears the handle.
inline void freeBlock(plat::HGLOBAL& block) {
    if (!plat::isNull(block)) plat::GlobalFree(block);
    block = plat::HGLOBAL{};
}

}  // namespace spiralux
