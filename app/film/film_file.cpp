/*
 * Writes and reads films as a bitmap header, a palette block and the encoded frames one after
 * another. saveFilm sends all of it through one safe writer, so a failure in any part leaves the
 * target as it was. readFilm and readFilmData each wrap their input in a source function and share
 * readFilmFrom, which checks the header before it replaces the settings, palette and frames in the
 * program. saveFilmFrame stands apart: it exports one stored frame as a picture under a newly
 * built header.
 */
#include "app/film/film_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/colours/palette_model.h"
#include "app/core/locked_block.h"
#include "app/core/messages.h"
#include "app/core/resource_ids.h"
#include "app/drawing/frame_buffer.h"
#include "app/export/file_dialog.h"
#include "app/export/picture_file.h"
#include "app/export/safe_file.h"
#include "app/film/film_store.h"
#include "app/film/frame_rle.h"
#include "platform/files.h"
#include "platform/memory.h"

namespace spiralux {

namespace {

// Where a BITMAPINFOHEADER keeps biClrUsed, its count of colours in use.
constexpr std::size_t clrUsedOffset = 32;

// Put together byte by byte, lowest first, so neither the alignment of the buffer nor the
// machine's byte order matters.
std::uint32_t get32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint16_t get16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

void put32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// How many entries of workingPalette the palette block carries.
int paletteEntriesHeld(const Program& p, const WorkingPaletteLock& record) {
    // The bounds keep the loops that use this count inside the record, and a negative colour count
    // becomes 0.
    return std::clamp(std::min<int>(p.settings.deviceColours, record.capacity()), 0, 256);
}

// Reads until `size` bytes or the end of the data; the bytes read.
std::size_t readFully(const FilmSource& source, std::uint8_t* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const std::size_t n = source(buffer + done, size - done);
        if (n == 0) break;
        // A source may give less than was asked without being at its end; only 0 ends the loop.
        // The minimum keeps done from passing size if a source reports too much.
        done += std::min(n, size - done);
    }
    return done;
}

}  // namespace

bool writeFilmHead(Program& p, SafeFileWriter& file) {
    // Zeroed so that palette slots left unfilled are written as zeros; the block keeps its full
    // size even when the palette cannot be locked, and the frames start at the same offset.
    std::uint8_t head[filmHeadSize] = {};
    std::memcpy(head, p.film.store.header.data(), bitmapHeaderSize);
    // The file carries the palette size where the film in memory keeps 0.
    put32(head + clrUsedOffset, static_cast<std::uint16_t>(p.settings.paletteSize));
    {
        WorkingPaletteLock record(p.colours.workingPalette);
        if (record) {
            const int n = paletteEntriesHeld(p, record);
            for (int i = 0; i < n; ++i) {
                const plat::PALETTEENTRY& e = record.entries()[i];
                std::uint8_t* slot = head + bitmapHeaderSize + 4 * i;
                // Red comes first here, unlike the blue-first colour table of a BMP file;
                // readFilmFrom relies on the same order.
                slot[0] = e.peRed;
                slot[1] = e.peGreen;
                slot[2] = e.peBlue;
                slot[3] = e.peFlags;
            }
        }
    }
    return file.write(head, bitmapHeaderSize) && file.write(head + bitmapHeaderSize, filmPaletteBlockSize);
}

int appendFilmFrame(Program& p, int frame, SafeFileWriter& file) {
    FilmStore& film = p.film.store;
    if (frame < 0 || frame >= film.count) return 0;
    const plat::HGLOBAL block = film.frames[static_cast<std::size_t>(frame)];
    LockedBlock bits(block);
    if (!bits) return 0;
    // The smaller of the two sizes, so that encoding does not run past the end of a block shorter
    // than a frame.
    const auto size = static_cast<std::uint32_t>(std::min<std::size_t>(filmFrameSize(film), plat::GlobalSize(block)));
    return encodeFrame(bits.get(), size, [&](const std::uint8_t* data, std::size_t n) { return file.write(data, n); })
               ? 1
               : 0;
}

bool saveFilm(Program& p, const char* path) {
    if (!path) return false;
    return writeFileSafely(path, [&p](SafeFileWriter& file) {
        if (!writeFilmHead(p, file)) return false;
        // A film without frames is saved as its head alone.
        for (int i = 0; i < p.film.store.count; ++i)
            if (!appendFilmFrame(p, i, file)) return false;
        return true;
    });
}

int saveFilmFrame(Program& p, int frame, const char* path) {
    FilmStore& film = p.film.store;
    if (frame < 0 || frame >= film.count) return 0;
    plat::HGLOBAL header = plat::GlobalAlloc(plat::GMEM_MOVEABLE | plat::GMEM_ZEROINIT, bitmapHeaderBlockSize);
    if (plat::isNull(header)) return 0;
    {
        // The inner scope ends the lock before the header's handle goes to a file writer.
        LockedBlock block(header);
        if (!block) {
            freeBlock(header);
            return 0;
        }
        // The program's own header for the film's size: what else a film head
        // held (planes, compression, important colours) is not the picture's.
        initBitmapHeader(block.get(), headerWidth(film.header.data()), headerHeight(film.header.data()), 8);
        // RGB form whatever the display uses, because a picture file needs real colours and not
        // palette indices.
        fillColourTableRgb(p, block.get());
    }
    const plat::HGLOBAL bits = film.frames[static_cast<std::size_t>(frame)];
    const int written = typeOfName(path, FileTypes::Bitmap, fileTypes::bmp) == fileTypes::png
                            ? writePngFile(path, header, bits)
                            : writeBmpFile(path, header, bits);
    // Only the header was made here; the frame's bits still belong to the store.
    freeBlock(header);
    return written;
}

