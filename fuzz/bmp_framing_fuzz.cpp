// The desktop clipboard's picture reader: BMP files and packed DIBs that
// other programs put there. Whatever is accepted converts back and forth.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/qt/bmp_framing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto dib = plat::qt::dibFromBmpFile(data, size)) {
        const auto bmp = plat::qt::bmpFileFromDib(*dib);
        if (!bmp) std::abort();  // a DIB read from a file can be framed again
        const auto again = plat::qt::dibFromBmpFile(bmp->data(), bmp->size());
        if (!again || *again != *dib) std::abort();
    }
    (void)plat::qt::bmpFileFromDib(std::vector<std::uint8_t>(data, data + size));
    return 0;
}
