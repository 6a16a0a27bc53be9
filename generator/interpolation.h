// Filling a pixel of a later pass from its coarser neighbours when they carry
// the same palette index, instead of iterating it.
#pragma once

#include <cstdint>

namespace spiralux::gen {

// The pixel bits as the scans address them: image row y is buffer row lastRow - y.
struct PixelRows {
    std::uint8_t* bits;
    std::int64_t stride;
    std::int64_t lastRow;

    std::uint8_t& at(std::int64_t x, std::int64_t y) const { return bits[(lastRow - y) * stride + x]; }
};

// Whether v is a multiple of a grid step. The steps of the scan are powers of
// two (8, 4, 2, 1), so this is a mask and not a division per pixel.
[[gnu::always_inline]] inline bool onGrid(int v, int step) { return (v & (step - 1)) == 0; }

// Whether the neighbour tests run in the pass with step s.
inline bool interpolatesAt(std::int16_t algorithm, int s) {
    if (algorithm == 0) return false;
    if (algorithm == 1) return s <= 3;
    return true;
}

// For a pixel new in the pass with step s (s <= x < W - s, not on the coarse
// grid): the byte to fill it with, or -1 when it must be computed. Rows reads
// a stored byte with at(x, y).
template <class Rows>
[[gnu::always_inline]] inline int neighbourFill(const Rows& rows, int x, int y, int s, int height, bool rowOnCoarse) {
    const bool columnOnCoarse = onGrid(x, 2 * s);
    if (rowOnCoarse) {  // row pixel: left and right
        const std::uint8_t left = rows.at(x - s, y);
        return left == rows.at(x + s, y) ? left : -1;
    }
    if (y + s >= height) return -1;  // the lower neighbours do not exist
    if (columnOnCoarse) {            // column pixel: below and above
        const std::uint8_t below = rows.at(x, y + s);
        return below == rows.at(x, y - s) ? below : -1;
    }
    // Centre pixel: both diagonals must match, each on its own.
    if (rows.at(x - s, y + s) == rows.at(x + s, y - s) && rows.at(x - s, y - s) == rows.at(x + s, y + s))
        return rows.at(x - s, y - s);
    return -1;
}

}  // namespace spiralux::gen
