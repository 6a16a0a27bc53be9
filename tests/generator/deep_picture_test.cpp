// Deep pictures through the libraries' second entry: the same bits for every
// thread count, algorithm and library, the pixels the kernel computes, and
// the refusals of a bad place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/drawing/frame_buffer.h"
#include "generator/library_loader.h"
#include "tests/generator/deep_fixture.h"

namespace spiralux::gen::testing {
namespace {

constexpr int pictureWidth = 64, pictureHeight = 48, colours = 236, background = 145;

// The destructor removes the variable instead of restoring an earlier value, so these objects must
// not be nested: the inner one would end the outer one's setting too.
struct Threads {
    explicit Threads(int n) { setenv("SPIRALUX_THREADS", std::to_string(n).c_str(), 1); }
    ~Threads() { unsetenv("SPIRALUX_THREADS"); }
};

struct DeepPicture {
    std::int16_t result = -1;
    std::vector<std::uint8_t> bits;
};

// The call holds bare pointers into the strings of `place`, so they must live until `entry`
// returns. Every call asks for a new picture. A null `orbitWidth` is passed on as it is.
DeepPicture drawDeep(MandDeepFunction entry, const DeepPlaceText& place, int algorithm, int maxIterations,
                     const char* orbitWidth = nullptr) {
    PictureSettings s{};
    s.pictureWidth = pictureWidth;
    s.pictureHeight = pictureHeight;
    s.paletteSize = colours;
    s.backgroundIndex = background;
    s.algorithm = static_cast<std::int16_t>(algorithm);
    DeepCall call;
    call.centreRe = place.re.c_str();
    call.centreIm = place.im.c_str();
    call.width = place.width.c_str();
    call.maxIterations = maxIterations;
    call.colourCount = colours;
    call.newPicture = 1;
    call.orbitWidth = orbitWidth;
    DeepPicture p;
    // Every buffer starts from the same zeros, so comparing whole buffers also covers any bytes of
    // a row past its 64 pixels.
    p.bits.assign(static_cast<std::size_t>(rowStride(pictureWidth)) * pictureHeight, 0);
    p.result = entry(&call, plat::HDC{}, &s, Drawing, p.bits.data());
    return p;
}

std::uint8_t pixelAt(const DeepPicture& p, int x, int y) {
    // Rows are stored from the bottom up: y = 47 starts at offset 0, and y = 0 is the last row, 47
    // strides in.
    return p.bits[static_cast<std::size_t>(pictureHeight - 1 - y) * rowStride(pictureWidth) + static_cast<std::size_t>(x)];
}

class DeepLibraries : public ::testing::Test {
protected:
    GeneratorLibrary hardware{87};
    GeneratorLibrary software{86};
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test calls a null entry.
        ASSERT_NE(hardware.deepEntry(), nullptr) << "mand_deep in libplexgn87.so";
        ASSERT_NE(software.deepEntry(), nullptr) << "mand_deep in libplexgn86.so";
    }
};

// The widths are text because 1e-1000 and 1e-4000 lie below the smallest positive double, about
// 4.9e-324, and would become 0 as numbers.
std::vector<std::pair<const char*, DeepPlaceText>> places() {
    return {{"c = i at 1e-50", {"0", "1", "1e-50"}},
            {"c = -2 at 1e-300", {"-2", "0", "1e-300"}},
            {"Misiurewicz point at 1e-1000", {misiurewiczPoint().re, misiurewiczPoint().im, "1e-1000"}},
            {"c = -2 at 1e-4000", {"-2", "0", "1e-4000"}}};
}

TEST_F(DeepLibraries, SameBitsForEveryThreadCountAlgorithmAndLibrary) {
    for (const auto& [name, place] : places())
        for (int algorithm : {0, 1, 2}) {
            DeepPicture first;
            {
                // The inner block ends this setting before the loop below makes its own; `first`
                // is declared outside to outlive it.
                const Threads one(1);
                first = drawDeep(hardware.deepEntry(), place, algorithm, 8000);
            }
            // Without this check, two refused pictures with untouched buffers would compare equal
            // below.
            ASSERT_EQ(first.result, deepDone) << name;
            // 1 is drawn again to show that a repeated call gives the same bits.
            for (int threads : {1, 2, 3, 15}) {
                const Threads t(threads);
                EXPECT_EQ(drawDeep(hardware.deepEntry(), place, algorithm, 8000).bits, first.bits)
                    << name << " algorithm " << algorithm << " plexgn87 threads " << threads;
                EXPECT_EQ(drawDeep(software.deepEntry(), place, algorithm, 8000).bits, first.bits)
                    << name << " algorithm " << algorithm << " plexgn86 threads " << threads;
            }
        }
}

TEST_F(DeepLibraries, EveryPixelOfAlgorithmZeroIsTheKernelsCountModuloThePalette) {
    for (const auto& [name, place] : places()) {
        const DeepPicture p = drawDeep(software.deepEntry(), place, 0, 8000);
        // Size and bound must match those of the drawn picture, or the counts belong to other
        // pixels.
        const DeepKernel kernel(place, pictureWidth, pictureHeight, 8000);
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < pictureWidth; ++x) {
                const int n = kernel.count(x, y);
                // A count of 500 gives index 500 - 2 * 236 = 28; a negative count gives the
                // background, 145.
                const int expected = n >= 0 ? n % colours : background;
                ASSERT_EQ(pixelAt(p, x, y), expected) << name << " pixel " << x << "," << y << " count " << n;
            }
    }
}

TEST_F(DeepLibraries, AFilmsOrbitWidthGivesEveryPieceTheSameOrbit) {
    // Each call computes its orbit afresh for the deepest frame's width: the
    // same bits whichever library drew the frame before.
    const DeepPlaceText frame{"0", "1", "1e-30"};
    const DeepPicture a = drawDeep(hardware.deepEntry(), frame, 1, 2000, "1e-60");
    // Drawn only for its effect on what the library keeps between calls: another width, with no
    // orbit width given, comes between the two equal frames.
    drawDeep(hardware.deepEntry(), {"0", "1", "1e-40"}, 1, 2000);
    const DeepPicture b = drawDeep(hardware.deepEntry(), frame, 1, 2000, "1e-60");
    EXPECT_EQ(a.bits, b.bits);
    EXPECT_EQ(drawDeep(software.deepEntry(), frame, 1, 2000, "1e-60").bits, a.bits);
}

TEST_F(DeepLibraries, ABadPlaceIsRefused) {
    struct BadCase {
        const char* name;
        DeepPlaceText place;
    };
    // Each case spoils one field only, so a failure points to the rule that let it through.
    const BadCase bad[] = {
        {"letters in the centre", {"0.5x", "0", "1e-20"}},
        {"empty imaginary part", {"0", "", "1e-20"}},
        {"zero width", {"0", "0", "0"}},
        {"negative width", {"0", "0", "-1e-20"}},
        {"infinite width", {"0", "0", "inf"}},
        {"a space", {"0 ", "0", "1e-20"}},
        {"a comma for the point", {"0,5", "0", "1e-20"}},
    };
    for (const BadCase& c : bad)
        EXPECT_EQ(drawDeep(hardware.deepEntry(), c.place, 0, 100).result, deepBadPlace) << c.name;
    // The counterpart to the refusals: a sign, a point or an exponent in either letter case must
    // not be refused.
    EXPECT_EQ(drawDeep(hardware.deepEntry(), {"-0.75e0", "+1.5E-1", "3.0e-20"}, 0, 100).result, deepDone)
        << "signs, points and exponents in the C conventions";
}

}  // namespace
}  // namespace spiralux::gen::testing
