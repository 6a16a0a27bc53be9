#include "generator/kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generator/fixed_batch.h"
#include "generator/x87_pair.h"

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


namespace spiralux::gen {
namespace {

// The vector kernel and the scalar batch give every point what IterateFixed gives it.
class FixedBatch : public ::testing::TestWithParam<FixedBatchKernel> {
protected:
    void SetUp() override {
        if (GetParam() == IterateFixedBatchAvx2 && !avx2Available()) GTEST_SKIP() << "this processor has no AVX2";
    }
    // Runs points in batches of every size from 1 to fixedBatch; names the first point that differs.
    void expectLikeScalar(const std::vector<std::int32_t>& re, std::int32_t im, std::int16_t bound, const char* what) {
        for (int size = 1; size <= fixedBatch; ++size)
            for (std::size_t first = 0; first < re.size(); first += static_cast<std::size_t>(size)) {
                const int count = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(size), re.size() - first));
                int n[fixedBatch];
                GetParam()(re.data() + first, count, im, bound, n);
                for (int k = 0; k < count; ++k)
                    ASSERT_EQ(n[k], IterateFixed(re[first + static_cast<std::size_t>(k)], im, bound))
                        << what << ": point " << re[first + static_cast<std::size_t>(k)] << " " << im << " bound "
                        << bound << " in a batch of " << count;
            }
    }
};

TEST_P(FixedBatch, AgreesWithIterateFixedOnTheEdgeCases) {
    constexpr std::int32_t quarter = one / 4;
    const struct {
        const char* what;
        std::vector<std::int32_t> re;
        std::int32_t im;
        std::int16_t bound;
    } cases[] = {
        {"escape at the first test", {-2 * one, 5 * (one / 2), INT32_MIN, INT32_MAX}, 0, 100},
        {"escape at the bound: c = 1 with N = 2, c = 0.5 with N = 5", {one, one / 2, one, one / 2}, 0, 2},
        {"c = 0.5 escapes at z5, the last tested with N = 5", {one / 2, one / 2, 0, one}, 0, 5},
        {"inside: 0 and the cycle of i", {0, 0, 0, 0, 0}, one, 300},
        {"inside and escaping mixed", {0, one, -one, one / 2, -2 * one, quarter, -one / 2, 3 * one}, 0, 400},
        {"bound 0 runs 65536 steps: 0 stays inside", {0, -one}, 0, 0},
        {"bound 0: just beyond the cusp, counts beyond 32767 wrap as 16-bit", {quarter + 4, quarter + 16, quarter + 64},
         0, 0},
        {"bound -1 is 65535 steps", {quarter + 4, 0}, 0, -1},
        {"the top of the imaginary range", {0, one, INT32_MIN, INT32_MAX}, INT32_MAX, 50},
        {"the bottom of the imaginary range", {0, one, INT32_MIN, INT32_MAX}, INT32_MIN, 50},
        {"near the boundary", {-3 * quarter, -3 * quarter + 1, -3 * quarter - 1, quarter + 1}, 1, 32767},
    };
    for (const auto& c : cases) expectLikeScalar(c.re, c.im, c.bound, c.what);
}

TEST_P(FixedBatch, AgreesWithIterateFixedOnAMillionRandomPoints) {
    std::uint64_t seed = 987654321;
    auto next = [&] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::int32_t>(seed >> 32);
    };
    std::vector<std::int32_t> re(fixedBatch);
    for (int batch = 0; batch < 1'000'000 / fixedBatch; ++batch) {
        // Points over [-2.5, 1.5] x [-1.5, 1.5], now and then anywhere in the format's range.
        const bool wide = batch % 16 == 0;
        for (auto& r : re) r = wide ? next() : static_cast<std::int32_t>(next() % (2 * one)) - one / 2;
        const std::int32_t im = wide ? next() : static_cast<std::int32_t>(next() % (3 * one / 2));
        const auto bound = static_cast<std::int16_t>(1 + (next() & 0x1FF));
        int n[fixedBatch];
        GetParam()(re.data(), fixedBatch, im, bound, n);
        for (int k = 0; k < fixedBatch; ++k)
            ASSERT_EQ(n[k], IterateFixed(re[static_cast<std::size_t>(k)], im, bound))
                << "point " << re[static_cast<std::size_t>(k)] << " " << im << " bound " << bound;
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, FixedBatch, ::testing::Values(IterateFixedBatchAvx2, IterateFixedBatchScalar),
                         [](const auto& info) { return info.param == IterateFixedBatchAvx2 ? "avx2" : "scalar"; });

