// Built without contraction into fused multiply-adds and without fast-math:
// every rounding is the one written, so that every library, thread count and
// run gives the same bits.
#include "generator/deep/deep_pixels.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace spiralux::gen::deep {

namespace {

// Differences below this magnitude (2^-600) stay in the wide loop: there dc
// is too small for a double, while above it dc is far below the doubles'
// precision of z and the double loop may drop it.
constexpr int wideTop = -600;
// The scaled mantissa is kept between 2^-64 and 2^64 in magnitude.
constexpr double mantissaHigh = 0x1p128;
constexpr double mantissaLow = 0x1p-128;

// Where |Z(m) + z|^2 in doubles may be on the wrong side of 4.
constexpr double nearFourLow = 4.0 - 1e-12, nearFourHigh = 4.0 + 1e-12;

// The escape test of the floating-point kernel on the full z = Z(m) + z,
// whose squared magnitude in doubles is f2: 1 escaped, -1 inside (NaN), 0
// going on. Within the doubles' rounding of 4 the test takes |Z(m)|^2 - 4
// from the exact orbit and adds 2 Re(conj(Z) z) + |z|^2, all scaled by 2^-e
// for z = (zr + i zi) 2^e.
int nearFour(const DeepPixels& d, std::int64_t m, double zr, double zi, long e) {
    const double q = d.beyondFour[m];
    const double linear = 2.0 * (d.orbit[2 * m] * zr + d.orbit[2 * m + 1] * zi);
    // |linear| stays below 2^70 (|Z| < 2^3, |z| < 2^64 2^e): a larger q decides alone.
    if (q != 0.0 && std::ilogb(q) > e + 70) return q >= 0.0 ? 1 : 0;
    const double square = (zr * zr + zi * zi) * std::ldexp(1.0, static_cast<int>(std::max(e, -2000L)));
    return std::ldexp(q, static_cast<int>(-e)) + linear + square >= 0.0 ? 1 : 0;
}

[[gnu::always_inline]] inline int escapeOf(double f2, const DeepPixels& d, std::int64_t m, double zr, double zi,
                                           long e = 0) {
    if (f2 < nearFourLow) [[likely]]
        return 0;
    if (f2 > nearFourHigh) return 1;
    if (!(f2 == f2)) return -1;
    return nearFour(d, m, zr, zi, e);
}

// The longest block of the table that may replace the next steps from step
// m, count n, at |z|^2 = z2: its level, or 0 for none. A block's radius is
// at most that of its first half, so the search climbs from level 1 and
// stops at the first block that does not hold.
[[gnu::always_inline]] inline int blockLevel(const DeepPixels& d, std::int64_t m, int n, double z2) {
    const ApproximationTable& t = *d.table;
    const std::int64_t k = m - 1;
    const int top = std::min(k == 0 ? 62 : std::countr_zero(static_cast<std::uint64_t>(k)), t.levels() - 1);
    int level = 0;
    for (int l = 1; l <= top; ++l) {
        const std::int64_t length = std::int64_t{1} << l;
        const std::int64_t j = k >> l;
        if (j >= t.count(l) || m + length > d.orbitEnd || n + length > std::int64_t{d.maxIterations} + 1) break;
        if (!(z2 < t.at(l, j).r2)) break;
        level = l;
    }
    return level;
}

// One pixel of the double loop: difference (zr, zi) at step m of the
// orbit, count n, tested.
struct DoubleLane {
    double zr, zi;
    std::int64_t m;
    int n;
    double dcr, dci;
};

// Still going: the lane's result is not known yet.
constexpr int going = -2;

// One step, or one block of the table, of a lane: going, or its result.
// Steps counts the steps performed one by one and the blocks skipped.
template <bool countSteps>
[[gnu::always_inline]] inline int advance(const DeepPixels& d, DoubleLane& p, DeepSteps* steps) {
    const double* z = d.orbit;
    if (p.n > d.maxIterations) return -1;
    double nr, ni;
    int level = 0;
    if (d.table != nullptr && p.m > 0) level = blockLevel(d, p.m, p.n, p.zr * p.zr + p.zi * p.zi);
    if (level > 0) {
        const Approximation& a = d.table->at(level, (p.m - 1) >> level);
        nr = (a.ar * p.zr - a.ai * p.zi) + (a.br * p.dcr - a.bi * p.dci);
        ni = (a.ar * p.zi + a.ai * p.zr) + (a.br * p.dci + a.bi * p.dcr);
        p.m += std::int64_t{1} << level;
        p.n += 1 << level;
        if constexpr (countSteps) ++steps->blocks;
    } else {
        ++p.n;
        // 2 Z z + z^2 = (2 Z + z) z
        const double ar = 2.0 * z[2 * p.m] + p.zr;
        const double ai = 2.0 * z[2 * p.m + 1] + p.zi;
        nr = ar * p.zr - ai * p.zi + p.dcr;
        ni = ar * p.zi + ai * p.zr + p.dci;
        ++p.m;
        if constexpr (countSteps) ++steps->single;
    }
    const double fr = z[2 * p.m] + nr;
    const double fi = z[2 * p.m + 1] + ni;
    const double f2 = fr * fr + fi * fi;
    if (const int e = escapeOf(f2, d, p.m, nr, ni); e != 0) return e > 0 ? p.n : -1;
    if (f2 < nr * nr + ni * ni || p.m == d.orbitEnd) {
        p.zr = fr;
        p.zi = fi;
        p.m = 0;
    } else {
        p.zr = nr;
        p.zi = ni;
    }
    return going;
}

template <bool countSteps>
int continueDouble(const DeepPixels& d, double zr, double zi, std::int64_t m, int n, double dcr, double dci,
                   DeepSteps* steps = nullptr) {
    DoubleLane p{zr, zi, m, n, dcr, dci};
    for (;;)
        if (const int r = advance<countSteps>(d, p, steps); r != going) return r;
}

}  // namespace

