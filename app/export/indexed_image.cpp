/*
 * Unpacks four-byte quads into RgbColour values; entry 1 takes its red from byte 6.
 */
#include "app/export/indexed_image.h"

namespace spiralux {

ColourTable coloursOfRgbTable(const std::uint8_t* table) {
    ColourTable colours;
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = RgbColour{table[4 * i + 2], table[4 * i + 1], table[4 * i]};
    return colours;
}

}  // namespace spiralux
