// The double loop's lanes in SSE2, two pixels per vector; the scalar
// reference; and the choice of kernel for this processor.
#include "generator/deep/double_lanes.h"

#include <emmintrin.h>

#include "generator/deep/double_lanes_engine.h"
#include "generator/fixed_batch.h"

namespace spiralux::gen::deep {

namespace {

struct Sse2 {
    static constexpr int width = 2, groups = 4;
    using D = __m128d;
    using I = __m128i;
    static D set1(double x) { return _mm_set1_pd(x); }
    static I set1I(std::int64_t x) { return _mm_set1_epi64x(x); }
    static D load(const double* p) { return _mm_load_pd(p); }
    static void store(double* p, D x) { _mm_store_pd(p, x); }
    static I loadI(const std::int64_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }
    static void storeI(std::int64_t* p, I x) { _mm_store_si128(reinterpret_cast<__m128i*>(p), x); }
    static D add(D a, D b) { return _mm_add_pd(a, b); }
    static D sub(D a, D b) { return _mm_sub_pd(a, b); }
    static D mul(D a, D b) { return _mm_mul_pd(a, b); }
    // a < b, false where either is NaN; not a < b, true there.
    static D lessThan(D a, D b) { return _mm_cmplt_pd(a, b); }
    static D notLessThan(D a, D b) { return _mm_cmpnlt_pd(a, b); }
    static D orMask(D a, D b) { return _mm_or_pd(a, b); }
    static D andNotMask(D a, D b) { return _mm_andnot_pd(a, b); }
    static int bits(D m) { return _mm_movemask_pd(m); }
    static D select(D m, D yes, D no) { return _mm_or_pd(_mm_and_pd(m, yes), _mm_andnot_pd(m, no)); }
    static I next(I m) { return _mm_add_epi64(m, _mm_set1_epi64x(1)); }
    // SSE2 compares 32-bit halves: both must be equal.
    static D equal(I a, I b) {
        const __m128i e = _mm_cmpeq_epi32(a, b);
        return _mm_castsi128_pd(_mm_and_si128(e, _mm_shuffle_epi32(e, _MM_SHUFFLE(2, 3, 0, 1))));
    }
    static I zeroWhere(D m, I x) { return _mm_andnot_si128(_mm_castpd_si128(m), x); }
    static std::int64_t low(I x) { return _mm_cvtsi128_si64(x); }
    static std::int64_t high(I x) { return _mm_cvtsi128_si64(_mm_unpackhi_epi64(x, x)); }
    // Z(m) of each lane: its re and im lie side by side.
    static void orbitAt(const double* z, I m, D& re, D& im) {
        const D a = _mm_loadu_pd(z + 2 * low(m)), b = _mm_loadu_pd(z + 2 * high(m));
        re = _mm_unpacklo_pd(a, b);
        im = _mm_unpackhi_pd(a, b);
    }
    // R^2 of the first level's block from step m, 0 where none starts there.
    static D radiusAt(const double* r2, I m, I blocks) {
        const std::int64_t n = low(blocks);
        auto at = [&](std::int64_t k) { return (k & 1) != 0 && (k >> 1) < n ? r2[(k >> 1) * radiusStride] : 0.0; };
        return _mm_set_pd(at(high(m)), at(low(m)));
    }
};

}  // namespace

void iterateDoubleLanesScalar(const DeepPixels& d, const double* dcr, const double* dci, int count, int* n) {
    int k = 0;
    for (; k + 1 < count; k += 2) iterateDoublePair(d, dcr[k], dci[k], dcr[k + 1], dci[k + 1], n[k], n[k + 1]);
    if (k < count) n[k] = iterateDouble(d, dcr[k], dci[k]);
}

void iterateDoubleLanesSse2(const DeepPixels& d, const double* dcr, const double* dci, int count, int* n) {
    runLanes<Sse2>(d, dcr, dci, count, n);
}

DoubleLanesKernel doubleLanesKernel() {
    static const DoubleLanesKernel chosen = avx2Available() ? iterateDoubleLanesAvx2 : iterateDoubleLanesSse2;
    return chosen;
}

}  // namespace spiralux::gen::deep
