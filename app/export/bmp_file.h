// The BMP file the program writes: a 14-byte file header, the picture's
// 1064-byte header block (colour table in RGB form) and its pixel bits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace spiralux {

constexpr std::uint32_t bmpFileHeaderSize = 14;
constexpr std::uint32_t bmpPixelOffset = 1078;  // 14 + 40 + 1024

std::array<std::uint8_t, bmpFileHeaderSize> bmpFileHeader(std::uint32_t pixelBytes);

// Writes the file; false when it cannot be created or written completely.
bool writeBmpFile(const std::string& path, const std::uint8_t* headerBlock, const std::uint8_t* bits,
                  std::size_t bitsSize);

}  // namespace spiralux
