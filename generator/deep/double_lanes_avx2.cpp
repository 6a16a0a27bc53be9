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
    using I = __m256i;
    static D set1(double x) { return _mm256_set1_pd(x); }
    static I set1I(std::int64_t x) { return _mm256_set1_epi64x(x); }
    static D load(const double* p) { return _mm256_load_pd(p); }
    static void store(double* p, D x) { _mm256_store_pd(p, x); }
    static I loadI(const std::int64_t* p) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(p)); }
    static void storeI(std::int64_t* p, I x) { _mm256_store_si256(reinterpret_cast<__m256i*>(p), x); }
    static D add(D a, D b) { return _mm256_add_pd(a, b); }
    static D sub(D a, D b) { return _mm256_sub_pd(a, b); }
    static D mul(D a, D b) { return _mm256_mul_pd(a, b); }
    // a < b, false where either is NaN; not a < b, true there.
    static D lessThan(D a, D b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static D notLessThan(D a, D b) { return _mm256_cmp_pd(a, b, _CMP_NLT_UQ); }
    static D orMask(D a, D b) { return _mm256_or_pd(a, b); }
    static D andNotMask(D a, D b) { return _mm256_andnot_pd(a, b); }
    static int bits(D m) { return _mm256_movemask_pd(m); }
    static D select(D m, D yes, D no) { return _mm256_blendv_pd(no, yes, m); }
    static I next(I m) { return _mm256_add_epi64(m, _mm256_set1_epi64x(1)); }
    static D equal(I a, I b) { return _mm256_castsi256_pd(_mm256_cmpeq_epi64(a, b)); }
    static I zeroWhere(D m, I x) { return _mm256_andnot_si256(_mm256_castpd_si256(m), x); }
    // Z(m) of each lane, re at 2m and im at 2m + 1.
    static void orbitAt(const double* z, I m, D& re, D& im) {
        const I at = _mm256_slli_epi64(m, 1);
        re = _mm256_i64gather_pd(z, at, 8);
        im = _mm256_i64gather_pd(z + 1, at, 8);
    }
    // R^2 of the first level's block from step m, 0 where none starts there
    // (m even, or past the level's last block): only those lanes are read.
    static D radiusAt(const double* r2, I m, I blocks) {
        const I j = _mm256_srli_epi64(m, 1);
        const I inside = _mm256_and_si256(_mm256_slli_epi64(m, 63), _mm256_cmpgt_epi64(blocks, j));
        const I at = _mm256_add_epi64(_mm256_slli_epi64(j, 2), j);
        static_assert(radiusStride == 5);
        return _mm256_mask_i64gather_pd(_mm256_setzero_pd(), r2, at, _mm256_castsi256_pd(inside), 8);
    }
};

}  // namespace

void iterateDoubleLanesAvx2(const DeepPixels& d, const double* dcr, const double* dci, int count, int* n) {
    runLanes<Avx2>(d, dcr, dci, count, n);
}

}  // namespace spiralux::gen::deep
