/*
 * Checks the palette objects of the program against a headless display, from counting the device's
 * colours to showing a palette in a window. The fixture creates a window, and its start helper
 * then follows a fixed order: choose the display, count its colours, allocate the working record,
 * build the entries into it and make the first palette object from it. Later operations take the
 * current palette and usually the locked record, and on success hand back a new object. The tests
 * therefore keep checking which handle is still alive, which record entries changed and what came
 * back on failure.
 */
#include "app/colours/palette_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/drawing/frame_buffer.h"
#include "platform/clipboard.h"
#include "platform/headless.h"
#include "platform/headless_system.h"
#include "platform/memory.h"
#include "platform/window.h"

namespace spiralux {
namespace {

namespace headless = plat::headless;

using Bytes = std::array<int, 4>;  // red, green, blue, flags

// Widens the four bytes to int, so that two entries can be compared with one EXPECT_EQ and a
// failure prints numbers instead of characters.
Bytes bytes(const plat::PALETTEENTRY& e) { return {e.peRed, e.peGreen, e.peBlue, e.peFlags}; }

// Reads the entries back from the palette object itself, not from the record it was made from. A
// count of 0 gives an empty list without a read, so callers assert the size before they index.
std::vector<plat::PALETTEENTRY> entriesOf(plat::HPALETTE palette) {
    const int count = paletteEntryCount(palette);
    std::vector<plat::PALETTEENTRY> entries(static_cast<std::size_t>(count));
    if (count > 0) plat::GetPaletteEntries(palette, 0, static_cast<plat::UINT>(count), entries.data());
    return entries;
}

// A palette record in memory of our own, for palettes made by a test.
class Record {
public:
    // The storage is counted in 32-bit units: one for the version and count (two 16-bit words),
    // then one per entry, so three entries take 4 units or 16 bytes. Using 32-bit elements also
    // gives the record suitable alignment.
    explicit Record(const std::vector<plat::PALETTEENTRY>& entries) : storage_(entries.size() + 1) {
        get()->palVersion = 0x300;
        get()->palNumEntries = static_cast<plat::WORD>(entries.size());
        std::memcpy(get()->palPalEntry, entries.data(), entries.size() * sizeof(plat::PALETTEENTRY));
    }
    plat::LOGPALETTE* get() { return reinterpret_cast<plat::LOGPALETTE*>(storage_.data()); }

private:
    std::vector<std::uint32_t> storage_;  // header, then one 4-byte entry per element
};

// m distinct entries: entry j = (j, 100, 200, j mod 3), so that the flags travel too.
std::vector<plat::PALETTEENTRY> distinctEntries(int m) {
    std::vector<plat::PALETTEENTRY> entries;
    // The red byte holds j and so tells entries apart only up to 256 of them. The flags cycle
    // through 0, 1 and 2, so a copy that dropped them would differ from its source.
    for (int j = 0; j < m; ++j)
        entries.push_back({static_cast<plat::BYTE>(j), 100, 200, static_cast<plat::BYTE>(j % 3)});
    return entries;
}

plat::HPALETTE makePalette(const std::vector<plat::PALETTEENTRY>& entries) {
    Record record(entries);
    return plat::CreatePalette(record.get());
}

// Takes a count above 0 as the sign of a live object. This works because a palette without entries
// cannot be created, so 0 can only come from a handle that has no palette behind it.
bool alive(plat::HPALETTE palette) { return paletteEntryCount(palette) > 0; }

// A program with a window on a chosen display, taken through the palette
// steps of its window creation.
class PaletteModel : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        resetProgram();
        plat::WNDCLASS wc;
        wc.lpfnWndProc = plat::DefWindowProc;
        wc.lpszClassName = "PaletteModelTest";
        ASSERT_NE(plat::RegisterClass(&wc), 0);
        window = plat::CreateWindow("PaletteModelTest", "", plat::WS_POPUP, 0, 0, 16, 16, plat::HWND{}, plat::HMENU{},
                                    plat::HINSTANCE{}, nullptr);
        ASSERT_FALSE(plat::isNull(window));
        // The palette code is called with the shared program state, so the window has to be
        // entered there as well as kept in the fixture.
        program().mainWindow = window;
    }

