// The visiting order of the progressive scan, shared by both number formats.
// A Format supplies the coordinate type and its stepping, the kernel and the
// scan's resume fields in the generator state; a Runner runs the rows of a
// pass (one after the other here, or on worker threads, parallel_rows.h).
#pragma once

#include <cstdint>

#include "generator/draw_progress.h"
#include "generator/generator_state.h"
#include "generator/interpolation.h"
#include "generator/message_pump.h"
#include "generator/scan.h"
#include "generator/scan_row.h"
#include "platform/gdi.h"

namespace spiralux::gen {

// Where every row of a scan writes: the bits, and the window in show mode.
struct PictureOutput {
    PixelRows rows;
    bool show;
    std::uint8_t background;
    plat::HDC hdc;

    PictureOutput(const GeneratorState& st, plat::HDC dc)
        : rows{st.bits, ((std::int64_t{st.settingsCopy.pictureWidth} * 8 + 31) / 32) * 4,
               std::int64_t{st.settingsCopy.pictureHeight} - 1},
          show(st.settingsCopy.showMode != 0),
          background(static_cast<std::uint8_t>(st.settingsCopy.backgroundIndex & 0xFF)),
          hdc(dc) {}
    void paint(int x, int y, std::uint8_t index) const {
        if (show) plat::SetPixel(hdc, x, y, plat::PALETTEINDEX(index));
    }
};

// A row's results stored into the bits at once.
struct DirectRow {
    const PictureOutput& out;
    int y;
    void fill(int x, std::uint8_t index) const {
        out.paint(x, y, index);
        out.rows.at(x, y) = index;
    }
    void inside(int x) const { out.rows.at(x, y) = out.background; }
    std::uint8_t at(std::int64_t x, std::int64_t yy) const { return out.rows.at(x, yy); }
};

// Runs the rows of a pass one after the other on the calling thread.
struct SequentialRows {
    template <class Format>
    int run(GeneratorState& st, Format& f, const PictureOutput& out, const PassLayout<typename Format::Coord>& p,
            int startRow, typename Format::Coord& im) {
        for (int y = startRow; y < p.height; y += p.s) {
            if (mustStop(st)) return y;
            DirectRow row{out, y};
            scanRow(f, row, p, y, im);
            im -= p.inc;
            f.saveIm(im);
            pumpAfterRow(st);
        }
        return -1;
    }
};

// Runs the passes from the resume state (or from the start) until the picture
// is complete or a stop check finds the draw state no longer Drawing. Each
// pass's runner checks for the stop at the start of every row, in row order,
// and pumps one message after every finished row.
template <class Format, class Runner>
void progressiveScan(GeneratorState& st, Format& f, const ScanArguments& a, Runner& runner) {
    using Coord = typename Format::Coord;
    const PictureOutput out(st, a.hdc);
    PassLayout<Coord> p;
    p.width = st.settingsCopy.pictureWidth;
    p.height = st.settingsCopy.pictureHeight;
    p.colours = a.colourCount;
    const std::int16_t algorithm = st.settingsCopy.algorithm;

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
    progressCount().start(p.height, s, startRow);
    auto stop = [&](int y) {
        f.row() = static_cast<std::int16_t>(y);
        f.step() = static_cast<std::int16_t>(s);
        f.coarseStep() = static_cast<std::int16_t>(coarse);
        f.saveIm(im);
    };

    // The first pass, or the rest of an interrupted pass: every point of the
    // s-grid. (A picture paused in a later pass may therefore differ slightly
    // from one drawn without a pause where interpolation is on.)
    p.s = s;
    p.coarse = coarse;
    p.everyPoint = true;
    p.inc = f.increment(s);
    if (const int y = runner.run(st, f, out, p, startRow, im); y >= 0) return stop(y);

    for (;;) {
        im = f.top;
        coarse = s;
        s >>= 1;
        if (s < 1) {
            f.step() = 0;
            f.coarseStep() = static_cast<std::int16_t>(coarse);
            f.saveIm(im);
            return;
        }
        p.s = s;
        p.coarse = coarse;
        p.everyPoint = false;
        p.interpolate = interpolatesAt(algorithm, s);
        p.inc = f.increment(s);
        if (const int y = runner.run(st, f, out, p, 0, im); y >= 0) return stop(y);
    }
}

// The scan on the calling thread alone.
template <class Format>
void progressiveScan(GeneratorState& st, Format& f, const ScanArguments& a) {
    SequentialRows runner;
    progressiveScan(st, f, a, runner);
}

}  // namespace spiralux::gen
