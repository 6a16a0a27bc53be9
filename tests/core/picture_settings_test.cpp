/*
 * Checks the settings record and the table of built-in example areas. The first tests fill a
 * record, call the default functions and verify which fields they set and which they leave alone.
 * Another writes two fields and reads the raw bytes, which fixes the record's memory layout. The
 * remaining tests compare the example table with values written out here, names included, using
 * exact equality for the doubles.
 */
#include "app/core/picture_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

namespace spiralux {
namespace {

TEST(PictureSettings, StartupDefaultsLoadExampleOneAndTheOptions) {
    PictureSettings s;
    // The record is cleared first, so the zeros expected at the end for the device fields and the
    // background show that the startup defaults do not set them.
    std::memset(&s, 0, sizeof s);
    setStartupDefaults(s);
    // The record is packed, so a field may lie at an address that does not suit its type, and
    // EXPECT_EQ takes its arguments by reference. The unary plus yields a temporary copy for it to
    // bind to; it also turns the byte-sized intensities into int, so that a failure prints a
    // number.
    EXPECT_EQ(+s.centreRe, -0.7);
    EXPECT_EQ(+s.centreIm, 0.0);
    EXPECT_EQ(+s.areaWidth, 3.0);
    EXPECT_EQ(+s.pictureWidth, 340);
    EXPECT_EQ(+s.pictureHeight, 250);
    EXPECT_EQ(+s.iterations, 120);
    EXPECT_EQ(+s.keepDetail, 1);
    EXPECT_EQ(+s.iterationBase, 94);
    EXPECT_EQ(+s.iterationIncrease, 29);
    EXPECT_EQ(+s.zoomDirection, 1);
    EXPECT_EQ(+s.frameCount, 20);
    EXPECT_EQ(+s.zoomPercent, 10);
    EXPECT_EQ(+s.pong, 1);
    EXPECT_EQ(+s.animSpeed, 15);
    EXPECT_EQ(+s.autoStart, 1);
    EXPECT_EQ(+s.autoZoom, 1);
    EXPECT_EQ(+s.zoomToNewWindow, 0);
    EXPECT_EQ(+s.showMode, 0);
    EXPECT_EQ(+s.showInterval, 1000);
    EXPECT_EQ(+s.algorithm, 1);
    EXPECT_EQ(+s.intensityRed, 255);
    EXPECT_EQ(+s.intensityGreen, 255);
    EXPECT_EQ(+s.intensityBlue, 255);
    EXPECT_EQ(std::memcmp(s.keyColours, defaultKeyColours.data(), sizeof s.keyColours), 0);
    // Device fields and the background are set at window creation, not here.
    EXPECT_EQ(+s.paletteDevice, 0);
    EXPECT_EQ(+s.deviceColours, 0);
    EXPECT_EQ(+s.paletteSize, 0);
    EXPECT_EQ(+s.backgroundIndex, 0);
}

TEST(PictureSettings, SetDefaultsKeepsPictureSizeDeviceFieldsAndBackground) {
    PictureSettings s{};
    setStartupDefaults(s);
    s.pictureWidth = 340;
    // Chosen to differ from the startup height of 250, so a reset of the picture size would be
    // noticed. The size of 16 and the background of 7 below serve the same purpose.
    s.pictureHeight = 100;
    s.centreRe = 0.25;
    s.areaWidth = 0.001;
    s.deviceColours = 256;
    s.paletteSize = 16;
    s.backgroundIndex = 7;
    s.continuous = 1;
    s.greyScale = 1;
    s.intensityGreen = 3;
    // The two calls together restore the area, the options and the colours. Neither may touch what
    // belongs to the window and its display, because a picture with that size and palette already
    // exists at this point.
    setDefaultOptions(s);
    setDefaultColours(s);
    EXPECT_EQ(+s.centreRe, -0.7);
    EXPECT_EQ(+s.areaWidth, 3.0);
    EXPECT_EQ(+s.pictureWidth, 340);
    EXPECT_EQ(+s.pictureHeight, 100);
    EXPECT_EQ(+s.deviceColours, 256);
    EXPECT_EQ(+s.paletteSize, 16);
    EXPECT_EQ(+s.backgroundIndex, 7);
    EXPECT_EQ(+s.continuous, 0);
    EXPECT_EQ(+s.greyScale, 0);
    EXPECT_EQ(+s.intensityGreen, 255);
}

TEST(PictureSettings, AlgorithmEndsTheRecordAndGreyScaleSitsAtAnOddOffset) {
    PictureSettings s{};
    // Two different byte values per field show both position and byte order: 0x0201 must appear as
    // 01 at offset 109 and 02 at 110, low byte first. A 16-bit field at the odd offset 97 is
    // possible only without padding, so inserting or widening a field before it moves both
    // offsets.
    s.algorithm = 0x0201;
    s.greyScale = 0x0403;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&s);
    EXPECT_EQ(bytes[109], 0x01);
    EXPECT_EQ(bytes[110], 0x02);
    EXPECT_EQ(bytes[97], 0x03);
    EXPECT_EQ(bytes[98], 0x04);
}

TEST(PictureSettings, ExampleNamesArePaddedAndValuesAreTheNearestDoubles) {
    for (std::size_t i = 0; i < exampleAreas.size(); ++i) {
        // The padded length is 13: "Example 1" has 9 characters and 4 blanks follow. The prefix
        // check relies on a single-digit number, so a tenth example would not fit its 9
        // characters.
        EXPECT_EQ(std::strlen(exampleAreas[i].name), 13u);
        EXPECT_EQ(std::string(exampleAreas[i].name).substr(0, 9), "Example " + std::to_string(i + 1));
    }
    // Index 6 is the area named Example 7, as the table counts from 0. Equality without a
    // tolerance is intended: equal decimals give the same double, so a constant shortened by a
    // significant digit is noticed.
    EXPECT_EQ(exampleAreas[6].areaWidth, 1.194e-11);
    EXPECT_EQ(exampleAreas[6].iterations, 400);
    EXPECT_EQ(exampleAreas[5].centreRe, -1.575094363734336);
}

// The eight built-in areas, as the decimals of the published table.
TEST(PictureSettings, ExampleAreasHoldThePublishedAreasAndBounds) {
    struct Row {
        const char* name;
        double centreRe, centreIm, areaWidth;
        int iterations;
    };
    const Row rows[] = {
        {"Example 1    ", -0.7, 0.0, 3.0, 120},
        {"Example 2    ", -0.562425, 0.643, 0.01395, 120},
        {"Example 3    ", -0.55665, 0.64518, 0.0006417, 120},
        {"Example 4    ", -1.002555, 0.288465, 0.00187, 120},
        {"Example 5    ", 0.2672673833336405, -0.0039400492108345, 0.0020064553626912, 120},
        {"Example 6    ", -1.575094363734336, 0.0061199197579218, 2.24e-8, 220},
        {"Example 7    ", -1.414494935270495, -0.14632431943179, 1.194e-11, 400},
        {"Example 8    ", -0.736, 0.2115, 0.02, 120},
    };
    // Stops the test if the counts differ, since the loop reads both tables with the same index.
    ASSERT_EQ(exampleAreas.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const ExampleArea& e = exampleAreas[i];
        const Row& r = rows[i];
        EXPECT_STREQ(e.name, r.name) << "example " << i + 1;
        EXPECT_EQ(e.centreRe, r.centreRe) << r.name << "centre, real part";
        EXPECT_EQ(e.centreIm, r.centreIm) << r.name << "centre, imaginary part";
        EXPECT_EQ(e.areaWidth, r.areaWidth) << r.name << "width";
        EXPECT_EQ(e.iterations, r.iterations) << r.name << "iterations";
    }
}

}  // namespace
}  // namespace spiralux
