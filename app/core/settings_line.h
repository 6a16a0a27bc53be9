// The settings line: the text form of most of the settings that starts a new
// instance one zoom level deeper. Writer:
// "%s %x %x %x %.18f %.18f %.18f %x %x %x %x %x %x %c %c %c %x %x " + 8 key-colour digits.
// With Deep Zoom on, a group follows that carries the toggle, the place in
// full precision and the wider bound: " deep BITS RE IM WIDTH ITERATIONS"
// (the precision in bits, three decimals with as many digits as it needs, the
// bound in decimal). A line without it is read as before, Deep Zoom off.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/picture_settings.h"
#include "app/core/place.h"

namespace spiralux {

constexpr std::size_t maxSettingsLineLength = 132;
// The longest line with the Deep Zoom group: the Parts' line and three numbers of a place.
constexpr std::size_t maxDeepSettingsLineLength = maxSettingsLineLength + 3 * (maxPlaceTextLength + 1) + 40;

// The line for a new instance at the given zoom level with the new picture
// size and area; the other fields come from the settings. With `deep` on,
// the Deep Zoom group follows with its place (the new area) and bound.
std::string writeSettingsLine(const PictureSettings& settings, std::int16_t zoomLevel, std::int16_t width,
                              std::int16_t height, double centreRe, double centreIm, double areaWidth,
                              const DeepZoom* deep = nullptr);

// Reads a settings line into the settings and returns its zoom level. A line
// that does not parse completely, or carries a value outside the range the
// program's dialogs and menus allow, is not a settings line: the result is 0
// and the settings are untouched, so that the defaults are loaded. A line
// with the Deep Zoom group turns `deep` on with its place and bound (and
// writes their rounding into the settings); one without leaves it off.
std::int16_t parseSettingsLine(const char* line, PictureSettings& settings, DeepZoom* deep = nullptr);

// A number with 18 decimals: the shortest decimal that reads back as the same
// double, padded with zeros; when that needs more than 18 places, the value
// rounded to 18 places.
std::string eighteenDecimals(double value);

}  // namespace spiralux
