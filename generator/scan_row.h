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
    int s = 8;               // grid step of the pass
    int coarse = 16;         // grid step of the previous pass
    bool everyPoint = true;  // the first pass, or the rest of an interrupted pass
    bool interpolate = false;
    int colours = 1;
    Coord inc{};  // d * s
};

// Points a format's kernel takes at once: its `batch`, else a pair.
template <class Format>
constexpr int batchSize() {
    if constexpr (requires { Format::batch; })
        return Format::batch;
    else
        return 2;
}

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
    // The kernel runs several points of a row at a time (Format::batch, else
    // two). That changes no result: the neighbour tests of a row read only
    // pixels that earlier passes or the row's own column 0 (computed first,
    // alone) have stored, never a pixel that is still waiting here.
    constexpr int batch = batchSize<std::remove_const_t<Format>>();
    int waitingX[batch];
    Coord waitingRe[batch];
    int waiting = 0;
    auto flush = [&] {
        int n[batch];
        if (waiting == 1) {
            n[0] = f.iterate(waitingRe[0], im);
        } else if constexpr (batch == 2) {
            f.iteratePair(waitingRe[0], waitingRe[1], im, n[0], n[1]);
        } else {
            f.iterateBatch(waitingRe, waiting, im, n);
        }
        for (int k = 0; k < waiting; ++k) store(waitingX[k], n[k]);
        waiting = 0;
    };
    auto computeLater = [&](int x, Coord re) {
        waitingX[waiting] = x;
        waitingRe[waiting] = re;
        if (++waiting == batch) flush();
    };
    auto finishRow = [&] {
        if (waiting > 0) flush();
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
    const bool rowOnCoarse = onGrid(y, p.coarse);
    if (p.width > 0) store(0, f.iterate(f.re0, im));
    Coord re = f.re0 + p.inc;
    int x = s;
    for (; x < limit; x += s) {
        if (!rowOnCoarse || !onGrid(x, p.coarse)) {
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