    void TearDown() override {
        Program& p = program();
        // Passing no record makes this call delete the palette and return a null handle. A test
        // that replaces the picture palette must therefore store the new handle in the program
        // state, or this line would be given the one already deleted.
        p.colours.picturePalette = createPicturePalette(p.colours.picturePalette, nullptr);
        freeWorkingPalette(p);
        // A test that stops at a failed assertion may leave the clipboard locked or an allocation
        // failure pending; both are switched off here.
        headless::lockClipboard(false);
        headless::failLocalAlloc(0);
    }

    // The display's count, the palette size that goes with it, the record,
    // the build and the first palette object.
    void startOn(const headless::DisplayModel& display, int paletteSize = -1) {
        // The display comes first because the colour count and the palette flag below are read
        // from it through the window. Assertions in this helper only leave the helper itself, so
        // the tests wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
        headless::setDisplay(display);
        Program& p = program();
        p.settings = PictureSettings{};
        setStartupDefaults(p.settings);
        p.settings.deviceColours = countDeviceColours(window);
        p.settings.paletteDevice = isPaletteDevice(window);
        // A negative argument means the usual size: 236 on a 256-colour display, which leaves 20
        // entries for the system colours, and otherwise the full device count, such as 16 of 16.
        // The growing test passes 2 to start from a small palette on a large display.
        p.settings.paletteSize = static_cast<std::int16_t>(
            paletteSize >= 0 ? paletteSize : (p.settings.deviceColours == 256 ? 236 : p.settings.deviceColours));
        ASSERT_TRUE(allocateWorkingPalette(p));
        buildPalette(p);
        {
            // The lock is confined to this block, so the record is held only while the palette
            // object is made from it.
            const WorkingPaletteLock record(p.colours.workingPalette);
            ASSERT_TRUE(record);
            p.colours.picturePalette = createPicturePalette(plat::HPALETTE{}, record.get());
        }
        ASSERT_TRUE(alive(p.colours.picturePalette));
    }

    // Copies up to the record's capacity and not up to its palNumEntries, so the spare entry and
    // entries behind a reduced count can be inspected too. The capacity may exceed the count plus
    // one, which is why callers test the size with ASSERT_GE.
    std::vector<plat::PALETTEENTRY> recordEntries() {
        const WorkingPaletteLock record(program().colours.workingPalette);
        if (!record) return {};
        return {record.entries(), record.entries() + record.capacity()};
    }

    plat::HWND window{};
};

// ---- The display and the record ----

TEST_F(PaletteModel, DisplaysAreCountedAndRecognised) {
    // A palette size above 0 decides the count, otherwise the reported number of colours does. A
    // negative number or one above 256 becomes 256, so 4096 gives 256, while 255 and even 0 pass
    // through unchanged. The palette flag is independent of this: true colour is served with 256
    // colours and still has flag 0.
    struct Case {
        const char* name;
        headless::DisplayModel display;
        int colours;
        int paletteDevice;
    };
    const Case cases[] = {
        {"256-colour palette display", headless::paletteDisplay256, 256, 1},
        {"16 colours, no palette", headless::display16, 16, 0},
        {"2 colours, no palette", headless::display2, 2, 0},
        {"true colour: no palette size, negative count", headless::trueColourDisplay, 256, 0},
        {"more than 256 colours reported", {0, 4096, false}, 256, 0},
        {"255 colours taken as they are", {0, 255, false}, 255, 0},
        {"palette size wins over the colour count", {64, 20, true}, 64, 1},
        {"neither a palette size nor a colour count", {0, 0, false}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::setDisplay(c.display);
        EXPECT_EQ(countDeviceColours(window), c.colours);
        EXPECT_EQ(isPaletteDevice(window), c.paletteDevice);
    }
}

// The sizes are 4 header bytes plus 4 bytes for each of the device colours and one spare entry: 4
// + 4 * 257 = 1032, 4 + 4 * 17 = 72 and 4 + 4 * 3 = 16. The comparison is "at least" because a
// memory block may be larger than was asked for. The count in the header leaves the spare entry
// out.
TEST_F(PaletteModel, WorkingPaletteHoldsHeaderAndOneSpareEntry) {
    struct Case {
        int deviceColours;
        std::size_t bytes;
    };
    for (const Case c : {Case{256, 1032}, Case{16, 72}, Case{2, 16}}) {
        SCOPED_TRACE(c.deviceColours);
        Program& p = program();
        p.settings.deviceColours = static_cast<std::int16_t>(c.deviceColours);
        ASSERT_TRUE(allocateWorkingPalette(p));
        EXPECT_GE(plat::LocalSize(p.colours.workingPalette), c.bytes);
        const WorkingPaletteLock record(p.colours.workingPalette);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->palVersion, 0x300);
        EXPECT_EQ(record->palNumEntries, c.deviceColours);
        EXPECT_GE(record.capacity(), c.deviceColours + 1);
    }
}

