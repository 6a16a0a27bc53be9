// Animated GIF films read back with giflib.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/export/gif_film.h"
#include "tests/support/format_fixture.h"
#include "tests/support/format_readers.h"

namespace spiralux::testing {
namespace {

// Encodes small pattern films into memory and reads the bytes back with giflib, a decoder
// independent of the encoder under test. The size, the global palette, the loop extension, the
// delays and the pixels must come back as they went in. A second test covers the two ways encoding
// has to report failure. ASSERT guards the results that later lines dereference or index, so a
// broken file ends the test instead of reading out of bounds.
TEST(GifFilm, ReadsBackWithItsFramesSizePaletteDelaysAndLooping) {
    struct Case {
        std::int32_t width, height;
        int frames, milliseconds;
        bool loops;
        int hundredths;
    };
    // GIF delays count hundredths of a second, so 40 ms is stored as 4, 200 ms as 20 and 20 ms as
    // 2. The sizes include an odd width and a single pixel.
    for (const Case c : {Case{64, 48, 5, 40, true, 4}, Case{7, 3, 2, 200, false, 20}, Case{1, 1, 3, 20, true, 2}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " + std::to_string(c.frames) +
                     " frames");
        PatternFilm f(c.width, c.height, c.frames, c.milliseconds, c.loops);
        MemorySink out;
        std::vector<int> told;
        ASSERT_TRUE(encodeGifFilm(f.film, out.sink(), [&](int written, int total) {
            EXPECT_EQ(total, c.frames);
            told.push_back(written);
        }));
        // Progress is reported once for each frame, and the last report equals the total.
        EXPECT_EQ(told.size(), static_cast<std::size_t>(c.frames));
        EXPECT_EQ(told.back(), c.frames);

        GifMemoryReader reader;
        ReadGif gif = slurp(out.bytes, reader);
        ASSERT_TRUE(gif);
        EXPECT_EQ(gif->SWidth, c.width);
        EXPECT_EQ(gif->SHeight, c.height);
        ASSERT_EQ(gif->ImageCount, c.frames);
        ASSERT_TRUE(gif->SColorMap);
        ASSERT_EQ(gif->SColorMap->ColorCount, 256);
        const ColourTable colours = patternColours();
        for (int k = 0; k < 256; ++k) {
            const GifColorType& got = gif->SColorMap->Colors[k];
            const RgbColour& want = colours[static_cast<std::size_t>(k)];
            EXPECT_TRUE(got.Red == want.red && got.Green == want.green && got.Blue == want.blue) << "entry " << k;
        }
        EXPECT_EQ(hasLoopExtension(gif.get()), c.loops);
        for (int i = 0; i < c.frames; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            EXPECT_EQ(image.ImageDesc.Width, c.width);
            EXPECT_EQ(image.ImageDesc.Height, c.height);
            EXPECT_EQ(image.ImageDesc.ColorMap, nullptr) << "frames use the one global table";
            GraphicsControlBlock control{};
            // giflib returns an error when the frame has no graphics control block, so the delay
            // is read only after this check.
            ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), i, &control), GIF_OK);
            EXPECT_EQ(control.DelayTime, c.hundredths) << "frame " << i;
            // Decoded rows are exactly width bytes long and start at the top: pixel 2,1 of the
            // film 7 pixels wide is at 1 × 7 + 2 = 9.
            for (std::int32_t y = 0; y < c.height; ++y)
                for (std::int32_t x = 0; x < c.width; ++x)
                    ASSERT_EQ(image.RasterBits[y * c.width + x], patternIndex(x, y, 10 * i))
                        << "frame " << i << ", pixel " << x << "," << y << " from the top";
        }
    }
}

TEST(GifFilm, NoFrameOrARefusedWriteIsAFailure) {
    PatternFilm f(32, 32, 3);
    MemorySink refusing;
    refusing.limit = 900;
    EXPECT_FALSE(encodeGifFilm(f.film, refusing.sink(), nullptr));
    PatternFilm none(32, 32, 0);
    // This sink has no limit set, so the failure can only come from the missing frames. Both calls
    // also pass no progress callback.
    MemorySink out;
    EXPECT_FALSE(encodeGifFilm(none.film, out.sink(), nullptr));
}

}  // namespace
}  // namespace spiralux::testing
