// The two-orbit x87 kernel. Each orbit keeps three values between steps:
// p = 2 zr zi (the product the next zi needs), zr^2 and zi^2, so that
// both orbits fit into the eight registers with one free for each step's
// temporary:
//
//   at the loop's top   st0 pA  st1 zr2A  st2 zi2A  st3 pB  st4 zr2B  st5 zi2B
//
// A step works on the orbit in st0..st2 (the other one rides along below it);
// its point's coordinates are 64-bit memory operands, exact in extended
// precision. Three exchanges then swap the two orbits' places, so the same
// step serves the other orbit. The step computes what the scalar kernel does,
// operation for operation:
//   zi = p + ci;  zr = (zr2 - zi2) + cr;  zr2 = zr zr;  zi2 = zi zi;
//   m = double(zr2 + zi2);  p = (zr + zr) zi
// The loop stops when either orbit's m is not below 4 or the count passes the
// bound; the orbit still running finishes in the scalar continuation below,
// from the same three values.
#include "generator/x87_pair.h"

#ifdef SPIRALUX_X87_PAIR

#include <cstdint>

namespace spiralux::gen {

namespace {

// The scalar kernel's loop from a state after `count` steps.
int continueOrbit(long double p, long double zr2, long double zi2, double cr, double ci, int count, int maxIterations) {
    for (;;) {
        const long double zi = p + ci;
        const long double zr = zr2 - zi2 + cr;
        zr2 = zr * zr;
        zi2 = zi * zi;
        const double m = static_cast<double>(zr2 + zi2);
        p = (zr + zr) * zi;
        ++count;
        if (count > maxIterations || !(m < 4.0)) return m >= 4.0 ? count : -1;
    }
}

}  // namespace

// clang-format off
#define SPIRALUX_X87_STEP(CR, M)                                                  \
    "faddl %[ci]\n\t"          /* zi = p + ci                 [zi zr2 zi2 ..] */  \
    "fxch %%st(1)\n\t"         /*                             [zr2 zi zi2 ..] */  \
    "fsub %%st(2), %%st\n\t"   /* zr2 - zi2                                   */  \
    "faddl " CR "\n\t"         /* zr                          [zr zi x ..]    */  \
    "fst %%st(2)\n\t"          /*                             [zr zi zr ..]   */  \
    "fmul %%st(0), %%st\n\t"   /* zr2                         [zr2 zi zr ..]  */  \
    "fld %%st(1)\n\t"          /*                             [zi zr2 zi zr ..] */ \
    "fmul %%st(0), %%st\n\t"   /* zi2                         [zi2 zr2 zi zr ..] */ \
    "fxch %%st(3)\n\t"         /*                             [zr zr2 zi zi2 ..] */ \
    "fadd %%st(0), %%st\n\t"   /* zr + zr                                      */ \
    "fmul %%st(2), %%st\n\t"   /* p                           [p zr2 x zi2 ..] */  \
    "fxch %%st(2)\n\t"         /*                             [x zr2 p zi2 ..] */  \
    "fstp %%st(0)\n\t"         /*                             [zr2 p zi2 ..]   */  \
    "fld %%st(0)\n\t"          /*                             [zr2 zr2 p zi2 ..] */ \
    "fadd %%st(3), %%st\n\t"   /* zr2 + zi2                                    */ \
    "fstpl " M "\n\t"          /* m, rounded to a double      [zr2 p zi2 ..]   */  \
    "fxch %%st(1)\n\t"         /*                             [p zr2 zi2 ..]   */

// Swaps st0..st2 with st3..st5.
#define SPIRALUX_X87_SWAP                                                          \
    "fxch %%st(3)\n\t"                                                             \
    "fxch %%st(1)\n\t" "fxch %%st(4)\n\t" "fxch %%st(1)\n\t"                     \
    "fxch %%st(2)\n\t" "fxch %%st(5)\n\t" "fxch %%st(2)\n\t"
// clang-format on

void IterateFloatPairX87(double cr0, double cr1, double ci, int maxIterations, int& n0, int& n1) {
    if (maxIterations < 0) {
        n0 = n1 = -1;
        return;
    }
    // p, zr2, zi2 of orbit 0, then of orbit 1: all zero before the first step.
    long double state[6] = {0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L};
    static_assert(sizeof(long double) == 16, "the offsets below are 16 bytes apart");
    double m[2] = {0.0, 0.0};
    int count = 0;
    const std::uint64_t four = 0x4010000000000000u;  // the bits of 4.0; m is never negative
    asm volatile(
        "fldt 80(%[s])\n\t"
        "fldt 64(%[s])\n\t"
        "fldt 48(%[s])\n\t"
        "fldt 32(%[s])\n\t"
        "fldt 16(%[s])\n\t"
        "fldt 0(%[s])\n\t"
        "1:\n\t" SPIRALUX_X87_STEP("%[cr0]", "0(%[m])") SPIRALUX_X87_SWAP SPIRALUX_X87_STEP("%[cr1]", "8(%[m])")
            SPIRALUX_X87_SWAP
        "incl %[count]\n\t"
        "cmpq %[four], 0(%[m])\n\t"
        "jae 2f\n\t"
        "cmpq %[four], 8(%[m])\n\t"
        "jae 2f\n\t"
        "cmpl %[max], %[count]\n\t"
        "jle 1b\n\t"
        "2:\n\t"
        "fstpt 0(%[s])\n\t"
        "fstpt 16(%[s])\n\t"
        "fstpt 32(%[s])\n\t"
        "fstpt 48(%[s])\n\t"
        "fstpt 64(%[s])\n\t"
        "fstpt 80(%[s])\n\t"
        : [count] "+r"(count)
        : [s] "r"(state), [m] "r"(m), [cr0] "m"(cr0), [cr1] "m"(cr1), [ci] "m"(ci), [four] "r"(four), [max] "r"(maxIterations)
        : "memory", "cc", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    const auto finish = [&](int k, double cr) {
        const long double* orbit = state + 3 * k;
        if (count > maxIterations || !(m[k] < 4.0)) return m[k] >= 4.0 ? count : -1;
        return continueOrbit(orbit[0], orbit[1], orbit[2], cr, ci, count, maxIterations);
    };
    n0 = finish(0, cr0);
    n1 = finish(1, cr1);
}

}  // namespace spiralux::gen

#endif
