// An 8-bit picture as the program holds it, seen by the encoders of other
// formats: one palette index per pixel, rows bottom-up, each row padded to a
// multiple of 4 bytes, and 256 colours.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace spiralux {

struct RgbColour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const RgbColour&) const = default;
};

using ColourTable = std::array<RgbColour, 256>;

struct IndexedImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t stride = 0;            // bytes per row, padding included
    const std::uint8_t* bits = nullptr;  // the bottom row first

    // Row y counted from the top of the picture.
    const std::uint8_t* rowFromTop(std::int32_t y) const {
        return bits + static_cast<std::size_t>(height - 1 - y) * stride;
    }
};

// The colours of a colour table in RGB form (256 quads blue, green, red, 0),
// as it follows the 40-byte header of a picture's header block.
ColourTable coloursOfRgbTable(const std::uint8_t* table);

// Where an encoder's bytes go; false stops the encoding as a failure.
using ByteSink = std::function<bool(const void* data, std::size_t size)>;

}  // namespace spiralux
