// The fixed-point kernel for several points of one row at once, in the
// processor's vector unit where it has AVX2. Every result is what
// IterateFixed gives for that point alone.
#pragma once

#include <cstdint>

namespace spiralux::gen {

// Points per call of the batch kernels.
constexpr int fixedBatch = 8;

// n[k] = IterateFixed(cr[k], ci, maxIterations) for k < count (count <= fixedBatch).
using FixedBatchKernel = void (*)(const std::int32_t* cr, int count, std::int32_t ci, std::int16_t maxIterations, int* n);

// The reference: the scalar loop, two points at a time.
void IterateFixedBatchScalar(const std::int32_t* cr, int count, std::int32_t ci, std::int16_t maxIterations, int* n);

// Eight points in two AVX2 vectors; only where avx2Available() holds.
void IterateFixedBatchAvx2(const std::int32_t* cr, int count, std::int32_t ci, std::int16_t maxIterations, int* n);
bool avx2Available();

// The fastest of the two for this processor, chosen once.
FixedBatchKernel fixedBatchKernel();

}  // namespace spiralux::gen
