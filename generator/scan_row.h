// One row of one pass of the progressive scan: which pixels it visits, in
// which order, and whether each is computed or filled from its neighbours.
// Where the results go is the caller's: straight into the bits, or into a
// row of its own that is copied into the bits later.
#pragma once

#include <cstdint>
#include <type_traits>

#include "generator/interpolation.h"

namespace spiralux::gen {

// What every row of a pass shares.
template <class Coord>
struct PassLayout {
    int width = 0;
    int height = 0;
    int s = 8;              // grid step of the pass
    int coarse = 16;        // grid step of the previous pass
    bool everyPoint = true; // the first pass, or the rest of an interrupted pass
    bool interpolate = false;
    int colours = 1;
    Coord inc{};            // d * s
};

// Scans row y at imaginary coordinate im. Out takes the results:
//   fill(x, index)  a pixel that escaped or was filled (painted in show mode),
//   inside(x)       a computed pixel that did not escape,
//   at(x, y)        the byte stored at a neighbour, for the neighbour tests.
template <class Format, class Out>
void scanRow(Format& f, Out& out, const PassLayout<typename std::remove_const_t<Format>::Coord>& p, int y,
             typename std::remove_const_t<Format>::Coord im) {
    using Coord = typename std::remove_const_t<Format>::Coord;
    auto store = [&](int x, int n) {
        if (n >= 0)
            out.fill(x, static_cast<std::uint8_t>(n % p.colours));
        else
            out.inside(x);
    };
    // The kernel runs two points of a row at a time. That changes no result:
    // the neighbour tests of a row read only pixels that earlier passes or the
    // row's own column 0 (computed first, alone) have stored, never a pixel
    // that is still waiting here.
    bool waiting = false;
    int waitingX = 0;
    Coord waitingRe{};
    auto computeLater = [&](int x, Coord re) {
        if (!waiting) {
            waiting = true;
            waitingX = x;
            waitingRe = re;
            return;
        }
        int n0 = -1, n1 = -1;
        f.iteratePair(waitingRe, re, im, n0, n1);
        store(waitingX, n0);
        store(x, n1);
        waiting = false;
    };
    auto finishRow = [&] {
        if (waiting) store(waitingX, f.iterate(waitingRe, im));
    };

    const int s = p.s;
    if (p.everyPoint) {
        Coord re = f.re0;
        for (int x = 0; x < p.width; x += s) {
            computeLater(x, re);
            re += p.inc;
        }
        finishRow();
        return;
    }
    const int limit = p.width - s;
    const bool rowOnCoarse = (y % p.coarse) == 0;
    if (p.width > 0) store(0, f.iterate(f.re0, im));
    Coord re = f.re0 + p.inc;
    int x = s;
    for (; x < limit; x += s) {
        if ((x % p.coarse) != 0 || !rowOnCoarse) {
            const int filled = p.interpolate ? neighbourFill(out, x, y, s, p.height, rowOnCoarse) : -1;
            if (filled >= 0)
                out.fill(x, static_cast<std::uint8_t>(filled));
            else
                computeLater(x, re);
        }
        re += p.inc;
    }
    // The last column is always computed; pictures narrower than 5 pixels
    // have none beyond their width.
    if (x < p.width) computeLater(x, re);
    finishRow();
}

// The column that a later pass computes last in every row (x = s when the
// row has no inner columns), and its real coordinate as the row steps to it.
template <class Format>
int lastColumn(const PassLayout<typename Format::Coord>& p, const Format& f, typename Format::Coord& re) {
    re = f.re0 + p.inc;
    int x = p.s;
    for (; x < p.width - p.s; x += p.s) re += p.inc;
    return x;
}

}  // namespace spiralux::gen
