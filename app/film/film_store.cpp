/*
 * Keeps a film as up to maxFilmFrames movable memory blocks, filled from slot 0 upwards, with
 * count telling how many are valid. A single bitmap header serves the whole film: it is taken from
 * the picture when the first frame is appended, and filmFrameSize works out every block size from
 * it. So the header has to be in place before a block is allocated or copied. Blocks are reached
 * through LockedBlock, which is tested before its pointer is used.
 */
#include "app/film/film_store.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/colours/palette_model.h"
#include "app/core/locked_block.h"
#include "app/core/messages.h"
#include "app/core/resource_ids.h"
#include "app/drawing/frame_buffer.h"
#include "platform/memory.h"

namespace spiralux {

void showMemoryWarning(const char* suffix) {
    const std::string text = std::string(loadMessage(strings::notEnoughMemory)) + suffix;
    showWarning(text.c_str());
}

std::uint32_t filmFrameSize(const FilmStore& film) { return headerImageSize(film.header.data()); }

// Goes through the whole slot array instead of stopping at count. The next append then finds count
// at 0 and takes a new header.
void clearFilm(FilmStore& film) {
    for (int i = 0; i < maxFilmFrames; ++i) freeBlock(film.frames[static_cast<std::size_t>(i)]);
    film.count = 0;
}

void prepareColourTable(Program& p) {
    if (p.settings.paletteDevice != 0)
        fillColourTableIndices(p, p.film.store.header.data());
    else
        fillColourTableRgb(p, p.film.store.header.data());
}

void appendFrame(Program& p) {
    FilmStore& film = p.film.store;
    if (film.count >= maxFilmFrames) return;
    // Must run before the size is computed below, since that size comes from the film header.
    // Later frames keep this header.
    if (film.count == 0) {
        LockedBlock header(p.drawing.frameBuffer.header);
        if (header) std::memcpy(film.header.data(), header.get(), bitmapHeaderSize);
        prepareColourTable(p);
    }
    const std::uint32_t size = filmFrameSize(film);
    plat::HGLOBAL& slot = film.frames[static_cast<std::size_t>(film.count)];
    slot = plat::GlobalAlloc(plat::GMEM_MOVEABLE | plat::GMEM_ZEROINIT, size);
    if (plat::isNull(slot)) {
        showMemoryWarning(" (1)");
        p.drawState = Paused;
        return;
    }
    {
        LockedBlock frame(slot);
        if (!frame) {
            freeBlock(slot);
            showMemoryWarning(" (2)");
            p.drawState = Paused;
            return;
        }
        // Without pixels the block simply stays zero-filled from GMEM_ZEROINIT. With them, the
        // copy length is the smaller of frame size and source block, so neither block is overrun
        // and a remainder stays zero.
        if (film.keepsPixels) {
            LockedBlock bits(p.drawing.frameBuffer.bits);
            if (bits)
                std::memcpy(frame.get(), bits.get(),
                            std::min<std::size_t>(size, plat::GlobalSize(p.drawing.frameBuffer.bits)));
        }
    }
    // Counted only once the block is allocated and lockable; after a failure the next append uses
    // the same slot.
    ++film.count;
}

void copyFrameToPicture(Program& p, int frame) {
    FrameBuffer& picture = p.drawing.frameBuffer;
    FilmStore& film = p.film.store;
    // Frames are numbered from 0 here. The test comes before the old bits are freed, so a refused
    // call leaves the picture as it was.
    if (plat::isNull(picture.header) || plat::isNull(picture.bits) || frame < 0 || frame >= film.count) return;
    freeBlock(picture.bits);
    const std::uint32_t size = filmFrameSize(film);
    picture.bits = plat::GlobalAlloc(plat::GMEM_MOVEABLE | plat::GMEM_ZEROINIT, size);
    if (plat::isNull(picture.bits)) return;
    LockedBlock bits(picture.bits);
    if (!bits) {
        freeBlock(picture.bits);
        return;
    }
    {
        LockedBlock header(picture.header);
        if (header) std::memcpy(header.get(), film.header.data(), bitmapHeaderSize);
    }
    LockedBlock source(film.frames[static_cast<std::size_t>(frame)]);
    if (source) std::memcpy(bits.get(), source.get(), size);
}

}  // namespace spiralux
