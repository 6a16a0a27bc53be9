// The program's settings: the record (shared with the generator library), the
// example areas and the defaults.
#pragma once

#include <array>
#include <cstdint>

#include "protocol/settings_record.h"

namespace spiralux {

struct ExampleArea {
    const char* name;  // "Example N" padded with blanks to 13 characters
    double centreRe;
    double centreIm;
    double areaWidth;
    std::int16_t iterations;
};

extern const std::array<ExampleArea, 8> exampleAreas;
extern const std::array<KeyColour, keyColourCount> defaultKeyColours;

// The centre, width and iteration bound of an example area.
void useExampleArea(PictureSettings& settings, const ExampleArea& area);

// Every default except the fields set at window creation (device fields, background).
void setStartupDefaults(PictureSettings& settings);
// The picture part of Set Defaults: area of example 1 and the film, animation,
// display and algorithm options. Picture size, device fields, palette size and
// background stay.
void setDefaultOptions(PictureSettings& settings);
// Intensities 255, the built-in key colours, no grey scale. Does not rebuild the palette.
void setDefaultColours(PictureSettings& settings);

}  // namespace spiralux
