// The picture in memory: an 8-bit bottom-up device-independent bitmap, a
// 1064-byte header block (header and 256-entry colour table) and the bits.
#pragma once

#include <cstdint>

#include "platform/gdi.h"

namespace spiralux {

constexpr int bitmapHeaderSize = 40;
constexpr int colourTableEntries = 256;
constexpr int bitmapHeaderBlockSize = bitmapHeaderSize + colourTableEntries * 4;  // 1064

// Bytes per row, padded to a multiple of 4.
constexpr std::int32_t rowStride(std::int32_t width, int bitsPerPixel = 8) {
    return ((bitsPerPixel * width + 31) / 32) * 4;
}

// Clears the 40-byte header and fills it for a picture of width x height; the
// bit count stored is 1, 4, 8 or 24. The colour table is left alone.
void initBitmapHeader(std::uint8_t* header, std::int32_t width, std::int32_t height, int bitsPerPixel);

std::int32_t headerWidth(const std::uint8_t* header);
std::int32_t headerHeight(const std::uint8_t* header);
std::uint32_t headerImageSize(const std::uint8_t* header);

// Colour form: entry i = blue, green, red, 0 of palette entry i, for i below deviceColours.
void fillColourTableRgb(std::uint8_t* header, const plat::PALETTEENTRY* entries, int deviceColours);
// Index form: the 16-bit value i in slot i, for i below deviceColours.
void fillColourTableIndices(std::uint8_t* header, int deviceColours);

}  // namespace spiralux

#include "app/core/program_state.h"

namespace spiralux {

// Allocates the zero-filled 1064-byte header block; false when memory is short.
bool allocateBitmapHeader(FrameBuffer& frame);
// Frees the previous bits and allocates zero-filled bits of stride x height
// for the header's size. Returns false when a non-empty size could not be had;
// an empty picture gets no bits.
bool allocatePictureBits(FrameBuffer& frame);
// Sets every byte of the bits, padding included, to the low byte of the background index.
void fillBackground(FrameBuffer& frame, std::int16_t backgroundIndex);
void freeFrameBuffer(FrameBuffer& frame);

}  // namespace spiralux