TEST_F(PaletteModel, WorkingPaletteFailsWithoutMemory) {
    Program& p = program();
    p.settings.deviceColours = 256;
    // Arranges for the next local allocation to fail, once. The handle must then be null, so that
    // later code can tell that there is no record.
    headless::failLocalAlloc(1);
    EXPECT_FALSE(allocateWorkingPalette(p));
    EXPECT_TRUE(plat::isNull(p.colours.workingPalette));
    // The failure was the one asked for; the next allocation works.
    EXPECT_TRUE(allocateWorkingPalette(p));
}

TEST_F(PaletteModel, PaletteDisplay256) {
    ASSERT_NO_FATAL_FAILURE(startOn(headless::paletteDisplay256));
    Program& p = program();
    EXPECT_EQ(p.settings.deviceColours, 256);
    EXPECT_EQ(p.settings.paletteSize, 236);
    const auto entries = recordEntries();
    ASSERT_GE(entries.size(), 257u);
    EXPECT_EQ(bytes(entries[0]), (Bytes{0, 0, 255, 0}));
    EXPECT_EQ(bytes(entries[235]), (Bytes{0, 7, 255, 0}));
    for (int e = 236; e < 256; ++e) {
        SCOPED_TRACE(e);
        const int hardware = e < 246 ? e - 236 : e;
        EXPECT_EQ(bytes(entries[static_cast<std::size_t>(e)]), (Bytes{hardware, 0, 0, plat::PC_EXPLICIT}));
    }
    EXPECT_EQ(bytes(entries[256]), (Bytes{0, 0, 0, 0})) << "the spare entry stays untouched";

    // The palette object carries the whole record.
    const auto object = entriesOf(p.colours.picturePalette);
    ASSERT_EQ(object.size(), 256u);
    for (std::size_t e = 0; e < object.size(); ++e) EXPECT_EQ(bytes(object[e]), bytes(entries[e])) << e;

    std::array<std::uint8_t, bitmapHeaderBlockSize> header;
    // A fill of 0xAA shows what was written: the loops below expect it before and behind the 512
    // index bytes. It also proves the high byte of each index, which must have been set to 0.
    header.fill(0xAA);
    fillColourTableIndices(p, header.data());
    for (int i = 0; i < 256; ++i) {
        // Each slot is a 16-bit palette index, low byte first, so 256 of them take 512 bytes
        // behind the bitmap header. Slot i refers to palette entry i, which means that pixel
        // values select palette entries directly.
        const std::size_t slot = bitmapHeaderSize + 2 * static_cast<std::size_t>(i);
        EXPECT_EQ(header[slot] | (header[slot + 1] << 8), i) << "slot " << i;
    }
    for (std::size_t b = bitmapHeaderSize + 512; b < header.size(); ++b)
        ASSERT_EQ(header[b], 0xAA) << "byte " << b << " behind the indices";
    for (std::size_t b = 0; b < bitmapHeaderSize; ++b) ASSERT_EQ(header[b], 0xAA) << "header byte " << b;
}

