// The choice between fixed and floating point: whether the lengths survive
// quantisation (fixedPointAdequate), whether the area lies in the fixed-point
// range (areaInFixedRange), and what the drawing run finally hands the
// generator (plannedCall), for the cases that decide it.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "app/drawing/drawing_run.h"
#include "app/drawing/generator_arguments.h"

namespace spiralux {
namespace {

// One fixed-point unit, 2^-29.
constexpr double unit = 1.0 / 536870912.0;

struct FormatCase {
    const char* name;
    double centreRe, centreIm, areaWidth;
    int width, height;
    bool film;
    int numberFormat;  // 0 as the program chooses, 1 fixed, 2 floating point
    bool adequate;     // with the tolerance of the run: fixedPointTolerance, 0 for a film
    bool inRange;
    bool fixedPoint;  // what plannedCall gives
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

const FormatCase formatCases[] = {
    // name                        centre re, im          width         size      film   format adequate range fixed
    {"default_picture", -0.7, 0.0, 3.0, 340, 250, false, 0, true, true, true},
    {"example2", -0.562425, 0.643, 0.01395, 340, 250, false, 0, true, true, true},
    {"example5", 0.2672673833336405, -0.0039400492108345, 0.0020064553626912, 340, 250, false, 0, true, true, true},
    {"example6", -1.575094363734336, 0.0061199197579218, 2.24e-8, 340, 250, false, 0, false, true, false},
    {"example7", -1.414494935270495, -0.14632431943179, 1.194e-11, 340, 250, false, 0, false, true, false},
    // A pixel of 9.4 units quantises to 9 (4.4 % off): still fixed point; 9.49 (5.4 % off) is not.
    {"pixel_4_percent_off", -0.7, 0.0, 9.4 * 128 * unit, 128, 96, false, 0, true, true, true},
    {"pixel_5_4_percent_off", -0.7, 0.0, 9.49 * 128 * unit, 128, 96, false, 0, false, true, false},
    // A pixel below half a unit quantises to nothing.
    {"pixel_below_half_a_unit", -0.7, 0.0, 0.4 * 128 * unit, 128, 96, false, 0, false, true, false},
    // Areas at and past the edges of [-4, 4).
    {"left_edge_at_minus_four", -2.5, 0.0, 3.0, 128, 96, false, 0, true, true, true},
    {"area_past_minus_four", -3.0, 0.0, 3.0, 128, 96, false, 0, true, false, false},
    {"right_edge_at_four", 2.5, 0.0, 3.0, 128, 96, false, 0, true, false, false},
    {"area_past_four_upwards", 0.0, 3.5, 3.0, 128, 96, false, 0, true, false, false},
    {"area_past_minus_four_downwards", 0.0, -3.5, 3.0, 128, 96, false, 0, true, false, false},
    // Films allow no quantisation error: 3/340 is not a multiple of the unit, 3/128 is.
    {"film_default_picture", -0.7, 0.0, 3.0, 340, 250, true, 0, false, true, false},
    {"film_exact_pixel", -0.7, 0.0, 3.0, 128, 96, true, 0, true, true, true},
    // A forced format overrides the choice, whatever the area.
    {"forced_fixed_example7", -1.414494935270495, -0.14632431943179, 1.194e-11, 340, 250, false, 1, false, true, true},
    {"forced_fixed_past_four", -3.0, 0.0, 3.0, 128, 96, false, 1, true, false, true},
    {"forced_float_default", -0.7, 0.0, 3.0, 340, 250, false, 2, true, true, false},
};

class NumberFormat : public ::testing::TestWithParam<FormatCase> {
protected:
    // A program record of its own, not the program-wide one.
    std::unique_ptr<Program> program = std::make_unique<Program>();

    PictureSettings& settingsFor(const FormatCase& c) {
        PictureSettings& s = program->settings;
        setStartupDefaults(s);
        s.centreRe = c.centreRe;
        s.centreIm = c.centreIm;
        s.areaWidth = c.areaWidth;
        s.pictureWidth = static_cast<std::int16_t>(c.width);
        s.pictureHeight = static_cast<std::int16_t>(c.height);
        s.generateFilm = c.film ? 1 : 0;
        s.paletteSize = 236;
        program->drawing.numberFormat = static_cast<std::int16_t>(c.numberFormat);
        return s;
    }
};

TEST_P(NumberFormat, ChoiceForTheArea) {
    const FormatCase& c = GetParam();
    const PictureSettings& s = settingsFor(c);
    const GeneratorArguments a = generatorArguments(s, c.film ? 0.0 : fixedPointTolerance);
    EXPECT_EQ(a.fixedPoint, c.adequate) << c.name << ": fixedPointAdequate";
    EXPECT_EQ(fixedPointAdequate(a.pixelSize, s.areaWidth, a.areaHeight, c.film ? 0.0 : fixedPointTolerance), c.adequate)
        << c.name << ": fixedPointAdequate";
    EXPECT_EQ(areaInFixedRange(a, s), c.inRange) << c.name << ": areaInFixedRange";
    EXPECT_EQ(plannedCall(*program).fixedPoint, c.fixedPoint) << c.name << ": plannedCall";
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberFormat, ::testing::ValuesIn(formatCases),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// The edges and the pixel size of the default picture, worked out by hand:
// 3 wide around -0.7, 250 / 340 * 3 high around 0.
TEST(GeneratorArgumentsOfTheDefaultPicture, SpanTheArea) {
    PictureSettings s{};
    setStartupDefaults(s);
    s.pictureWidth = 340;
    s.pictureHeight = 250;
    const GeneratorArguments a = generatorArguments(s, fixedPointTolerance);
    EXPECT_DOUBLE_EQ(a.leftRe, -2.2);
    EXPECT_DOUBLE_EQ(a.pixelSize, 3.0 / 340);
    EXPECT_DOUBLE_EQ(a.areaHeight, 75.0 / 34);
    EXPECT_DOUBLE_EQ(a.bottomIm, -75.0 / 68);
}

}  // namespace
}  // namespace spiralux
