// The BMP file the program writes: a 14-byte file header, the picture's
// 1064-byte header block (colour table in RGB form) and its pixel bits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace spiralux {

constexpr std::uint32_t bmpFileHeaderSize = 14;
constexpr std::uint32_t bmpPixelOffset = 1078;  // 14 + 40 + 1024

std::array<std::uint8_t, bmpFileHeaderSize> bmpFileHeader(std::uint32_t pixelBytes);

// Where the parts of such a file lie in its bytes.
struct BmpFileView {
    std::int32_t width = 0, height = 0;
    const std::uint8_t* headerBlock = nullptr;  // 40-byte header and 256-entry colour table
    const std::uint8_t* bits = nullptr;
    std::uint32_t bitsSize = 0;
};

// Reads the bytes as a BMP file of the layout above; none unless they are
// exactly one: "BM", file size and pixel offset as written, the 8-bit header
// the program makes for a width and height of 1 to 32767, and pixel data of
// the padded rows, nothing more and nothing less.
std::optional<BmpFileView> readBmpFileView(const std::uint8_t* data, std::size_t size);

}  // namespace spiralux