// Here the bitmap needs real colours in its table and not palette indices, since the display has
// no palette to refer to.
TEST_F(PaletteModel, SixteenColourDisplayWithoutPalette) {
    ASSERT_NO_FATAL_FAILURE(startOn(headless::display16));
    Program& p = program();
    EXPECT_EQ(p.settings.deviceColours, 16);
    EXPECT_EQ(p.settings.paletteSize, 16);
    EXPECT_EQ(p.settings.paletteDevice, 0);
    const auto entries = recordEntries();
    ASSERT_GE(entries.size(), 17u);
    for (int e = 0; e < 16; ++e) EXPECT_EQ(entries[static_cast<std::size_t>(e)].peFlags, 0) << "no explicit entry fits";
    EXPECT_EQ(bytes(entries[16]), (Bytes{0, 0, 0, 0})) << "the spare entry stays untouched";
    EXPECT_EQ(paletteEntryCount(p.colours.picturePalette), 16);

    std::array<std::uint8_t, bitmapHeaderBlockSize> header;
    header.fill(0xAA);
    fillColourTableRgb(p, header.data());
    // A quad is stored as blue, green, red and a zero byte, the reverse of the palette entry's
    // order. Entry 1 is red 128, green 128, blue 127 and so becomes 127, 128, 128, 0; entry 15
    // with 0, 127, 255 becomes 255, 127, 0, 0. Sixteen quads take 64 bytes.
    struct Quad {
        int index;
        std::array<int, 4> blueGreenRedZero;
    };
    for (const Quad& q : {Quad{0, {255, 0, 0, 0}}, Quad{1, {127, 128, 128, 0}}, Quad{8, {255, 255, 255, 0}},
                          Quad{10, {0, 0, 0, 0}}, Quad{15, {255, 127, 0, 0}}}) {
        const std::size_t at = bitmapHeaderSize + 4 * static_cast<std::size_t>(q.index);
        EXPECT_EQ((std::array<int, 4>{header[at], header[at + 1], header[at + 2], header[at + 3]}), q.blueGreenRedZero)
            << "quad " << q.index;
    }
    for (std::size_t b = bitmapHeaderSize + 64; b < header.size(); ++b)
        ASSERT_EQ(header[b], 0xAA) << "byte " << b << " behind the 16 quads";
}

// The record has the same layout as on a 256-colour palette display, 236 picture entries and 20
// system entries, though the device has no palette. White is read at quad 116, where the default
// ramps put it.
TEST_F(PaletteModel, TrueColourDisplayServedAs256ColoursWithoutPalette) {
    ASSERT_NO_FATAL_FAILURE(startOn(headless::trueColourDisplay));
    Program& p = program();
    EXPECT_EQ(p.settings.deviceColours, 256);
    EXPECT_EQ(p.settings.paletteDevice, 0);
    EXPECT_EQ(p.settings.paletteSize, 236);
    EXPECT_EQ(paletteEntryCount(p.colours.picturePalette), 256);

    std::array<std::uint8_t, bitmapHeaderBlockSize> header{};
    fillColourTableRgb(p, header.data());
    const std::size_t white = bitmapHeaderSize + 4 * 116;
    EXPECT_EQ((std::array<int, 4>{header[white], header[white + 1], header[white + 2], header[white + 3]}),
              (std::array<int, 4>{255, 255, 255, 0}));
    // The last quad comes from the record's last explicit entry (hardware 255).
    const std::size_t last = bitmapHeaderSize + 4 * 255;
    // The explicit entry is copied like a colour: its index 255 lands in the red byte of the quad,
    // and the fourth byte is 0 because the flags are not carried over.
    EXPECT_EQ((std::array<int, 4>{header[last], header[last + 1], header[last + 2], header[last + 3]}),
              (std::array<int, 4>{0, 0, 255, 0}));
}

// ---- Making, copying and pasting palette objects ----

TEST_F(PaletteModel, CreatePicturePaletteReplacesTheOldOnlyOnSuccess) {
    // A null result has two meanings here, and the caller must know which applies. If a record was
    // passed, creation failed and the old handle remains valid and still owned by the caller; if
    // no record was passed, the old palette is gone.
    const plat::HPALETTE old = makePalette(distinctEntries(4));
    ASSERT_TRUE(alive(old));

    Record empty(distinctEntries(3));
    empty.get()->palNumEntries = 0;  // an object of no entries cannot be made
    EXPECT_TRUE(plat::isNull(createPicturePalette(old, empty.get())));
    EXPECT_EQ(paletteEntryCount(old), 4) << "the old palette stays when creation fails";

    Record three(distinctEntries(3));
    const plat::HPALETTE made = createPicturePalette(old, three.get());
    ASSERT_TRUE(alive(made));
    EXPECT_EQ(paletteEntryCount(made), 3);
    EXPECT_FALSE(alive(old)) << "the old palette is deleted once the new one exists";

    EXPECT_TRUE(plat::isNull(createPicturePalette(made, nullptr)));
    EXPECT_FALSE(alive(made)) << "without a record the palette is only deleted";
}

