#include "generator/fixed_batch.h"

#include <immintrin.h>

#include "generator/kernels.h"

namespace spiralux::gen {

void IterateFixedBatchScalar(const std::int32_t* cr, int count, std::int32_t ci, std::int16_t maxIterations, int* n) {
    int k = 0;
    for (; k + 1 < count; k += 2) IterateFixedPair(cr[k], cr[k + 1], ci, maxIterations, n[k], n[k + 1]);
    if (k < count) n[k] = IterateFixed(cr[k], ci, maxIterations);
}

bool avx2Available() { return __builtin_cpu_supports("avx2"); }

namespace {

// Each 64-bit lane holds one orbit; only the low 32 bits of zr and zi count
// (vpmuldq reads just those, signed), so 64-bit adds give the 32-bit
// wrap-around of the scalar loop. The squares are never negative, so logical
// shifts equal the scalar loop's arithmetic ones; for 2 zr zi only bits 28 to
// 59 of the product are kept, where the two shifts agree too.
struct Lanes {
    __m256i cr, zr, zi, count, active;
};

[[gnu::target("avx2"), gnu::always_inline]] inline void step(Lanes& l, __m256i ci, __m256i bound) {
    const __m256i p = _mm256_mul_epi32(l.zr, l.zr);
    const __m256i q = _mm256_mul_epi32(l.zi, l.zi);
    const __m256i r = _mm256_mul_epi32(l.zr, l.zi);
    const __m256i p29 = _mm256_srli_epi64(p, 29);
    const __m256i q29 = _mm256_srli_epi64(q, 29);
    // The one escape test of the scalar loop: (p >> 29) + (q >> 29) >= 2^31.
    const __m256i escaped = _mm256_cmpgt_epi64(_mm256_add_epi64(p29, q29), bound);
    l.active = _mm256_andnot_si256(escaped, l.active);
    l.count = _mm256_sub_epi64(l.count, l.active);  // + 1 where the orbit goes on
    l.zi = _mm256_add_epi64(_mm256_srli_epi64(r, 28), ci);
    l.zr = _mm256_add_epi64(_mm256_sub_epi64(p29, q29), l.cr);
}

}  // namespace

[[gnu::target("avx2")]] void IterateFixedBatchAvx2(const std::int32_t* cr, int count, std::int32_t ci,
                                                   std::int16_t maxIterations, int* n) {
    std::int32_t points[fixedBatch];
    for (int k = 0; k < fixedBatch; ++k) points[k] = cr[k < count ? k : 0];  // spare lanes repeat a point
    const __m256i vci = _mm256_set1_epi64x(ci);
    const __m256i bound = _mm256_set1_epi64x(0x7FFFFFFF);
    Lanes a, b;
    a.cr = a.zr = _mm256_cvtepi32_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(points)));
    b.cr = b.zr = _mm256_cvtepi32_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(points + 4)));
    a.zi = b.zi = vci;
    a.count = b.count = _mm256_setzero_si256();
    a.active = b.active = _mm256_set1_epi64x(-1);
    const std::uint32_t limit = detail::fixedStepLimit(maxIterations);
    // After `done` steps an orbit still active has passed `done` tests; the
    // step limit leaves it inside.
    for (std::uint32_t done = 0;;) {
        step(a, vci, bound);
        step(b, vci, bound);
        if (_mm256_testz_si256(_mm256_or_si256(a.active, b.active), _mm256_set1_epi64x(-1))) break;
        if (++done == limit) break;
    }
    alignas(32) std::int64_t counts[fixedBatch];
    alignas(32) std::int64_t inside[fixedBatch];
    _mm256_store_si256(reinterpret_cast<__m256i*>(counts), a.count);
    _mm256_store_si256(reinterpret_cast<__m256i*>(counts + 4), b.count);
    _mm256_store_si256(reinterpret_cast<__m256i*>(inside), a.active);
    _mm256_store_si256(reinterpret_cast<__m256i*>(inside + 4), b.active);
    for (int k = 0; k < count; ++k)
        n[k] = inside[k] != 0 ? -1 : static_cast<std::int16_t>(static_cast<std::uint16_t>(counts[k]));
}

FixedBatchKernel fixedBatchKernel() {
    static const FixedBatchKernel chosen = avx2Available() ? IterateFixedBatchAvx2 : IterateFixedBatchScalar;
    return chosen;
}

}  // namespace spiralux::gen
