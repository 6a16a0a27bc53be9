// The picture's palette: the logical palette record (workingPalette, local
// memory, LOGPALETTE layout) and the palette object made from it
// (picturePalette), with the operations that build, copy, resize, grey and
// paste palettes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/core/program_state.h"
#include "platform/gdi.h"

namespace spiralux {

// The display's colour count, through a context of the window: SIZEPALETTE;
// when that is 0, NUMCOLORS capped at 256 (signed: smaller values are taken
// as they are). A display reporting a negative NUMCOLORS (true colour) counts
// as 256: the program serves it as a 256-colour display without a palette.
std::int16_t countDeviceColours(plat::HWND window);
// 1 when the display's raster capabilities include RC_PALETTE, else 0.
std::int16_t isPaletteDevice(plat::HWND window);

// A locked view of workingPalette, unlocked when it goes.
class WorkingPaletteLock {
public:
    explicit WorkingPaletteLock(plat::HLOCAL record);
    ~WorkingPaletteLock();
    WorkingPaletteLock(const WorkingPaletteLock&) = delete;
    WorkingPaletteLock& operator=(const WorkingPaletteLock&) = delete;
    plat::LOGPALETTE* get() const { return record_; }
    plat::LOGPALETTE* operator->() const { return record_; }
    explicit operator bool() const { return record_ != nullptr; }
    // The record's entries, and how many of them the block has room for
    // (which may be more than its entry count says).
    plat::PALETTEENTRY* entries() const { return record_ ? record_->palPalEntry : nullptr; }
    int capacity() const { return capacity_; }

private:
    plat::HLOCAL handle_;
    plat::LOGPALETTE* record_;
    int capacity_ = 0;
};

// Allocates workingPalette for deviceColours + 1 entries ((deviceColours + 2) x 4
// bytes, zero-filled), version 0x300, entry count deviceColours. A record
// already there is freed first. False when memory is short or deviceColours
// is below 1.
bool allocateWorkingPalette(Program& p);
void freeWorkingPalette(Program& p);

// Writes the entries of workingPalette from the key colours, intensities and
// paletteSize (ramps, then the explicit system entries up to deviceColours).
void buildPalette(Program& p);

// Sets the deviceColours entries of picturePalette from workingPalette.
void setPictureEntriesFromRecord(Program& p);
// Reads the deviceColours entries of picturePalette into workingPalette.
void readPictureEntriesIntoRecord(Program& p);

// The number of entries of a palette object, 0 for none.
int paletteEntryCount(plat::HPALETTE palette);

// With a record: a new palette object from it, with the entry count the
// record holds; once it exists the old one (if any) is deleted. When creation
// fails, none is returned and the old one stays. Without a record: deletes
// the old one and returns none.
plat::HPALETTE createPicturePalette(plat::HPALETTE old, const plat::LOGPALETTE* record);
// A new palette of `wanted` entries sampled from the source (entry i = source
// entry i * m / w, all four bytes), cut to the colour count of the main
// window's display; the source stays. None without a source, for a count of
// 0, or when storage or the object cannot be had.
plat::HPALETTE resamplePalette(plat::HPALETTE source, int wanted);
// resamplePalette with the source's own entry count.
plat::HPALETTE copyPalette(plat::HPALETTE source);
// A copy of the clipboard's palette (cut to the owner's display), or none
// when the clipboard cannot be opened or holds no palette. The clipboard
// keeps its own.
plat::HPALETTE readClipboardPalette(plat::HWND owner);
// Resamples the picture entries of the record from oldSize to newSize
// entries (entry e = old entry e * oldSize / newSize, flags PC_RESERVED), sets
// its entry count (256 for 236, so that the system entries stay) and makes a
// new object; the old one is deleted once the new exists. Returns the old
// object unchanged without an object, without a record or for a size below 1,
// and none when the new object cannot be created (the old one then stays).
// The record must have room for max(oldSize, newSize) entries and the entry
// count set; workingPalette has, for every size its display allows.
plat::HPALETTE resizePalette(plat::HPALETTE palette, plat::LOGPALETTE* record, int oldSize, int newSize);
// Rewrites every byte: v mod newSize when shrinking, v * newSize / oldSize
// otherwise (held below newSize). Does nothing for a size below 1.
void remapPixels(std::uint8_t* bits, std::size_t count, int oldSize, int newSize);
// Grey version of the first (at most 236) entries of the record, as a new
// object with the record's entry count; the old object is deleted once the
// new exists. None without an object or record, or when creation fails (the
// old one then stays).
plat::HPALETTE makeGreyPalette(plat::HPALETTE palette, plat::LOGPALETTE* record);

// The frame buffer header's colour table, deviceColours entries: RGB quads
// from workingPalette, or the 16-bit indices 0, 1, 2, ...
void fillColourTableRgb(Program& p, std::uint8_t* header);
void fillColourTableIndices(Program& p, std::uint8_t* header);
// Selects picturePalette into a context of the window as a foreground palette,
// realises it, releases the context; returns 1.
int realizePicturePalette(Program& p, plat::HWND window);
// Selects and realises picturePalette in a context the caller holds.
void selectPicturePalette(Program& p, plat::HDC dc);

}  // namespace spiralux
