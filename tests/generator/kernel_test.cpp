#include "generator/kernels.h"

#include <gtest/gtest.h>

namespace spiralux::gen {
namespace {

constexpr std::int32_t one = 1 << 29;  // 1.0 in the fixed-point format

struct FixedCase {
    const char* what;
    std::int32_t re, im;
    std::int16_t bound;
    int count;  // -1: inside
};

TEST(IterateFixed, ClassifiesPoints) {
    const FixedCase cases[] = {
        {"c = 0 stays inside", 0, 0, 100, -1},
        {"c = -2 escapes at z1 (|z|^2 = 4)", -2 * one, 0, 100, 0},
        {"c = 2.5 escapes at the first test", 5 * (one / 2), 0, 100, 0},
        {"c = 1 escapes at z2 (1, 2)", one, 0, 100, 1},
        {"N = 1 tests z1 only: c = 1 counts as inside", one, 0, 1, -1},
        {"c = i: 0 -> i, -1+i, -i, -1+i (cycle) stays inside", 0, one, 200, -1},
        {"c = 0.5 escapes after a few steps", one / 2, 0, 100, 4},
    };
    for (const FixedCase& c : cases) EXPECT_EQ(IterateFixed(c.re, c.im, c.bound), c.count) << c.what;
}

struct FloatCase {
    const char* what;
    double re, im;
    int bound;
    int count;  // -1: inside
};

TEST(IterateFloat, CountsOneMoreThanFixedPoint) {
    const FloatCase cases[] = {
        {"c = 0 stays inside", 0.0, 0.0, 100, -1},
        {"c = -2 escapes at z1", -2.0, 0.0, 100, 1},
        {"c = 2.5 escapes at z1", 2.5, 0.0, 100, 1},
        {"c = 1 escapes at z2", 1.0, 0.0, 100, 2},
        {"N = 1 tests z1 and z2: c = 1 escapes at z2", 1.0, 0.0, 1, 2},
        {"N = 1: c = 0.5 escapes only at z5, so inside", 0.5, 0.0, 1, -1},
        {"a negative bound counts as inside", 2.5, 0.0, -1, -1},
        {"c = 0.5", 0.5, 0.0, 100, 5},
    };
    for (const FloatCase& c : cases) EXPECT_EQ(IterateFloat(c.re, c.im, c.bound), c.count) << c.what;
}

TEST(IterateFloat, ABoundOf32767Ends) { EXPECT_EQ(IterateFloat(0.0, 0.0, 32767), -1); }

TEST(ToFixed, RoundsHalfAwayFromZeroAndWraps) {
    EXPECT_EQ(ToFixed(0.0), 0);
    EXPECT_EQ(ToFixed(0x1p-30), 1);
    EXPECT_EQ(ToFixed(-0x1p-30), -1);
    EXPECT_EQ(ToFixed(-0.7), -375809638);
    EXPECT_EQ(ToFixed(1.0), one);
    EXPECT_EQ(ToFixed(-4.0), INT32_MIN);
    EXPECT_EQ(ToFixed(4.0), INT32_MIN) << "4.0 wraps to the bottom of the range";
    EXPECT_EQ(ToFixed(1e300), 0) << "beyond 64 bits the conversion gives the indefinite integer";
}

}  // namespace
}  // namespace spiralux::gen

namespace spiralux::gen {
namespace {

// The two-point kernel gives each point what the one-point kernel gives it.
TEST(IterateFixedPair, AgreesWithIterateFixedForEachPoint) {
    std::uint64_t seed = 12345;
    auto next = [&] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::int32_t>(seed >> 32);
    };
    auto single = [](std::int32_t re, std::int32_t im, std::int16_t bound) { return IterateFixed(re, im, bound); };
    for (int i = 0; i < 200000; ++i) {
        // Points over [-2.5, 1.5] x [-1.5, 1.5] and now and then anywhere in the format's range.
        const bool wide = i % 16 == 0;
        const std::int32_t re0 = wide ? next() : static_cast<std::int32_t>(next() % (2 * one)) - one / 2;
        const std::int32_t re1 = wide ? next() : static_cast<std::int32_t>(next() % (2 * one)) - one / 2;
        const std::int32_t im = wide ? next() : static_cast<std::int32_t>(next() % (3 * one / 2));
        const std::int16_t bound = static_cast<std::int16_t>(1 + (next() & 0x1FF));
        int n0 = 0, n1 = 0;
        IterateFixedPair(re0, re1, im, bound, n0, n1);
        ASSERT_EQ(n0, single(re0, im, bound)) << re0 << " " << im << " " << bound;
        ASSERT_EQ(n1, single(re1, im, bound)) << re1 << " " << im << " " << bound;
    }
}

}  // namespace
}  // namespace spiralux::gen
