// Built without contraction into fused multiply-adds and without fast-math:
// every rounding is the one written, so that every library, thread count and
// run gives the same bits.
#include "generator/deep/deep_pixels.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "generator/deep/exact_scaling.h"

namespace spiralux::gen::deep {

namespace {

// Differences below this magnitude (2^-600) stay in the wide loop: there dc
// is too small for a double, while above it dc is far below the doubles'
// precision of z and the double loop may drop it.
constexpr int wideTop = -600;
// The scaled mantissa is kept between 2^-64 and 2^64 in magnitude.
constexpr double mantissaHigh = 0x1p128;
constexpr double mantissaLow = 0x1p-128;
// A wide picture's lane in the double loop goes back to the wide loop for a
// step from a reference and a difference both below this (2^-300): the
// step's terms would be below 2^-600, where dc and they are not doubles.
constexpr double tinyForDoubles = 0x1p-300;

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

int advanceDouble(const DeepPixels& d, DoubleLane& p) { return advance<false>(d, p, nullptr); }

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

// A pixel of the wide loop. The difference is (mr + i mi) 2^e. With
// s = 2^e (zero when it is below the doubles) and the dc of the scale,
// (dr + i di) = dc 2^-e, a step is m' = 2 Z m + s m^2 + d. Once the
// difference is large enough for doubles, the lane goes on in the double
// loop (wide false, the state in d).
struct WideLane {
    double mr, mi;
    long e;
    double s, dr, di;
    double near;  // a Z(m) below this in both parts may be rebased onto
    // While |m| < 2^65, a part of Z(m) at least negligible is the same part
    // of Z(m) + m s, rounded (|m s| < 2^66 s = 2^-54 of it, less than half a
    // unit in its last place); and where one part is at least beside, the
    // other's square (below 2^(2e + 242) if that part is below negligible)
    // is less than half a unit of the larger square: |Z(m) + m s|^2 is
    // |Z(m)|^2 either way (or both are far below 4, where that square is
    // below the doubles' normal range).
    double negligible, beside;
    std::int64_t m;
    int n;
    double dcMr, dcMi;
    long dcExponent;
    bool wide;
    DoubleLane d;

