// The approximation tables against what they promise: a block applied from
// |z| < R, with |dc| up to the picture's largest, only stands for steps
// where dropping z^2 is within the doubles' precision of the 2 Z z kept
// (|z| <= 2^-52 |Z|), and for none where the pixel could escape. Each block
// is followed step by step from the edge of its radius in several
// directions; counts alone cannot show a radius a few times too large, as
// its error is a few roundings.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/generator/deep_fixture.h"

namespace spiralux::gen::testing {
namespace {

constexpr int pictureWidth = 64, pictureHeight = 48;

using Complex = std::complex<long double>;

struct TableCase {
    const char* name;
    DeepPlaceText place;
    int maxIterations;
};

std::vector<TableCase> tableCases() {
    static const DeepPlaceText m = misiurewiczPoint();
    static const std::string period35 = besideMinibrotNearMinusTwo(35, "2e-41", 400);
    static const std::string period334 = besideMinibrotNearMinusTwo(334, "1.86e-401", 1800);
    return {{"c = i at 1e-50", {"0", "1", "1e-50"}, 3000},
            {"seahorse valley neck at 1e-20", {"-0.75", "0.001", "1e-20"}, 5000},
            {"beside a period-35 minibrot at 2e-40", {period35, "0", "2e-40"}, 5000},
            {"Misiurewicz point at 1e-300", {m.re, m.im, "1e-300"}, 4000},
            {"c = i at 1e-1000", {"0", "1", "1e-1000"}, 3000},
            {"beside a period-334 minibrot at 2e-400", {period334, "0", "2e-400"}, 6000}};
}

// What following one block showed: the largest |z| / (2^-52 |Z|) of its
// steps, and whether a step inside it (not its last) reached |Z + z|^2 >= 4.
struct BlockCheck {
    long double worst = 0;
    bool escapes = false;
};

// Follows z -> 2 Z z + z^2 + dc over the block of `length` steps from step m
// from every pair of directions of z (|z| = radius) and of dc (|dc| = dcMax).
BlockCheck followBlock(const double* orbit, std::int64_t m, std::int64_t length, long double radius, long double dcMax) {
    BlockCheck c;
    const long double limit = std::ldexp(1.0L, -52);
    for (const long double zAngle : {0.4L, 2.0L, 3.5L, 5.1L})
        for (const long double dcAngle : {0.1L, 1.7L, 3.3L, 4.9L}) {
            Complex z = std::polar(radius, zAngle);
            const Complex dc = std::polar(dcMax, dcAngle);
            for (std::int64_t k = m; k < m + length; ++k) {
                const Complex big(orbit[2 * k], orbit[2 * k + 1]);
                if (k > m && std::norm(big + z) >= 4.0L) c.escapes = true;
                c.worst = std::max(c.worst, std::abs(z) / (limit * std::abs(big)));
                z = 2.0L * big * z + z * z + dc;
            }
        }
    return c;
}

// Just inside the radius: a radius too large by any factor shows.
constexpr long double inside = 1.0L - 0x1p-20L;

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class DeepTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(DeepTables, ABlockStandsOnlyForStepsWithinTheDoublesPrecision) {
    const TableCase& c = GetParam();
    const DeepKernel k(c.place, pictureWidth, pictureHeight, c.maxIterations);
    const double* orbit = k.orbit->values();
    std::int64_t followed = 0;
    // The double loop's table, which wide pictures use too once their differences are doubles.
    const deep::ApproximationTable& table = *k.table;
    const long double dcMax = deep::largestDc(k.place, pictureWidth, pictureHeight);
    for (int level = 1; level < table.levels(); ++level)
        for (std::int64_t j = 0; j < table.count(level); ++j) {
            const deep::Approximation& a = table.at(level, j);
            if (!(a.r2 > 0)) continue;
            const std::int64_t m = 1 + j * (std::int64_t{1} << level);
            const BlockCheck b = followBlock(orbit, m, std::int64_t{1} << level, std::sqrt(a.r2) * inside, dcMax);
            ++followed;
            ASSERT_LE(b.worst, 1.0L) << c.name << ": the double table's block of level " << level << " from step " << m
                                     << " stands for a step " << b.worst << " times beyond the doubles' precision";
            ASSERT_FALSE(b.escapes) << c.name << ": the double table's block of level " << level << " from step " << m
                                    << " skips a step where the pixel may escape";
        }
    if (k.wideTable) {
        const deep::WideApproximationTable& wide = *k.wideTable;
        const long double wideDcMax =
            std::ldexp(static_cast<long double>(k.place.halfMantissa) * std::hypot(pictureWidth, pictureHeight) * 1.01L,
                       static_cast<int>(k.place.halfExponent));
        for (int level = 1; level < wide.levels(); ++level)
            for (std::int64_t j = 0; j < wide.count(level); ++j) {
                const deep::WideApproximation& a = wide.at(level, j);
                if (!(a.r > 0)) continue;
                const std::int64_t m = 1 + j * (std::int64_t{1} << level);
                const long double radius = std::ldexp(static_cast<long double>(a.r), static_cast<int>(a.re)) * inside;
                const BlockCheck b = followBlock(orbit, m, std::int64_t{1} << level, radius, wideDcMax);
                ++followed;
                ASSERT_LE(b.worst, 1.0L) << c.name << ": the wide table's block of level " << level << " from step " << m
                                         << " stands for a step " << b.worst << " times beyond the doubles' precision";
                ASSERT_FALSE(b.escapes) << c.name << ": the wide table's block of level " << level << " from step " << m
                                        << " skips a step where the pixel may escape";
            }
    }
    std::printf("%s: %lld blocks followed\n", c.name, static_cast<long long>(followed));
    EXPECT_GT(followed, 0) << c.name << ": the table skips nothing here";
}

INSTANTIATE_TEST_SUITE_P(Places, DeepTables, ::testing::ValuesIn(tableCases()),
                         [](const auto& info) { return caseTestName(info.param.name); });

}  // namespace
}  // namespace spiralux::gen::testing
