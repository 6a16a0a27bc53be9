// IterateFloatIn<long double> for two points at once on the x87 unit, the two
// orbits interleaved in its eight registers so that their multiplication
// chains overlap. Each count is the one the scalar kernel gives for that
// point alone. Only where the x87 unit is the number type (x86-64, plexgn87).
#pragma once

namespace spiralux::gen {

#if defined(__x86_64__) && !defined(SPIRALUX_SOFT_FLOAT)
#define SPIRALUX_X87_PAIR 1
void IterateFloatPairX87(double cr0, double cr1, double ci, int maxIterations, int& n0, int& n1);
#endif

}  // namespace spiralux::gen
