// The drawing run of Start and Resume drawing and of each film frame, and
// the call of the generator.
#pragma once

#include <cstdint>

#include "app/core/program_state.h"
#include "platform/types.h"

namespace spiralux {

constexpr plat::UINT showTimerId = 3456;
constexpr double filmIterationFloor = 50;
// The highest iteration bound the program uses.
constexpr double filmIterationCeiling = 32767;

// A drawing run for Start drawing (512), Resume drawing (514) or the next film frame (767).
void drawingRun(plat::HWND window, unsigned command);
// Computes the generator's arguments, runs the film bookkeeping, calls the
// generator; 1 when the picture or film is complete, 0 when frames are to come.
std::int16_t callGenerator(plat::HDC dc, std::int16_t sequenceDone, std::int16_t newPicture);
// The generator call the current settings give (what a resume must match).
GeneratorCall plannedCall(const Program& p);
// Iteration bound of a film frame at this area width, 50 to 32767.
std::int32_t filmIterations(double areaWidth, std::int16_t base, std::int16_t increase);
// The same for a width given by its base-10 logarithm, 50 to `ceiling`
// (10,000,000 for Deep Zoom's places below a double's range).
std::int32_t filmIterationsAt(double log10Width, std::int16_t base, std::int16_t increase, std::int32_t ceiling);
// The area width of the film frame after one of this width: the film's zoom
// factor applied once. Frame k of a film is drawn at the first width with
// this applied k - 1 times.
double nextFilmWidth(const PictureSettings& s, double areaWidth);
// The same for a place in full precision: the width times (100 - percent) / 100
// (+ when zooming out), exactly at the place's precision.
Place nextFilmPlace(const PictureSettings& s, const Place& place);
// The iteration bound of a film frame at this place with Deep Zoom on: the
// detail kept from its width (up to 10,000,000), or the bound Deep Zoom keeps.
std::int32_t deepFilmFrameIterations(const PictureSettings& s, const DeepZoom& deep, const Place& place);
// The reference orbit of the film the settings describe, from its first
// frame at the place Deep Zoom keeps: its deepest frame drawn deep (the last
// when zooming in, the first when zooming out) and the highest bound of such
// frames. Worked out from the film's parameters alone, so that every part of
// the film gets the same. Nothing with Deep Zoom off or no frame drawn deep.
FilmOrbit filmOrbitOf(const PictureSettings& s, const DeepZoom& deep);
// Whether the current picture goes to the deep entry: Deep Zoom on, the
// library has the entry, and the pixel is below the limit of the Parts.
bool drawnDeep(const Program& p);

}  // namespace spiralux
