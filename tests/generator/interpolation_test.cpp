/*
 * Pins down when a refinement pass may copy a pixel from stored neighbours instead of computing
 * it. The first tests call the fill decision and the algorithm switch directly, on a small
 * hand-filled block. The later ones scan whole pictures with made-up counts, split the recorded
 * visits into passes of step 8, 4, 2 and 1, and hold them against the picture's bytes. The last
 * scan also paints into a headless window, which must exist with its palette selected beforehand.
 */
#include "generator/interpolation.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/window.h"
#include "tests/generator/scan_harness.h"

namespace spiralux::gen {
namespace {

using testing::ScanPicture;
using testing::Visit;

constexpr std::uint8_t A = 7, B = 9;

// A 3 x 3 block of a step-1 pass around the pixel (1, 1) of a 4 x 4 picture.
struct Block {
    std::vector<std::uint8_t> bits = std::vector<std::uint8_t>(16, 0);
    // Built from bits.data(), so bits has to stay declared before it: members are initialised in
    // declaration order.
    PixelRows rows{bits.data(), 4, 3};
};

// neighbourFill returns the byte to store, or -1 when the pixel has to be computed. In the last
// case one diagonal matches (A, A) and the other does not (A, B), so a single match is not enough.
TEST(NeighbourFill, CentrePixelNeedsBothDiagonalsToMatch) {
    struct Case {
        const char* what;
        std::uint8_t upperLeft, upperRight, lowerRight, lowerLeft;
        int expected;
    };
    const Case cases[] = {
        {"A,B,A,B: each diagonal matches, filled with the upper left", A, B, A, B, A},
        {"A,A,B,B: upper right differs from lower left, computed", A, A, B, B, -1},
        {"all equal", B, B, B, B, B},
        {"one corner differs", A, A, A, B, -1},
    };
    for (const Case& c : cases) {
        Block b;
        b.rows.at(0, 0) = c.upperLeft;
        b.rows.at(2, 0) = c.upperRight;
        b.rows.at(2, 2) = c.lowerRight;
        b.rows.at(0, 2) = c.lowerLeft;
        EXPECT_EQ(neighbourFill(b.rows, 1, 1, 1, 4, false), c.expected) << c.what;
    }
}

// For a row pixel the left and right bytes decide, for a column pixel those above and below.
TEST(NeighbourFill, RowAndColumnPixels) {
    Block b;
    b.rows.at(0, 0) = A;
    b.rows.at(2, 0) = A;
    EXPECT_EQ(neighbourFill(b.rows, 1, 0, 1, 4, true), A) << "row pixel between equal bytes";
    b.rows.at(2, 0) = B;
    EXPECT_EQ(neighbourFill(b.rows, 1, 0, 1, 4, true), -1) << "row pixel between different bytes";

    b.rows.at(0, 0) = B;
    b.rows.at(0, 2) = B;
    EXPECT_EQ(neighbourFill(b.rows, 0, 1, 1, 4, false), B) << "column pixel between equal bytes";
    // Rows 0 and 2 still hold equal bytes in this column, so only the height can force -1: 1 + 1
    // >= 2.
    EXPECT_EQ(neighbourFill(b.rows, 0, 1, 1, 2, false), -1) << "a column pixel with y + s >= H is computed";
    EXPECT_EQ(neighbourFill(b.rows, 1, 1, 1, 2, false), -1) << "a centre pixel with y + s >= H is computed";
}

// Algorithm 0 fills in none of these steps, 1 in steps 2 and 1, and 2 and 5 in step 4 as well.
TEST(NeighbourFill, AlgorithmChoosesThePasses) {
    struct Case {
        std::int16_t algorithm;
        bool at4, at2, at1;
    };
    for (const Case& c : {Case{0, false, false, false}, Case{1, false, true, true}, Case{2, true, true, true},
                          Case{5, true, true, true}}) {
        EXPECT_EQ(interpolatesAt(c.algorithm, 4), c.at4) << c.algorithm;
        EXPECT_EQ(interpolatesAt(c.algorithm, 2), c.at2) << c.algorithm;
        EXPECT_EQ(interpolatesAt(c.algorithm, 1), c.at1) << c.algorithm;
    }
}

int inside(int, int) { return -1; }

// Whether (x, y) may be computed in the pass with step s of an all-background
// picture: the edge columns, and the column and centre pixels of rows whose
// lower neighbours do not exist.
bool mayBeComputed(const Visit& v, int s, int width, int height) {
    // Ends at the largest multiple of s below width, where no neighbour at x + s exists: width 37
    // with s 4 gives 36.
    int lastColumn = s;
    while (lastColumn < width - s) lastColumn += s;
    if (v.x == 0 || v.x == lastColumn) return true;
    // With height 29 and s 4, row 28 qualifies, since 28 % 8 is 4 and 28 + 4 >= 29. At steps 2 and
    // 1 that height has no such row.
    return v.y % (2 * s) != 0 && v.y + s >= height;
}

TEST(NeighbourInterpolation, AllBackgroundPictureNeedsOnlyTheEdges) {
    const int w = 37, h = 29;
    ScanPicture p(w, h, 2, 145);
    const auto visits = p.scan(inside);
    const auto passes = testing::byPass(visits);
    ASSERT_EQ(passes.size(), 4u);
    std::size_t later = 0;
    // Pass 0 is left out because its step-8 pixels have no coarser neighbours to copy.
    for (std::size_t pass = 1; pass < passes.size(); ++pass)
        for (const Visit& v : passes[pass]) {
            ++later;
            const int step = 8 >> pass;
            EXPECT_TRUE(mayBeComputed(v, step, w, h)) << "step " << step << " computed " << v.x << "," << v.y;
        }
    EXPECT_GT(later, 0u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(p.at(x, y), 145) << x << "," << y;
}

TEST(NeighbourInterpolation, LastTwoStepsModeComputesTheStepFourPass) {
    ScanPicture p(16, 16, 1, 145);
    const auto passes = testing::byPass(p.scan(inside));
    ASSERT_EQ(passes.size(), 4u);
    EXPECT_EQ(passes[1].size(), 14u) << "every new pixel of the step-4 pass is computed";
    // In the step-2 pass the row pixel (2, 0) lies between equal coarse bytes and is filled.
    const std::set<std::pair<int, int>> step2([&] {
        std::set<std::pair<int, int>> s;
        for (const Visit& v : passes[2]) s.insert({v.x, v.y});
        return s;
    }());
    EXPECT_EQ(step2.count({2, 0}), 0u);
}

// With show-every-pixel on, filled pixels are painted whatever their byte,
// computed pixels only when they escaped.
TEST(NeighbourInterpolation, ShowEveryPixelPaintsFilledAndEscapedPixels) {
    plat::headless::reset();
    plat::WNDCLASS wc;
    wc.lpfnWndProc = plat::DefWindowProc;
    wc.lpszClassName = "ScanTest";
    ASSERT_NE(plat::RegisterClass(&wc), 0);
    const int w = 24, h = 16;
    plat::HWND window = plat::CreateWindow("ScanTest", "", plat::WS_POPUP, 0, 0, w, h, plat::HWND{}, plat::HMENU{},
                                           plat::HINSTANCE{}, nullptr);
    plat::HDC dc = plat::GetDC(window);
    // LOGPALETTE declares a single entry, so the buffer is sized by hand: 4 bytes for version and
    // count, then 256 entries of 4 bytes.
    std::vector<std::uint8_t> record(4 + 256 * 4);
    auto* lp = reinterpret_cast<plat::LOGPALETTE*>(record.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 256;
    // Red carries the index, so a colour on the window tells which byte was painted: 145 gives
    // 0x910102.
    for (int i = 0; i < 256; ++i) lp->palPalEntry[i] = {static_cast<std::uint8_t>(i), 1, 2, 0};
    plat::HPALETTE palette = plat::CreatePalette(lp);
    plat::SelectPalette(dc, palette, plat::FALSE);

    // Inside on the left half, escaping with count 3 on the right half.
    auto counts = [](int x, int) { return x < 12 ? -1 : 3; };
    ScanPicture p(w, h, 2, 145, 1);
    const auto visits = p.scan(counts, 236, dc);
    std::set<std::pair<int, int>> computed;
    for (const Visit& v : visits) computed.insert({v.x, v.y});
    // Pixel (0, 0) is computed and inside, so it should keep the window's own background and can
    // serve as the reference for the other unpainted pixels.
    const std::uint32_t white = plat::headless::surfacePixel(window, 0, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t shown = plat::headless::surfacePixel(window, x, y);
            const bool wasComputed = computed.count({x, y}) > 0;
            const std::uint32_t expected = 0x000102u | (std::uint32_t{p.at(x, y)} << 16);
            if (!wasComputed || counts(x, y) >= 0)
                EXPECT_EQ(shown, expected) << "painted " << x << "," << y;
            else
                EXPECT_EQ(shown, white) << "a computed inside pixel is not painted " << x << "," << y;
        }
    plat::ReleaseDC(window, dc);
    plat::DeleteObject(palette);
    plat::DestroyWindow(window);
}

}  // namespace
}  // namespace spiralux::gen