    void rescale() {
        s = powerOfTwo(std::max(e, -2000L));
        dr = scaled(dcMr, std::max(dcExponent - e, -2000L));
        di = scaled(dcMi, std::max(dcExponent - e, -2000L));
        // |m| < 2^64: |Z(m) + z| < |z| needs |Z(m)| < 2^(e + 65).
        near = powerOfTwo(std::max(e + 70, -2000L));
        negligible = powerOfTwo(std::max(e + 120, -2000L));
        beside = powerOfTwo(std::max(e + 150, -2000L));
    }
    // Takes the lane back from the double loop at its difference and step.
    void toWide() {
        const double big = std::max(std::fabs(d.zr), std::fabs(d.zi));
        const int k = big == 0.0 ? 0 : binaryExponent(big);
        mr = scaled(d.zr, -k);
        mi = scaled(d.zi, -k);
        e = big == 0.0 ? dcExponent : k;
        m = d.m;
        n = d.n;
        wide = true;
        rescale();
    }
    // Hands the lane to the double loop at difference (zr, zi), step m.
    void toDoubles(double zr, double zi, std::int64_t step) {
        d = DoubleLane{
            zr, zi, step, n, scaled(dcMr, std::max(dcExponent, -2000L)), scaled(dcMi, std::max(dcExponent, -2000L))};
        wide = false;
    }
};

// The first step from z = 0 at m = 0 gives dc: z(1), at m = 1, not yet tested.
WideLane wideLane(double dcMr, double dcMi, long dcExponent) {
    WideLane p{};
    p.mr = dcMr;
    p.mi = dcMi;
    p.e = dcExponent;
    p.m = 1;
    p.n = 1;
    p.dcMr = dcMr;
    p.dcMi = dcMi;
    p.dcExponent = dcExponent;
    p.wide = true;
    p.rescale();
    // The centre itself has no difference: the double loop from the start.
    if (dcMr == 0.0 && dcMi == 0.0) {
        p.n = 0;
        p.toDoubles(0.0, 0.0, 0);
    }
    return p;
}

// The mantissa brought back to about 1 after its exponent moved; once the
// difference is large enough for doubles, this step is tested and the lane
// goes on in the double loop.
int renormalised(const DeepPixels& d, WideLane& p) {
    const double big = std::max(std::fabs(p.mr), std::fabs(p.mi));
    if (big == 0.0) return going;
    const int k = binaryExponent(big);
    p.mr = scaled(p.mr, -k);
    p.mi = scaled(p.mi, -k);
    p.e += k;
    p.rescale();
    if (p.e <= wideTop) return going;
    const double* z = d.orbit;
    const double zr = scaled(p.mr, p.e);
    const double zi = scaled(p.mi, p.e);
    const double gr = z[2 * p.m] + zr;
    const double gi = z[2 * p.m + 1] + zi;
    const double g2 = gr * gr + gi * gi;
    if (const int esc = escapeOf(g2, d, p.m, zr, zi); esc != 0) return esc > 0 ? p.n : -1;
    if (g2 < zr * zr + zi * zi || p.m == d.orbitEnd)
        p.toDoubles(gr, gi, 0);
    else
        p.toDoubles(zr, zi, p.m);
    return going;
}

// blockLevel for the wide table: |z|^2 = |m|^2 2^2e against R^2 = r^2 2^2re.
[[gnu::always_inline]] inline int wideBlockLevel(const DeepPixels& d, const WideLane& p) {
    const WideApproximationTable& t = *d.wideTable;
    const std::int64_t k = p.m - 1;
    const int top = std::min(k == 0 ? 62 : std::countr_zero(static_cast<std::uint64_t>(k)), t.levels() - 1);
    const double mag = p.mr * p.mr + p.mi * p.mi;
    int level = 0;
    for (int l = 1; l <= top; ++l) {
        const std::int64_t length = std::int64_t{1} << l;
        const std::int64_t j = k >> l;
        if (j >= t.count(l) || p.m + length > d.orbitEnd || p.n + length > std::int64_t{d.maxIterations} + 1) break;
        const WideApproximation& a = t.at(l, j);
        const long shift = std::clamp(2 * (a.re - p.e), -2000L, 2000L);
        if (!(a.r > 0.0 && mag < scaled(a.r * a.r, shift))) break;
        level = l;
    }
    return level;
}

// Tests z(n) = Z(m) + (mr + i mi) 2^e, then takes one step or one block: going, or the result.
[[gnu::always_inline]] inline int advanceWide(const DeepPixels& d, WideLane& p) {
    if (!p.wide) {
        // Where the reference and the difference are both tiny (after a
        // rebase, or beside a minibrot below about 1e-360), the step's terms
        // 2 Z z and z^2 are below the doubles: the wide loop takes it.
        const double* z = d.orbit;
        const std::int64_t k = p.d.m;
        if (!(std::fabs(z[2 * k]) < tinyForDoubles && std::fabs(z[2 * k + 1]) < tinyForDoubles &&
              std::fabs(p.d.zr) < tinyForDoubles && std::fabs(p.d.zi) < tinyForDoubles)) [[likely]]
            return advance<false>(d, p.d, nullptr);
        p.toWide();
    }
    const double* z = d.orbit;
    const double fr = z[2 * p.m] + p.mr * p.s;
    const double fi = z[2 * p.m + 1] + p.mi * p.s;
    const double f2 = fr * fr + fi * fi;
    if (const int esc = escapeOf(f2, d, p.m, p.mr, p.mi, p.e); esc != 0) return esc > 0 ? p.n : -1;
    if (p.m == d.orbitEnd) {
        p.toDoubles(fr, fi, 0);
        return going;
    }
    if (p.m > 0 && std::fabs(z[2 * p.m]) < p.near && std::fabs(z[2 * p.m + 1]) < p.near) [[unlikely]] {
        const double zr = scaled(z[2 * p.m], -p.e);
        const double zi = scaled(z[2 * p.m + 1], -p.e);
        const double rr = zr + p.mr, ri = zi + p.mi;
        if (rr * rr + ri * ri < p.mr * p.mr + p.mi * p.mi) {
            p.mr = rr;
            p.mi = ri;
            p.m = 0;
        }
    }
    if (p.n > d.maxIterations) return -1;
    if (d.wideTable != nullptr && p.m > 0) {
        if (const int level = wideBlockLevel(d, p); level > 0) {
            // z := A z + B dc, each product with its own exponent.
            const WideApproximation& a = d.wideTable->at(level, (p.m - 1) >> level);
            const double ar = a.ar * p.mr - a.ai * p.mi, ai = a.ar * p.mi + a.ai * p.mr;
            const double br = a.br * p.dcMr - a.bi * p.dcMi, bi = a.br * p.dcMi + a.bi * p.dcMr;
            const long ea = a.ae + p.e, eb = a.be + p.dcExponent;
            const long e = std::max(ea, eb);
            const long sa = std::max(ea - e, -2000L), sb = std::max(eb - e, -2000L);
            p.mr = scaled(ar, sa) + scaled(br, sb);
            p.mi = scaled(ai, sa) + scaled(bi, sb);
            p.e = e;
            p.m += std::int64_t{1} << level;
            p.n += 1 << level;
            return renormalised(d, p);
        }
    }
    ++p.n;
    const double twoZr = 2.0 * z[2 * p.m];
    const double twoZi = 2.0 * z[2 * p.m + 1];
    const double sr = p.mr * p.mr - p.mi * p.mi;
    const double si = 2.0 * p.mr * p.mi;
    const double nr = twoZr * p.mr - twoZi * p.mi + p.s * sr + p.dr;
    const double ni = twoZr * p.mi + twoZi * p.mr + p.s * si + p.di;
    p.mr = nr;
    p.mi = ni;
    ++p.m;
    const double mag = p.mr * p.mr + p.mi * p.mi;
    if (mag > mantissaHigh || (mag < mantissaLow && mag != 0.0)) [[unlikely]]
        return renormalised(d, p);
    return going;
}

// The plain steps of wide lanes, one lane or two at once (Lanes a double
// or a vector of two): everything advanceWide does on the way from one test
// to the next when none of its rare cases applies, in the same operations.
// The loop leaves, with the lanes stored back, before a step where a lane
// might escape or be rebased, reaches the orbit's end or the bound, or (with
// the table) may skip a block; advanceWide takes that step. After a step
// whose mantissa left its range, the lanes that need it are renormalised.
using TwoDoubles = double __attribute__((vector_size(16)));
using TwoMasks = std::int64_t __attribute__((vector_size(16)));

template <class Lanes>
struct WideRun {
    static constexpr int count = sizeof(Lanes) / sizeof(double);
    WideLane* lanes[count];

