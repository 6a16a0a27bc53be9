// The wide-exponent loop's counts, pixel for pixel, as they were when the
// loop was first written: a checksum of every pixel of small wide pictures,
// one pixel at a time and in pairs, with and without the table, and on
// orbits altered so that the loop's rare paths (rebasing in the wide range,
// the orbit's end while still wide, a step onto |Z|^2 = 4) are taken.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "generator/deep/exact_scaling.h"
#include "tests/generator/deep_fixture.h"

namespace spiralux::gen::testing {
namespace {

constexpr int pictureWidth = 40, pictureHeight = 30;

// How a case alters the reference orbit before the loop runs on it.
enum class Orbit {
    asComputed,
    nearZeroAt20,  // Z(20) moved to about a pixel's difference there: the pixels rebase while wide
    endsAt40,      // the orbit stops at step 40, while the differences are still wide
    // The bound one or two steps below the reference's escape (a centre
    // outside the set), where the pixels, still wide, escape with it.
    boundOneBelowEscape,
    boundTwoBelowEscape,
};

struct Case {
    const char* name;
    std::string re, im;
    const char* width;
    int maxIterations;
    bool table;
    Orbit orbit;
    std::uint64_t checksum;  // of the counts as first computed
};

std::vector<Case> cases() {
    const DeepPlaceText m = misiurewiczPoint();
    return {
        {"c = i at 1e-300", "0", "1", "1e-300", 3000, false, Orbit::asComputed, 0x992e9dc7c02d47fbull},
        {"c = i at 1e-300 with the table", "0", "1", "1e-300", 3000, true, Orbit::asComputed, 0x992e9dc7c02d47fbull},
        {"c = i at 1e-1000", "0", "1", "1e-1000", 3000, false, Orbit::asComputed, 0x794d91622fd70fdbull},
        {"c = i at 1e-1000 with the table", "0", "1", "1e-1000", 3000, true, Orbit::asComputed, 0x794d91622fd70fdbull},
        {"c = i at 1e-4000 with the table", "0", "1", "1e-4000", 16000, true, Orbit::asComputed, 0xd286bfd716fa265bull},
        {"c = -2 at 1e-1000", "-2", "0", "1e-1000", 3000, false, Orbit::asComputed, 0x96c9ae5c2b699638ull},
        {"c = -2 at 1e-1000 with the table", "-2", "0", "1e-1000", 3000, true, Orbit::asComputed, 0x96c9ae5c2b699638ull},
        {"Misiurewicz point at 1e-1000", m.re, m.im, "1e-1000", 4000, false, Orbit::asComputed, 0x6c2fbcc86b5d8587ull},
        {"Misiurewicz point at 1e-1000 with the table", m.re, m.im, "1e-1000", 4000, true, Orbit::asComputed,
         0x6c2fbcc86b5d8587ull},
        {"seahorse valley neck at 1e-400 with the table", "-0.75", "0.001", "1e-400", 5000, true, Orbit::asComputed,
         0x090651e463788095ull},
        {"c = i at 1e-300, Z(20) near 0", "0", "1", "1e-300", 3000, false, Orbit::nearZeroAt20, 0x5e952ad82a686daeull},
        {"c = i at 1e-300, Z(20) near 0, with the table", "0", "1", "1e-300", 3000, true, Orbit::nearZeroAt20,
         0x5e952ad82a686daeull},
        {"c = i at 1e-1000, the orbit ending at 40", "0", "1", "1e-1000", 3000, false, Orbit::endsAt40,
         0x5f899ba1179f5c35ull},
        {"c = i at 1e-1000, the orbit ending at 40, with the table", "0", "1", "1e-1000", 3000, true, Orbit::endsAt40,
         0x5f899ba1179f5c35ull},
        // Its pixels and the reference pass 0 together below the doubles:
        // lanes go back from the double loop to the wide one.
        {"beside a period-334 minibrot at 2e-400", besideMinibrotNearMinusTwo(334, "1.86e-401", 1800), "0", "2e-400",
         6000, false, Orbit::asComputed, 0xf5bd2cbc271102c0ull},
        {"beside a period-334 minibrot at 2e-400 with the table", besideMinibrotNearMinusTwo(334, "1.86e-401", 1800),
         "0", "2e-400", 6000, true, Orbit::asComputed, 0xf5bd2cbc271102c0ull},
        {"0.26 at 1e-1000, the bound one below the escape", "0.26", "0", "1e-1000", 3000, false,
         Orbit::boundOneBelowEscape, 0x7c56b874a84db5e5ull},
        {"0.26 at 1e-1000, the bound two below the escape", "0.26", "0", "1e-1000", 3000, false,
         Orbit::boundTwoBelowEscape, 0x5f899ba1179f5c35ull},
    };
}

// The kernel of a case, on its orbit as the case alters it.
struct AlteredKernel {
    DeepKernel kernel;
    std::vector<double> values, beyondFour;
    std::unique_ptr<deep::ApproximationTable> table;
    std::unique_ptr<deep::WideApproximationTable> wideTable;
    deep::DeepPixels pixels;

