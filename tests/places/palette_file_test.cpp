// Palette files in the GIMP format: as GIMP writes them, round trips, refusals.
#include "app/places/palette_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spiralux {
namespace {

// A palette file as GIMP 2.10 exports one: header, Name:, Columns:, a
// comment, and colours with names after a tab.
const char* const gimpPalette =
    "GIMP Palette\n"
    "Name: Sunset\n"
    "Columns: 4\n"
    "#\n"
    "255   0   0\tRed\n"
    "  0 255   0\tGreen (bright)\n"
    "  0   0 255\n"
    " 18  52  86\tUntitled\n";

// The name after the tab is dropped, and a colour without a name counts the same. Neither the
// Name: and Columns: lines nor the lone # may add an entry.
TEST(PaletteFile, ReadsAPaletteAsGimpWritesIt) {
    const PaletteReading r = readPaletteFile(gimpPalette);
    ASSERT_TRUE(r.colours) << "refused at line " << r.line;
    const std::vector<PaletteColour> expected = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {18, 52, 86}};
    EXPECT_EQ(*r.colours, expected);
}

// Runs the writer and the reader against each other at both ends of the range, one colour and the
// largest number allowed. The three components follow different rules, so swapped channels show
// up: entry 37 is 37, 218 and 3, as 37 * 7 = 259 wraps to 3 in a byte.
TEST(PaletteFile, WritesWhatGimpReadsAndReadsItBack) {
    std::vector<PaletteColour> many;
    for (std::size_t i = 0; i < maxPaletteFileColours; ++i)
        many.push_back(
            {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 7)});
    for (const auto& colours : {std::vector<PaletteColour>{{0, 0, 0}}, many}) {
        const std::string text = writePaletteFile(colours, "Spiralux");
        EXPECT_EQ(text.rfind("GIMP Palette\nName: Spiralux\nColumns: 16\n", 0), 0u) << text;
        const PaletteReading r = readPaletteFile(text);
        ASSERT_TRUE(r.colours) << "refused at line " << r.line << "\n" << text;
        EXPECT_EQ(*r.colours, colours);
    }
    // GIMP's own layout of a colour line: three columns of width 3, a tab, the name.
    EXPECT_NE(writePaletteFile({{1, 22, 255}}, "Spiralux").find("\n  1  22 255\tIndex 0\n"), std::string::npos);
}

TEST(PaletteFile, RefusesNamingTheLine) {
    struct Case {
        const char* name;
        std::string text;
        PaletteFileFault fault;
        int line;
    };
    std::string tooMany = "GIMP Palette\n";
    for (std::size_t i = 0; i <= maxPaletteFileColours; ++i) tooMany += "1 2 3\n";
    std::string most = "GIMP Palette\n";
    for (std::size_t i = 0; i < maxPaletteFileColours; ++i) most += "1 2 3\n";
    const std::vector<Case> cases = {
        {"empty text", "", PaletteFileFault::BadLine, 1},
        {"no header", "255 0 0\n", PaletteFileFault::BadLine, 1},
        {"another header", "JASC-PAL\n0100\n", PaletteFileFault::BadLine, 1},
        {"a value past 255", "GIMP Palette\n0 0 0\n0 256 0\n", PaletteFileFault::BadLine, 3},
        {"a negative value", "GIMP Palette\n-1 0 0\n", PaletteFileFault::BadLine, 2},
        {"two values", "GIMP Palette\n#\n10 20\n", PaletteFileFault::BadLine, 3},
        {"a word for a value", "GIMP Palette\nred 0 0\n", PaletteFileFault::BadLine, 2},
        {"a value with a point", "GIMP Palette\n1.5 0 0\n", PaletteFileFault::BadLine, 2},
        {"a bad Columns:", "GIMP Palette\nColumns: many\n0 0 0\n", PaletteFileFault::BadLine, 2},
        {"no colour", "GIMP Palette\nName: empty\n", PaletteFileFault::BadLine, 2},
        {"237 colours", tooMany, PaletteFileFault::TooManyColours, 238},
    };
    for (const Case& c : cases) {
        const PaletteReading r = readPaletteFile(c.text);
        EXPECT_FALSE(r.colours) << c.name;
        EXPECT_EQ(r.fault, c.fault) << c.name;
        EXPECT_EQ(r.line, c.line) << c.name;
    }
    // Together with the 237-colour case this fixes the limit from both sides.
    EXPECT_TRUE(readPaletteFile(most).colours) << "236 colours, as many as a picture takes";
}

}  // namespace
}  // namespace spiralux
