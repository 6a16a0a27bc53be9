/*
 * Checks which pixels the progressive scan computes, in what order, and which bytes it stores.
 * Most tests scan a ScanPicture, whose kernel takes its counts from a function and records each
 * visit. byPass cuts that record wherever the row number drops, and the tests compare the passes
 * with fixed lists. The last test runs the scan over FixedFormat itself and turns the recorded
 * coordinates back into columns and rows.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "generator/number_formats.h"
#include "tests/generator/scan_harness.h"

namespace spiralux::gen {
namespace {

using testing::byPass;
using testing::ScanPicture;
using testing::Visit;

// Reports no point as inside, so each stored pixel should be 3, which differs from both the 0xEE
// fill and the default background of 200.
int escapesEverywhere(int, int) { return 3; }

TEST(ProgressiveScan, SixteenBySixteenExactMode) {
    ScanPicture p(16, 16, 0);
    const auto passes = byPass(p.scan(escapesEverywhere));
    ASSERT_EQ(passes.size(), 4u);
    // The first pass steps by 8 and the second by 4. On rows 0 and 8 the second pass leaves out
    // column 8, already computed, but visits column 0 again.
    EXPECT_EQ(passes[0], (std::vector<Visit>{{0, 0}, {8, 0}, {0, 8}, {8, 8}}));
    EXPECT_EQ(
        passes[1],
        (std::vector<Visit>{
            {0, 0}, {4, 0}, {12, 0}, {0, 4}, {4, 4}, {8, 4}, {12, 4}, {0, 8}, {4, 8}, {12, 8}, {0, 12}, {4, 12}, {8, 12}, {12, 12}}));
    // Every pixel ends up stored once the picture is complete.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(p.at(x, y), 3) << x << "," << y;
    EXPECT_EQ(p.st.fixedStep, 0) << "a complete run ends with the step at 0";
}

// Keeps the columns in the order visited, without sorting, so comparisons check the order as well.
std::vector<int> columnsOfRow(const std::vector<Visit>& pass, int y) {
    std::vector<int> columns;
    for (const Visit& v : pass)
        if (v.y == y) columns.push_back(v.x);
    return columns;
}

TEST(ProgressiveScan, NarrowPicturesVisitTheirLastColumnEveryPass) {
    struct Case {
        int width;
        int pass;
        int row;
        std::vector<int> columns;
    };
    // Width 5 in pass 3 shows the pattern. Row 0 skips column 2, known from the step-2 pass, yet
    // repeats the last column, 4. Row 1 is new and takes all five columns.
    const Case cases[] = {
        {5, 1, 0, {0, 4}},       {5, 1, 4, {0, 4}},          {5, 2, 0, {0, 2, 4}},    {5, 2, 2, {0, 2, 4}},
        {5, 3, 0, {0, 1, 3, 4}}, {5, 3, 1, {0, 1, 2, 3, 4}}, {5, 3, 2, {0, 1, 3, 4}}, {8, 0, 0, {0}},
        {8, 1, 0, {0, 4}},       {8, 1, 4, {0, 4}},
    };
    for (const Case& c : cases) {
        ScanPicture p(c.width, 16, 0);
        const auto passes = byPass(p.scan(escapesEverywhere));
        ASSERT_EQ(passes.size(), 4u);
        EXPECT_EQ(columnsOfRow(passes[static_cast<std::size_t>(c.pass)], c.row), c.columns)
            << "width " << c.width << " pass " << c.pass << " row " << c.row;
    }
}

TEST(ProgressiveScan, PicturesNarrowerThanFiveStayInsideTheirRows) {
    for (int width = 1; width < 5; ++width) {
        ScanPicture p(width, 9, 2);
        const auto visits = p.scan(escapesEverywhere);
        for (const Visit& v : visits) EXPECT_LT(v.x, width) << "width " << width;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < width; ++x) EXPECT_EQ(p.at(x, y), 3) << width << ": " << x << "," << y;
        // The padding of each row and the guard row are never written.
        for (std::size_t i = 0; i < p.bits.size(); ++i)
            if (static_cast<int>(i % static_cast<std::size_t>(rowStride(width))) >= width || i >= p.bits.size() - 4) {
                // Rows of 1 to 4 pixels take four bytes each, so the last four bytes of the buffer
                // are the guard row.
                EXPECT_EQ(p.bits[i], 0xEE) << "width " << width << " byte " << i;
            }
    }
}

TEST(ProgressiveScan, EmptyPicturesWriteNothing) {
    for (auto [w, h] : {std::pair{0, 10}, std::pair{10, 0}}) {
        ScanPicture p(w, h, 1);
        EXPECT_TRUE(p.scan(escapesEverywhere).empty());
        EXPECT_TRUE(std::all_of(p.bits.begin(), p.bits.end(), [](std::uint8_t b) { return b == 0xEE; }));
    }
}

// The real fixed-point format: every visited column lies exactly at re0 + x d.
TEST(ProgressiveScan, FixedPointColumnsAreExactWhateverThePass) {
    // Records the points and leaves the arithmetic to FixedFormat. Both iterate and iterateBatch
    // are replaced, as points arriving through an unrecorded one would be missing from the check.
    struct Probe : FixedFormat {
        std::vector<std::pair<Coord, Coord>> points;
        using FixedFormat::FixedFormat;
        int iterate(Coord re, Coord im) {
            points.emplace_back(re, im);
            return FixedFormat::iterate(re, im);
        }
        void iterateBatch(const Coord* re, int count, Coord im, int* n) {
            for (int k = 0; k < count; ++k) points.emplace_back(re[k], im);
            FixedFormat::iterateBatch(re, count, im, n);
        }
    };
    const int w = 37, h = 21;
    ScanPicture p(w, h, 0);
    const ScanArguments args{-1.75, -0.6, 0.0123456789, 50, 236, 1, plat::HDC{}};
    Probe f(p.st, args, h);
    progressiveScan(p.st, f, args);
    const std::uint32_t re0 = static_cast<std::uint32_t>(ToFixed(args.leftRe));
    const std::uint32_t im0 = static_cast<std::uint32_t>(ToFixed(args.bottomIm));
    const std::uint32_t d = static_cast<std::uint32_t>(ToFixed(args.pixelSize));
    ASSERT_FALSE(f.points.empty());
    std::vector<int> seen(static_cast<std::size_t>(w * h), 0);
    for (auto [re, im] : f.points) {
        // Unsigned subtraction wraps, so the distance from the origin comes out right for negative
        // coordinates too. A remainder of 0 then shows that no pass has drifted off the pixel
        // grid.
        const std::uint32_t dx = re - re0, dy = im - im0;
        ASSERT_EQ(dx % d, 0u);
        ASSERT_EQ(dy % d, 0u);
        // Rows count down from the top: dy / d = 21 is row 0 and dy / d = 1 is row 20.
        const int x = static_cast<int>(dx / d), y = h - static_cast<int>(dy / d);
        ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << x << "," << y;
        ++seen[static_cast<std::size_t>(y * w + x)];
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n > 0; }))
        << "exact mode computes every pixel";
}

}  // namespace
}  // namespace spiralux::gen
