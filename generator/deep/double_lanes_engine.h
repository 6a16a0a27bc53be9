// The lanes of the double loop over the vectors of one instruction set. A
// source per instruction set includes this with V, its vector types and
// operations (double_lanes.cpp, double_lanes_avx2.cpp). Everything here has
// internal linkage, so that the copy compiled for AVX2 never stands in for
// another source's. No standard-library templates either, for the same reason.
//
// A vector of W lanes takes the step of the scalar loop (advanceDouble in
// deep_pixels.cpp) in every lane at once: 2 Z z + z^2 + dc, the full value
// Z(m + 1) + z', its square, the difference's square, with the same
// operations in the same order. The step is kept where the scalar loop
// would have done just that: neither a block of the table could start (the
// first level's radius is the test: a longer block needs it too), nor is the
// square near 4 or past it, nor the bound reached. Rebasing, in some lanes or
// all, is done in the vectors. Any other step is the scalar loop's, for the
// lanes concerned, and then the lane goes on in its vector or takes the next
// pixel. G vectors run side by side, so that the processor overlaps their
// chains of dependent operations.
#pragma once

#include <cstddef>
#include <cstdint>

#include "generator/deep/approximation_table.h"
#include "generator/deep/deep_pixels.h"
#include "generator/deep/double_lanes.h"

namespace spiralux::gen::deep {
namespace {

// The first level's radii of the table, one in sizeof(Approximation) doubles.
constexpr std::int64_t radiusStride = sizeof(Approximation) / sizeof(double);
static_assert(sizeof(Approximation) == radiusStride * sizeof(double) && offsetof(Approximation, r2) % 8 == 0);

template <class V, bool useTable>
class LaneGroups {
    using D = typename V::D;
    using I = typename V::I;
    static constexpr int W = V::width, G = V::groups;

public:
    LaneGroups(const DeepPixels& d, const double* dcr, const double* dci, int count, int* n)
        : d_(d), dcr_(dcr), dci_(dci), count_(count), out_(n) {
        if constexpr (useTable) {
            radii_ = &d.table->at(1, 0).r2;
            blocks_ = d.table->count(1);
        }
        for (int v = 0; v < G; ++v) {
            for (int k = 0; k < W; ++k) {
                slots_[v][k].pixel = -1;
                settle(slots_[v][k]);
            }
            load(v);
        }
    }

    void run() {
        const double* z = d_.orbit;
        const D two = V::set1(2.0), low = V::set1(nearFourLow);
        const D z0r = V::set1(z[0]), z0i = V::set1(z[1]);
        const I end = V::set1I(d_.orbitEnd), blocks = V::set1I(blocks_);
        while (live_ > 0) {
#pragma GCC unroll 8
            for (int v = 0; v < G; ++v) {
                if (active_[v] == 0) continue;
                const D zr = zr_[v], zi = zi_[v];
                // 2 Z z + z^2 = (2 Z + z) z
                const D ar = V::add(V::mul(two, zRe_[v]), zr);
                const D ai = V::add(V::mul(two, zIm_[v]), zi);
                const D nr = V::add(V::sub(V::mul(ar, zr), V::mul(ai, zi)), cr_[v]);
                const D ni = V::add(V::add(V::mul(ar, zi), V::mul(ai, zr)), ci_[v]);
                const I m = V::next(m_[v]);
                D nextRe, nextIm;
                V::orbitAt(z, m, nextRe, nextIm);
                const D fr = V::add(nextRe, nr);
                const D fi = V::add(nextIm, ni);
                const D f2 = V::add(V::mul(fr, fr), V::mul(fi, fi));
                const D n2 = V::add(V::mul(nr, nr), V::mul(ni, ni));
                const D rebase = V::orMask(V::lessThan(f2, n2), V::equal(m, end));
                D rare = V::notLessThan(f2, low);
                if constexpr (useTable)
                    rare = V::orMask(rare, V::andNotMask(rebase, V::lessThan(n2, V::radiusAt(radii_, m, blocks))));
                if (const int r = V::bits(rare) & active_[v]; r != 0) [[unlikely]] {
                    fixUp(v, r);
                    continue;
                }
                zr_[v] = V::select(rebase, fr, nr);
                zi_[v] = V::select(rebase, fi, ni);
                zRe_[v] = V::select(rebase, z0r, nextRe);
                zIm_[v] = V::select(rebase, z0i, nextIm);
                m_[v] = V::zeroWhere(rebase, m);
                ++steps_[v];
                if (--budget_[v] == 0) [[unlikely]]
                    fixUp(v, 0);
            }
        }
    }

private:
    struct Slot {
        DoubleLane lane;
        int pixel;  // its index in the batch, -1 for none
    };

    // Whether a block of the table may start at step m, |z|^2 = z2: the
    // first level's test, where a block of any level starts.
    bool mayTakeBlock(std::int64_t m, double z2) const {
        if constexpr (useTable)
            return (m & 1) != 0 && (m >> 1) < blocks_ && z2 < radii_[(m >> 1) * radiusStride];
        else
            return false;
    }
    // Whether the next step of the lane is the vectors' plain step.
    bool ready(const DoubleLane& p) const {
        return p.n < d_.maxIterations && !mayTakeBlock(p.m, p.zr * p.zr + p.zi * p.zi);
    }

