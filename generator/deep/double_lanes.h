// The double loop for many pixels at once: the pixels of a batch share the
// lanes of a few vectors (four per AVX2 vector, two per SSE2 vector), and a
// lane takes the next pixel of the batch as soon as its own is counted. A
// lane does the scalar loop's operations in the scalar loop's order, so each
// count is the scalar loop's; the rare steps (a block of the table, a square
// near 4 or past it, the bound) are taken by the scalar loop itself.
#pragma once

#include <cstdint>

namespace spiralux::gen::deep {

struct DeepPixels;

// One pixel of the double loop: difference (zr, zi) at step m of the
// orbit, count n, tested.
struct DoubleLane {
    double zr, zi;
    std::int64_t m;
    int n;
    double dcr, dci;
};

// Still going: the lane's result is not known yet.
constexpr int going = -2;

// Where |Z(m) + z|^2 in doubles may be on the wrong side of 4.
constexpr double nearFourLow = 4.0 - 1e-12, nearFourHigh = 4.0 + 1e-12;

// One step, or one block of the table, of the scalar loop: going, or the
// lane's result.
int advanceDouble(const DeepPixels& d, DoubleLane& p);

// n[k] = iterateDouble(d, dcr[k], dci[k]) for k < count.
using DoubleLanesKernel = void (*)(const DeepPixels& d, const double* dcr, const double* dci, int count, int* n);

// The reference: the scalar loop, two pixels at a time.
void iterateDoubleLanesScalar(const DeepPixels& d, const double* dcr, const double* dci, int count, int* n);
// Two lanes per SSE2 vector, which every x86-64 processor has.
void iterateDoubleLanesSse2(const DeepPixels& d, const double* dcr, const double* dci, int count, int* n);
// Four lanes per AVX2 vector; only where avx2Available() holds.
void iterateDoubleLanesAvx2(const DeepPixels& d, const double* dcr, const double* dci, int count, int* n);

// The fastest for this processor, chosen once.
DoubleLanesKernel doubleLanesKernel();

}  // namespace spiralux::gen::deep
