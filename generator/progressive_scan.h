// The visiting order of the progressive scan, shared by both number formats.
// A Format supplies the coordinate type and its stepping, the kernel and the
// scan's resume fields in the generator state.
#pragma once

#include <cstdint>

#include "generator/generator_state.h"
#include "generator/interpolation.h"
#include "generator/message_pump.h"
#include "generator/scan.h"
#include "platform/gdi.h"

namespace spiralux::gen {

template <class Format>
void progressiveScan(GeneratorState& st, Format& f, const ScanArguments& a) {
    using Coord = typename Format::Coord;
    const int width = st.settingsCopy.pictureWidth;
    const int height = st.settingsCopy.pictureHeight;
    const std::int64_t stride = ((std::int64_t{width} * 8 + 31) / 32) * 4;
    const PixelRows rows{st.bits, stride, std::int64_t{height} - 1};
    const bool show = st.settingsCopy.showMode != 0;
    const std::uint8_t background = static_cast<std::uint8_t>(st.settingsCopy.backgroundIndex & 0xFF);
    const std::int16_t algorithm = st.settingsCopy.algorithm;
    const int colours = a.colourCount;

    auto fill = [&](int x, int y, std::uint8_t index) {
        if (show) plat::SetPixel(a.hdc, x, y, plat::PALETTEINDEX(index));
        rows.at(x, y) = index;
    };
    auto store = [&](int x, int y, int n) {
        if (n >= 0)
            fill(x, y, static_cast<std::uint8_t>(n % colours));
        else
            rows.at(x, y) = background;
    };
    auto compute = [&](int x, int y, Coord re, Coord im) { store(x, y, f.iterate(re, im)); };

    // The kernel runs two points of a row at a time. That changes no result:
    // the neighbour tests of a row read only pixels that earlier passes or the
    // row's own column 0 (computed first, alone) have stored, never a pixel
    // that is still waiting here.
    bool waiting = false;
    int waitingX = 0;
    Coord waitingRe{};
    auto computeLater = [&](int x, int y, Coord re, Coord im) {
        if (!waiting) {
            waiting = true;
            waitingX = x;
            waitingRe = re;
            return;
        }
        int n0 = -1, n1 = -1;
        f.iteratePair(waitingRe, re, im, n0, n1);
        store(waitingX, y, n0);
        store(x, y, n1);
        waiting = false;
    };
    auto finishRow = [&](int y, Coord im) {
        if (waiting) compute(waitingX, y, waitingRe, im);
        waiting = false;
    };

    int s;
    int coarse = f.coarseStep();
    Coord im;
    int startRow;
    // A resume with no interrupted run of this format starts a new picture.
    if (a.newPicture != 0 || f.step() <= 0) {
        s = 8;
        im = f.top;
        startRow = 0;
    } else {
        s = f.step();
        im = f.savedIm();
        startRow = f.row();
    }
    auto stop = [&](int y) {
        f.row() = static_cast<std::int16_t>(y);
        f.step() = static_cast<std::int16_t>(s);
        f.coarseStep() = static_cast<std::int16_t>(coarse);
        f.saveIm(im);
    };

    // The first pass, or the rest of an interrupted pass: every point of the s-grid.
    for (int y = startRow; y < height; y += s) {
        if (mustStop(st)) return stop(y);
        const Coord inc = f.increment(s);
        Coord re = f.re0;
        for (int x = 0; x < width; x += s) {
            computeLater(x, y, re, im);
            re += inc;
        }
        finishRow(y, im);
        im -= inc;
        f.saveIm(im);
        pumpOneMessage(st);
    }

    for (;;) {
        im = f.top;
        coarse = s;
        s >>= 1;
        const int limit = width - s;
        if (s < 1) {
            f.step() = 0;
            f.coarseStep() = static_cast<std::int16_t>(coarse);
            f.saveIm(im);
            return;
        }
        const bool interpolate = interpolatesAt(algorithm, s);
        for (int y = 0; y < height; y += s) {
            if (mustStop(st)) return stop(y);
            const bool rowOnCoarse = (y % coarse) == 0;
            if (width > 0) compute(0, y, f.re0, im);
            const Coord inc = f.increment(s);
            Coord re = f.re0 + inc;
            int x = s;
            for (; x < limit; x += s) {
                if ((x % coarse) != 0 || !rowOnCoarse) {
                    const int filled = interpolate ? neighbourFill(rows, x, y, s, height, rowOnCoarse) : -1;
                    if (filled >= 0)
                        fill(x, y, static_cast<std::uint8_t>(filled));
                    else
                        computeLater(x, y, re, im);
                }
                re += inc;
            }
            // The last column is always computed; pictures narrower than 5
            // pixels have none beyond their width.
            if (x < width) computeLater(x, y, re, im);
            finishRow(y, im);
            im -= inc;
            f.saveIm(im);
            pumpOneMessage(st);
        }
    }
}

}  // namespace spiralux::gen
