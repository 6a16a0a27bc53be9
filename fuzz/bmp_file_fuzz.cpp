// The reader of the program's own BMP files (spiralux-render --join-frames
// takes frame files through it): whatever it accepts lies wholly inside the
// bytes and has the size its header gives.
#include <cstdint>
#include <cstdlib>

#include "app/drawing/frame_buffer.h"
#include "app/export/bmp_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto view = spiralux::readBmpFileView(data, size);
    if (!view) return 0;
    const std::size_t rows =
        static_cast<std::size_t>(spiralux::rowStride(view->width)) * static_cast<std::size_t>(view->height);
    if (view->headerBlock != data + spiralux::bmpFileHeaderSize || view->bits != data + spiralux::bmpPixelOffset ||
        view->bitsSize != rows || view->bits + view->bitsSize != data + size)
        std::abort();
    unsigned sum = 0;  // every byte of the view read, so that the sanitizer sees a read past the input
    for (std::size_t i = 0; i < spiralux::bitmapHeaderBlockSize; ++i) sum += view->headerBlock[i];
    for (std::size_t i = 0; i < view->bitsSize; ++i) sum += view->bits[i];
    return static_cast<int>(sum & 0);
}