#ifdef SPIRALUX_X87_PAIR
// The two-orbit x87 kernel gives each point of a pair the scalar kernel's
// count: escapes at the first step, at the bound, inside, one orbit far
// longer than the other (the scalar continuation), bounds 0 and below.
void expectPairLikeScalar(double re0, double re1, double im, int bound, const std::string& what) {
    int n0 = -2, n1 = -2;
    IterateFloatPairX87(re0, re1, im, bound, n0, n1);
    EXPECT_EQ(n0, IterateFloatIn<long double>(re0, im, bound)) << what << ": first point " << re0 << " " << im;
    EXPECT_EQ(n1, IterateFloatIn<long double>(re1, im, bound)) << what << ": second point " << re1 << " " << im;
}

TEST(IterateFloatPairX87, AgreesWithTheScalarKernelOnTheEdgeCases) {
    const struct {
        const char* what;
        double re0, re1, im;
        int bound;
    } cases[] = {
        {"both escape at the first step", 3.0, -2.5, 0.5, 100},
        {"m exactly 4 at the first step", 2.0, -2.0, 0.0, 100},
        {"one inside, one escaping early", 0.0, 1.0, 0.0, 1000},
        {"one escaping early, one inside", 1.0, -0.1, 0.1, 1000},
        {"both inside", -0.5, -0.1, 0.2, 5000},
        {"escape at the bound", -0.75, -0.7500001, 0.01, 200},
        {"bound 0", 0.0, 3.0, 0.0, 0},
        {"bound 1", 0.3, 0.5, 0.5, 1},
        {"bound -1", 0.0, 3.0, 0.0, -1},
        {"bound 32767", -1.0, -0.123, 0.745, 32767},
        {"near the boundary, long orbits", -0.7436438870371587, -0.7436438870371586, 0.1318259042053119, 30000},
        {"signed zeros", -0.0, 0.0, -0.0, 50},
        {"far outside", 1e300, -1e300, 1e300, 10},
    };
    for (const auto& c : cases) expectPairLikeScalar(c.re0, c.re1, c.im, c.bound, c.what);
}

TEST(IterateFloatPairX87, AgreesWithTheScalarKernelOnAMillionRandomPoints) {
    std::uint64_t seed = 123456789;
    auto unit = [&] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(seed >> 11) * 0x1.0p-53;
    };
    for (int pair = 0; pair < 500'000; ++pair) {
        // Neighbours of one row over [-2.5, 1.5] x [-1.5, 1.5], now and then far apart.
        const double re0 = -2.5 + 4.0 * unit();
        const double re1 = pair % 8 == 0 ? -2.5 + 4.0 * unit() : re0 + 1e-3 * unit();
        const double im = -1.5 + 3.0 * unit();
        const int bound = 1 + static_cast<int>(unit() * 512);
        int n0 = -2, n1 = -2;
        IterateFloatPairX87(re0, re1, im, bound, n0, n1);
        ASSERT_EQ(n0, IterateFloatIn<long double>(re0, im, bound)) << "point " << re0 << " " << im << " bound " << bound;
        ASSERT_EQ(n1, IterateFloatIn<long double>(re1, im, bound)) << "point " << re1 << " " << im << " bound " << bound;
    }
}
#endif

}  // namespace
}  // namespace spiralux::gen
