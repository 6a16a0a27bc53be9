// A place kept as text: the location file (.sxloc), its record, its writer
// and its checked reader. The centre and the width stay decimal text with
// every digit as read, so a place deeper than a double can carry goes
// through a file unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace spiralux {

// The first line of every location file.
constexpr std::string_view locationFileHeader = "spiralux-location 1";
// The longest location file read, the longest line, the longest number.
constexpr std::size_t maxLocationFileSize = 1 << 20;
constexpr std::size_t maxLocationLineLength = 16384;
constexpr std::size_t maxLocationNumberLength = 8192;

struct LocationSize {
    int width = 0;
    int height = 0;
    bool operator==(const LocationSize&) const = default;
};

// A location: the centre and the width always; every other value only when
// the file gives it (the program then keeps its own).
struct Location {
    std::string centreRe;
    std::string centreIm;
    std::string width;
    std::optional<int> iterations;                           // 1..32767, to 10,000,000 with deep-zoom on
    std::optional<int> algorithm;                            // 0 exact, 1 last two steps, 2 all steps
    std::optional<bool> deepZoom;                            // deep-zoom = on|off
    std::optional<int> colours;                              // 2, 16 or 236
    std::optional<std::array<std::uint8_t, 8>> keyColours;   // each red x 4 + green x 2 + blue, 0..7
    std::optional<std::array<std::uint8_t, 3>> intensities;  // red, green, blue 0..255
    std::optional<int> background;                           // palette index 0..255
    std::optional<bool> grey;
    std::optional<LocationSize> size;  // picture size 1..32767 each
    std::optional<bool> film;          // Generate Film
    std::optional<int> frames;         // 2..500
    std::optional<int> zoomPercent;    // 1..99
    std::optional<bool> zoomIn;        // zoom = in|out
    std::optional<bool> keepDetail;
    std::optional<int> iterationBase;      // 1..999
    std::optional<int> iterationIncrease;  // 1..100
    bool operator==(const Location&) const = default;
};

// Why a text was refused, and where.
enum class LocationFault {
    None,
    NotALocation,  // the first line is not locationFileHeader (or the text is too long)
    BadLine,       // a line that is neither blank, a comment nor "key = value"
    BadValue,      // a known key with a value outside the program's ranges
    Missing,       // a required key (centre-re, centre-im, width) is not there
};

struct LocationReading {
    std::optional<Location> location;  // set when the text was accepted
    LocationFault fault = LocationFault::None;
    int line = 0;     // 1-based line of the fault
    std::string key;  // the key of a BadValue or Missing
};

// Reads a location file's text. Numbers are read in the C conventions
// whatever the locale; unknown keys are ignored; a later line with the same
// key replaces the earlier one.
LocationReading readLocation(std::string_view text);

// The location file's text, every key the record holds, C conventions.
std::string writeLocation(const Location& location);

// Whether the text is a decimal number as the location file writes them:
// sign, digits with one point, an exponent; finite as a double.
bool isLocationNumber(std::string_view text);

}  // namespace spiralux
