// The generator's pixels at the four edges of pictures that are not symmetric,
// against escape counts of a plain loop written here: row y (0 at the top) lies
// at bottom + (height - y) * pixel, column x at left + x * pixel. The arguments
// are given as numbers, not taken from the program's own arithmetic, and the
// iteration bound and colour count differ so that one cannot stand in for the
// other.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/core/picture_settings.h"
#include "app/drawing/frame_buffer.h"
#include "generator/library_loader.h"

namespace spiralux::gen {
namespace {

// The first k with |z_k|^2 >= 4 for z_0 = 0, z_(k+1) = z_k^2 + c, looking at
// z_1 ... z_limit; 0 when none escapes.
int firstEscape(long double cr, long double ci, int limit) {
    long double zr = 0, zi = 0;
    for (int k = 1; k <= limit; ++k) {
        const long double t = zr * zr - zi * zi + cr;
        zi = 2 * zr * zi + ci;
        zr = t;
        if (zr * zr + zi * zi >= 4) return k;
    }
    return 0;
}

struct EdgeCase {
    const char* name;
    double left, bottom, pixel;  // the generator's first three arguments
    int width, height;
    int iterations, colours;
    bool fixedPoint;
};

// Example 2 is 0.01395 wide around (-0.562425, 0.643); at 64 x 48 its pixel is
// 0.01395 / 64 = 2.1796875e-4, its left edge -0.562425 - 0.006975 = -0.5694,
// its bottom edge 0.643 - 24 * 2.1796875e-4 = 0.63776875.
// Example 8 is 0.02 wide around (-0.736, 0.2115); at 60 x 40 its pixel is
// 0.02 / 60, its left edge -0.746, its bottom edge 0.2115 - 20 * 0.02 / 60.
// Example 5 is 0.0020064553626912 wide around (0.2672673833336405,
// -0.0039400492108345); at 50 x 30 its pixel is 4.0129107253824e-5.
const EdgeCase edgeCases[] = {
    {"example2_fixed", -0.5694, 0.63776875, 2.1796875e-4, 64, 48, 120, 16, true},
    {"example2_float", -0.5694, 0.63776875, 2.1796875e-4, 64, 48, 120, 16, false},
    {"example8_fixed", -0.746, 0.2115 - 20 * (0.02 / 60), 0.02 / 60, 60, 40, 90, 7, true},
    {"example5_float", 0.2672673833336405 - 25 * 4.0129107253824e-5, -0.0039400492108345 - 15 * 4.0129107253824e-5,
     4.0129107253824e-5, 50, 30, 150, 11, false},
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

constexpr int background = 200;

// The palette index the generator must store for a point: the fixed-point
// kernel tests z_1 ... z_N and counts k - 1, the floating-point one tests
// z_1 ... z_(N+1) and counts k. -1 when a move of a hundredth of a pixel
// changes the count, so that rounding may decide it.
int expectedIndex(const EdgeCase& c, double re, double im) {
    const int limit = c.fixedPoint ? c.iterations : c.iterations + 1;
    const long double nudge = c.pixel / 100.0L;
    const int k = firstEscape(re, im, limit);
    for (const auto& [dr, di] :
         {std::pair{nudge, 0.0L}, std::pair{-nudge, 0.0L}, std::pair{0.0L, nudge}, std::pair{0.0L, -nudge}})
        if (firstEscape(re + dr, im + di, limit) != k) return -1;
    if (k == 0) return background;
    return (c.fixedPoint ? k - 1 : k) % c.colours;
}

class EdgePixels : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgePixels, MatchAPlainEscapeLoop) {
    const EdgeCase& c = GetParam();
    for (int variant : {87, 86}) {
        GeneratorLibrary library(variant);
        ASSERT_NE(library.entry(), nullptr) << "libplexgn" << variant << ".so in lib/spiralux";
        PictureSettings s{};
        setStartupDefaults(s);
        s.pictureWidth = static_cast<std::int16_t>(c.width);
        s.pictureHeight = static_cast<std::int16_t>(c.height);
        s.backgroundIndex = background;
        s.algorithm = 0;  // every pixel computed
        const std::size_t stride = rowStride(c.width);
        std::vector<std::uint8_t> bits(stride * static_cast<std::size_t>(c.height), 0xEE);
        library.entry()(c.left, c.bottom, c.pixel, static_cast<std::int16_t>(c.iterations),
                        static_cast<std::int16_t>(c.colours), 1, plat::HDC{}, c.fixedPoint ? 1 : 0, &s, 1, bits.data());

        std::vector<std::pair<int, int>> edge;
        for (int x = 0; x < c.width; ++x) edge.insert(edge.end(), {{x, 0}, {x, c.height - 1}});
        for (int y = 1; y < c.height - 1; ++y) edge.insert(edge.end(), {{0, y}, {c.width - 1, y}});
        int checked = 0, distinct = 0;
        std::vector<bool> seen(256);
        for (const auto& [x, y] : edge) {
            const double re = c.left + x * c.pixel;
            const double im = c.bottom + (c.height - y) * c.pixel;
            const int want = expectedIndex(c, re, im);
            if (want < 0) continue;
            ++checked;
            if (!seen[static_cast<std::size_t>(want)]) ++distinct, seen[static_cast<std::size_t>(want)] = true;
            // Image row y is buffer row height - 1 - y: the bits are bottom-up.
            const int got = bits[static_cast<std::size_t>(c.height - 1 - y) * stride + static_cast<std::size_t>(x)];
            EXPECT_EQ(got, want) << c.name << " with libplexgn" << variant << ": pixel (" << x << ", " << y
                                 << ") from the top, c = " << re << " + " << im << "i";
        }
        // The case shows something: most edge pixels are stable, with several colours.
        EXPECT_GT(checked, static_cast<int>(edge.size()) / 2) << c.name;
        EXPECT_GE(distinct, 4) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, EdgePixels, ::testing::ValuesIn(edgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spiralux::gen
