// The double loop's lanes (AVX2, SSE2, and the scalar loop two pixels at a
// time) give every pixel the count of the scalar loop alone, over places
// that take each of its paths: the table's blocks, rebasing, the exact test
// near 4, the bound, escapes in the first steps, and batches of every size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "generator/deep/double_lanes.h"
#include "generator/fixed_batch.h"
#include "tests/generator/deep_fixture.h"

namespace spiralux::gen::testing {
namespace {

using deep::DoubleLanesKernel;

constexpr int pictureWidth = 64, pictureHeight = 48;

struct LanesCase {
    std::string name;
    DeepPlaceText place;
    int maxIterations;
};

std::vector<LanesCase> lanesCases() {
    const DeepPlaceText m = misiurewiczPoint();
    return {
        {"c = i at 1e-20", {"0", "1", "1e-20"}, 3000},
        {"c = i at 1e-50", {"0", "1", "1e-50"}, 3000},
        {"c = i at 1e-280, just above the wide loop", {"0", "1", "1e-280"}, 3000},
        {"Misiurewicz point at 1e-100", {m.re, m.im, "1e-100"}, 4000},
        {"seahorse valley neck at 1e-20, mostly blocks", {"-0.75", "0.001", "1e-20"}, 5000},
        {"beside a period-20 minibrot, rebasing",
         {"-1.99999999998653547063226736429077818859381025302482679034767", "0", "4e-22"},
         3000},
        {"c = -2 at 1e-30, squares at 4 for the exact test", {"-2", "0", "1e-30"}, 3000},
        {"the whole set, escapes in the first steps", {"-0.5", "0", "4"}, 500},
        {"a reference that escapes, pixels inside past its end", {"0.3", "0", "1"}, 500},
        {"above a period-35 minibrot, the reference escaping after 270 steps",
         {besideMinibrotNearMinusTwo(35, "2e-41", 400), "6e-41", "2e-40"},
         5000},
        // On the circle |c| = 2, where the doubles' square of Z(1) is a
        // rounding from 4 for every pixel and the exact test decides.
        {"|c| = 2, the square in doubles one rounding below 4",
         {"-1.19999999999999917", "1.6000000000000006224999999999996636230468750", "1e-18"},
         100},
        {"|c| = 2, the square in doubles one rounding above 4",
         {"-1.19999999999999943", "1.6000000000000004274999999999998413574218750", "1e-18"},
         100},
        {"bound 0", {"0", "1", "1e-20"}, 0},
        {"bound 1", {"0", "1", "1e-20"}, 1},
        {"bound 7", {"-0.5", "0", "4"}, 7},
        {"bound 50 in the seahorse valley", {"-0.75", "0.001", "1e-20"}, 50},
    };
}

const char* kernelName(DoubleLanesKernel k) {
    if (k == deep::iterateDoubleLanesAvx2) return "avx2";
    if (k == deep::iterateDoubleLanesSse2) return "sse2";
    return "scalar";
}

enum class Table { none, picture, skewed };
const char* const tableNames[] = {" without the table", " with the table", " with a table from an orbit 0.1 % off"};

class DeepLanes : public ::testing::TestWithParam<DoubleLanesKernel> {
protected:
    void SetUp() override {
        if (GetParam() == deep::iterateDoubleLanesAvx2 && !avx2Available())
            GTEST_SKIP() << "this processor has no AVX2";
    }
};

// A table made from an orbit 0.1 % off: its blocks change counts, so that a
// block taken where the scalar loop steps, or the reverse, shows. From step
// `blocksEnd` on its orbit is held at 2, where no block is taken: there its
// first radii are 0.
std::unique_ptr<deep::ApproximationTable> tableOff(const DeepKernel& k, std::int64_t blocksEnd) {
    std::vector<double> off(k.orbit->values(), k.orbit->values() + 2 * k.orbit->length());
    for (double& v : off) v *= 1.001;
    for (std::size_t i = 2 * static_cast<std::size_t>(std::min(blocksEnd, k.orbit->length())); i < off.size(); i += 2) {
        off[i] = 2.0;
        off[i + 1] = 0.0;
    }
    return std::make_unique<deep::ApproximationTable>(off.data(), k.orbit->length() - 1,
                                                      deep::largestDc(k.place, pictureWidth, pictureHeight));
}

// Every pixel of the picture by the lanes, in rows, in one batch and in
// batches of sizes that leave lanes empty, against the scalar loop.
void expectScalarCounts(const DeepKernel& k, const std::string& what, DoubleLanesKernel kernel) {
    const int e = static_cast<int>(k.place.halfExponent);
    std::vector<double> dcr, dci;
    std::vector<int> expected;
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x) {
            dcr.push_back(std::ldexp(k.pixels.dcMantissaRe(x), e));
            dci.push_back(std::ldexp(k.pixels.dcMantissaIm(y), e));
            expected.push_back(deep::iterateDouble(k.pixels, dcr.back(), dci.back()));
        }
    auto pixelName = [&](std::size_t i) {
        return what + ": pixel " + std::to_string(i % pictureWidth) + "," + std::to_string(i / pictureWidth) + " " +
               kernelName(kernel);
    };

