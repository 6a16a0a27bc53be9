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
    static D set1(double x) { return _mm_set1_pd(x); }
    static D load(const double* p) { return _mm_load_pd(p); }
    static void store(double* p, D x) { _mm_store_pd(p, x); }
    static D add(D a, D b) { return _mm_add_pd(a, b); }
    static D sub(D a, D b) { return _mm_sub_pd(a, b); }
    static D mul(D a, D b) { return _mm_mul_pd(a, b); }
    // Compared, false where either is NaN; not a < b, true there.
    static D lessThan(D a, D b) { return _mm_cmplt_pd(a, b); }
    static D greaterThan(D a, D b) { return _mm_cmpgt_pd(a, b); }
    static D notLessThan(D a, D b) { return _mm_cmpnlt_pd(a, b); }
    static D orMask(D a, D b) { return _mm_or_pd(a, b); }
    static D andNotMask(D a, D b) { return _mm_andnot_pd(a, b); }
    static int bits(D m) { return _mm_movemask_pd(m); }
    // Whether no lane of the mask is set.
    static bool none(D m) { return _mm_movemask_pd(m) == 0; }
    static D select(D m, D yes, D no) { return _mm_or_pd(_mm_and_pd(m, yes), _mm_andnot_pd(m, no)); }
    // All ones in the lanes k of bit k.
    static D laneMask(int bits) { return _mm_castsi128_pd(_mm_set_epi64x(-((bits >> 1) & 1), -(bits & 1))); }
    // Z of each lane, at zAt + 8 t2: its re and im lie side by side.
    static void orbitAt(const std::uintptr_t* zAt, std::int64_t t2, D& re, D& im) {
        const D a = _mm_loadu_pd(laneAddress(zAt[0], t2, 8)), b = _mm_loadu_pd(laneAddress(zAt[1], t2, 8));
        re = _mm_unpacklo_pd(a, b);
        im = _mm_unpackhi_pd(a, b);
    }
    // The lanes of mask m of the addresses at p set to a, the rest kept.
    static void placeAt(std::uintptr_t* p, D m, std::uintptr_t a) {
        const D kept = _mm_castsi128_pd(_mm_load_si128(reinterpret_cast<const __m128i*>(p)));
        const D set = _mm_castsi128_pd(_mm_set1_epi64x(static_cast<long long>(a)));
        _mm_store_si128(reinterpret_cast<__m128i*>(p), _mm_castpd_si128(select(m, set, kept)));
    }
    // The first level's R^2 at each lane's step, at rAt + 4 t2.
    static D radiiAt(const std::uintptr_t* rAt, std::int64_t t2) {
        return _mm_set_pd(*laneAddress(rAt[1], t2, 4), *laneAddress(rAt[0], t2, 4));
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
