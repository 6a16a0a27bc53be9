/*
 * Checks how the palette entries are computed, by building them into a plain vector and comparing
 * chosen entries with fixed red, green and blue values. The display sizes covered are 256, 16 and
 * 2 colours. Each build goes through one helper that starts from the startup settings, overrides
 * the sizes and intensities, and adds a marked entry at the end of the buffer. The tests then look
 * at three zones: the colour ramps, the system entries behind them on a 256-colour display, and
 * that marked last entry.
 */
#include "app/colours/palette_build.h"

#include <gtest/gtest.h>

#include <vector>

namespace spiralux {
namespace {

struct Expected {
    int entry;
    int red, green, blue;
};

// The filler {1, 2, 3, 9} makes writes visible: a ramp entry must end with flags 0 and a system
// entry with PC_EXPLICIT, so an entry that still shows 9 was not written. The sizes are cast to 16
// bits because the settings fields are that narrow.
std::vector<plat::PALETTEENTRY> build(int paletteSize, int deviceColours, std::uint8_t r = 255, std::uint8_t g = 255,
                                      std::uint8_t b = 255) {
    PictureSettings s{};
    setStartupDefaults(s);
    s.paletteSize = static_cast<std::int16_t>(paletteSize);
    s.deviceColours = static_cast<std::int16_t>(deviceColours);
    s.intensityRed = r;
    s.intensityGreen = g;
    s.intensityBlue = b;
    // One entry more than the display's count, as the record is allocated; it must stay untouched.
    std::vector<plat::PALETTEENTRY> entries(static_cast<std::size_t>(deviceColours) + 1, {1, 2, 3, 9});
    buildPalette(s, entries.data(), deviceColours);
    return entries;
}

void expectColours(const std::vector<plat::PALETTEENTRY>& entries, const std::vector<Expected>& table) {
    for (const Expected& e : table) {
        const plat::PALETTEENTRY& p = entries[static_cast<std::size_t>(e.entry)];
        EXPECT_EQ(p.peRed, e.red) << "entry " << e.entry;
        EXPECT_EQ(p.peGreen, e.green) << "entry " << e.entry;
        EXPECT_EQ(p.peBlue, e.blue) << "entry " << e.entry;
        EXPECT_EQ(p.peFlags, 0) << "entry " << e.entry;
    }
}

// Key colours sit 29 entries apart: blue 0, yellow 29, magenta 58, green 87, white 116, black 145,
// red 174, cyan 203. One entry away from a key a moving channel has changed by 255 / 29 = 8.79,
// cut to 8, hence 8 and 247. The last ramp takes up the remainder: it runs from 203 to 235 and
// heads back to the blue of entry 0 in 33 steps, so its change is 255 / 33 = 7.7, cut to 7.
TEST(BuildPalette, DefaultRampsOf236Entries) {
    const auto entries = build(236, 256);
    expectColours(entries, {{0, 0, 0, 255},
                            {1, 8, 8, 247},
                            {2, 17, 17, 238},
                            {28, 247, 247, 8},
                            {29, 255, 255, 0},
                            {30, 255, 247, 8},
                            {58, 255, 0, 255},
                            {87, 0, 255, 0},
                            {116, 255, 255, 255},
                            {144, 8, 8, 8},
                            {145, 0, 0, 0},
                            {146, 8, 0, 0},
                            {174, 255, 0, 0},
                            {203, 0, 255, 255},
                            {204, 0, 248, 255},
                            {234, 0, 15, 255},
                            {235, 0, 7, 255}});
    // Behind the picture: explicit system entries, hardware 0 to 9 and 246 to 255.
    for (int e = 236; e < 256; ++e) {
        // Entries 236 to 245 refer to hardware colours 0 to 9, while 246 to 255 refer to their own
        // number; entry 240, for instance, gives 4. With PC_EXPLICIT the red byte holds the low
        // byte of that hardware index and is no colour, which is why green must be 0.
        const int hardware = e < 246 ? e - 236 : e;
        EXPECT_EQ(entries[static_cast<std::size_t>(e)].peRed, hardware) << e;
        EXPECT_EQ(entries[static_cast<std::size_t>(e)].peGreen, 0) << e;
        EXPECT_EQ(entries[static_cast<std::size_t>(e)].peFlags, plat::PC_EXPLICIT) << e;
    }
    EXPECT_EQ(entries[256].peFlags, 9) << "the entry past the display's count is written";
}

// With 16 entries the keys are 2 apart, so each odd entry is the midpoint of its neighbours, with
// 127 or 128 in a moving channel. With 2 entries only the first two keys, blue and yellow, remain.
TEST(BuildPalette, SixteenAndTwoEntries) {
    const auto sixteen = build(16, 16);
    expectColours(sixteen, {{0, 0, 0, 255},
                            {1, 128, 128, 127},
                            {2, 255, 255, 0},
                            {3, 255, 127, 128},
                            {4, 255, 0, 255},
                            {5, 127, 128, 127},
                            {6, 0, 255, 0},
                            {7, 128, 255, 128},
                            {8, 255, 255, 255},
                            {9, 127, 127, 127},
                            {10, 0, 0, 0},
                            {11, 128, 0, 0},
                            {12, 255, 0, 0},
                            {13, 127, 128, 128},
                            {14, 0, 255, 255},
                            {15, 0, 127, 255}});
    EXPECT_EQ(sixteen[16].peFlags, 9) << "no explicit entries fit a 16-colour display";

    const auto two = build(2, 2);
    expectColours(two, {{0, 0, 0, 255}, {1, 255, 255, 0}});
    EXPECT_EQ(two[2].peFlags, 9);
}

TEST(BuildPalette, IntensitiesScaleTheKeyColours) {
    const auto noGreen = build(236, 256, 255, 0, 255);
    // The loop ends at 236 because the intensities concern the picture colours; the entries behind
    // hold hardware indices in their red byte, which must not be scaled.
    for (int e = 0; e < 236; ++e) EXPECT_EQ(noGreen[static_cast<std::size_t>(e)].peGreen, 0) << e;
    const auto black = build(236, 256, 0, 0, 0);
    for (int e = 0; e < 236; ++e) {
        EXPECT_EQ(black[static_cast<std::size_t>(e)].peRed, 0);
        EXPECT_EQ(black[static_cast<std::size_t>(e)].peBlue, 0);
    }
}

}  // namespace
}  // namespace spiralux
