// The floating-point kernel in software extended precision (SoftExtended),
// compiled twice: for any processor, and on x86-64 with BMI2 and LZCNT
// (shifts by a register other than CL, a one-instruction leading-zero
// count), which makes its additions and roundings shorter. The faster one
// for this processor is chosen once. Both are IterateFloatIn<SoftExtended>
// and IterateFloatPairIn<SoftExtended>, so they give the x87 unit's counts.
#pragma once

namespace spiralux::gen {

struct SoftFloatKernels {
    int (*one)(double cr, double ci, int maxIterations);
    void (*pair)(double cr0, double cr1, double ci, int maxIterations, int& n0, int& n1);
};

SoftFloatKernels softFloatKernelsPortable();
// Only where bmi2Available() holds.
SoftFloatKernels softFloatKernelsBmi2();
bool bmi2Available();

// The faster of the two for this processor, chosen once.
SoftFloatKernels softFloatKernels();

}  // namespace spiralux::gen
