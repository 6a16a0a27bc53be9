/*
 * Puts the drawn picture on the clipboard as one packed block, with its palette beside it. The
 * block is complete before the clipboard is opened, so a failed copy does not empty it.
 */
#include "app/export/clipboard_copy.h"

#include <cstring>

#include "app/colours/palette_model.h"
#include "app/core/locked_block.h"
#include "app/core/program_state.h"
#include "app/drawing/frame_buffer.h"
#include "platform/clipboard.h"
#include "platform/memory.h"

namespace spiralux {

plat::HGLOBAL copyPictureBlock(plat::HGLOBAL header, plat::HGLOBAL bits) {
    if (plat::isNull(header) || plat::isNull(bits)) return plat::HGLOBAL{};
    const std::size_t size = plat::GlobalSize(bits);
    plat::HGLOBAL copy = plat::GlobalAlloc(plat::GMEM_MOVEABLE | plat::GMEM_ZEROINIT, bitmapHeaderBlockSize + size);
    if (plat::isNull(copy)) return copy;
    LockedBlock target(copy), head(header), pixels(bits);
    if (!target || !head || !pixels) {
        freeBlock(copy);
        return copy;
    }
    // The bits follow the header block directly, as CF_DIB requires.
    std::memcpy(target.get(), head.get(), bitmapHeaderBlockSize);
    std::memcpy(target.get() + bitmapHeaderBlockSize, pixels.get(), size);
    return copy;
}

void copyCommand(plat::HWND window) {
    Program& p = program();
    // Nothing drawn yet, or no memory for the copy: the clipboard keeps what it had.
    plat::HGLOBAL block = copyPictureBlock(p.drawing.frameBuffer.header, p.drawing.frameBuffer.bits);
    if (plat::isNull(block)) return;
    if (!plat::OpenClipboard(window)) {
        // The block is still ours until SetClipboardData takes it, so it is freed here.
        plat::GlobalFree(block);
        return;
    }
    plat::EmptyClipboard();
    {
        // The inner scope ends the lock before the block is handed over, as the clipboard wants it
        // unlocked. Only the copy's colour table is rewritten; the frame buffer keeps its own.
        LockedBlock copy(block);
        if (copy) fillColourTableRgb(p, copy.get());
    }
    plat::SetClipboardData(plat::CF_DIB, block);
    // A copy again, since the clipboard will own it; if none can be made, the picture goes alone.
    plat::HPALETTE palette = copyPalette(p.colours.picturePalette);
    if (!plat::isNull(palette)) plat::SetClipboardData(plat::CF_PALETTE, palette);
    plat::CloseClipboard();
}

}  // namespace spiralux
