// The BMP file the program writes: a 14-byte file header, the picture's
// 1064-byte header block (colour table in RGB form) and its pixel bits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace spiralux {

constexpr std::uint32_t bmpFileHeaderSize = 14;
constexpr std::uint32_t bmpPixelOffset = 1078;  // 14 + 40 + 1024

std::array<std::uint8_t, bmpFileHeaderSize> bmpFileHeader(std::uint32_t pixelBytes);

}  // namespace spiralux
