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
    return 2 * static_cast<std::size_t>(std::max<std::int64_t>(entries, 0)) * sizeof(Approximation);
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
}

}  // namespace spiralux::gen::deep
