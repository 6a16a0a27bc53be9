/*
 * Wraps the two kernel templates in plain functions, so that each build can be handed out as a
 * pair of function pointers. softFloatKernels asks bmi2Available which pair this processor can run
 * and keeps the answer for later calls.
 */
#include "generator/soft_kernels.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

#include "generator/kernels.h"
#include "generator/soft_extended.h"

namespace spiralux::gen {

namespace {

int onePortable(double cr, double ci, int maxIterations) { return IterateFloatIn<SoftExtended>(cr, ci, maxIterations); }
void pairPortable(double cr0, double cr1, double ci, int maxIterations, int& n0, int& n1) {
    IterateFloatPairIn<SoftExtended>(cr0, cr1, ci, maxIterations, n0, n1);
}

#if defined(__x86_64__)
// The same templates, inlined into functions built for BMI2 and LZCNT.
[[gnu::target("bmi2,lzcnt")]] int oneBmi2(double cr, double ci, int maxIterations) {
    return IterateFloatIn<SoftExtended>(cr, ci, maxIterations);
}
[[gnu::target("bmi2,lzcnt")]] void pairBmi2(double cr0, double cr1, double ci, int maxIterations, int& n0, int& n1) {
    IterateFloatPairIn<SoftExtended>(cr0, cr1, ci, maxIterations, n0, n1);
}
#endif

}  // namespace

SoftFloatKernels softFloatKernelsPortable() { return {onePortable, pairPortable}; }

#if defined(__x86_64__)
// LZCNT by its CPUID bit: not every compiler's __builtin_cpu_supports knows its name.
bool lzcntAvailable() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    // A zero return means the processor lacks this leaf. The test matters because a processor
    // without LZCNT runs the instruction as BSR, with no fault but another result: for a 64-bit 1,
    // 0 instead of 63.
    return __get_cpuid(0x80000001, &a, &b, &c, &d) != 0 && (c & bit_LZCNT) != 0;
}
bool bmi2Available() { return __builtin_cpu_supports("bmi2") && lzcntAvailable(); }
SoftFloatKernels softFloatKernelsBmi2() { return {oneBmi2, pairBmi2}; }
#else
bool bmi2Available() { return false; }
SoftFloatKernels softFloatKernelsBmi2() { return softFloatKernelsPortable(); }
#endif

SoftFloatKernels softFloatKernels() {
    // Initialized on the first call, even when several threads arrive together; later calls just
    // copy the two pointers.
    static const SoftFloatKernels chosen = bmi2Available() ? softFloatKernelsBmi2() : softFloatKernelsPortable();
    return chosen;
}

}  // namespace spiralux::gen
