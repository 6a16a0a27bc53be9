// The settings line: the text form of most of the settings that starts a new
// instance one zoom level deeper. Writer:
// "%s %x %x %x %.18f %.18f %.18f %x %x %x %x %x %x %c %c %c %x %x " + 8 key-colour digits.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/picture_settings.h"

namespace spiralux {

constexpr std::size_t maxSettingsLineLength = 132;

// The line for a new instance at the given zoom level with the new picture
// size and area; the other fields come from the settings.
std::string writeSettingsLine(const PictureSettings& settings, std::int16_t zoomLevel, std::int16_t width,
                              std::int16_t height, double centreRe, double centreIm, double areaWidth);

// Reads a settings line into the settings and returns its zoom level. A line
// that does not parse completely, or carries a value outside the range the
// program's dialogs and menus allow, is not a settings line: the result is 0
// and the settings are untouched, so that the defaults are loaded.
std::int16_t parseSettingsLine(const char* line, PictureSettings& settings);

// A number with 18 decimals: the shortest decimal that reads back as the same
// double, padded with zeros; when that needs more than 18 places, the value
// rounded to 18 places.
std::string eighteenDecimals(double value);

}  // namespace spiralux
