// The deep engine's counts against the plain orbit of each pixel's exact c,
// iterated in MPFR far above the picture's precision, at widths from 1e-20
// to 1e-1000 at three boundary points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/generator/deep_fixture.h"

namespace spiralux::gen::testing {
namespace {

constexpr int pictureWidth = 64, pictureHeight = 48;

struct Case {
    const char* name;
    std::string re, im;
    const char* width;
    int maxIterations;
};

std::vector<Case> cases() {
    static const DeepPlaceText m = misiurewiczPoint();
    std::vector<Case> all;
    for (const char* w : {"1e-20", "1e-50", "1e-100", "1e-300", "1e-1000"}) {
        all.push_back({"c = i", "0", "1", w, 3000});
        all.push_back({"c = -2", "-2", "0", w, 3000});
        all.push_back({"Misiurewicz point", m.re, m.im, w, 4000});
    }
    // In the neck of the seahorse valley, where orbits take about pi / 1e-3
    // steps and the approximation table skips most of them.
    for (const char* w : {"1e-20", "1e-60"}) all.push_back({"seahorse valley neck", "-0.75", "0.001", w, 5000});
    // Beside the minibrot of the period-20 nucleus nearest -2 (about 5e-23
    // across, its nucleus 1e-22 left of the centre): pixels near it pass
    // close to 0 every 20 steps where the reference does not, so they need
    // rebasing.
    all.push_back({"beside a period-20 minibrot", "-1.99999999998653547063226736429077818859381025302482679034767", "0",
                   "4e-22", 3000});
    // Beside minibrots so deep (4e-41 and 4e-401 across) that their pixels
    // pass closer to 0 than the doubles' precision of the reference's
    // distance from them: without rebasing those pixels lose their orbit.
    // The first is drawn in the double loop, the second in the wide loop,
    // where the reference and the difference passing 0 together are below
    // the doubles.
    static const std::string period35 = besideMinibrotNearMinusTwo(35, "2e-41", 400);
    static const std::string period334 = besideMinibrotNearMinusTwo(334, "1.86e-401", 1800);
    all.push_back({"beside a period-35 minibrot", period35, "0", "2e-40", 5000});
    // The same, 6e-41 above the axis: the reference escapes after 270
    // steps, and the pixels that go on rebase onto its start as it leaves.
    all.push_back({"above a period-35 minibrot", period35, "6e-41", "2e-40", 5000});
    all.push_back({"beside a period-334 minibrot", period334, "0", "2e-400", 6000});
    // On the circle |c| = 2, where the doubles' square of Z(1) is one
    // rounding below 4 (above 4) for every pixel: whether a pixel escapes at
    // once is the exact test's.
    all.push_back({"on |c| = 2 rounded below 4", "-1.19999999999999917",
                   "1.6000000000000006224999999999996636230468750", "1e-18", 100});
    all.push_back({"on |c| = 2 rounded above 4", "-1.19999999999999943",
                   "1.6000000000000004274999999999998413574218750", "1e-18", 100});
    return all;
}

// A case as its name in the test's messages.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name << " at width " << c.width; }

class DeepExactCounts : public ::testing::TestWithParam<Case> {};

// Pixels spread over the picture, the same in every run.
std::vector<std::pair<int, int>> sampledPixels(int n) {
    std::vector<std::pair<int, int>> s;
    unsigned seed = 12345;
    for (int k = 0; k < n; ++k) {
        seed = seed * 1103515245u + 12345u;
        const int x = static_cast<int>((seed >> 8) % pictureWidth);
        seed = seed * 1103515245u + 12345u;
        const int y = static_cast<int>((seed >> 8) % pictureHeight);
        s.emplace_back(x, y);
    }
    return s;
}

TEST_P(DeepExactCounts, StablePixelsHaveTheExactCount) {
    const Case& c = GetParam();
    const DeepPlaceText place{c.re, c.im, c.width};
    const DeepKernel withTable(place, pictureWidth, pictureHeight, c.maxIterations, true);
    const DeepKernel plain(place, pictureWidth, pictureHeight, c.maxIterations, false);
    // Bits of a pixel, and well above them.
    MpfrValue width(64);
    mpfr_set_str(width.get(), c.width, 10, MPFR_RNDN);
    const long bits = static_cast<long>((-mpfr_get_exp(width.get()) + std::log2(pictureWidth)) * 1.25) + 192;
    int checked = 0, escaped = 0;
    for (const auto& [x, y] : sampledPixels(24)) {
        const PixelPoint at(place, pictureWidth, pictureHeight, x, y, 0, 0, bits);
        const int exact = exactCount(at.re.get(), at.im.get(), c.maxIterations, bits);
        bool stable = true;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const PixelPoint moved(place, pictureWidth, pictureHeight, x, y, dx, dy, bits);
            if (exactCount(moved.re.get(), moved.im.get(), c.maxIterations, bits) != exact) {
                stable = false;
                break;
            }
        }
        if (!stable) continue;
        ++checked;
        if (exact >= 0) ++escaped;
        EXPECT_EQ(plain.count(x, y), exact) << c.name << " width " << c.width << " pixel " << x << "," << y;
        EXPECT_EQ(withTable.count(x, y), exact)
            << c.name << " width " << c.width << " pixel " << x << "," << y << " with the table";
    }
    std::printf("%s width %s: %d stable pixels checked, %d of them escaping\n", c.name, c.width, checked, escaped);
    RecordProperty("pixelsChecked", checked);
    EXPECT_GE(checked, 4) << c.name << " width " << c.width << ": too few stable pixels";
}

INSTANTIATE_TEST_SUITE_P(Places, DeepExactCounts, ::testing::ValuesIn(cases()), [](const auto& info) {
    return caseTestName(std::string(info.param.name) + "_" + info.param.width);
});

}  // namespace
}  // namespace spiralux::gen::testing
