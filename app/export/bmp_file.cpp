#include "app/export/bmp_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/drawing/frame_buffer.h"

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

bool writeBmpFile(const std::string& path, const std::uint8_t* headerBlock, const std::uint8_t* bits,
                  std::size_t bitsSize) {
    if (!headerBlock || (!bits && bitsSize > 0)) return false;
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    const auto fileHeader = bmpFileHeader(static_cast<std::uint32_t>(bitsSize));
    if (std::fwrite(fileHeader.data(), 1, fileHeader.size(), file.get()) != fileHeader.size()) return false;
    if (std::fwrite(headerBlock, 1, bitmapHeaderBlockSize, file.get()) != bitmapHeaderBlockSize) return false;
    constexpr std::size_t chunk = 32768;
    for (std::size_t done = 0; done < bitsSize;) {
        const std::size_t n = std::min(chunk, bitsSize - done);
        if (std::fwrite(bits + done, 1, n, file.get()) != n) return false;
        done += n;
    }
    return std::fclose(file.release()) == 0;
}

}  // namespace spiralux
