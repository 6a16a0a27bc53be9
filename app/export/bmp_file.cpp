/*
 * Builds the file header of an 8-bit BMP and checks bytes read back against the same layout. The
 * reader rebuilds the header it expects and compares, rather than interpreting each field, so
 * other BMP variants are refused.
 */
#include "app/export/bmp_file.h"

#include <cstring>

#include "app/drawing/frame_buffer.h"

namespace spiralux {

std::array<std::uint8_t, bmpFileHeaderSize> bmpFileHeader(std::uint32_t pixelBytes) {
    // Zero-filled, which leaves the reserved bytes 6 to 9 as the reader demands them.
    std::array<std::uint8_t, bmpFileHeaderSize> h{};
    auto put32 = [&](int at, std::uint32_t v) {
        // Low byte first, whatever the machine's own byte order.
        for (int i = 0; i < 4; ++i) h[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    h[0] = 'B';
    h[1] = 'M';
    put32(2, bmpPixelOffset + pixelBytes);
    put32(10, bmpPixelOffset);
    return h;
}

std::optional<BmpFileView> readBmpFileView(const std::uint8_t* data, std::size_t size) {
    // The size test comes first: it keeps the fixed-offset reads below inside the data.
    if (!data || size < bmpPixelOffset || data[0] != 'B' || data[1] != 'M') return std::nullopt;
    auto get32 = [&](std::size_t at) {
        return data[at] | (std::uint32_t{data[at + 1]} << 8) | (std::uint32_t{data[at + 2]} << 16) |
               (std::uint32_t{data[at + 3]} << 24);
    };
    const std::uint8_t* header = data + bmpFileHeaderSize;
    const std::uint32_t width = get32(bmpFileHeaderSize + 4), height = get32(bmpFileHeaderSize + 8);
    // Read as unsigned, a negative height is a huge number and fails here.
    if (width < 1 || width > 32767 || height < 1 || height > 32767) return std::nullopt;
    std::uint8_t expected[bitmapHeaderSize];
    initBitmapHeader(expected, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), 8);
    // The colour table lies beyond the compared bytes, so its colours are not checked.
    if (std::memcmp(header, expected, bitmapHeaderSize) != 0) return std::nullopt;
    const std::uint32_t bitsSize = headerImageSize(header);
    if (size != std::size_t{bmpPixelOffset} + bitsSize || get32(2) != size || get32(6) != 0 || get32(10) != bmpPixelOffset)
        return std::nullopt;
    // The view points into the caller's data and is valid only as long as that is.
    return BmpFileView{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), header,
                       data + bmpPixelOffset, bitsSize};
}

}  // namespace spiralux
