/*
 * Moves the picture's colours between a palette record in a movable local block and the GDI
 * palette object made from it. The functions that use the record lock it for the length of one
 * call and do nothing when there is no block, so allocateWorkingPalette has to succeed first.
 * Changes to a record's entries reach the object either in place, through
 * setPictureEntriesFromRecord, or by making a new object that takes the old one's place. Copies
 * for other uses go through resampleFor, which reads a palette object and leaves both it and the
 * record alone.
 */
#include "app/colours/palette_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "app/colours/palette_build.h"
#include "app/drawing/frame_buffer.h"
#include "platform/clipboard.h"
#include "platform/memory.h"

namespace spiralux {

namespace {

// CreatePalette expects this number in palVersion.
constexpr plat::WORD paletteVersion = 0x300;
constexpr int recordHeaderSize = 4;  // version and entry count
constexpr int entrySize = sizeof(plat::PALETTEENTRY);
constexpr int pictureEntriesWithSystemColours = 236;
constexpr int fullPalette = 256;

// The factor 255 / 443 of the grey conversion, as the double it was written as.
constexpr double greyFactor = 0.5756207674943566;

// The byte arithmetic below counts a record as 4 bytes of header plus 4 per entry; these two
// checks stop the build if the structures are laid out otherwise.
static_assert(sizeof(plat::PALETTEENTRY) == 4);
static_assert(offsetof(plat::LOGPALETTE, palPalEntry) == recordHeaderSize);

// A device context of a window, released when it goes.
class WindowDc {
public:
    explicit WindowDc(plat::HWND window) : window_(window), dc_(plat::GetDC(window)) {}
    ~WindowDc() {
        if (!plat::isNull(dc_)) plat::ReleaseDC(window_, dc_);
    }
    // A copy would release the same context a second time.
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    plat::HDC get() const { return dc_; }

private:
    plat::HWND window_;
    plat::HDC dc_;
};

// A locked local block for temporary storage, unlocked and freed when it goes.
class LocalBuffer {
public:
    explicit LocalBuffer(std::size_t bytes)
        : block_(plat::LocalAlloc(plat::LMEM_MOVEABLE | plat::LMEM_ZEROINIT, bytes)),
          memory_(plat::isNull(block_) ? nullptr : plat::LocalLock(block_)) {}
    ~LocalBuffer() {
        // The block is movable, so its address holds only while it is locked; unlocking comes
        // before freeing.
        if (memory_) plat::LocalUnlock(block_);
        if (!plat::isNull(block_)) plat::LocalFree(block_);
    }
    LocalBuffer(const LocalBuffer&) = delete;
    LocalBuffer& operator=(const LocalBuffer&) = delete;
    void* get() const { return memory_; }
    explicit operator bool() const { return memory_ != nullptr; }

private:
    // Has to stay declared before memory_: members are initialised in declaration order, and
    // memory_ comes from locking this block.
    plat::HLOCAL block_;
    void* memory_;
};

// Entries that fit in a local block holding a palette record.
int recordCapacity(plat::HLOCAL block) {
    const std::size_t size = plat::LocalSize(block);
    if (size < recordHeaderSize) return 0;
    // A block of 1032 bytes gives (1032 - 4) / 4 = 257 entries. The cap is the largest count a
    // WORD such as palNumEntries can hold.
    return static_cast<int>(std::min<std::size_t>((size - recordHeaderSize) / entrySize, 0xFFFF));
}

// resamplePalette, cut to the colour count of the given window's display.
plat::HPALETTE resampleFor(plat::HPALETTE source, int wanted, plat::HWND window) {
    if (plat::isNull(source) || wanted <= 0) return plat::HPALETTE{};
    const int count = paletteEntryCount(source);
    if (count <= 0) return plat::HPALETTE{};

    LocalBuffer sourceEntries(static_cast<std::size_t>(count) * entrySize);
    if (!sourceEntries) return plat::HPALETTE{};
    auto* from = static_cast<plat::PALETTEENTRY*>(sourceEntries.get());
    // The number of entries really read, m, is what the sampling below divides up, since it may be
    // smaller than count.
    const int m = static_cast<int>(plat::GetPaletteEntries(source, 0, static_cast<plat::UINT>(count), from));
    if (m <= 0 || m > count) return plat::HPALETTE{};

    // The count has to fit palNumEntries, a WORD; the display's colour count may lower it further.
    int w = std::min(wanted, 0xFFFF);
    const int displayColours = countDeviceColours(window);
    if (displayColours < w) w = displayColours;
    if (w <= 0) return plat::HPALETTE{};

    LocalBuffer record(recordHeaderSize + static_cast<std::size_t>(w) * entrySize);
    if (!record) return plat::HPALETTE{};
    auto* target = static_cast<plat::LOGPALETTE*>(record.get());
    target->palVersion = paletteVersion;
    target->palNumEntries = static_cast<plat::WORD>(w);
    plat::PALETTEENTRY* to = target->palPalEntry;
    // With m = 16 and w = 4 this takes source entries 0, 4, 8 and 12; with m = 2 and w = 4 it
    // takes 0, 0, 1 and 1. As i stays below w, the index stays below m. The product is 64-bit
    // because two counts near 65535 would overflow an int.
    for (int i = 0; i < w; ++i) to[i] = from[static_cast<std::int64_t>(i) * m / w];
    return plat::CreatePalette(target);
}

// A new object from the record; the old one is deleted once the new exists.
plat::HPALETTE replacePalette(plat::HPALETTE old, const plat::LOGPALETTE* record) {
    // Creating first means a failure costs nothing: the caller gets a null handle and its old
    // object is still valid.
    const plat::HPALETTE created = plat::CreatePalette(record);
    if (plat::isNull(created)) return created;
    if (!plat::isNull(old)) plat::DeleteObject(old);
    return created;
}

}  // namespace

std::int16_t countDeviceColours(plat::HWND window) {
    const WindowDc dc(window);
    int count = plat::GetDeviceCaps(dc.get(), plat::SIZEPALETTE);
    if (count == 0) {
        count = plat::GetDeviceCaps(dc.get(), plat::NUMCOLORS);
        // A display of more than 8 bits per pixel reports a negative count (or
        // a very large one); the program serves it as a 256-colour display
        // without a palette, as its pictures have 8-bit pixels.
        if (count < 0 || count >= fullPalette) count = fullPalette;
    }
    // Clamped before narrowing, so that a count above 32767 cannot turn negative in the 16-bit
    // result.
    return static_cast<std::int16_t>(std::clamp(count, 0, 0x7FFF));
}

std::int16_t isPaletteDevice(plat::HWND window) {
    const WindowDc dc(window);
    return (plat::GetDeviceCaps(dc.get(), plat::RASTERCAPS) & plat::RC_PALETTE) ? 1 : 0;
}

WorkingPaletteLock::WorkingPaletteLock(plat::HLOCAL record)
    : handle_(record), record_(plat::isNull(record) ? nullptr : static_cast<plat::LOGPALETTE*>(plat::LocalLock(record))) {
    if (record_) capacity_ = recordCapacity(handle_);
}

WorkingPaletteLock::~WorkingPaletteLock() {
    if (record_) plat::LocalUnlock(handle_);
}

bool allocateWorkingPalette(Program& p) {
    // The old record goes before the count is checked, so a false result leaves no record at all.
    freeWorkingPalette(p);
    const int deviceColours = p.settings.deviceColours;
    if (deviceColours < 1) return false;
    // The header and deviceColours + 1 entries.
    const std::size_t bytes = static_cast<std::size_t>(deviceColours + 2) * entrySize;
    p.colours.workingPalette = plat::LocalAlloc(plat::LMEM_MOVEABLE | plat::LMEM_ZEROINIT, bytes);
    if (plat::isNull(p.colours.workingPalette)) return false;
    {
        const WorkingPaletteLock record(p.colours.workingPalette);
        if (record) {
            record->palVersion = paletteVersion;
            record->palNumEntries = static_cast<plat::WORD>(deviceColours);
            return true;
        }
    }
    // Reached when the block was allocated but could not be locked; freeing it resets the handle,
    // so later locks see no record.
    freeWorkingPalette(p);
    return false;
}

void freeWorkingPalette(Program& p) {
    if (!plat::isNull(p.colours.workingPalette)) plat::LocalFree(p.colours.workingPalette);
    // The null handle makes a second call harmless and lets WorkingPaletteLock recognise that
    // there is no record.
    p.colours.workingPalette = plat::HLOCAL{};
}

void buildPalette(Program& p) {
    const WorkingPaletteLock record(p.colours.workingPalette);
    if (!record) return;
    // The block's own size limits the count, so a deviceColours larger than the block was made for
    // cannot write past its end.
    const int count = std::min<int>(p.settings.deviceColours, record.capacity());
    buildPalette(p.settings, record.entries(), count);
}

int paletteEntryCount(plat::HPALETTE palette) {
    if (plat::isNull(palette)) return 0;
    plat::WORD count = 0;
    // For a palette, GetObject stores the entry count as a WORD and returns the bytes written;
    // fewer than two means the handle gave no count.
    if (plat::GetObject(palette, sizeof count, &count) < static_cast<int>(sizeof count)) return 0;
    return count;
}

plat::HPALETTE createPicturePalette(plat::HPALETTE old, const plat::LOGPALETTE* record) {
    if (!record) {
        if (!plat::isNull(old)) plat::DeleteObject(old);
        return plat::HPALETTE{};
    }
    return replacePalette(old, record);
}

plat::HPALETTE resamplePalette(plat::HPALETTE source, int wanted) {
    return resampleFor(source, wanted, program().mainWindow);
}

// A null source counts 0 entries, which resampleFor answers with a null palette.
plat::HPALETTE copyPalette(plat::HPALETTE source) { return resamplePalette(source, paletteEntryCount(source)); }

plat::HPALETTE readClipboardPalette(plat::HWND owner) {
    if (!plat::OpenClipboard(owner)) return plat::HPALETTE{};
    // The clipboard owns this handle, so it is sampled while the clipboard is open and not deleted
    // here.
    const plat::HPALETTE held = plat::GetClipboardPalette();
    // The owner is the window the copy is for (at window creation the main
    // window is not yet known), so its display decides the cut.
    const plat::HPALETTE copy = resampleFor(held, paletteEntryCount(held), owner);
    plat::CloseClipboard();
    return copy;
}

plat::HPALETTE resizePalette(plat::HPALETTE palette, plat::LOGPALETTE* record, int oldSize, int newSize) {
    if (plat::isNull(palette) || !record || newSize <= 0) return palette;
    // With an old size of 0 each new entry reads entry 0, so the whole range takes that one
    // colour.
    const int o = std::max(oldSize, 0);
    const int w = newSize;
    // For 236 the loops below write entries 0 to 235, and the object takes 236 to 255 from the
    // record as they stand.
    record->palNumEntries = static_cast<plat::WORD>(w == pictureEntriesWithSystemColours ? fullPalette : w);
    plat::PALETTEENTRY* entries = record->palPalEntry;
    const auto resample = [&](int e) {
        const plat::PALETTEENTRY from = entries[static_cast<std::int64_t>(e) * o / w];
        entries[e] = plat::PALETTEENTRY{from.peRed, from.peGreen, from.peBlue, plat::PC_RESERVED};
    };
    // Growing reads from below the entry written, shrinking from above it:
    // visit in the order that reads every source entry before it is overwritten.
    if (o < w) {
        // From 2 to 4 entries, e = 3 and 2 read entry 1, then e = 1 and 0 read entry 0. Counting
        // up, entry 1 would be overwritten before e = 2 could read it.
        for (int e = w - 1; e >= 0; --e) resample(e);
    } else {
        for (int e = 0; e < w; ++e) resample(e);
    }
    return replacePalette(palette, record);
}

void remapPixels(std::uint8_t* bits, std::size_t count, int oldSize, int newSize) {
    if (!bits || oldSize <= 0 || newSize <= 0) return;
    // A pixel is one byte, so 256 precomputed answers cover every value and the pixel loop needs
    // no division.
    std::array<std::uint8_t, 256> map{};
    for (int v = 0; v < 256; ++v) {
        int mapped = 0;
        if (newSize < oldSize) {
            // From 16 to 4 colours, value 13 becomes 1.
            mapped = v % newSize;
        } else {
            // Values at or above the old size (left by a pasted palette) would
            // land beyond the new palette; they take its last entry instead.
            mapped = std::min(static_cast<int>(static_cast<std::int64_t>(v) * newSize / oldSize), newSize - 1);
        }
        map[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(mapped);
    }
    for (std::size_t i = 0; i < count; ++i) bits[i] = map[bits[i]];
}

plat::HPALETTE makeGreyPalette(plat::HPALETTE palette, plat::LOGPALETTE* record) {
    if (plat::isNull(palette) || !record) return plat::HPALETTE{};
    // Entries from 236 on are left out, so they keep their colours.
    const int k = std::min(paletteEntryCount(palette), pictureEntriesWithSystemColours);
    plat::PALETTEENTRY* entries = record->palPalEntry;
    for (int i = 0; i < k; ++i) {
        const double r = entries[i].peRed, g = entries[i].peGreen, b = entries[i].peBlue;
        // The grey is the length of the colour vector, scaled to a byte and cut to a whole number:
        // white gives 441.67 * 0.5756 = 254, pure red 146.
        const auto y = static_cast<std::uint8_t>(std::sqrt(r * r + g * g + b * b) * greyFactor);
        entries[i] = plat::PALETTEENTRY{y, y, y, plat::PC_RESERVED};
    }
    return replacePalette(palette, record);
}

void fillColourTableRgb(Program& p, std::uint8_t* header) {
    if (!header) return;
    const WorkingPaletteLock record(p.colours.workingPalette);
    if (!record) return;
    fillColourTableRgb(header, record.entries(), std::min<int>(p.settings.deviceColours, record.capacity()));
}

void fillColourTableIndices(Program& p, std::uint8_t* header) {
    if (!header) return;
    fillColourTableIndices(header, p.settings.deviceColours);
}

void setPictureEntriesFromRecord(Program& p) {
    WorkingPaletteLock record(p.colours.workingPalette);
    if (!record) return;
    const int count = std::min<int>(p.settings.deviceColours, record.capacity());
    // The count is raised to at least 0 because a negative one would become a huge unsigned
    // number.
    plat::SetPaletteEntries(p.colours.picturePalette, 0, static_cast<plat::UINT>(std::max(count, 0)), record.entries());
}

void readPictureEntriesIntoRecord(Program& p) {
    WorkingPaletteLock record(p.colours.workingPalette);
    if (!record) return;
    const int count = std::min<int>(p.settings.deviceColours, record.capacity());
    // Only the entries are overwritten; the record's version and entry count stay.
    plat::GetPaletteEntries(p.colours.picturePalette, 0, static_cast<plat::UINT>(std::max(count, 0)), record.entries());
}

int realizePicturePalette(Program& p, plat::HWND window) {
    const WindowDc dc(window);
    if (!plat::isNull(dc.get())) selectPicturePalette(p, dc.get());
    // The result is 1 even when no context could be had.
    return 1;
}

void selectPicturePalette(Program& p, plat::HDC dc) {
    plat::SelectPalette(dc, p.colours.picturePalette, plat::FALSE);
    // Realising acts on the palette currently selected in the context, so the selection has to
    // come first.
    plat::RealizePalette(dc);
}

}  // namespace spiralux