    explicit AlteredKernel(const Case& c)
        : kernel(DeepPlaceText{c.re, c.im, c.width}, pictureWidth, pictureHeight, c.maxIterations, false) {
        std::int64_t end = kernel.orbit->length() - 1;
        values.assign(kernel.orbit->values(), kernel.orbit->values() + 2 * (end + 1));
        beyondFour.assign(kernel.orbit->beyondFour(), kernel.orbit->beyondFour() + end + 1);
        std::int64_t escape = 0;
        while (escape < end && beyondFour[static_cast<std::size_t>(escape)] < 0) ++escape;
        if (c.orbit == Orbit::nearZeroAt20) {
            // By step 20 a pixel's difference has grown from 1e-302 to about 2^-975.
            values[40] = 3e-294;
            values[41] = -2e-294;
            beyondFour[20] = -4;
        } else if (c.orbit == Orbit::endsAt40) {
            end = 40;
        }
        if (c.table) {
            const deep::DeepPlace& place = kernel.place;
            table = std::make_unique<deep::ApproximationTable>(values.data(), end,
                                                               deep::largestDc(place, pictureWidth, pictureHeight));
            wideTable = std::make_unique<deep::WideApproximationTable>(
                values.data(), end, place.halfMantissa * std::hypot(pictureWidth, pictureHeight) * 1.01,
                place.halfExponent);
        }
        pixels = kernel.pixels;
        pixels.orbit = values.data();
        pixels.beyondFour = beyondFour.data();
        pixels.orbitEnd = end;
        pixels.table = table.get();
        pixels.wideTable = wideTable.get();
        if (c.orbit == Orbit::boundOneBelowEscape) pixels.maxIterations = static_cast<int>(escape - 1);
        if (c.orbit == Orbit::boundTwoBelowEscape) pixels.maxIterations = static_cast<int>(escape - 2);
    }
};

class DeepWideCounts : public ::testing::TestWithParam<Case> {};

TEST_P(DeepWideCounts, EveryPixelHasTheCountItFirstHad) {
    const Case& c = GetParam();
    const AlteredKernel k(c);
    ASSERT_TRUE(k.pixels.wide) << c.name;
    // FNV-1a over the counts: every pixel alone, then in pairs of neighbours
    // and in pairs of mirrored columns (whose lanes part early).
    std::uint64_t sum = 14695981039346656037ull;
    auto add = [&sum](int n) { sum = (sum ^ static_cast<std::uint32_t>(n)) * 1099511628211ull; };
    int mismatches = 0;
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x) {
            const int n = k.pixels.count(x, y);
            add(n);
            int n0, n1;
            k.pixels.countPair(x, pictureWidth - 1 - x, y, n0, n1);
            const int alone = k.pixels.count(pictureWidth - 1 - x, y);
            if (n0 != n || n1 != alone) {
                ++mismatches;
                ADD_FAILURE() << c.name << " pixel " << x << "," << y << ": the pair counts " << n0 << "," << n1
                              << ", alone " << n << "," << alone;
            }
        }
    std::printf("%s: checksum 0x%016llxull\n", c.name, static_cast<unsigned long long>(sum));
    EXPECT_EQ(mismatches, 0) << c.name;
    EXPECT_EQ(sum, c.checksum) << c.name << ": the counts changed";
}

// The wide loop's scalings against std::ldexp and std::ilogb, bit for bit,
// at every exponent from far below the subnormals to far above the doubles,
// for mantissas that round up, down and to even there.
TEST(DeepExactScaling, TheSameBitsAsLdexpAtEveryExponent) {
    std::vector<double> xs = {1.0,
                              -1.0,
                              1.5,
                              -1.5,
                              1.0 + 0x1p-52,
                              1.75,
                              0x1.fffffffffffffp0,
                              0x1p-1022,
                              0x1p-1074,
                              3 * 0x1p-1074,
                              0x1.8p-1070,
                              0x1p1023,
                              0x1.fffffffffffffp1023,
                              0.0,
                              -0.0,
                              HUGE_VAL,
                              -HUGE_VAL};
    std::uint64_t seed = 88172645463325252ull;
    for (int k = 0; k < 40; ++k) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        xs.push_back(
            std::bit_cast<double>((seed & 0x800FFFFFFFFFFFFFull) | (static_cast<std::uint64_t>(1023 - 20 + k) << 52)));
    }
    int wrong = 0;
    for (const double x : xs)
        for (long k = -2200; k <= 2200; ++k) {
            const double expected = std::ldexp(x, static_cast<int>(k));
            if (std::bit_cast<std::uint64_t>(deep::scaled(x, k)) != std::bit_cast<std::uint64_t>(expected) && ++wrong <= 5)
                ADD_FAILURE() << "scaled(" << std::hexfloat << x << ", " << std::dec << k << ") is " << std::hexfloat
                              << deep::scaled(x, k) << ", ldexp gives " << expected;
        }
    for (long k = -2200; k <= 2200; ++k)
        if (std::bit_cast<std::uint64_t>(deep::powerOfTwo(k)) != std::bit_cast<std::uint64_t>(std::ldexp(1.0, k)) &&
            ++wrong <= 10)
            ADD_FAILURE() << "powerOfTwo(" << k << ") is " << std::hexfloat << deep::powerOfTwo(k);
    for (const double x : xs)
        if (x != 0.0 && std::isfinite(x) && deep::binaryExponent(x) != std::ilogb(x) && ++wrong <= 15)
            ADD_FAILURE() << "binaryExponent(" << std::hexfloat << x << ") is " << std::dec << deep::binaryExponent(x);
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Places, DeepWideCounts, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return caseTestName(info.param.name); });

}  // namespace
}  // namespace spiralux::gen::testing