    // Each row in one batch, as the scan gives them.
    int xs[pictureWidth];
    for (int x = 0; x < pictureWidth; ++x) xs[x] = x;
    for (int y = 0; y < pictureHeight; ++y) {
        int n[pictureWidth];
        k.pixels.countBatch(xs, pictureWidth, y, n);
        for (int x = 0; x < pictureWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * pictureWidth + x);
            ASSERT_EQ(n[x], expected[i]) << pixelName(i) << ", rows in batches";
        }
    }
    // The whole picture in one call: lanes take new pixels many times.
    std::vector<int> all(expected.size(), -3);
    kernel(k.pixels, dcr.data(), dci.data(), static_cast<int>(all.size()), all.data());
    for (std::size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(all[i], expected[i]) << pixelName(i) << ", the whole picture in one batch";
    // Batches of sizes that leave lanes empty.
    const int sizes[] = {1, 2, 3, 5, 7, 17};
    std::size_t first = 0;
    for (int s = 0; first < expected.size(); ++s) {
        const int size = std::min(sizes[s % 6], static_cast<int>(expected.size() - first));
        int n[17];
        kernel(k.pixels, dcr.data() + first, dci.data() + first, size, n);
        for (int j = 0; j < size; ++j)
            ASSERT_EQ(n[j], expected[first + static_cast<std::size_t>(j)])
                << pixelName(first + static_cast<std::size_t>(j)) << ", in a batch of " << size;
        first += static_cast<std::size_t>(size);
    }
}

TEST_P(DeepLanes, EveryPixelHasTheScalarLoopsCount) {
    for (const LanesCase& c : lanesCases())
        for (const Table table : {Table::none, Table::picture, Table::skewed}) {
            const std::string what = c.name + tableNames[static_cast<int>(table)];
            DeepKernel k(c.place, pictureWidth, pictureHeight, c.maxIterations, table == Table::picture);
            ASSERT_FALSE(k.pixels.wide) << what;
            k.pixels.doubleLanes = GetParam();
            std::unique_ptr<deep::ApproximationTable> skewed;
            if (table == Table::skewed) {
                skewed = tableOff(k, INT64_MAX);
                k.pixels.table = skewed.get();
            }
            ASSERT_NO_FATAL_FAILURE(expectScalarCounts(k, what, GetParam()));
        }
}

// A lane that starts again at step 0, rebased or given the batch's next
// pixel, tests the first radius of its new step, not of the step it left:
// with blocks only in the orbit's first steps, a lane that tested the radii
// of the steps it left (0 there) would step where the scalar loop takes a
// block of the first steps.
TEST_P(DeepLanes, RestartedLanesTestTheRadiiOfTheirNewSteps) {
    const struct {
        const char* name;
        DeepPlaceText place;
        std::int64_t blocksEnd;
    } cases[] = {
        {"c = i at 1e-50, lanes rebased or given new pixels past step 100", {"0", "1", "1e-50"}, 100},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.name) + ", blocks before step " + std::to_string(c.blocksEnd);
        DeepKernel k(c.place, pictureWidth, pictureHeight, 3000, false);
        k.pixels.doubleLanes = GetParam();
        const std::unique_ptr<deep::ApproximationTable> table = tableOff(k, c.blocksEnd);
        k.pixels.table = table.get();
        ASSERT_NO_FATAL_FAILURE(expectScalarCounts(k, what, GetParam()));
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, DeepLanes,
                         ::testing::Values(deep::iterateDoubleLanesAvx2, deep::iterateDoubleLanesSse2,
                                           deep::iterateDoubleLanesScalar),
                         [](const auto& info) { return std::string(kernelName(info.param)); });

}  // namespace
}  // namespace spiralux::gen::testing