int iterateDouble(const DeepPixels& d, double dcr, double dci) {
    return continueDouble<false>(d, 0.0, 0.0, 0, 0, dcr, dci);
}

void iterateDoublePair(const DeepPixels& d, double dcr0, double dci0, double dcr1, double dci1, int& n0, int& n1) {
    // Two independent orbits in one loop, so that the processor overlaps
    // their chains of operations; each lane does what it would alone.
    DoubleLane a{0.0, 0.0, 0, 0, dcr0, dci0}, b{0.0, 0.0, 0, 0, dcr1, dci1};
    int ra = going, rb = going;
    while (ra == going && rb == going) {
        ra = advance<false>(d, a, nullptr);
        rb = advance<false>(d, b, nullptr);
    }
    while (ra == going) ra = advance<false>(d, a, nullptr);
    while (rb == going) rb = advance<false>(d, b, nullptr);
    n0 = ra;
    n1 = rb;
}

int iterateDoubleCounting(const DeepPixels& d, double dcr, double dci, DeepSteps& steps) {
    return continueDouble<true>(d, 0.0, 0.0, 0, 0, dcr, dci, &steps);
}

// The difference is (mr + i mi) 2^e. With s = 2^e (zero when it is below the
// doubles) and the dc of the scale, (dr + i di) = dc 2^-e, a step is
// m' = 2 Z m + s m^2 + d.
int iterateWide(const DeepPixels& d, double dcMr, double dcMi, long dcExponent) {
    if (d.maxIterations < 0) return -1;
    const double* z = d.orbit;
    const std::int64_t end = d.orbitEnd;
    // The first step from z = 0 at m = 0 gives dc.
    if (dcMr == 0.0 && dcMi == 0.0) return continueDouble<false>(d, 0.0, 0.0, 0, 0, 0.0, 0.0);
    double mr = dcMr, mi = dcMi;
    long e = dcExponent;
    double s = 0, dr = 0, di = 0;
    auto rescale = [&] {
        s = std::ldexp(1.0, static_cast<int>(std::max(e, -2000L)));
        dr = std::ldexp(dcMr, static_cast<int>(std::max(dcExponent - e, -2000L)));
        di = std::ldexp(dcMi, static_cast<int>(std::max(dcExponent - e, -2000L)));
    };
    rescale();
    std::int64_t m = 1;
    int n = 1;
    const double dcDr = std::ldexp(dcMr, static_cast<int>(std::max(dcExponent, -2000L)));
    const double dcDi = std::ldexp(dcMi, static_cast<int>(std::max(dcExponent, -2000L)));
    // The difference back as a double, for the loop that takes over.
    auto toDouble = [&](double& zr, double& zi) {
        zr = std::ldexp(mr, static_cast<int>(e));
        zi = std::ldexp(mi, static_cast<int>(e));
    };
    for (;;) {
        // Here z(n) = Z(m) + (mr + i mi) 2^e, not yet tested.
        const double fr = z[2 * m] + mr * s;
        const double fi = z[2 * m + 1] + mi * s;
        const double f2 = fr * fr + fi * fi;
        if (const int esc = escapeOf(f2, d, m, mr, mi, e); esc != 0) return esc > 0 ? n : -1;
        if (m == end) return continueDouble<false>(d, fr, fi, 0, n, dcDr, dcDi);
        // Only a Z(m) near the difference's size can be rebased onto.
        const int zExp = std::ilogb(std::max(std::fabs(z[2 * m]), std::fabs(z[2 * m + 1])));
        if (m > 0 && zExp < e + 70) {
            const double zr = std::ldexp(z[2 * m], static_cast<int>(-e));
            const double zi = std::ldexp(z[2 * m + 1], static_cast<int>(-e));
            const double rr = zr + mr, ri = zi + mi;
            if (rr * rr + ri * ri < mr * mr + mi * mi) {
                mr = rr;
                mi = ri;
                m = 0;
            }
        }
        if (n > d.maxIterations) return -1;
        ++n;
        const double twoZr = 2.0 * z[2 * m];
        const double twoZi = 2.0 * z[2 * m + 1];
        const double sr = mr * mr - mi * mi;
        const double si = 2.0 * mr * mi;
        const double nr = twoZr * mr - twoZi * mi + s * sr + dr;
        const double ni = twoZr * mi + twoZi * mr + s * si + di;
        mr = nr;
        mi = ni;
        ++m;
        const double mag = mr * mr + mi * mi;
        if (mag > mantissaHigh || (mag < mantissaLow && mag != 0.0)) {
            const int k = std::ilogb(std::max(std::fabs(mr), std::fabs(mi)));
            mr = std::ldexp(mr, -k);
            mi = std::ldexp(mi, -k);
            e += k;
            rescale();
        }
        if (e > wideTop) {
            // Large enough for doubles: test this step, then go on there.
            double zr, zi;
            toDouble(zr, zi);
            const double gr = z[2 * m] + zr;
            const double gi = z[2 * m + 1] + zi;
            const double g2 = gr * gr + gi * gi;
            if (const int esc = escapeOf(g2, d, m, zr, zi); esc != 0) return esc > 0 ? n : -1;
            if (g2 < zr * zr + zi * zi || m == end) return continueDouble<false>(d, gr, gi, 0, n, dcDr, dcDi);
            return continueDouble<false>(d, zr, zi, m, n, dcDr, dcDi);
        }
    }
}

void DeepPixels::countPair(int x0, int x1, int y, int& n0, int& n1) const {
    if (wide) {
        n0 = count(x0, y);
        n1 = count(x1, y);
        return;
    }
    const int e = static_cast<int>(halfExponent);
    const double dci = std::ldexp(dcMantissaIm(y), e);
    iterateDoublePair(*this, std::ldexp(dcMantissaRe(x0), e), dci, std::ldexp(dcMantissaRe(x1), e), dci, n0, n1);
}

int DeepPixels::count(int x, int y) const {
    const double mr = dcMantissaRe(x), mi = dcMantissaIm(y);
    if (wide) return iterateWide(*this, mr, mi, halfExponent);
    return iterateDouble(*this, std::ldexp(mr, static_cast<int>(halfExponent)),
                         std::ldexp(mi, static_cast<int>(halfExponent)));
}

}  // namespace spiralux::gen::deep
