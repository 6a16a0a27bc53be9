#include "app/export/bmp_file.h"


namespace spiralux {

std::array<std::uint8_t, bmpFileHeaderSize> bmpFileHeader(std::uint32_t pixelBytes) {
    std::array<std::uint8_t, bmpFileHeaderSize> h{};
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) h[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    h[0] = 'B';
    h[1] = 'M';
    put32(2, bmpPixelOffset + pixelBytes);
    put32(10, bmpPixelOffset);
    return h;
}

}  // namespace spiralux
