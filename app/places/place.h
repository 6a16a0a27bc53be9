// The program's place and a location record: what a location file, the
// clipboard and the render tool carry in and out of the program.
#pragma once

#include <string>
#include <string_view>

#include "app/core/program_state.h"
#include "app/places/location.h"
#include "platform/types.h"

namespace spiralux {

// The decimal text of a double that reads back as the same double, C conventions.
std::string roundTripDecimal(double value);

// The place the settings describe: the area (with every digit of the kept
// text while the area is still the one it gave), the iterations, the
// algorithm, the colours, the picture size and the film parameters.
Location locationOfSettings(const PictureSettings& s, const PlacesState& kept);
// The program's current place: its settings and the last location taken.
Location locationOfProgram(const Program& p);

// Keeps the location's area text with the doubles it reads as.
void keepPlaceText(PlacesState& kept, const Location& location);

// The values of a location besides its area into settings: iterations,
// algorithm, colours, key colours, intensities, background, grey, picture
// size and film parameters, each only where the record holds it.
void applyLocationValues(PictureSettings& s, const Location& location);

// The area of a location into the program: the centre and the width become
// the settings' doubles (the decimal text is kept for the next location
// written), and deep-zoom is carried in the record for a program that has
// the mode. Every value of the record is in range (readLocation checked it).
void applyPlace(Program& p, const Location& location);

// The settings a location gives, without the window: applyPlace, then
// applyLocationValues. The palette is not rebuilt.
void applyLocationSettings(Program& p, const Location& location);

// A whole location taken by the running program: its settings, the palette
// rebuilt for its colours (repainted), the window fitted to its size, and
// with Autostart on the place drawn (Start drawing records it in Back and
// Forward). Nothing while a picture is drawn or a film plays; false then.
bool takeLocation(plat::HWND window, const Location& location);

// The program's message for a refused location.
std::string locationRefusalMessage(const LocationReading& reading);

// Reads a location's text and takes it; a refusal shows its message and
// changes nothing. True when taken.
bool takeLocationText(plat::HWND window, std::string_view text);

}  // namespace spiralux
