// Palette objects: what CreatePalette accepts, bounded entry access,
// GetObject, deletion and the default palette.
#include <array>
#include <string>

#include "tests/support/surface_fixture.h"

namespace plat::test {
namespace {

// The tests make palettes whose red values equal the entry index, so a value read back shows which
// slot it came from. Handles from makePalette then go through the entry, selection and deletion
// calls, with the fixture's dc as the context that holds the current selection. numbered(4) gives
// reds 0 to 3 and greens 1 to 4. The casts wrap past 255, so entry 256 has red 0 again, and a
// count of 0 gives an empty vector.
std::vector<PALETTEENTRY> numbered(int count) {
    std::vector<PALETTEENTRY> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(i + 1), 7, 0});
    return entries;
}

class PaletteObjects : public SurfaceTest {};

TEST_F(PaletteObjects, CreatePaletteTakesVersion300WithOneTo256Entries) {
    struct Case {
        std::string what;
        int entries;
        WORD version;
        bool made;
    };
    // The counts lie on both sides of each limit: 0 and 1, 256 and 257. The version case uses 4
    // entries, a valid count, so only the version can cause its refusal.
    for (const Case& c :
         {Case{"one entry", 1, 0x300, true}, Case{"256 entries", 256, 0x300, true}, Case{"no entries", 0, 0x300, false},
          Case{"257 entries", 257, 0x300, false}, Case{"another version", 4, 0x200, false}}) {
        PaletteRecord record(numbered(c.entries));
        record.setVersion(c.version);
        EXPECT_EQ(!isNull(CreatePalette(record.get())), c.made) << c.what;
    }
    EXPECT_TRUE(isNull(CreatePalette(nullptr)));
}

TEST_F(PaletteObjects, GetObjectWritesTheEntryCountAsSixteenBits) {
    HPALETTE palette = makePalette(numbered(236));
    std::array<BYTE, 4> buffer{0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(GetObject(palette, static_cast<int>(buffer.size()), buffer.data()), 2);
    // 236 fits in the low byte, which comes first, and the high byte is 0. The two 0xEE bytes show
    // that nothing beyond the count is written, although the buffer offered four bytes.
    EXPECT_EQ(buffer, (std::array<BYTE, 4>{236, 0, 0xEE, 0xEE}));
    buffer.fill(0xEE);
    EXPECT_EQ(GetObject(palette, 1, buffer.data()), 0) << "no room for the count";
    EXPECT_EQ(buffer[0], 0xEE);
    EXPECT_EQ(GetObject(HPALETTE{}, 2, buffer.data()), 0);
}

struct EntryCase {
    std::string what;
    UINT start, count;
    UINT copied;
};

TEST_F(PaletteObjects, EntryAccessStopsAtTheEndOfThePalette) {
    HPALETTE palette = makePalette(numbered(4));
    // The number copied is the smaller of count and what remains after start: start 2 and count 10
    // on four entries give 2. A start at or past the end gives 0.
    for (const EntryCase& c :
         {EntryCase{"all", 0, 4, 4}, EntryCase{"more than there are", 0, 10, 4}, EntryCase{"from the middle", 2, 10, 2},
          EntryCase{"from the end", 4, 1, 0}, EntryCase{"far beyond", 1000, 5, 0}, EntryCase{"none asked", 1, 0, 0}}) {
        // Twelve entries exceed the largest count asked for, 10, so a copy that ignored the
        // palette's end would overwrite the filler.
        std::vector<PALETTEENTRY> out(12, PALETTEENTRY{0xEE, 0xEE, 0xEE, 0xEE});
        ASSERT_EQ(GetPaletteEntries(palette, c.start, c.count, out.data()), c.copied) << c.what;
        for (UINT i = 0; i < out.size(); ++i) {
            const int expected = i < c.copied ? static_cast<int>(c.start + i) : 0xEE;
            // The unary plus turns the BYTE into an int, so a failure prints a number and not a
            // character.
            ASSERT_EQ(+out[i].peRed, expected) << c.what << ", entry " << i;
        }
        const std::vector<PALETTEENTRY> in(12, PALETTEENTRY{50, 60, 70, 0});
        EXPECT_EQ(SetPaletteEntries(palette, c.start, c.count, in.data()), c.copied) << c.what;
        // Puts the numbered entries back, since the next case reads the same palette and would
        // otherwise find red 50.
        SetPaletteEntries(palette, 0, 4, numbered(4).data());
    }
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 4u) << "without a buffer: the size";
}

TEST_F(PaletteObjects, SelectPaletteReturnsThePreviousOneAndTheDefaultFirst) {
    HPALETTE first = makePalette(numbered(2));
    HPALETTE second = makePalette(numbered(3));
    HPALETTE defaultPalette = SelectPalette(dc, first, FALSE);
    ASSERT_FALSE(isNull(defaultPalette));
    EXPECT_EQ(GetPaletteEntries(defaultPalette, 0, 0, nullptr), 20u) << "the static colours";
    EXPECT_EQ(SelectPalette(dc, second, FALSE), first);
    EXPECT_EQ(SelectPalette(dc, defaultPalette, FALSE), second);
    EXPECT_TRUE(isNull(SelectPalette(dc, HPALETTE{}, FALSE))) << "no such palette";
    EXPECT_FALSE(DeleteObject(defaultPalette)) << "the default palette stays";
}

TEST_F(PaletteObjects, DeletingTheSelectedPaletteGivesTheContextTheDefaultOne) {
    // Entry 1 is (8, 8, 8), so the (128, 0, 0) read at the end cannot come from the deleted
    // palette.
    HPALETTE palette = makePalette({{9, 9, 9, 0}, {8, 8, 8, 0}});
    SelectPalette(dc, palette, FALSE);
    EXPECT_TRUE(DeleteObject(palette));
    EXPECT_FALSE(DeleteObject(palette));
    EXPECT_EQ(GetObject(palette, 2, std::array<BYTE, 2>{}.data()), 0);
    SetPixel(dc, 0, 0, PALETTEINDEX(1));
    EXPECT_EQ(pixel(0, 0), px(128, 0, 0)) << "static colour 1 of the default palette";
}

}  // namespace
}  // namespace plat::test
