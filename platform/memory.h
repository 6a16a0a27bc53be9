// Movable global memory and local memory blocks. Sizes may exceed 64 KB and 4 GB.
#pragma once

#include <cstddef>

#include "platform/types.h"

namespace plat {

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_MOVEABLE = 0x0002;
constexpr UINT LMEM_ZEROINIT = 0x0040;

// None (0) when the memory cannot be had (or a test made it fail).
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// The block's memory, or nullptr (also when a test made the lock fail).
void* GlobalLock(HGLOBAL block);
// TRUE while the block stays locked after this unlock.
BOOL GlobalUnlock(HGLOBAL block);
// Returns none on success, the block itself on failure (a locked block, or
// one that was handed to the clipboard).
HGLOBAL GlobalFree(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);

HLOCAL LocalAlloc(UINT flags, std::size_t bytes);
void* LocalLock(HLOCAL block);
BOOL LocalUnlock(HLOCAL block);
HLOCAL LocalFree(HLOCAL block);
std::size_t LocalSize(HLOCAL block);

}  // namespace plat
