// A scan over exact integer coordinates (column x at re = x, row y at
// im = H - y) whose kernel answers from a table and records every visit.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "app/drawing/frame_buffer.h"
#include "generator/progressive_scan.h"

namespace spiralux::gen::testing {

struct Visit {
    int x, y;
    bool operator==(const Visit&) const = default;
};

struct RecordingFormat {
    using Coord = long long;
    GeneratorState& st;
    int height;
    Coord re0 = 0, top, d = 1;
    std::function<int(int, int)> escapeCount;  // -1: inside
    std::vector<Visit> visits;

    RecordingFormat(GeneratorState& state, int h, std::function<int(int, int)> counts)
        : st(state), height(h), top(h), escapeCount(std::move(counts)) {}
    Coord increment(int s) const { return s; }
    int iterate(Coord re, Coord im) {
        const Visit v{static_cast<int>(re), static_cast<int>(height - im)};
        visits.push_back(v);
        return escapeCount(v.x, v.y);
    }
    void iteratePair(Coord re0, Coord re1, Coord im, int& n0, int& n1) {
        n0 = iterate(re0, im);
        n1 = iterate(re1, im);
    }
    std::int16_t& row() { return st.fixedRow; }
    std::int16_t& step() { return st.fixedStep; }
    std::int16_t& coarseStep() { return st.fixedCoarseStep; }
    Coord savedIm() const { return st.fixedIm; }
    void saveIm(Coord im) { st.fixedIm = static_cast<std::int32_t>(im); }
};

// A picture in memory with the state a call of the library would set up.
struct ScanPicture {
    GeneratorState st{};
    std::vector<std::uint8_t> bits;
    int width, height;

    ScanPicture(int w, int h, int algorithm, int background = 200, int showMode = 0) : width(w), height(h) {
        st.settingsCopy.pictureWidth = static_cast<std::int16_t>(w);
        st.settingsCopy.pictureHeight = static_cast<std::int16_t>(h);
        st.settingsCopy.algorithm = static_cast<std::int16_t>(algorithm);
        st.settingsCopy.backgroundIndex = static_cast<std::int16_t>(background);
        st.settingsCopy.showMode = static_cast<std::int16_t>(showMode);
        st.drawState = 1;
        // One guard row's worth beyond the picture shows writes outside it.
        bits.assign(static_cast<std::size_t>(rowStride(w)) * (h + 1), 0xEE);
        st.bits = bits.data();
    }
    std::uint8_t at(int x, int y) const {
        return bits[static_cast<std::size_t>((height - 1 - y)) * rowStride(width) + static_cast<std::size_t>(x)];
    }
    std::vector<Visit> scan(std::function<int(int, int)> counts, int colourCount = 256, plat::HDC hdc = plat::HDC{},
                            bool newPicture = true) {
        RecordingFormat f(st, height, std::move(counts));
        progressiveScan(st, f,
                        ScanArguments{0, 0, 1, 100, static_cast<std::int16_t>(colourCount),
                                      static_cast<std::int16_t>(newPicture ? 1 : 0), hdc});
        return f.visits;
    }
};

// Splits visits into passes: each pass starts again at row 0.
inline std::vector<std::vector<Visit>> byPass(const std::vector<Visit>& visits) {
    std::vector<std::vector<Visit>> passes(1);
    for (std::size_t i = 0; i < visits.size(); ++i) {
        if (i > 0 && visits[i].y < visits[i - 1].y) passes.emplace_back();
        passes.back().push_back(visits[i]);
    }
    return passes;
}

}  // namespace spiralux::gen::testing
