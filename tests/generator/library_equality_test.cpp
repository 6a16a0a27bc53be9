// Both generator libraries draw the same pictures, bit for bit.
#include <gtest/gtest.h>

#include <vector>

#include "app/drawing/frame_buffer.h"
#include "app/drawing/generator_arguments.h"
#include "generator/library_loader.h"

namespace spiralux::gen {
namespace {

struct Picture {
    PictureSettings settings{};
    std::vector<std::uint8_t> bits;
};

// Builds one picture in memory and returns it with its settings. The example number is 1-based, so
// example 1 reads exampleAreas[0], and 0 would index far outside the table. The null HDC leaves
// the bit buffer as the only result to compare.
Picture draw(MandMainFunction mandMain, int example, int algorithm, bool fixedPoint, int width, int height) {
    Picture p;
    PictureSettings& s = p.settings;
    setStartupDefaults(s);
    useExampleArea(s, exampleAreas[static_cast<std::size_t>(example - 1)]);
    s.pictureWidth = static_cast<std::int16_t>(width);
    s.pictureHeight = static_cast<std::int16_t>(height);
    s.paletteSize = 236;
    s.backgroundIndex = 145;
    s.algorithm = static_cast<std::int16_t>(algorithm);
    // Both libraries start from the same fill, so row padding and any pixel left unwritten compare
    // equal. A mismatch therefore comes from a byte that at least one library wrote.
    p.bits.assign(static_cast<std::size_t>(rowStride(width)) * height, 145);
    const GeneratorArguments a = generatorArguments(s, fixedPointTolerance);
    mandMain(a.leftRe, a.bottomIm, a.pixelSize, s.iterations, s.paletteSize, 1, plat::HDC{}, fixedPoint ? 1 : 0, &s,
             Drawing, p.bits.data());
    return p;
}

class BothLibraries : public ::testing::Test {
protected:
    GeneratorLibrary hardware{87};
    GeneratorLibrary software{86};
    // A fatal failure in SetUp keeps the test body from running, so the tests may call entry()
    // without checking for null.
    void SetUp() override {
        ASSERT_NE(hardware.entry(), nullptr) << "libplexgn87.so in lib/spiralux";
        ASSERT_NE(software.entry(), nullptr) << "libplexgn86.so in lib/spiralux";
    }
};

// Makes 8 x 3 x 2 = 48 comparisons. EXPECT_EQ lets the loop go on after a mismatch, so one run
// lists each failing combination.
TEST_F(BothLibraries, DrawIdenticalBitsForEveryExampleAlgorithmAndFormat) {
    for (int example = 1; example <= 8; ++example)
        for (int algorithm : {0, 1, 2})
            for (bool fixedPoint : {true, false}) {
                const Picture a = draw(hardware.entry(), example, algorithm, fixedPoint, 97, 61);
                const Picture b = draw(software.entry(), example, algorithm, fixedPoint, 97, 61);
                EXPECT_EQ(a.bits, b.bits)
                    << "example " << example << " algorithm " << algorithm << (fixedPoint ? " fixed" : " float");
            }
}

TEST_F(BothLibraries, DeepExamplesInFloatingPointAtALargerSize) {
    for (int example : {6, 7}) {
        const Picture a = draw(hardware.entry(), example, 1, false, 320, 200);
        const Picture b = draw(software.entry(), example, 1, false, 320, 200);
        EXPECT_EQ(a.bits, b.bits) << "example " << example;
        // The picture is not trivial: it holds many palette indices.
        std::vector<bool> used(256);
        for (std::uint8_t v : a.bits) used[v] = true;
        // Two blank pictures would also compare equal. Requiring more than 20 distinct byte values
        // rules that out.
        EXPECT_GT(std::count(used.begin(), used.end(), true), 20) << "example " << example;
    }
}

// Plain double iteration, the way a generator without extended precision would count.
int doubleCount(double cr, double ci, int bound) {
    double zr = 0, zi = 0, m = 0;
    int count = 0;
    while (m < 4.0) {
        const double t = zr * zr - zi * zi + cr;
        zi = 2.0 * zr * zi + ci;
        zr = t;
        m = zr * zr + zi * zi;
        // The test follows the increment, so a point that stays bounded leaves with count at bound
        // + 1, which is 251 for a bound of 250.
        if (++count > bound) break;
    }
    return m >= 4.0 ? count : -1;
}

TEST_F(BothLibraries, CountAPointAsExtendedPrecisionDoes) {
    const double cr = -0.51355338693839747, ci = -0.60800248843812699;
    const int bound = 250;
    // Checks the premise first: plain double arithmetic must give 212 here, or the 213 expected
    // below would not tell the two precisions apart.
    ASSERT_EQ(doubleCount(cr, ci, bound), 212) << "in double precision this point escapes one step earlier";
    for (const GeneratorLibrary* library : {&hardware, &software}) {
        PictureSettings s{};
        setStartupDefaults(s);
        s.pictureWidth = 5;
        s.pictureHeight = 1;
        s.algorithm = 0;
        s.backgroundIndex = 145;
        std::vector<std::uint8_t> bits(8, 0);
        // Row 0 lies at bottomIm + pixelSize, which rounds back to ci.
        library->entry()(cr, ci, 0x1p-60, bound, 236, 1, plat::HDC{}, 0, &s, Drawing, bits.data());
        // Byte 0 is column 0, whose real part is cr itself. The expected 213 is below the palette
        // size of 236 passed in.
        EXPECT_EQ(bits[0], 213);
    }
}

}  // namespace
}  // namespace spiralux::gen
