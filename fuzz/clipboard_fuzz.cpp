// The clipboard's palette and picture readers, as another program can fill
// the clipboard. Input: one byte of which formats are there (bit 0 a DIB,
// bit 1 a palette), two bytes (little-endian) of the DIB's length, then the
// DIB's bytes and the palette's bytes.
#include <cstdint>
#include <vector>

#include "app/colours/palette_model.h"
#include "platform/clipboard.h"
#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/headless_system.h"
#include "platform/memory.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plat::headless::reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::uint8_t formats = data[0];
    const std::size_t dibLength = std::min<std::size_t>(data[1] | (data[2] << 8), size - 3);
    plat::ClipboardContents contents;
    if (formats & 1) contents.dib = std::vector<std::uint8_t>(data + 3, data + 3 + dibLength);
    if (formats & 2) contents.palette = std::vector<std::uint8_t>(data + 3 + dibLength, data + size);
    plat::headless::setClipboardContents(contents);

    // The program's reader: the palette a new instance or Paste palette takes.
    const plat::HPALETTE copy = spiralux::readClipboardPalette(plat::HWND{});
    if (!plat::isNull(copy)) {
        std::uint16_t count = 0;
        plat::GetObject(copy, sizeof count, &count);
        plat::PALETTEENTRY entries[256];
        plat::GetPaletteEntries(copy, 0, count, entries);
        plat::DeleteObject(copy);
    }
    // The picture, as a reader of CF_DIB sees it.
    if (plat::OpenClipboard(plat::HWND{})) {
        if (plat::IsClipboardFormatAvailable(plat::CF_DIB)) {
            const plat::HGLOBAL dib = plat::GetClipboardData(plat::CF_DIB);
            if (const auto* bytes = static_cast<const std::uint8_t*>(plat::GlobalLock(dib))) {
                unsigned sum = 0;
                for (std::size_t i = 0, n = plat::GlobalSize(dib); i < n; ++i) sum += bytes[i];
                plat::GlobalUnlock(dib);
                (void)sum;
            }
        }
        plat::CloseClipboard();
    }
    return 0;
}
