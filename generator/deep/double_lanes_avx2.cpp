// The double loop's lanes in AVX2, four pixels per vector. This source alone
// is compiled for AVX2 (generator/CMakeLists.txt); it is called only where
// the processor has it (doubleLanesKernel).
#include <immintrin.h>

#include "generator/deep/double_lanes.h"
#include "generator/deep/double_lanes_engine.h"

namespace spiralux::gen::deep {

namespace {

struct Avx2 {
    static constexpr int width = 4, groups = 4;
    using D = __m256d;
    static D set1(double x) { return _mm256_set1_pd(x); }
    static D load(const double* p) { return _mm256_load_pd(p); }
    static void store(double* p, D x) { _mm256_store_pd(p, x); }
    static D add(D a, D b) { return _mm256_add_pd(a, b); }
    static D sub(D a, D b) { return _mm256_sub_pd(a, b); }
    static D mul(D a, D b) { return _mm256_mul_pd(a, b); }
    // Compared, false where either is NaN; not a < b, true there.
    static D lessThan(D a, D b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static D greaterThan(D a, D b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    static D notLessThan(D a, D b) { return _mm256_cmp_pd(a, b, _CMP_NLT_UQ); }
    static D orMask(D a, D b) { return _mm256_or_pd(a, b); }
    static D andNotMask(D a, D b) { return _mm256_andnot_pd(a, b); }
    static int bits(D m) { return _mm256_movemask_pd(m); }
    // Whether no lane of the mask is set.
    static bool none(D m) { return _mm256_testz_pd(m, m) != 0; }
    static D select(D m, D yes, D no) { return _mm256_blendv_pd(no, yes, m); }
    // All ones in the lanes k of bit k.
    static D laneMask(int bits) {
        const __m256i each = _mm256_setr_epi64x(1, 2, 4, 8);
        return _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_and_si256(_mm256_set1_epi64x(bits), each), each));
    }
    // Z of each lane, at zAt + 8 t2, re and im side by side: four loads
    // of both parts, cheaper than two gathers.
    static void orbitAt(const std::uintptr_t* zAt, std::int64_t t2, D& re, D& im) {
        const D a = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(laneAddress(zAt[0], t2, 8))),
                                         _mm_loadu_pd(laneAddress(zAt[2], t2, 8)), 1);
        const D b = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(laneAddress(zAt[1], t2, 8))),
                                         _mm_loadu_pd(laneAddress(zAt[3], t2, 8)), 1);
        re = _mm256_unpacklo_pd(a, b);
        im = _mm256_unpackhi_pd(a, b);
    }
    // The lanes of mask m of the addresses at p set to a, the rest kept.
    static void placeAt(std::uintptr_t* p, D m, std::uintptr_t a) {
        const D kept = _mm256_castsi256_pd(_mm256_load_si256(reinterpret_cast<const __m256i*>(p)));
        const D set = _mm256_castsi256_pd(_mm256_set1_epi64x(static_cast<long long>(a)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(p), _mm256_castpd_si256(_mm256_blendv_pd(kept, set, m)));
    }
    // The first level's R^2 at each lane's step, at rAt + 4 t2.
    static D radiiAt(const std::uintptr_t* rAt, std::int64_t t2) {
        return _mm256_set_pd(*laneAddress(rAt[3], t2, 4), *laneAddress(rAt[2], t2, 4), *laneAddress(rAt[1], t2, 4),
                             *laneAddress(rAt[0], t2, 4));
    }
};

}  // namespace

void iterateDoubleLanesAvx2(const DeepPixels& d, const double* dcr, const double* dci, int count, int* n) {
    runLanes<Avx2>(d, dcr, dci, count, n);
}

}  // namespace spiralux::gen::deep
