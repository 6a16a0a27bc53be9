// The settings record of the program, byte for byte as the generator library
// receives it: the program owns it, the library copies all 111 bytes at each call.
#pragma once

#include <cstddef>
#include <cstdint>

namespace spiralux {

#pragma pack(push, 1)

// Four one-byte members give the key colours a fixed stride of 4: keyColours[i] starts at byte 62
// + 4 * i of the settings, so the last one takes bytes 90 to 93. Dropping the fourth byte would
// move everything behind the array.
struct KeyColour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t unused;
};

// The member order and widths are the interface to the generator library, so inserting, removing
// or widening a member breaks a library built for this layout. The three single intensity bytes
// put every later member at an odd offset. Without the packing, greyScale would move from 97 to 98
// and the record would grow to 112 bytes.
struct PictureSettings {
    double centreRe;
    double centreIm;
    double areaWidth;
    std::int16_t pictureWidth;
    std::int16_t pictureHeight;
    std::int16_t iterations;
    std::int16_t generateFilm;
    std::int16_t keepDetail;
    std::int16_t iterationBase;
    std::int16_t iterationIncrease;
    std::int16_t saveFrames;
    std::int16_t zoomDirection;
    std::int16_t frameCount;
    std::int16_t zoomPercent;
    std::int16_t pong;
    std::int16_t reverse;
    std::int16_t continuous;
    std::int16_t animSpeed;
    std::int16_t paletteDevice;
    std::int16_t deviceColours;
    std::int16_t paletteSize;
    std::int16_t backgroundIndex;
    KeyColour keyColours[8];
    std::uint8_t intensityRed;
    std::uint8_t intensityGreen;
    std::uint8_t intensityBlue;
    std::int16_t greyScale;
    std::int16_t autoStart;
    std::int16_t autoZoom;
    std::int16_t zoomToNewWindow;
    std::int16_t showMode;
    std::int16_t showInterval;
    std::int16_t algorithm;
};

#pragma pack(pop)

static_assert(sizeof(KeyColour) == 4);
// The last member, algorithm, starts at 109 and takes two bytes, which gives 111 with no padding
// at the end.
static_assert(sizeof(PictureSettings) == 111);
static_assert(offsetof(PictureSettings, centreRe) == 0);
static_assert(offsetof(PictureSettings, centreIm) == 8);
static_assert(offsetof(PictureSettings, areaWidth) == 16);
static_assert(offsetof(PictureSettings, pictureWidth) == 24);
static_assert(offsetof(PictureSettings, pictureHeight) == 26);
static_assert(offsetof(PictureSettings, iterations) == 28);
static_assert(offsetof(PictureSettings, generateFilm) == 30);
static_assert(offsetof(PictureSettings, keepDetail) == 32);
static_assert(offsetof(PictureSettings, iterationBase) == 34);
static_assert(offsetof(PictureSettings, iterationIncrease) == 36);
static_assert(offsetof(PictureSettings, saveFrames) == 38);
static_assert(offsetof(PictureSettings, zoomDirection) == 40);
static_assert(offsetof(PictureSettings, frameCount) == 42);
static_assert(offsetof(PictureSettings, zoomPercent) == 44);
static_assert(offsetof(PictureSettings, pong) == 46);
static_assert(offsetof(PictureSettings, reverse) == 48);
static_assert(offsetof(PictureSettings, continuous) == 50);
static_assert(offsetof(PictureSettings, animSpeed) == 52);
static_assert(offsetof(PictureSettings, paletteDevice) == 54);
static_assert(offsetof(PictureSettings, deviceColours) == 56);
static_assert(offsetof(PictureSettings, paletteSize) == 58);
static_assert(offsetof(PictureSettings, backgroundIndex) == 60);
// The offsets below pin the layout at compile time. The array takes 8 * 4 = 32 bytes, so the
// intensities must begin at 62 + 32 = 94.
static_assert(offsetof(PictureSettings, keyColours) == 62);
static_assert(offsetof(PictureSettings, intensityRed) == 94);
static_assert(offsetof(PictureSettings, intensityGreen) == 95);
static_assert(offsetof(PictureSettings, intensityBlue) == 96);
static_assert(offsetof(PictureSettings, greyScale) == 97);
static_assert(offsetof(PictureSettings, autoStart) == 99);
static_assert(offsetof(PictureSettings, autoZoom) == 101);
static_assert(offsetof(PictureSettings, zoomToNewWindow) == 103);
static_assert(offsetof(PictureSettings, showMode) == 105);
static_assert(offsetof(PictureSettings, showInterval) == 107);
static_assert(offsetof(PictureSettings, algorithm) == 109);

// Repeats the bound of keyColours, which is written there as a plain number. Change both together;
// the offset checks behind the array catch a changed bound there, but not a changed count here.
constexpr int keyColourCount = 8;

}  // namespace spiralux
