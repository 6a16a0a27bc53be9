/*
 * Checks the escape-count kernels in two stages. Counts worked out by hand first fix the scalar
 * kernels and the conversion to fixed point. The scalar kernels then act as the reference for the
 * faster forms, which take two points or a batch and must return the same count for each point, on
 * chosen edge cases and on pseudo-random points from fixed seeds. Parameterised fixtures run the
 * same cases over each implementation and skip those whose instructions the processor lacks.
 */
#include "generator/kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "generator/fixed_batch.h"
#include "generator/soft_kernels.h"
#include "generator/x87_pair.h"

namespace spiralux::gen {
namespace {

// With 29 fraction bits a signed 32-bit value covers -4 up to just below 4, in steps of 2^-29.
constexpr std::int32_t one = 1 << 29;  // 1.0 in the fixed-point format

// An orbit that first reaches |z|^2 >= 4 at z_k has count k - 1, and a bound N lets the kernel
// test z_1 to z_N.
struct FixedCase {
    const char* what;
    std::int32_t re, im;
    std::int16_t bound;
    int count;  // -1: inside
};

// For c = 0.5 the orbit is 0.5, 0.75, 1.0625, 1.629, 3.153, so it escapes at z5 and counts 4. The
// point 2.5 is written 5 * (one / 2) to stay in integers, and that still fits in 32 bits.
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

// The count here is k itself, and a bound N also tests z_(N+1). With N = 1, c = 1 reaches z2 = 2
// and gives 2, while the fixed-point kernel stops after z1 = 1 and gives -1.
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

// This bound asks for 32768 steps, one more than a signed 16-bit counter can hold, so such a
// counter would wrap before reaching the end.
TEST(IterateFloat, ABoundOf32767Ends) { EXPECT_EQ(IterateFloat(0.0, 0.0, 32767), -1); }

// The value is scaled by 2^29, rounded, and cut to its low 32 bits. 2^-30 scales to 0.5 and rounds
// to 1; -0.7 scales to -375809638.4. 4.0 scales to 2^31, whose low 32 bits read as INT32_MIN. The
// 64-bit indefinite integer has only its top bit set, so its low half is 0.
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
    // The fixed seed makes a failing point reproducible. The high half of the state is used
    // because the low bits of such a generator repeat with short periods.
    std::uint64_t seed = 12345;
    auto next = [&] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::int32_t>(seed >> 32);
    };
    auto single = [](std::int32_t re, std::int32_t im, std::int16_t bound) { return IterateFixed(re, im, bound); };
    for (int i = 0; i < 200000; ++i) {
        // Points over [-2.5, 1.5] x [-1.5, 1.5] and now and then anywhere in the format's range.
        const bool wide = i % 16 == 0;
        // The remainder keeps the sign of next(), so it lies strictly between -2 and 2 in fixed
        // point; taking off a half gives the real range -2.5 to 1.5.
        const std::int32_t re0 = wide ? next() : static_cast<std::int32_t>(next() % (2 * one)) - one / 2;
        const std::int32_t re1 = wide ? next() : static_cast<std::int32_t>(next() % (2 * one)) - one / 2;
        const std::int32_t im = wide ? next() : static_cast<std::int32_t>(next() % (3 * one / 2));
        // Masking gives 0 to 511 even for a negative draw, so the bound runs from 1 to 512 and the
        // special bounds 0 and below stay out.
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
        // The check must come before the kernel is called, since AVX2 code on a processor without
        // it ends in an illegal instruction.
        if (GetParam() == IterateFixedBatchAvx2 && !avx2Available()) GTEST_SKIP() << "this processor has no AVX2";
    }
    // Runs points in batches of every size from 1 to fixedBatch; names the first point that differs.
    void expectLikeScalar(const std::vector<std::int32_t>& re, std::int32_t im, std::int16_t bound, const char* what) {
        // Varying the size puts each point at different places in a batch and covers partly filled
        // ones; the last batch of a round takes what remains. With 5 points and size 2 the counts
        // are 2, 2 and 1.
        for (int size = 1; size <= fixedBatch; ++size)
            for (std::size_t first = 0; first < re.size(); first += static_cast<std::size_t>(size)) {
                const int count =
                    static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(size), re.size() - first));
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
    // Just right of 1/4 an orbit needs about pi / sqrt(d) steps at distance d. For quarter + 4, d
    // is 2^-27, which gives roughly 36400 in exact arithmetic: beyond 32767 but within 65535
    // steps. For quarter + 16 it is about 18200.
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
        {"bound 0: just beyond the cusp, counts beyond 32767 wrap as 16-bit",
         {quarter + 4, quarter + 16, quarter + 64},
         0,
         0},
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

// The floating-point kernels for two points of a row, and the software
// extended kernels for one point, each against the scalar kernel on the x87
// unit (IterateFloatIn<long double>): the two-orbit x87 kernel, the template's
// two-orbit form, and the software extended kernels in both builds. A
// one-point kernel runs each point of a pair alone.
struct FloatKernel {
    const char* name;
    // The shared signature lets one fixture drive all kernels; call it only after available() has
    // returned true.
    void (*pair)(double re0, double re1, double im, int bound, int& n0, int& n1);
    bool (*available)();
    int randomPairs;  // for the random test: fewer where each point runs alone
};

void PrintTo(const FloatKernel& k, std::ostream* os) { *os << k.name; }

bool always() { return true; }
// The getter is a template argument, so each instance is a plain function that fits the table's
// pointer. It is called only when a pair runs, after the fixture's availability check.
template <SoftFloatKernels (*kernels)()>
void softPair(double re0, double re1, double im, int bound, int& n0, int& n1) {
    kernels().pair(re0, re1, im, bound, n0, n1);
}
template <SoftFloatKernels (*kernels)()>
void softOne(double re0, double re1, double im, int bound, int& n0, int& n1) {
    n0 = kernels().one(re0, im, bound);
    n1 = kernels().one(re1, im, bound);
}

const FloatKernel floatKernels[] = {
#ifdef SPIRALUX_X87_PAIR
    {"x87_pair", IterateFloatPairX87, always, 500'000},
#endif
    {"long_double_pair", IterateFloatPairIn<long double>, always, 100'000},
    {"soft_pair", softPair<softFloatKernelsPortable>, always, 500'000},
    {"soft_one", softOne<softFloatKernelsPortable>, always, 50'000},
    {"soft_bmi2_pair", softPair<softFloatKernelsBmi2>, bmi2Available, 500'000},
    {"soft_bmi2_one", softOne<softFloatKernelsBmi2>, bmi2Available, 50'000},
};

class IterateFloatPair : public ::testing::TestWithParam<FloatKernel> {
protected:
    void SetUp() override {
        if (!GetParam().available()) GTEST_SKIP() << "this processor lacks the kernel's instructions";
    }
    void expectLikeScalar(double re0, double re1, double im, int bound, const std::string& what) {
        // -2 is a value no count takes, so a kernel that leaves an output unwritten fails the
        // comparison.
        int n0 = -2, n1 = -2;
        GetParam().pair(re0, re1, im, bound, n0, n1);
        EXPECT_EQ(n0, IterateFloatIn<long double>(re0, im, bound))
            << what << ": first point " << re0 << " " << im << " bound " << bound;
        EXPECT_EQ(n1, IterateFloatIn<long double>(re1, im, bound))
            << what << ": second point " << re1 << " " << im << " bound " << bound;
    }
};

TEST_P(IterateFloatPair, AgreesWithTheScalarKernelOnTheEdgeCases) {
    // The square of the largest double overflows a double, and that of the smallest denormal,
    // 2^-2148, vanishes in one. Both fit the exponent range of x87 extended precision, so a kernel
    // that drops to double on the way can show itself here.
    const double huge = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double nan = std::numeric_limits<double>::quiet_NaN();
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
        {"on the real axis, zi stays zero", -1.0, 0.25, 0.0, 1000},
        {"on the imaginary axis", 0.0, -0.0, 0.5, 1000},
        {"far outside", 1e300, -1e300, 1e300, 10},
        {"the largest doubles: squares beyond double's range", huge, -huge, huge, 10},
        {"denormal doubles as coordinates", tiny, -tiny, tiny, 100},
        {"tiny coordinates, squares far below double's range", 1e-300, -1e-300, 1e-200, 100},
        {"double and extended precision give other counts here", -0.74263690504183821, -1.2347950150700686,
         0.15663739138841651, 2000},
        {"and here", -1.2347950150700686, -0.74263690504183821, 0.096503633306230033, 2000},
        {"a NaN magnitude counts as inside", nan, 1.0, 0.0, 10},
        {"NaN in both orbits", 0.5, -0.5, nan, 10},
    };
    for (const auto& c : cases) expectLikeScalar(c.re0, c.re1, c.im, c.bound, c.what);
}

// Points whose |z1|^2 lies within a few units of where its double rounds to 4
// (4 - 2^-52 - 2^-63 exactly), on both sides: the escape test must decide
// them as the double of the extended sum does.
TEST_P(IterateFloatPair, AgreesWithTheScalarKernelAtTheEscapeThreshold) {
    // The double next below 4 is 4 - 2^-51, so 4 - 2^-52 lies halfway between the two, and the tie
    // goes to the even neighbour, 4.
    const long double threshold = 4.0L - 0x1p-52L;
    int escapedAtOnce = 0, carriedOn = 0;
    for (int k = 0; k < 1000; ++k) {
        // re runs from 0.5 to about 1.66, so re * re stays below 4 and the square root below has a
        // positive argument.
        const double re = 0.5 + k * 0x1.3p-10;
        const double im0 = static_cast<double>(std::sqrt(threshold - static_cast<long double>(re) * re));
        for (int j = -3; j <= 3; ++j) {
            // im0 lies between 1 and 2, where doubles are 2^-52 apart, so each step of j moves im
            // by about one or two representable values.
            const double im = im0 + j * 0x1p-52 * im0;
            // c and its mirror image -re have the same |z1|^2, so both orbits of the pair face the
            // same decision at the first step.
            expectLikeScalar(re, -re, im, 100, "|z1|^2 at the threshold");
            const int n = IterateFloatIn<long double>(re, im, 100);
            (n == 1 ? escapedAtOnce : carriedOn) += 1;
        }
    }
    // The table reaches both sides of the threshold.
    EXPECT_GT(escapedAtOnce, 100);
    EXPECT_GT(carriedOn, 100);
}

TEST_P(IterateFloatPair, AgreesWithTheScalarKernelOnAMillionRandomPoints) {
    std::uint64_t seed = 123456789;
    // Keeps the top 53 bits, as many as a double holds exactly, so the result lies in [0, 1) and
    // never rounds up to 1.
    auto unit = [&] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(seed >> 11) * 0x1.0p-53;
    };
    for (int pair = 0; pair < GetParam().randomPairs; ++pair) {
        // Neighbours of one row over [-2.5, 1.5] x [-1.5, 1.5], now and then far apart.
        const double re0 = -2.5 + 4.0 * unit();
        // Close neighbours usually have similar orbits, while each eighth pair is drawn
        // independently, so that one orbit may well end long before the other.
        const double re1 = pair % 8 == 0 ? -2.5 + 4.0 * unit() : re0 + 1e-3 * unit();
        const double im = -1.5 + 3.0 * unit();
        const int bound = 1 + static_cast<int>(unit() * 512);
        int n0 = -2, n1 = -2;
        GetParam().pair(re0, re1, im, bound, n0, n1);
        ASSERT_EQ(n0, IterateFloatIn<long double>(re0, im, bound)) << "point " << re0 << " " << im << " bound " << bound;
        ASSERT_EQ(n1, IterateFloatIn<long double>(re1, im, bound)) << "point " << re1 << " " << im << " bound " << bound;
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, IterateFloatPair, ::testing::ValuesIn(floatKernels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spiralux::gen
