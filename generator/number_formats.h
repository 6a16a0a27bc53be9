// The two number formats of the scan: how coordinates are held and stepped,
// which kernel runs, and where the scan keeps its resume state.
#pragma once

#include <cstdint>

#include "generator/fixed_batch.h"
#include "generator/generator_state.h"
#include "generator/kernels.h"
#include "generator/scan.h"
#include "generator/soft_kernels.h"
#include "generator/x87_pair.h"

namespace spiralux::gen {

// Fixed-point coordinates step by exact 32-bit wrap-around addition.
struct FixedFormat {
    using Coord = std::uint32_t;
    GeneratorState& st;
    Coord re0, top, d;
    std::int16_t maxIterations;

    // Row 0 is the top row, so im starts at top and falls. With bottomIm -1, pixelSize 1/256 and
    // height 512, d is 2^21 and top is -2^29 + 2^30 = 2^29, which stands for 1.0. The unsigned
    // type keeps a sum beyond the range a defined wrap.
    FixedFormat(GeneratorState& state, const ScanArguments& a, int height)
        : st(state),
          re0(static_cast<Coord>(ToFixed(a.leftRe))),
          top(static_cast<Coord>(ToFixed(a.bottomIm)) +
              static_cast<Coord>(ToFixed(a.pixelSize)) * static_cast<Coord>(height)),
          d(static_cast<Coord>(ToFixed(a.pixelSize))),
          maxIterations(a.maxIterations) {}
    // Equals s single additions of d modulo 2^32, so a pixel has the same coordinate in every
    // pass.
    Coord increment(int s) const { return d * static_cast<Coord>(s); }
    // Escape count, or -1 inside.
    int iterate(Coord re, Coord im) const {
        // Worker threads share one const Format, so iterate must not write to st.
        return IterateFixed(static_cast<std::int32_t>(re), static_cast<std::int32_t>(im), maxIterations);
    }
    static constexpr int batch = fixedBatch;
    // count must not exceed fixedBatch, the size of cr.
    void iterateBatch(const Coord* re, int count, Coord im, int* n) const {
        std::int32_t cr[fixedBatch];
        for (int k = 0; k < count; ++k) cr[k] = static_cast<std::int32_t>(re[k]);
        kernel(cr, count, static_cast<std::int32_t>(im), maxIterations, n);
    }
    FixedBatchKernel kernel = fixedBatchKernel();
    // References into the state, so what the scan stores outlasts this object.
    std::int16_t& row() { return st.fixedRow; }
    std::int16_t& step() { return st.fixedStep; }
    std::int16_t& coarseStep() { return st.fixedCoarseStep; }
    Coord savedIm() const { return static_cast<Coord>(st.fixedIm); }
    void saveIm(Coord im) { st.fixedIm = static_cast<std::int32_t>(im); }
};

// Floating-point coordinates step in doubles, rounding at each addition.
struct FloatFormat {
    using Coord = double;
    GeneratorState& st;
    Coord re0, top, d;
    // A negative bound keeps its sign, and IterateFloat then returns -1 for every point; the fixed
    // kernel reads -1 as 65535 steps.
    int maxIterations;

    FloatFormat(GeneratorState& state, const ScanArguments& a, int height)
        : st(state),
          re0(a.leftRe),
          top(a.bottomIm + a.pixelSize * height),
          d(a.pixelSize),
          maxIterations(a.maxIterations) {}
    // The product is exact for the scan's power-of-two steps, but the repeated additions round, so
    // a row's coordinate may differ slightly between passes.
    Coord increment(int s) const { return d * s; }
#ifdef SPIRALUX_SOFT_FLOAT
    int iterate(Coord re, Coord im) const { return kernels.one(re, im, maxIterations); }
    void iteratePair(Coord re0, Coord re1, Coord im, int& n0, int& n1) const {
        kernels.pair(re0, re1, im, maxIterations, n0, n1);
    }
    SoftFloatKernels kernels = softFloatKernels();
#else
    int iterate(Coord re, Coord im) const { return IterateFloat(re, im, maxIterations); }
    // The parameter re0 hides the member re0: here it is the first point's coordinate, not the
    // left edge.
    void iteratePair(Coord re0, Coord re1, Coord im, int& n0, int& n1) const {
#ifdef SPIRALUX_X87_PAIR
        IterateFloatPairX87(re0, re1, im, maxIterations, n0, n1);
#else
        IterateFloatPairIn<Extended>(re0, re1, im, maxIterations, n0, n1);
#endif
    }
#endif
    std::int16_t& row() { return st.floatRow; }
    std::int16_t& step() { return st.floatStep; }
    std::int16_t& coarseStep() { return st.floatCoarseStep; }
    Coord savedIm() const { return st.floatIm; }
    // Stores the accumulated value itself; working it out again from top could round differently
    // and shift the resumed rows.
    void saveIm(Coord im) { st.floatIm = im; }
};

}  // namespace spiralux::gen