    static bool any(bool b) { return b; }
    static bool any(TwoMasks b) { return (b[0] | b[1]) != 0; }
    static bool all(bool b) { return b; }
    static bool all(TwoMasks b) { return (b[0] & b[1]) != 0; }
    static Lanes absolute(Lanes x) {
        if constexpr (count == 1)
            return std::fabs(x);
        else
            return std::bit_cast<Lanes>(std::bit_cast<TwoMasks>(x) &
                                        ~TwoMasks{std::int64_t{1} << 63, std::int64_t{1} << 63});
    }
    static Lanes larger(Lanes x, Lanes y) { return x > y ? x : y; }
    static Lanes smaller(Lanes x, Lanes y) { return x < y ? x : y; }
    Lanes get(double WideLane::*field) const {
        Lanes v;
        if constexpr (count == 1)
            v = lanes[0]->*field;
        else
            v = Lanes{lanes[0]->*field, lanes[1]->*field};
        return v;
    }
    void put(double WideLane::*field, Lanes v) const {
        if constexpr (count == 1)
            lanes[0]->*field = v;
        else
            for (int k = 0; k < count; ++k) lanes[k]->*field = v[k];
    }

    // Runs until a lane needs advanceWide (false) or was renormalised
    // (true); results[k] is the result of a lane that a renormalisation
    // decided, else going.
    bool run(const DeepPixels& d, int (&results)[count]) const {
        bool tiny = true;
        for (int k = 0; k < count; ++k) tiny = tiny && lanes[k]->s == 0.0;
        return tiny ? steps<true>(d, results) : steps<false>(d, results);
    }

private:
    // Tiny: s = 0 in every lane (the difference below the subnormals), so
    // s m^2 adds a zero, which changes no value but the sign of a zero
    // (which no count depends on): the step leaves it out, and the test is
    // that of Z(m) alone.
    template <bool tiny>
    bool steps(const DeepPixels& d, int (&results)[count]) const {
        const double* z = d.orbit;
        Lanes mr = get(&WideLane::mr), mi = get(&WideLane::mi), s = get(&WideLane::s), dr = get(&WideLane::dr),
              di = get(&WideLane::di), near = get(&WideLane::near), negligible = get(&WideLane::negligible),
              beside = get(&WideLane::beside);
        std::int64_t m[count];
        int n[count];
        // Steps before a lane reaches the orbit's end or the bound.
        std::int64_t free = std::numeric_limits<std::int64_t>::max();
        for (int k = 0; k < count; ++k) {
            // Negligible holds for a mantissa below 2^64 (every step keeps it there).
            if (!(lanes[k]->mr * lanes[k]->mr + lanes[k]->mi * lanes[k]->mi <= mantissaHigh)) return false;
            m[k] = lanes[k]->m;
            n[k] = lanes[k]->n;
            free = std::min({free, d.orbitEnd - m[k], std::int64_t{d.maxIterations} - n[k] + 1});
        }
        const bool table = d.wideTable != nullptr;
        // |m|^2 of each lane as wideBlockLevel computes it.
        Lanes mag = mr * mr + mi * mi;
        for (; free > 0; --free) {
            Lanes zr, zi;
            bool odd = false;
            if constexpr (count == 1) {
                zr = z[2 * m[0]];
                zi = z[2 * m[0] + 1];
                odd = (m[0] & 1) != 0;
            } else {
                zr = Lanes{z[2 * m[0]], z[2 * m[1]]};
                zi = Lanes{z[2 * m[0] + 1], z[2 * m[1] + 1]};
                odd = ((m[0] | m[1]) & 1) != 0;
            }
            const Lanes ar = absolute(zr), ai = absolute(zi);
            Lanes f2;
            // Tiny, or the difference too small to move |Z(m) + m s|^2: the
            // test is that of Z(m).
            if (tiny || all((smaller(ar, ai) >= negligible) | (larger(ar, ai) >= beside))) {
                f2 = zr * zr + zi * zi;
            } else {
                const Lanes fr = zr + mr * s;
                const Lanes fi = zi + mi * s;
                f2 = fr * fr + fi * fi;
            }
            // A block may start at an odd step only; at m = 0 both parts are below near.
            if (any((!(f2 < nearFourLow)) | (larger(ar, ai) < near))) break;
            if (table && odd) [[unlikely]] {
                bool block = false;
                for (int k = 0; k < count; ++k)
                    if ((m[k] & 1) != 0) block = block || mayBlock(d, *lanes[k], m[k], n[k], valueOf(mag, k));
                if (block) break;
            }
            const Lanes twoZr = 2.0 * zr;
            const Lanes twoZi = 2.0 * zi;
            Lanes nr, ni;
            if constexpr (tiny) {
                nr = twoZr * mr - twoZi * mi + dr;
                ni = twoZr * mi + twoZi * mr + di;
            } else {
                const Lanes sr = mr * mr - mi * mi;
                const Lanes si = 2.0 * mr * mi;
                nr = twoZr * mr - twoZi * mi + s * sr + dr;
                ni = twoZr * mi + twoZi * mr + s * si + di;
            }
            mr = nr;
            mi = ni;
            for (int k = 0; k < count; ++k) {
                ++m[k];
                ++n[k];
            }
            mag = mr * mr + mi * mi;
            const auto out = (mag > mantissaHigh) | ((mag < mantissaLow) & (mag != 0.0));
            if (any(out)) [[unlikely]] {
                store(mr, mi, m, n);
                for (int k = 0; k < count; ++k)
                    if (lane(out, k)) results[k] = renormalised(d, *lanes[k]);
                return true;
            }
        }
        store(mr, mi, m, n);
        return false;
    }