    // Takes the scalar loop's steps until the lane is ready for the
    // vectors, taking the next pixels of the batch as lanes finish; the
    // slot is left empty when the batch has none left.
    void settle(Slot& s) {
        for (;;) {
            if (s.pixel < 0) {
                if (next_ == count_) return;
                s.pixel = next_;
                s.lane = DoubleLane{0.0, 0.0, 0, 0, dcr_[next_], dci_[next_]};
                ++next_;
            }
            if (ready(s.lane)) return;
            finishIfDone(s, advanceDouble(d_, s.lane));
        }
    }
    void finishIfDone(Slot& s, int r) {
        if (r == going) return;
        out_[s.pixel] = r;
        s.pixel = -1;
    }

    // Vector v's lanes back into their slots.
    void unload(int v) {
        alignas(64) double zr[W], zi[W];
        alignas(64) std::int64_t m[W];
        V::store(zr, zr_[v]);
        V::store(zi, zi_[v]);
        V::storeI(m, m_[v]);
        for (int k = 0; k < W; ++k) {
            DoubleLane& p = slots_[v][k].lane;
            if (slots_[v][k].pixel < 0) continue;
            p.zr = zr[k];
            p.zi = zi[k];
            p.m = m[k];
            p.n += steps_[v];
        }
        steps_[v] = 0;
    }
    // The slots of vector v into the vector; an empty lane follows the
    // orbit from z = 0 and is never looked at.
    void load(int v) {
        alignas(64) double zr[W], zi[W], re[W], im[W], cr[W], ci[W];
        alignas(64) std::int64_t m[W];
        int active = 0;
        int budget = d_.maxIterations;
        for (int k = 0; k < W; ++k) {
            const Slot& s = slots_[v][k];
            const DoubleLane p = s.pixel >= 0 ? s.lane : DoubleLane{0.0, 0.0, 0, 0, 0.0, 0.0};
            zr[k] = p.zr;
            zi[k] = p.zi;
            m[k] = p.m;
            re[k] = d_.orbit[2 * p.m];
            im[k] = d_.orbit[2 * p.m + 1];
            cr[k] = p.dcr;
            ci[k] = p.dci;
            if (s.pixel < 0) continue;
            active |= 1 << k;
            // Ready lanes are below the bound: at least one step.
            if (d_.maxIterations - p.n < budget) budget = d_.maxIterations - p.n;
        }
        zr_[v] = V::load(zr);
        zi_[v] = V::load(zi);
        zRe_[v] = V::load(re);
        zIm_[v] = V::load(im);
        cr_[v] = V::load(cr);
        ci_[v] = V::load(ci);
        m_[v] = V::loadI(m);
        active_[v] = active;
        budget_[v] = budget;
        steps_[v] = 0;
        live_ = 0;
        for (int u = 0; u < G; ++u) live_ += active_[u] != 0 ? 1 : 0;
    }

    static int lanesIn(int active) {
        int n = 0;
        for (int k = 0; k < W; ++k) n += (active >> k) & 1;
        return n;
    }

    // The lanes in `rare` take their step in the scalar loop, then every
    // lane of vector v is made ready. Once the batch has no pixels left,
    // the lanes of other vectors that fit into v's empty slots move there,
    // so that fewer vectors run.
    [[gnu::noinline]] void fixUp(int v, int rare) {
        unload(v);
        for (int k = 0; k < W; ++k)
            if ((rare >> k) & 1) finishIfDone(slots_[v][k], advanceDouble(d_, slots_[v][k].lane));
        int here = 0;
        for (int k = 0; k < W; ++k) {
            settle(slots_[v][k]);
            here += slots_[v][k].pixel >= 0 ? 1 : 0;
        }
        if (next_ == count_ && here < W)
            for (int u = 0; u < G; ++u) {
                if (u == v || active_[u] == 0 || here + lanesIn(active_[u]) > W) continue;
                unload(u);
                int k = 0;
                for (Slot& s : slots_[u]) {
                    if (s.pixel < 0) continue;
                    while (slots_[v][k].pixel >= 0) ++k;
                    slots_[v][k] = s;
                    s.pixel = -1;
                    ++here;
                }
                load(u);
            }
        load(v);
    }

    const DeepPixels& d_;
    const double* dcr_;
    const double* dci_;
    int count_;
    int* out_;
    int next_ = 0;  // the batch's next pixel
    int live_ = 0;  // vectors with a pixel in a lane
    const double* radii_ = nullptr;
    std::int64_t blocks_ = 0;

    D zr_[G], zi_[G], zRe_[G], zIm_[G], cr_[G], ci_[G];  // z, Z(m), dc
    I m_[G];
    int active_[G];  // bit k: lane k has a pixel
    int budget_[G];  // steps before the first lane reaches the bound
    int steps_[G];   // steps since the lanes' counts were brought up to date
    Slot slots_[G][W];
};

// Runs the lanes of V over a batch.
template <class V>
void runLanes(const DeepPixels& d, const double* dcr, const double* dci, int count, int* n) {
    if (d.table != nullptr && d.table->levels() >= 2) {
        LaneGroups<V, true> lanes(d, dcr, dci, count, n);
        lanes.run();
    } else {
        LaneGroups<V, false> lanes(d, dcr, dci, count, n);
        lanes.run();
    }
}

}  // namespace
}  // namespace spiralux::gen::deep