// Source indices are i * m / w in integer arithmetic: from 10 entries to 4, i = 3 gives 30 / 4 =
// 7, and from 4 to 10, i = 5 gives 20 / 10 = 2. The wanted count w is first limited to the
// display's colours, so 300 on a 2-colour display becomes 2 and picks entries 0 and 128.
TEST_F(PaletteModel, ResampleTakesEntryIOfTheSourceAtITimesMOverW) {
    struct Case {
        const char* name;
        headless::DisplayModel display;
        int m, w;
        std::vector<int> sources;
    };
    const Case cases[] = {
        {"fewer entries", headless::trueColourDisplay, 10, 4, {0, 2, 5, 7}},
        {"more entries", headless::trueColourDisplay, 4, 10, {0, 0, 0, 1, 1, 2, 2, 2, 3, 3}},
        {"same count", headless::trueColourDisplay, 5, 5, {0, 1, 2, 3, 4}},
        {"cut to a 16-colour display",
         headless::display16,
         256,
         256,
         {0, 16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224, 240}},
        {"cut to a 2-colour display", headless::display2, 256, 300, {0, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::setDisplay(c.display);
        const auto source = distinctEntries(c.m);
        const plat::HPALETTE original = makePalette(source);
        const plat::HPALETTE copy = resamplePalette(original, c.w);
        const auto entries = entriesOf(copy);
        // Must stop the test on a mismatch, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(entries.size(), c.sources.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ(bytes(entries[i]), bytes(source[static_cast<std::size_t>(c.sources[i])])) << "entry " << i;
        EXPECT_EQ(paletteEntryCount(original), c.m) << "the source stays";
        // Resampling leaves its source alive and returns a separate object, so both have to be
        // deleted here.
        plat::DeleteObject(copy);
        plat::DeleteObject(original);
    }
}

// No source palette and a wanted count of 0 both give a null handle. A copy needs two allocations,
// and failing either one must give null as well and leave the source with its 8 entries.
TEST_F(PaletteModel, ResampleGivesNoneWithoutSourceCountOrStorage) {
    const plat::HPALETTE source = makePalette(distinctEntries(8));
    EXPECT_TRUE(plat::isNull(resamplePalette(plat::HPALETTE{}, 8)));
    EXPECT_TRUE(plat::isNull(resamplePalette(source, 0)));
    EXPECT_TRUE(plat::isNull(copyPalette(plat::HPALETTE{})));
    // The temporary entries, then the new record.
    for (int nth : {1, 2}) {
        SCOPED_TRACE(nth);
        headless::failLocalAlloc(nth);
        EXPECT_TRUE(plat::isNull(copyPalette(source)));
        // Cancels the pending failure before the source is examined, so that it cannot reach a
        // later allocation.
        headless::failLocalAlloc(0);
        EXPECT_EQ(paletteEntryCount(source), 8);
    }
    plat::DeleteObject(source);
}

TEST_F(PaletteModel, CopyIsCutToTheDisplaysColourCount) {
    ASSERT_NO_FATAL_FAILURE(startOn(headless::paletteDisplay256));
    Program& p = program();
    const auto original = entriesOf(p.colours.picturePalette);

    const plat::HPALETTE same = copyPalette(p.colours.picturePalette);
    const auto copied = entriesOf(same);
    ASSERT_EQ(copied.size(), 256u);
    for (std::size_t e = 0; e < copied.size(); ++e) EXPECT_EQ(bytes(copied[e]), bytes(original[e])) << e;
    plat::DeleteObject(same);

    // The window and the palette stay the same and only the display changes, so the copy has to
    // read the colour count at the time of the call. Entry 1 then comes from 1 * 256 / 16 = 16,
    // and entry 15 from 240.
    headless::setDisplay(headless::display16);
    const plat::HPALETTE cut = copyPalette(p.colours.picturePalette);
    const auto sixteen = entriesOf(cut);
    ASSERT_EQ(sixteen.size(), 16u);
    EXPECT_EQ(bytes(sixteen[0]), bytes(original[0]));
    EXPECT_EQ(bytes(sixteen[1]), bytes(original[16]));
    // Source entry 240 is the explicit reference to hardware colour 4: flags travel.
    EXPECT_EQ(bytes(sixteen[15]), (Bytes{4, 0, 0, plat::PC_EXPLICIT}));
    EXPECT_EQ(paletteEntryCount(p.colours.picturePalette), 256) << "the source stays";
    plat::DeleteObject(cut);
}

TEST_F(PaletteModel, ClipboardPaletteRoundTrip) {
    const auto source = distinctEntries(20);
    const plat::HPALETTE original = makePalette(source);
    ASSERT_TRUE(plat::OpenClipboard(window));
    plat::EmptyClipboard();
    // The clipboard takes over the handle it is given, so it receives a copy; the original stays
    // with the test, which deletes it at the end. The clipboard is closed before the reads below,
    // because reading opens it again.
    ASSERT_TRUE(plat::SetClipboardData(plat::CF_PALETTE, copyPalette(original)));
    plat::CloseClipboard();

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);  // the clipboard keeps its palette, so it can be read again
        // Each read returns a new object that belongs to the caller. Deleting it after the first
        // round must not touch the clipboard's own palette, or the second round would fail.
        const plat::HPALETTE pasted = readClipboardPalette(window);
        const auto entries = entriesOf(pasted);
        ASSERT_EQ(entries.size(), source.size());
        for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(bytes(entries[i]), bytes(source[i])) << i;
        plat::DeleteObject(pasted);
    }
    EXPECT_TRUE(headless::clipboardContents().palette.has_value());
    // The clipboard was closed again.
    EXPECT_TRUE(plat::OpenClipboard(window));
    plat::CloseClipboard();
    plat::DeleteObject(original);
}