bool filmHeadAcceptable(const std::uint8_t* head) {
    if (get16(head) != bitmapHeaderSize) return false;
    const auto width = static_cast<std::int32_t>(get32(head + 4));
    const auto height = static_cast<std::int32_t>(get32(head + 8));
    // The upper limit is what the 16-bit picture settings can hold. A negative height, the mark of
    // a top-down bitmap, is refused too.
    if (width < 1 || width > 32767 || height < 1 || height > 32767) return false;
    if (get16(head + 14) != 8) return false;
    // Multiplied in 64 bits so that the product cannot wrap before it is compared with the size
    // stated in the head.
    const std::uint64_t frameSize = static_cast<std::uint64_t>(rowStride(width)) * static_cast<std::uint64_t>(height);
    return get32(head + 20) == frameSize;
}

int readFilmFrom(Program& p, const FilmSource& source) {
    std::uint8_t head[bitmapHeaderSize];
    // A short or unsuitable head ends the read before anything in the program has changed, so the
    // film held until now stays.
    if (readFully(source, head, sizeof head) != sizeof head || !filmHeadAcceptable(head)) {
        showWarning(loadMessage(strings::unrecognizedFileFormat));
        return 0;
    }
    FilmStore& film = p.film.store;
    PictureSettings& s = p.settings;
    std::memcpy(film.header.data(), head, sizeof head);
    const std::uint16_t paletteSize = get16(head + clrUsedOffset);
    // Memory keeps 0 here; writeFilmHead puts the palette size back on saving.
    put32(film.header.data() + clrUsedOffset, 0);
    // 0 and 256 both become 236, while 100 stays 100.
    s.paletteSize = static_cast<std::int16_t>(paletteSize == 0 || paletteSize > 236 ? 236 : paletteSize);
    s.pictureWidth = static_cast<std::int16_t>(get16(head + 4));
    s.pictureHeight = static_cast<std::int16_t>(get16(head + 8));

    std::uint8_t palette[filmPaletteBlockSize];
    // Read even if the palette cannot be locked below, since the source must stand at the first
    // frame afterwards.
    const std::size_t paletteRead = readFully(source, palette, sizeof palette);
    {
        WorkingPaletteLock record(p.colours.workingPalette);
        if (record) {
            // Only the entries the palette has room for; a short block gives what it holds.
            const int n = std::min<int>(paletteEntriesHeld(p, record), static_cast<int>(paletteRead / 4));
            for (int i = 0; i < n; ++i) {
                const std::uint8_t* slot = palette + 4 * i;
                record.entries()[i] = plat::PALETTEENTRY{slot[0], slot[1], slot[2], slot[3]};
            }
        }
    }

    clearFilm(film);
    film.frameCutShort = 0;
    const std::uint32_t frameSize = filmFrameSize(film);
    FrameDecoder decoder(source);
    while (!decoder.atEnd()) {
        // Checked before the slot is taken, so the index stays inside the frame array; the frames
        // read so far are kept.
        if (film.count >= maxFilmFrames) {
            showWarning(loadMessage(strings::maximumFramesReached));
            break;
        }
        plat::HGLOBAL& slot = film.frames[static_cast<std::size_t>(film.count)];
        // Stored in the film at once, but counted only after decoding, so a slot that failed is
        // not taken for a frame.
        slot = plat::GlobalAlloc(plat::GMEM_MOVEABLE | plat::GMEM_ZEROINIT, frameSize);
        if (plat::isNull(slot)) {
            showMemoryWarning(" (1)");
            break;
        }
        LockedBlock frame(slot);
        if (!frame) {
            freeBlock(slot);
            showMemoryWarning(" (2)");
            break;
        }
        // A short frame is still kept and counted. Its number from 1 is noted, so a cut third
        // frame gives 3, and a later short one overwrites it.
        if (decoder.decodeFrame(frame.get(), frameSize) < frameSize)
            film.frameCutShort = static_cast<std::int16_t>(film.count + 1);
        ++film.count;
    }
    // Also reached after the warnings in the loop: a partly loaded film, even one without frames,
    // counts as read.
    return 1;
}

int readFilm(Program& p, const char* path) {
    plat::OFSTRUCT info{};
    const plat::HFILE file = path ? plat::OpenFile(path, &info, plat::OF_READ) : plat::HFILE_ERROR;
    if (file == plat::HFILE_ERROR) {
        showWarning(loadMessage(strings::unableToOpenFile));
        return 0;
    }
    const int result = readFilmFrom(p, [file](std::uint8_t* buffer, std::size_t room) -> std::size_t {
        const plat::UINT n = plat::_lread(file, buffer, static_cast<plat::UINT>(room));
        // _lread reports an error as -1, which readFully would otherwise take for a full buffer;
        // as 0 it ends the data.
        return n == static_cast<plat::UINT>(-1) ? 0 : n;
    });
    plat::_lclose(file);
    return result;
}

int readFilmData(Program& p, const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    return readFilmFrom(p, [&](std::uint8_t* buffer, std::size_t room) {
        // Once the data is used up this gives 0, which readFully takes as the end; the offset
        // lasts across calls because it is captured by reference.
        const std::size_t n = std::min(room, size - at);
        if (n != 0) std::memcpy(buffer, data + at, n);
        at += n;
        return n;
    });
}

}  // namespace spiralux
