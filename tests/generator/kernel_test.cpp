#include "generator/kernels.h"

#include <gtest/gtest.h>

namespace spiralux::gen {
namespace {

constexpr std::int32_t one = 1 << 29;  // 1.0 in the fixed-point format

struct FixedCase {
    const char* what;
    std::int32_t re, im;
    std::int16_t bound;
    int escaped;
    std::int16_t count;
};

TEST(IterateFixed, ClassifiesPoints) {
    const FixedCase cases[] = {
        {"c = 0 stays inside", 0, 0, 100, 0, 0},
        {"c = -2 escapes at z1 (|z|^2 = 4)", -2 * one, 0, 100, 1, 0},
        {"c = 2.5 escapes at the first test", 5 * (one / 2), 0, 100, 1, 0},
        {"c = 1 escapes at z2 (1, 2)", one, 0, 100, 1, 1},
        {"N = 1 tests z1 only: c = 1 counts as inside", one, 0, 1, 0, 0},
        {"c = i: 0 -> i, -1+i, -i, -1+i (cycle) stays inside", 0, one, 200, 0, 0},
        {"c = 0.5 escapes after a few steps", one / 2, 0, 100, 1, 4},
    };
    for (const FixedCase& c : cases) {
        GeneratorState st{};
        st.fixedRe = c.re;
        st.fixedIm = c.im;
        st.maxIterations = c.bound;
        st.escapeCount = -7;
        EXPECT_EQ(IterateFixed(st), c.escaped) << c.what;
        EXPECT_EQ(st.escapeCount, c.escaped ? c.count : -7) << c.what;
    }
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