TEST_F(PaletteModel, ClipboardPaletteOfAnotherProgram) {
    // A record of three entries as another program leaves it.
    const std::vector<std::uint8_t> record = {0x00, 0x03, 3, 0, 10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0};
    // The bytes follow the layout of a palette record: version 0x0300 with its low byte first, a
    // 16-bit count of 3, then red, green, blue and flags for each entry.
    headless::setClipboardContents(plat::ClipboardContents{std::nullopt, record});
    const plat::HPALETTE pasted = readClipboardPalette(window);
    const auto entries = entriesOf(pasted);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(bytes(entries[0]), (Bytes{10, 20, 30, 0}));
    EXPECT_EQ(bytes(entries[2]), (Bytes{70, 80, 90, 0}));
    plat::DeleteObject(pasted);
}

// An absent palette and a clipboard that cannot be opened look the same to the caller: a null
// handle. The locked case does hold a valid two-entry palette, so its null comes from the lock
// alone.
TEST_F(PaletteModel, NoClipboardPalette) {
    struct Case {
        const char* name;
        plat::ClipboardContents contents;
        bool locked;
    };
    const std::vector<std::uint8_t> twoEntries = {0x00, 0x03, 2, 0, 1, 2, 3, 0, 4, 5, 6, 0};
    const Case cases[] = {
        {"empty clipboard", {}, false},
        {"only a bitmap", {std::vector<std::uint8_t>(1064 + 4, 0), std::nullopt}, false},
        {"held by another program", {std::nullopt, twoEntries}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::setClipboardContents(c.contents);
        headless::lockClipboard(c.locked);
        EXPECT_TRUE(plat::isNull(readClipboardPalette(window)));
        headless::lockClipboard(false);
    }
}

// ---- Quantity: resizing the palette and remapping the pixels ----

TEST_F(PaletteModel, GrowingFrom2To236RepeatsEachColour118Times) {
    // Starts with 2 picture colours on a 256-colour display, so the ramps consist of blue and
    // yellow only.
    ASSERT_NO_FATAL_FAILURE(startOn(headless::paletteDisplay256, 2));
    Program& p = program();
    const auto before = recordEntries();
    const plat::HPALETTE old = p.colours.picturePalette;
    plat::HPALETTE resized{};
    {
        const WorkingPaletteLock record(p.colours.workingPalette);
        // New entry e takes old entry e * 2 / 236: 117 gives 0 and stays blue, 118 gives 1 and
        // turns yellow. The picture entries receive PC_RESERVED, unlike those of a fresh build,
        // which have flags 0.
        resized = resizePalette(old, record.get(), 2, 236);
        EXPECT_EQ(record->palNumEntries, 256) << "236 keeps the 20 system entries in the palette";
    }
    ASSERT_TRUE(alive(resized));
    // The old palette was deleted during the resize, so the program state must take the new handle
    // at once.
    p.colours.picturePalette = resized;
    EXPECT_FALSE(alive(old));

    const auto entries = entriesOf(resized);
    ASSERT_EQ(entries.size(), 256u);
    const Bytes blue{0, 0, 255, plat::PC_RESERVED}, yellow{255, 255, 0, plat::PC_RESERVED};
    for (int e = 0; e < 236; ++e) EXPECT_EQ(bytes(entries[static_cast<std::size_t>(e)]), e < 118 ? blue : yellow) << e;
    // Behind 236 the entries stay as the last build left them.
    for (std::size_t e = 236; e < 256; ++e) EXPECT_EQ(bytes(entries[e]), bytes(before[e])) << e;

    std::array<std::uint8_t, 2> pixels{0, 1};
    // Pixels have to be remapped with the same two sizes as the palette. Old value 1 becomes 1 *
    // 236 / 2 = 118, the first yellow entry, so the pixel keeps its colour.
    remapPixels(pixels.data(), pixels.size(), 2, 236);
    EXPECT_EQ(pixels, (std::array<std::uint8_t, 2>{0, 118}));
}

TEST_F(PaletteModel, ShrinkingFrom236To16SamplesEveryFifteenthOrSo) {
    ASSERT_NO_FATAL_FAILURE(startOn(headless::paletteDisplay256));
    Program& p = program();
    const auto before = recordEntries();
    plat::HPALETTE resized{};
    {
        const WorkingPaletteLock record(p.colours.workingPalette);
        // Entry i is taken from i * 236 / 16, cut to an integer: 1 gives 14.75 and so 14, 2 gives
        // 29, 15 gives 221. Sources never lie before their target, and the record is compared with
        // a snapshot taken beforehand. At 16 entries the count is just 16, without the system
        // entries that a size of 236 keeps.
        resized = resizePalette(p.colours.picturePalette, record.get(), 236, 16);
        EXPECT_EQ(record->palNumEntries, 16);
    }
    ASSERT_TRUE(alive(resized));
    p.colours.picturePalette = resized;
    const auto entries = entriesOf(resized);
    ASSERT_EQ(entries.size(), 16u);
    struct Sample {
        int entry, source;
    };
    for (const Sample s : {Sample{0, 0}, Sample{1, 14}, Sample{2, 29}, Sample{8, 118}, Sample{15, 221}}) {
        const plat::PALETTEENTRY& from = before[static_cast<std::size_t>(s.source)];
        EXPECT_EQ(bytes(entries[static_cast<std::size_t>(s.entry)]),
                  (Bytes{from.peRed, from.peGreen, from.peBlue, plat::PC_RESERVED}))
            << "entry " << s.entry;
    }
    const auto after = recordEntries();
    for (std::size_t e = 16; e < after.size(); ++e)
        EXPECT_EQ(bytes(after[e]), bytes(before[e])) << "entry " << e << " behind the new size";
}

// Without a record, or with a new size of 0, the same handle comes back still alive, so storing
// the result is harmless. A null palette gives null. The header count of 256 shows that none of
// these calls began to change the record.
TEST_F(PaletteModel, ResizeWithoutRecordOrSizeLeavesThePalette) {
    ASSERT_NO_FATAL_FAILURE(startOn(headless::paletteDisplay256));
    Program& p = program();
    const WorkingPaletteLock record(p.colours.workingPalette);
    EXPECT_EQ(resizePalette(p.colours.picturePalette, nullptr, 236, 16), p.colours.picturePalette);
    EXPECT_EQ(resizePalette(p.colours.picturePalette, record.get(), 236, 0), p.colours.picturePalette);
    EXPECT_TRUE(plat::isNull(resizePalette(plat::HPALETTE{}, record.get(), 236, 16)));
    EXPECT_EQ(record->palNumEntries, 256) << "the record is left alone";
    EXPECT_EQ(paletteEntryCount(p.colours.picturePalette), 256);
}

// Growing scales a value by new / old: 15 * 236 / 16 = 221. Shrinking takes the remainder instead:
// 200 = 12 * 16 + 8 gives 8, and 235 on 2 colours gives 1. Scaling down would send values 0 to 14
// of 236 to the same index 0, whereas the remainder gives neighbouring values different indices.
// When growing, a value not below the old size, such as 200 of 16, goes to the last new entry,
// 235.
TEST_F(PaletteModel, RemapPixels) {
    struct Case {
        int oldSize, newSize, value, expected;
    };
    const Case cases[] = {
        {2, 236, 0, 0},     {2, 236, 1, 118},  // growing spreads the indices
        {16, 236, 15, 221}, {16, 236, 8, 118},
        {236, 16, 200, 8},  {236, 16, 15, 15},  // shrinking keeps neighbours apart
        {236, 2, 235, 1},   {16, 2, 7, 1},
        {2, 236, 255, 235}, {16, 236, 200, 235},  // beyond the old size: the last new entry
        {16, 16, 5, 5},
    };
    for (const Case& c : cases) {
        // The count passed is 2, so the third byte, 77, lies outside the range and shows whether
        // the loop runs too far.
        std::array<std::uint8_t, 3> pixels{static_cast<std::uint8_t>(c.value), static_cast<std::uint8_t>(c.value), 77};
        remapPixels(pixels.data(), 2, c.oldSize, c.newSize);
        EXPECT_EQ(pixels[0], c.expected) << c.oldSize << " -> " << c.newSize << ", value " << c.value;
        EXPECT_EQ(pixels[1], c.expected) << "every byte of the count";
        EXPECT_EQ(pixels[2], 77) << "no byte beyond the count";
    }
}

// ---- Grey scale ----

TEST_F(PaletteModel, GreyOfTheDefaultPalette) {
    ASSERT_NO_FATAL_FAILURE(startOn(headless::paletteDisplay256));
    Program& p = program();
    const plat::HPALETTE old = p.colours.picturePalette;
    plat::HPALETTE grey{};
    {
        const WorkingPaletteLock record(p.colours.workingPalette);
        // On success the old palette is deleted and the new one returned, as in a resize, so the
        // caller must replace its handle.
        grey = makeGreyPalette(old, record.get());
    }
    ASSERT_TRUE(alive(grey));
    p.colours.picturePalette = grey;
    EXPECT_FALSE(alive(old));
    const auto entries = entriesOf(grey);
    ASSERT_EQ(entries.size(), 256u);
    struct Case {
        const char* name;
        int entry, y;
    };
    // The grey is not a plain sum of the channels: one full channel gives 146, two give 207
    // instead of 292, and three give 254. This is close to a root mean square, where one channel
    // would give 255 / 1.732 = 147 and two 208. Red and blue count equally.
    for (const Case& c : {Case{"blue", 0, 146}, Case{"white", 116, 254}, Case{"black", 145, 0}, Case{"yellow", 29, 207},
                          Case{"red", 174, 146}}) {
        EXPECT_EQ(bytes(entries[static_cast<std::size_t>(c.entry)]), (Bytes{c.y, c.y, c.y, plat::PC_RESERVED})) << c.name;
    }
    // The red byte of a system entry is a hardware index; greying entry 255 would replace index
    // 255 by 146 and refer to another colour.
    EXPECT_EQ(bytes(entries[236]), (Bytes{0, 0, 0, plat::PC_EXPLICIT})) << "system entries are not greyed";
    EXPECT_EQ(bytes(entries[255]), (Bytes{255, 0, 0, plat::PC_EXPLICIT}));
}

TEST_F(PaletteModel, GreyKeepsTheOldPaletteWhenCreationFails) {
    ASSERT_NO_FATAL_FAILURE(startOn(headless::paletteDisplay256));
    Program& p = program();
    const WorkingPaletteLock record(p.colours.workingPalette);
    // An empty record is a simple way to make the creation fail. The caller then gets null and
    // must go on using its old handle, which still has 256 entries.
    record->palNumEntries = 0;  // an object of no entries cannot be made
    EXPECT_TRUE(plat::isNull(makeGreyPalette(p.colours.picturePalette, record.get())));
    EXPECT_EQ(paletteEntryCount(p.colours.picturePalette), 256);
    EXPECT_TRUE(plat::isNull(makeGreyPalette(plat::HPALETTE{}, record.get())));
}

// ---- Showing the palette ----

TEST_F(PaletteModel, SelectedPaletteColoursPaletteIndices) {
    ASSERT_NO_FATAL_FAILURE(startOn(headless::paletteDisplay256));
    Program& p = program();
    EXPECT_EQ(realizePicturePalette(p, window), 1);
    const plat::HDC dc = plat::GetDC(window);
    // PALETTEINDEX names an entry of the palette selected into the device context, so the
    // selection must come before the pixels are set.
    selectPicturePalette(p, dc);
    plat::SetPixel(dc, 0, 0, plat::PALETTEINDEX(0));
    plat::SetPixel(dc, 1, 0, plat::PALETTEINDEX(116));
    plat::ReleaseDC(window, dc);
    // The surface is read as 0xRRGGBB, so the blue of entry 0 is 0x0000FF. A Windows COLORREF has
    // red in the low byte and would hold the same blue as 0xFF0000.
    EXPECT_EQ(headless::surfacePixel(window, 0, 0), 0x0000FFu);
    EXPECT_EQ(headless::surfacePixel(window, 1, 0), 0xFFFFFFu);
}

}  // namespace
}  // namespace spiralux
