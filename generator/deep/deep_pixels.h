// The per-pixel computation of a deep picture: each pixel iterates only its
// difference z from the reference orbit Z, z' = 2 Z z + z^2 + dc, in doubles
// while the pixel is above wideBelow and with a separate binary exponent
// below it, rebasing (z := Z(m) + z, m := 0) when |Z(m) + z| < |z| or at
// the orbit's end. The count is that of the floating-point kernel: the step
// k of the first |z(k)|^2 >= 4, or -1 after maxIterations + 1 steps.
#pragma once

#include <cstdint>

#include "generator/deep/approximation_table.h"
#include "generator/deep/double_lanes.h"

namespace spiralux::gen::deep {

// Pixels below this size iterate with the wide exponent.
constexpr double wideBelow = 1e-290;

// Pixels of one row that countBatch takes at once: the lanes of the double
// loop stay full over most of it.
constexpr int deepBatch = 256;

struct DeepPixels {
    const double* orbit = nullptr;       // Z(0) ... Z(orbitEnd): re, im
    const double* beyondFour = nullptr;  // |Z(m)|^2 - 4
    std::int64_t orbitEnd = 0;
    int maxIterations = 0;
    int width = 0, height = 0;
    // Half a pixel: halfMantissa * 2^halfExponent, the mantissa in [0.5, 1).
    double halfMantissa = 0;
    long halfExponent = 0;
    bool wide = false;
    const ApproximationTable* table = nullptr;            // none: every step iterated
    const WideApproximationTable* wideTable = nullptr;    // the wide loop's, for wide pictures
    std::uint64_t place = 0;                              // a fingerprint of the centre's texts and the orbit
    DoubleLanesKernel doubleLanes = doubleLanesKernel();  // the double loop's lanes for countBatch

    // The difference from the centre of pixel (x, y): dc = ((2x - W) + i (H - 2y)) * p/2.
    double dcMantissaRe(int x) const { return (2.0 * x - width) * halfMantissa; }
    double dcMantissaIm(int y) const { return (static_cast<double>(height) - 2.0 * y) * halfMantissa; }

    int count(int x, int y) const;
    // count for two pixels of one row at once.
    void countPair(int x0, int x1, int y, int& n0, int& n1) const;
    // n[k] = count(x[k], y) for k < size (size <= deepBatch).
    void countBatch(const int* x, int size, int y, int* n) const;
};

// The loops themselves, for the tests and the benchmarks.
int iterateDouble(const DeepPixels& d, double dcr, double dci);
void iterateDoublePair(const DeepPixels& d, double dcr0, double dci0, double dcr1, double dci1, int& n0, int& n1);
// What the double loop did for one pixel: steps iterated one by one, blocks of the table applied.
struct DeepSteps {
    std::int64_t single = 0, blocks = 0;
};
int iterateDoubleCounting(const DeepPixels& d, double dcr, double dci, DeepSteps& steps);
int iterateWide(const DeepPixels& d, double dcMr, double dcMi, long dcExponent);

}  // namespace spiralux::gen::deep
