// The arguments a drawing run hands the generator for the current settings.
#pragma once

#include "app/core/picture_settings.h"

namespace spiralux {

// Pictures with a smaller pixel size are refused.
constexpr double minimumPixelSize = 1.3e-15;
constexpr double fixedPointTolerance = 0.05;

// Whether the three lengths survive quantisation to 29 fractional bits within
// the tolerance (relative error).
bool fixedPointAdequate(double pixelSize, double areaWidth, double areaHeight, double tolerance);

struct GeneratorArguments {
    double leftRe;
    double bottomIm;
    double pixelSize;
    double areaHeight;
    bool fixedPoint;
};

// Left and bottom edges, pixel size and number format for the settings'
// area and picture size; tolerance 0.05 for pictures, 0 for films.
GeneratorArguments generatorArguments(const PictureSettings& settings, double tolerance);

// The fixed-point format holds [-4, 4): an area reaching outside it would wrap.
bool areaInFixedRange(const GeneratorArguments& args, const PictureSettings& settings);

}  // namespace spiralux