    static bool lane(bool b, int) { return b; }
    static bool lane(TwoMasks b, int k) { return b[k] != 0; }
    static double valueOf(double v, int) { return v; }
    static double valueOf(TwoDoubles v, int k) { return v[k]; }
    // Whether wideBlockLevel finds a block at step m (odd), count n: its
    // first level's test, on which every higher level depends.
    static bool mayBlock(const DeepPixels& d, const WideLane& p, std::int64_t m, int n, double mag) {
        const WideApproximationTable& t = *d.wideTable;
        if (t.levels() < 2) return false;
        const std::int64_t j = (m - 1) >> 1;
        if (j >= t.count(1) || m + 2 > d.orbitEnd || n + 2 > std::int64_t{d.maxIterations} + 1) return false;
        const WideApproximation& a = t.at(1, j);
        return a.r > 0.0 && mag < scaled(a.r * a.r, std::clamp(2 * (a.re - p.e), -2000L, 2000L));
    }
    void store(Lanes mr, Lanes mi, const std::int64_t* m, const int* n) const {
        put(&WideLane::mr, mr);
        put(&WideLane::mi, mi);
        for (int k = 0; k < count; ++k) {
            lanes[k]->m = m[k];
            lanes[k]->n = n[k];
        }
    }
};

// One lane until its result.
int finishWide(const DeepPixels& d, WideLane& p) {
    for (;;) {
        if (p.wide) {
            int r[1] = {going};
            const bool renormalised = WideRun<double>{{&p}}.run(d, r);
            if (r[0] != going) return r[0];
            if (renormalised) continue;
        }
        if (const int r = advanceWide(d, p); r != going) return r;
    }
}

int iterateWide(const DeepPixels& d, double dcMr, double dcMi, long dcExponent) {
    if (d.maxIterations < 0) return -1;
    WideLane p = wideLane(dcMr, dcMi, dcExponent);
    return finishWide(d, p);
}

void iterateWidePair(const DeepPixels& d, double dcMr0, double dcMr1, double dcMi, long dcExponent, int& n0, int& n1) {
    if (d.maxIterations < 0) {
        n0 = n1 = -1;
        return;
    }
    WideLane a = wideLane(dcMr0, dcMi, dcExponent), b = wideLane(dcMr1, dcMi, dcExponent);
    int ra = going, rb = going;
    while (ra == going && rb == going) {
        if (a.wide && b.wide) {
            int r[2] = {going, going};
            const bool renormalised = WideRun<TwoDoubles>{{&a, &b}}.run(d, r);
            ra = r[0];
            rb = r[1];
            if (ra != going || rb != going) break;
            if (renormalised) continue;
        }
        ra = advanceWide(d, a);
        rb = advanceWide(d, b);
    }
    if (ra == going) ra = finishWide(d, a);
    if (rb == going) rb = finishWide(d, b);
    n0 = ra;
    n1 = rb;
}

void DeepPixels::countPair(int x0, int x1, int y, int& n0, int& n1) const {
    if (wide) return iterateWidePair(*this, dcMantissaRe(x0), dcMantissaRe(x1), dcMantissaIm(y), halfExponent, n0, n1);
    const int e = static_cast<int>(halfExponent);
    const double dci = std::ldexp(dcMantissaIm(y), e);
    iterateDoublePair(*this, std::ldexp(dcMantissaRe(x0), e), dci, std::ldexp(dcMantissaRe(x1), e), dci, n0, n1);
}

void DeepPixels::countBatch(const int* x, int size, int y, int* n) const {
    if (wide) {
        int k = 0;
        for (; k + 1 < size; k += 2) countPair(x[k], x[k + 1], y, n[k], n[k + 1]);
        if (k < size) n[k] = count(x[k], y);
        return;
    }
    const int e = static_cast<int>(halfExponent);
    double dcr[deepBatch], dci[deepBatch];
    const double im = scaled(dcMantissaIm(y), e);
    for (int k = 0; k < size; ++k) {
        dcr[k] = scaled(dcMantissaRe(x[k]), e);
        dci[k] = im;
    }
    doubleLanes(*this, dcr, dci, size, n);
}

int DeepPixels::count(int x, int y) const {
    const double mr = dcMantissaRe(x), mi = dcMantissaIm(y);
    if (wide) return iterateWide(*this, mr, mi, halfExponent);
    return iterateDouble(*this, std::ldexp(mr, static_cast<int>(halfExponent)),
                         std::ldexp(mi, static_cast<int>(halfExponent)));
}

}  // namespace spiralux::gen::deep
