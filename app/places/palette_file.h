// Palette files in the GIMP palette format (.gpl), which GIMP, Inkscape and
// Krita read and write: a first line "GIMP Palette", optional "Name:" and
// "Columns:" lines, "#" comments, then one colour a line as red, green and
// blue (0 to 255) and an optional name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spiralux {

// As many colours as Paste palette takes into the picture.
constexpr std::size_t maxPaletteFileColours = 236;
constexpr std::size_t maxPaletteFileSize = 1 << 20;

struct PaletteColour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const PaletteColour&) const = default;
};

enum class PaletteFileFault {
    None,
    BadLine,         // the header missing, a line that is no colour, a value past 255, no colour at all
    TooManyColours,  // more than maxPaletteFileColours
};

struct PaletteReading {
    std::optional<std::vector<PaletteColour>> colours;  // set when accepted
    PaletteFileFault fault = PaletteFileFault::None;
    int line = 0;  // 1-based line of the fault
};

PaletteReading readPaletteFile(std::string_view text);

// The file GIMP would write for these colours, named `name`.
std::string writePaletteFile(const std::vector<PaletteColour>& colours, std::string_view name);

}  // namespace spiralux
