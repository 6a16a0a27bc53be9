// The deep picture as a number format of the progressive scan: coordinates
// are pixel numbers (re = x, im = -y from the top row), exact in every pass,
// and the kernel is the perturbation of deep_pixels.h.
#pragma once

#include <chrono>
#include <cstdint>

#include "generator/deep/deep_pixels.h"
#include "generator/generator_state.h"

namespace spiralux::gen::deep {

struct DeepFormat {
    using Coord = std::int32_t;
    GeneratorState& st;
    const DeepPixels& pixels;
    Coord re0 = 0, top = 0;
    // What tells this picture from another where a resumed pass looks for
    // rows finished ahead of a pause: the place and the bound.
    std::uint64_t d = pixels.place;
    int maxIterations = pixels.maxIterations;

    Coord increment(int s) const { return s; }
    int iterate(Coord re, Coord im) const { return pixels.count(re, -im); }
    void iteratePair(Coord re0, Coord re1, Coord im, int& n0, int& n1) const {
        pixels.countPair(re0, re1, -im, n0, n1);
    }
    static constexpr int batch = deepBatch;
    // The pool's threads spin through the end of a pass: its last rows take
    // a few hundred microseconds, and waking 14 sleeping threads for the
    // next pass costs about as much again.
    static constexpr std::chrono::microseconds idleSpin{400};
    void iterateBatch(const Coord* re, int count, Coord im, int* n) const { pixels.countBatch(re, count, -im, n); }
    std::int16_t& row() { return st.deepRow; }
    std::int16_t& step() { return st.deepStep; }
    std::int16_t& coarseStep() { return st.deepCoarseStep; }
    Coord savedIm() const { return st.deepIm; }
    void saveIm(Coord im) { st.deepIm = im; }
};

}  // namespace spiralux::gen::deep
