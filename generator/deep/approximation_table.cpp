// Built without contraction into fused multiply-adds, as the kernels are.
#include "generator/deep/approximation_table.h"

#include <algorithm>
#include <cmath>

namespace spiralux::gen::deep {

namespace {

// The relative error allowed per step: the doubles' own.
constexpr double epsilon = 0x1p-53;
// A step that starts from a Z(m) this close to |Z| = 2 is never skipped, so
// that no escape lies inside a skipped block.
constexpr double nearEscape = 3.9;

// z -> A z + B dc for one step from Z(m): 2 Z z + dc, off by z^2, which is
// below epsilon of 2 Z z while |z| < 2 epsilon |Z|.
Approximation oneStep(const double* orbit, std::int64_t m) {
    const double zr = orbit[2 * m], zi = orbit[2 * m + 1];
    const double z2 = zr * zr + zi * zi;
    const double r = 2.0 * epsilon * std::sqrt(z2);
    return {2.0 * zr, 2.0 * zi, 1.0, 0.0, z2 < nearEscape ? r * r : 0.0};
}

// Block x, then block y.
Approximation merged(const Approximation& x, const Approximation& y, double dcMax) {
    Approximation z;
    z.ar = y.ar * x.ar - y.ai * x.ai;
    z.ai = y.ar * x.ai + y.ai * x.ar;
    z.br = (y.ar * x.br - y.ai * x.bi) + y.br;
    z.bi = (y.ar * x.bi + y.ai * x.br) + y.bi;
    const double ax = std::sqrt(x.ar * x.ar + x.ai * x.ai);
    const double bx = std::sqrt(x.br * x.br + x.bi * x.bi);
    const double ry = (y.r2 > 0 ? std::sqrt(y.r2) : 0.0) - bx * dcMax;
    const double rx = x.r2 > 0 ? std::sqrt(x.r2) : 0.0;
    const double r = x.r2 > 0 && y.r2 > 0 && ry > 0 && ax > 0 ? std::min(rx, ry / ax) : 0.0;
    z.r2 = std::isfinite(z.ar) && std::isfinite(z.ai) && std::isfinite(z.br) && std::isfinite(z.bi) ? r * r : 0.0;
    return z;
}

}  // namespace

std::size_t ApproximationTable::bytesFor(std::int64_t entries) {
    return static_cast<std::size_t>(std::max<std::int64_t>(entries, 0)) * (2 * sizeof(Approximation) + sizeof(double));
}

ApproximationTable::ApproximationTable(const double* orbit, std::int64_t end, double dcMax) {
    if (end < 2) return;
    std::vector<Approximation> level(static_cast<std::size_t>(end - 1));
    for (std::int64_t m = 1; m < end; ++m) level[static_cast<std::size_t>(m - 1)] = oneStep(orbit, m);
    levels_.push_back(std::move(level));
    while (levels_.back().size() >= 2) {
        const std::vector<Approximation>& below = levels_.back();
        std::vector<Approximation> above(below.size() / 2);
        for (std::size_t j = 0; j < above.size(); ++j) above[j] = merged(below[2 * j], below[2 * j + 1], dcMax);
        levels_.push_back(std::move(above));
    }
    if (levels_.size() < 2) return;
    firstRadii_.assign(static_cast<std::size_t>(end + 1), 0.0);
    for (std::size_t j = 0; j < levels_[1].size(); ++j) firstRadii_[1 + 2 * j] = levels_[1][j].r2;
}

namespace {

// A real number m 2^e, m in [0.5, 1) or 0.
struct Scaled {
    double m = 0;
    long e = 0;
};
Scaled scaled(double v, long e) {
    int k = 0;
    const double m = std::frexp(v, &k);
    return m == 0.0 ? Scaled{} : Scaled{m, e + k};
}
Scaled times(Scaled a, Scaled b) { return scaled(a.m * b.m, a.e + b.e); }
Scaled over(Scaled a, Scaled b) { return scaled(a.m / b.m, a.e - b.e); }
// a - b, for a > 0 and b >= 0; none (0) when it is not positive.
Scaled minus(Scaled a, Scaled b) {
    if (b.m == 0.0) return a;
    if (b.e > a.e) return {};
    const double v = a.m - std::ldexp(b.m, static_cast<int>(std::max(b.e - a.e, -2000L)));
    return v > 0.0 ? scaled(v, a.e) : Scaled{};
}
bool below(Scaled a, Scaled b) { return a.e < b.e || (a.e == b.e && a.m < b.m); }

// A complex mantissa with an exponent, the larger part in [1, 2).
void normalise(double& re, double& im, long& e) {
    const double big = std::max(std::fabs(re), std::fabs(im));
    if (big == 0.0 || !std::isfinite(big)) return;
    const int k = std::ilogb(big);
    re = std::ldexp(re, -k);
    im = std::ldexp(im, -k);
    e += k;
}
Scaled magnitude(double re, double im, long e) { return scaled(std::sqrt(re * re + im * im), e); }

WideApproximation oneWideStep(const double* orbit, std::int64_t m) {
    const Approximation a = oneStep(orbit, m);
    WideApproximation w{a.ar, a.ai, 0, 1.0, 0.0, 0, 0.0, 0};
    normalise(w.ar, w.ai, w.ae);
    if (a.r2 > 0) {
        const Scaled r = scaled(std::sqrt(a.r2), 0);
        w.r = r.m;
        w.re = r.e;
    }
    return w;
}

WideApproximation mergedWide(const WideApproximation& x, const WideApproximation& y, Scaled dcMax) {
    WideApproximation z{};
    z.ar = y.ar * x.ar - y.ai * x.ai;
    z.ai = y.ar * x.ai + y.ai * x.ar;
    z.ae = y.ae + x.ae;
    normalise(z.ar, z.ai, z.ae);
    // B = Ay Bx + By
    double pr = y.ar * x.br - y.ai * x.bi, pi = y.ar * x.bi + y.ai * x.br;
    long pe = y.ae + x.be;
    normalise(pr, pi, pe);
    const long e = std::max(pe, y.be);
    z.br = std::ldexp(pr, static_cast<int>(std::max(pe - e, -2000L))) +
           std::ldexp(y.br, static_cast<int>(std::max(y.be - e, -2000L)));
    z.bi = std::ldexp(pi, static_cast<int>(std::max(pe - e, -2000L))) +
           std::ldexp(y.bi, static_cast<int>(std::max(y.be - e, -2000L)));
    z.be = e;
    normalise(z.br, z.bi, z.be);
    if (x.r == 0.0 || y.r == 0.0 || (x.ar == 0.0 && x.ai == 0.0) || (z.ar == 0.0 && z.ai == 0.0)) return z;
    // R = min(Rx, (Ry - |Bx| dcMax) / |Ax|)
    const Scaled ry = minus(scaled(y.r, y.re), times(magnitude(x.br, x.bi, x.be), dcMax));
    if (ry.m == 0.0) return z;
    const Scaled rx = scaled(x.r, x.re);
    const Scaled r = over(ry, magnitude(x.ar, x.ai, x.ae));
    const Scaled least = below(r, rx) ? r : rx;
    z.r = least.m;
    z.re = least.e;
    return z;
}

}  // namespace

std::size_t WideApproximationTable::bytesFor(std::int64_t entries) {
    return 2 * static_cast<std::size_t>(std::max<std::int64_t>(entries, 0)) * sizeof(WideApproximation);
}

WideApproximationTable::WideApproximationTable(const double* orbit, std::int64_t end, double dcMax, long dcExponent) {
    if (end < 2) return;
    const Scaled dc = scaled(dcMax, dcExponent);
    std::vector<WideApproximation> level(static_cast<std::size_t>(end - 1));
    for (std::int64_t m = 1; m < end; ++m) level[static_cast<std::size_t>(m - 1)] = oneWideStep(orbit, m);
    levels_.push_back(std::move(level));
    while (levels_.back().size() >= 2) {
        const std::vector<WideApproximation>& below = levels_.back();
        std::vector<WideApproximation> above(below.size() / 2);
        for (std::size_t j = 0; j < above.size(); ++j) above[j] = mergedWide(below[2 * j], below[2 * j + 1], dc);
        levels_.push_back(std::move(above));
    }
}

}  // namespace spiralux::gen::deep
