/*
 * Writes and reads bitmap header fields as plain bytes, and allocates, fills and frees the two
 * memory blocks of a picture. The header comes first: allocatePictureBits takes width and height
 * from it, so initBitmapHeader has to run between the two allocations. fillBackground then goes by
 * the size of the bits block alone.
 */
#include "app/drawing/frame_buffer.h"

#include <algorithm>
#include <cstring>

namespace spiralux {

namespace {

// Low byte first, as bitmap headers are laid out, whatever the machine's own byte order: 0x0428 is
// stored as 28, 04.
void put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t get32(const std::uint8_t* p) {
    return p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

}  // namespace

void initBitmapHeader(std::uint8_t* header, std::int32_t width, std::int32_t height, int bitsPerPixel) {
    std::memset(header, 0, bitmapHeaderSize);
    // Rounds up to the next depth stored: 5 becomes 8, 16 becomes 24.
    const int bits = bitsPerPixel <= 1 ? 1 : bitsPerPixel <= 4 ? 4 : bitsPerPixel <= 8 ? 8 : 24;
    put32(header + 0, bitmapHeaderSize);
    put32(header + 4, static_cast<std::uint32_t>(width));
    put32(header + 8, static_cast<std::uint32_t>(height));
    put16(header + 12, 1);
    put16(header + 14, static_cast<std::uint16_t>(bits));
    // Rows count with their padding: 5 x 3 pixels at 8 bits take 8 bytes a row, 24 in all.
    put32(header + 20, static_cast<std::uint32_t>(rowStride(width, bits)) * static_cast<std::uint32_t>(height));
}

std::int32_t headerWidth(const std::uint8_t* header) { return static_cast<std::int32_t>(get32(header + 4)); }
std::int32_t headerHeight(const std::uint8_t* header) { return static_cast<std::int32_t>(get32(header + 8)); }
std::uint32_t headerImageSize(const std::uint8_t* header) { return get32(header + 20); }

void fillColourTableRgb(std::uint8_t* header, const plat::PALETTEENTRY* entries, int deviceColours) {
    std::uint8_t* table = header + bitmapHeaderSize;
    for (int i = 0; i < std::min(deviceColours, colourTableEntries); ++i) {
        table[4 * i + 0] = entries[i].peBlue;
        table[4 * i + 1] = entries[i].peGreen;
        table[4 * i + 2] = entries[i].peRed;
        table[4 * i + 3] = 0;
    }
}

// Slots are 2 bytes here, not 4, so 256 of them fill the first 512 bytes of the table and leave
// the rest as it was.
void fillColourTableIndices(std::uint8_t* header, int deviceColours) {
    std::uint8_t* table = header + bitmapHeaderSize;
    for (int i = 0; i < std::min(deviceColours, colourTableEntries); ++i)
        put16(table + 2 * i, static_cast<std::uint16_t>(i));
}

}  // namespace spiralux

#include "app/core/locked_block.h"
#include "platform/memory.h"

namespace spiralux {

bool allocateBitmapHeader(FrameBuffer& frame) {
    frame.header = plat::GlobalAlloc(plat::GMEM_MOVEABLE | plat::GMEM_ZEROINIT, bitmapHeaderBlockSize);
    return !plat::isNull(frame.header);
}

bool allocatePictureBits(FrameBuffer& frame) {
    // The old bits go before the new size is known, so a failure below leaves no earlier picture
    // to fall back on.
    freeBlock(frame.bits);
    std::uint32_t size = 0;
    {
        LockedBlock header(frame.header);
        if (!header) return false;
        const std::int32_t width = headerWidth(header.get());
        const std::int32_t height = headerHeight(header.get());
        if (width > 0 && height > 0)
            size = static_cast<std::uint32_t>(rowStride(width)) * static_cast<std::uint32_t>(height);
    }
    // A width or height of 0 or less ends here and counts as success.
    if (size == 0) return true;
    frame.bits = plat::GlobalAlloc(plat::GMEM_MOVEABLE | plat::GMEM_ZEROINIT, size);
    return !plat::isNull(frame.bits);
}

void fillBackground(FrameBuffer& frame, std::int16_t backgroundIndex) {
    LockedBlock bits(frame.bits);
    if (!bits) return;
    // The block may be larger than was asked for; all of it is filled.
    std::memset(bits.get(), backgroundIndex & 0xFF, plat::GlobalSize(frame.bits));
}

void freeFrameBuffer(FrameBuffer& frame) {
    freeBlock(frame.header);
    freeBlock(frame.bits);
}

}  // namespace spiralux
