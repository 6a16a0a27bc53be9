// PNG pictures read back with libpng.
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "app/export/png_file.h"
#include "tests/support/format_fixture.h"
#include "tests/support/format_readers.h"

namespace spiralux::testing {
namespace {

// Encodes a made-up pattern and decodes it with libpng, so what is checked is the picture a reader
// gets and not the exact bytes of the file.
TEST(PngPicture, ReadsBackWithItsSizeDepthPaletteAndIndices) {
    // Widths with and without row padding, and a single pixel.
    for (auto [width, height] : {std::pair{340, 250}, std::pair{341, 7}, std::pair{1, 1}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const auto bits = patternBits(width, height, 5);
        // The stride is the width rounded up to a multiple of 4: 340 stays 340, 341 becomes 344
        // and 1 becomes 4. The extra bytes must not turn up as pixels.
        const IndexedImage image{width, height, static_cast<std::uint32_t>((width + 3) & ~3), bits.data()};
        MemorySink out;
        ASSERT_TRUE(encodePng(image, patternColours(), out.sink()));
        const ReadPng png = readPng(out.bytes);
        ASSERT_TRUE(png.ok);
        EXPECT_EQ(png.width, static_cast<png_uint_32>(width));
        EXPECT_EQ(png.height, static_cast<png_uint_32>(height));
        EXPECT_EQ(png.bitDepth, 8);
        EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
        // Must hold before the loop below, which indexes 256 entries unchecked.
        ASSERT_EQ(png.palette.size(), 256u);
        const ColourTable colours = patternColours();
        for (std::size_t k = 0; k < 256; ++k) {
            EXPECT_EQ(png.palette[k].red, colours[k].red) << "entry " << k;
            EXPECT_EQ(png.palette[k].green, colours[k].green) << "entry " << k;
            EXPECT_EQ(png.palette[k].blue, colours[k].blue) << "entry " << k;
        }
        // The expected index is calculated from x and y instead of being looked up in bits, so a
        // mistake in stepping over padding or in the row order shows up as a wrong pixel.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(png.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], patternIndex(x, y, 5))
                    << "pixel " << x << "," << y << " counted from the top";
    }
}

TEST(PngPicture, AnEmptyPictureOrARefusedWriteIsAFailure) {
    const auto bits = patternBits(64, 64, 0);
    const IndexedImage image{64, 64, 64, bits.data()};
    MemorySink refusing;
    // The palette alone takes 256 * 3 = 768 bytes in a PNG, so 100 bytes run out however well the
    // pixels compress.
    refusing.limit = 100;
    EXPECT_FALSE(encodePng(image, patternColours(), refusing.sink()));
    MemorySink out;
    // Zero width comes with valid bits here, and null bits come with a valid size below, so each
    // call fails for one reason. Both share a sink, which shows that neither wrote a header first.
    EXPECT_FALSE(encodePng(IndexedImage{0, 64, 0, bits.data()}, patternColours(), out.sink()));
    EXPECT_FALSE(encodePng(IndexedImage{64, 64, 64, nullptr}, patternColours(), out.sink()));
    EXPECT_TRUE(out.bytes.empty());
}

}  // namespace
}  // namespace spiralux::testing
