// The lanes of the double loop over the vectors of one instruction set. A
// source per instruction set includes this with V, its vector types and
// operations (double_lanes.cpp, double_lanes_avx2.cpp). Everything here has
// internal linkage, so that the copy compiled for AVX2 never stands in for
// another source's; for that reason it uses no standard-library templates and
// of the tree's inline functions only the table's accessors, which -O2 (set
// for these sources in every build) inlines: the AVX2 object defines no symbol
// but its entry (nm).
//
// A vector of W lanes takes the step of the scalar loop (advanceDouble in
// deep_pixels.cpp) in every lane at once: 2 Z z + z^2 + dc, the full value
// Z(m + 1) + z', its square and the difference's square, with the same
// operations in the same order, and rebases where the scalar loop would.
// The step is the vectors' where the scalar loop would have taken just that
// step: no block of the table could start there, the square is not near 4,
// the bound and the orbit's end are not reached. Where a square is past 4
// the lane's count is known and it takes the batch's next pixel. Any other
// step is the scalar loop's, for the lanes concerned, after which the lane
// goes on in its vector. G vectors run side by side, so that the processor
// overlaps their chains of dependent operations. The round tests each
// vector once, whether any lane's step is other than the plain one; such a
// vector's step is taken again from memory by rareStep, so that the round's
// code keeps none of its values past that test.
#pragma once

#include <cstdint>

#include "generator/deep/approximation_table.h"
#include "generator/deep/deep_pixels.h"
#include "generator/deep/double_lanes.h"

namespace spiralux::gen::deep {
namespace {

// The double at byte address a + t2 * scale: a lane's Z (scale 8, re and im
// side by side) or first-level radius (scale 4) at its step.
inline const double* laneAddress(std::uintptr_t a, std::int64_t t2, int scale) {
    return reinterpret_cast<const double*>(a + static_cast<std::uintptr_t>(t2) * static_cast<std::uintptr_t>(scale));
}

template <class V, bool useTable>
class LaneGroups {
    using D = typename V::D;
    static constexpr int W = V::width, G = V::groups;

public:
    LaneGroups(const DeepPixels& d, const double* dcr, const double* dci, int count, int* n)
        : d_(d), dcr_(dcr), dci_(dci), count_(count), out_(n) {
        if constexpr (useTable) radii_ = d.table->firstRadii();
        for (int v = 0; v < G; ++v) {
            for (Slot& s : slots_[v]) {
                s.pixel = -1;
                settle(s);
            }
            load(v);
        }
        updateDue();
    }

    void run() {
        // 2 Z by a multiplication, as written: the same bits as Z + Z, but
        // on the processor's multipliers, which the rest of the step leaves
        // less busy than its adders. Both constants stay in registers.
        D two = V::set1(2.0), low = V::set1(nearFourLow);
        asm("" : "+x"(two), "+x"(low));
        while (live_ > 0) {
            // Every vector has lanes but at a batch's ends: then the round
            // need not look at each.
            if (live_ == G)
                round<true>(two, low);
            else
                round<false>(two, low);
        }
    }

private:
    // One step of every vector with lanes, to the clock t2.
    template <bool allLive>
    [[gnu::always_inline]] void round(D two, D low) {
        const std::int64_t t2 = clock_ + 2;
        int skipped = 0, escapes = 0;
#pragma GCC unroll 8
        for (int v = 0; v < G; ++v) {
            if (!allLive && active_[v] == 0) continue;
            const Step n = step(v, t2, two, low);
            if (V::none(V::orMask(n.rare, n.rebase))) [[likely]] {
                V::store(zr_[v], n.nr);
                V::store(zi_[v], n.ni);
                V::store(re_[v], n.nextRe);
                V::store(im_[v], n.nextIm);
                continue;
            }
            const int r = rareStep(v, t2);
            skipped |= (r & 1) << v;
            escapes |= (r >> 1) << v;
        }
        clock_ = t2;
        if ((skipped | escapes) != 0 || clock_ >= firstDue_) [[unlikely]]
            repair(skipped, escapes);
    }

    // A vector's step to the clock t2 from the state in memory: the new
    // difference, Z(m + 1), the full value, the squares, and the masks of
    // the lanes that rebase and of those whose step is not the plain one.
    struct Step {
        D nr, ni, nextRe, nextIm, fr, fi, f2, n2, rebase, rare;
    };
    [[gnu::always_inline]] Step step(int v, std::int64_t t2, D two, D low) const {
        Step n;
        const D zr = V::load(zr_[v]), zi = V::load(zi_[v]);
        // 2 Z z + z^2 = (2 Z + z) z
        const D ar = V::add(V::mul(two, V::load(re_[v])), zr);
        const D ai = V::add(V::mul(two, V::load(im_[v])), zi);
        n.nr = V::add(V::sub(V::mul(ar, zr), V::mul(ai, zi)), V::load(cr_[v]));
        n.ni = V::add(V::add(V::mul(ar, zi), V::mul(ai, zr)), V::load(ci_[v]));
        V::orbitAt(zAt_[v], t2, n.nextRe, n.nextIm);
        n.fr = V::add(n.nextRe, n.nr);
        n.fi = V::add(n.nextIm, n.ni);
        n.f2 = V::add(V::mul(n.fr, n.fr), V::mul(n.fi, n.fi));
        n.n2 = V::add(V::mul(n.nr, n.nr), V::mul(n.ni, n.ni));
        n.rebase = V::lessThan(n.f2, n.n2);
        n.rare = V::notLessThan(n.f2, low);
        if constexpr (useTable)
            n.rare = V::orMask(n.rare, V::andNotMask(n.rebase, V::lessThan(n.n2, V::radiiAt(rAt_[v], t2))));
        return n;
    }

    // Vector v's step to the clock t2 where some lane's is not the plain
    // one: taken again from memory, out of the round's loop, so that the
    // round keeps no value for it. The lanes that rebase do; those past 4
    // take the batch's next pixels. Returns 1 where the vector leaves the
    // step to the scalar loop for some lanes (rare_), 2 where lanes
    // escaped at the batch's end (escaped_), 0 where the step is taken.
    [[gnu::noinline]] int rareStep(int v, std::int64_t t2) {
        const double* z = d_.orbit;
        const Step n = step(v, t2, V::set1(2.0), V::set1(nearFourLow));
        int escaped = 0, result = 0;
        if (const int r = V::bits(n.rare) & active_[v]; r != 0) {
            // Past 4 (and not NaN): the count is n + 1, nothing more to decide.
            escaped = V::bits(V::greaterThan(n.f2, V::set1(nearFourHigh))) & active_[v];
            if ((r & ~escaped) != 0) {
                rare_[v] = r;
                return 1;
            }
        }
        const D z0r = V::set1(z[0]), z0i = V::set1(z[1]);
        D nzr = V::select(n.rebase, n.fr, n.nr), nzi = V::select(n.rebase, n.fi, n.ni);
        D nre = V::select(n.rebase, z0r, n.nextRe), nim = V::select(n.rebase, z0i, n.nextIm);
        // The rebased lanes, and the escaped ones that take new pixels, go
        // on at step 0: their addresses as one vector.
        D restart = n.rebase;
        if (escaped != 0) {
            if (next_ + __builtin_popcount(static_cast<unsigned>(escaped)) <= count_) {
                // The escaped lanes take the batch's next pixels, which
                // start ready: z = 0 at m = 0, the bound at least 1.
                const D e = V::laneMask(escaped);
                restart = V::orMask(restart, e);
                nzr = V::andNotMask(e, nzr);
                nzi = V::andNotMask(e, nzi);
                nre = V::select(e, z0r, nre);
                nim = V::select(e, z0i, nim);
                D cr = V::load(cr_[v]), ci = V::load(ci_[v]);
                const int steps = static_cast<int>((t2 - start_[v]) >> 1);
                for (int left = escaped; left != 0; left &= left - 1) {
                    const int k = __builtin_ctz(static_cast<unsigned>(left));
                    Slot& s = slots_[v][k];
                    out_[s.pixel] = s.lane.n + steps;
                    s.pixel = next_;
                    s.lane = DoubleLane{0.0, 0.0, 0, -steps, dcr_[next_], dci_[next_]};
                    ++next_;
                    const D lane = V::laneMask(1 << k);
                    cr = V::select(lane, V::set1(s.lane.dcr), cr);
                    ci = V::select(lane, V::set1(s.lane.dci), ci);
                }
                V::store(cr_[v], cr);
                V::store(ci_[v], ci);
            } else {
                // The batch's end: after the round.
                escaped_[v] = escaped;
                result = 2;
            }
        }
        // A lane's addresses at step 0 (place).
        V::placeAt(zAt_[v], restart,
                   reinterpret_cast<std::uintptr_t>(z) - static_cast<std::uintptr_t>(t2) * sizeof(double));
        if constexpr (useTable)
            V::placeAt(rAt_[v], restart,
                       reinterpret_cast<std::uintptr_t>(radii_) - static_cast<std::uintptr_t>(t2) * (sizeof(double) / 2));
        V::store(zr_[v], nzr);
        V::store(zi_[v], nzi);
        V::store(re_[v], nre);
        V::store(im_[v], nim);
        return result;
    }

    struct Slot {
        DoubleLane lane;  // in a vector: n as of the vector's start, the rest not kept up
        int pixel;        // its index in the batch, -1 for none
    };

    // Whether the next step of the lane is the vectors' plain step.
    bool ready(const DoubleLane& p) const {
        if (p.n >= d_.maxIterations || p.m + 1 >= d_.orbitEnd) return false;
        if constexpr (useTable) return !(p.zr * p.zr + p.zi * p.zi < radii_[p.m]);
        return true;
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
            if (const int r = advanceDouble(d_, s.lane); r != going) {
                out_[s.pixel] = r;
                s.pixel = -1;
            }
        }
    }

    // Lane k of vector v at step m when the clock reads t2: its Z(m) at
    // zAt + 8 t2, its first radius at rAt + 4 t2 (the addresses wrap as
    // unsigned numbers do, so that they only point into the orbit there).
    void place(int v, int k, std::int64_t m, std::int64_t t2) {
        const auto off = static_cast<std::uintptr_t>(2 * m - t2);
        zAt_[v][k] = reinterpret_cast<std::uintptr_t>(d_.orbit) + off * sizeof(double);
        if constexpr (useTable) rAt_[v][k] = reinterpret_cast<std::uintptr_t>(radii_) + off * (sizeof(double) / 2);
    }
    std::int64_t stepOf(int v, int k, std::int64_t t2) const {
        const auto off = static_cast<std::int64_t>(zAt_[v][k] - reinterpret_cast<std::uintptr_t>(d_.orbit)) /
                         static_cast<std::int64_t>(sizeof(double));
        return (off + t2) >> 1;
    }

    // Lane k of vector v at the start of the orbit, now, with difference dc.
    void startLane(int v, int k, double dcr, double dci) {
        zr_[v][k] = zi_[v][k] = 0.0;
        re_[v][k] = d_.orbit[0];
        im_[v][k] = d_.orbit[1];
        cr_[v][k] = dcr;
        ci_[v][k] = dci;
        place(v, k, 0, clock_);
    }

    // After a round: the vectors in `skipped` did not take its step, as
    // some of their lanes (rare_) take it in the scalar loop; the lanes in
    // escaped_ of the vectors in `escapes` have their counts and take the
    // batch's next pixels, which start ready (z = 0 at m = 0, the bound at
    // least 1); vectors whose budget is spent are made ready again. Once the
    // batch has no pixels left, the lanes are packed into fewer vectors.
    [[gnu::noinline]] void repair(int skipped, int escapes) {
        bool emptied = false;
        for (int v = 0; v < G; ++v) {
            if (((escapes >> v) & 1) == 0) continue;
            const int steps = static_cast<int>((clock_ - start_[v]) >> 1);
            for (int k = 0; k < W; ++k) {
                if (((escaped_[v] >> k) & 1) == 0) continue;
                Slot& s = slots_[v][k];
                out_[s.pixel] = s.lane.n + steps;
                if (next_ < count_) {
                    s.pixel = next_;
                    s.lane = DoubleLane{0.0, 0.0, 0, -steps, dcr_[next_], dci_[next_]};
                    startLane(v, k, s.lane.dcr, s.lane.dci);
                    ++next_;
                } else {
                    s.pixel = -1;
                    active_[v] &= ~(1 << k);
                    startLane(v, k, 0.0, 0.0);
                    emptied = true;
                }
            }
        }
        bool unloaded[G] = {};
        for (int v = 0; v < G; ++v) {
            const bool skip = ((skipped >> v) & 1) != 0;
            if (!skip && (active_[v] == 0 || due_[v] > clock_)) continue;
            unload(v, skip ? clock_ - 2 : clock_);
            unloaded[v] = true;
            for (int k = 0; k < W; ++k) {
                Slot& s = slots_[v][k];
                if (skip && ((rare_[v] >> k) & 1) != 0)
                    if (const int r = advanceDouble(d_, s.lane); r != going) {
                        out_[s.pixel] = r;
                        s.pixel = -1;
                        emptied = true;
                    }
                if (s.pixel < 0 && next_ == count_) emptied = true;
                settle(s);
            }
        }
        if (emptied && next_ == count_) pack(unloaded);
        for (int v = 0; v < G; ++v)
            if (unloaded[v]) load(v);
        updateDue();
    }

    // Moves the lanes into as few vectors as hold them, when that is fewer.
    void pack(bool (&unloaded)[G]) {
        int lanes = 0, vectors = 0;
        for (int v = 0; v < G; ++v) {
            int here = 0;
            for (const Slot& s : slots_[v]) here += s.pixel >= 0 ? 1 : 0;
            lanes += here;
            vectors += here > 0 ? 1 : 0;
        }
        if ((lanes + W - 1) / W >= vectors) return;
        for (int v = 0; v < G; ++v)
            if (!unloaded[v]) {
                unload(v, clock_);
                unloaded[v] = true;
            }
        int to = 0;
        for (int v = 0; v < G; ++v)
            for (Slot& s : slots_[v]) {
                if (s.pixel < 0) continue;
                Slot moved = s;
                s.pixel = -1;
                slots_[to / W][to % W] = moved;
                ++to;
            }
    }

    // Vector v's lanes back into their slots, their state as of the clock `at`.
    void unload(int v, std::int64_t at) {
        const int steps = static_cast<int>((at - start_[v]) >> 1);
        for (int k = 0; k < W; ++k) {
            DoubleLane& p = slots_[v][k].lane;
            if (slots_[v][k].pixel < 0) continue;
            p.zr = zr_[v][k];
            p.zi = zi_[v][k];
            p.m = stepOf(v, k, at);
            p.n += steps;
        }
        active_[v] = 0;
    }
    // The slots of vector v into the vector, now; an empty lane follows
    // the orbit from z = 0 and is never looked at. The budget keeps every
    // lane below the bound and the orbit's end.
    void load(int v) {
        int active = 0;
        std::int64_t budget = d_.orbitEnd - 1;
        start_[v] = clock_;
        for (int k = 0; k < W; ++k) {
            const Slot& s = slots_[v][k];
            if (s.pixel < 0) {
                startLane(v, k, 0.0, 0.0);
                continue;
            }
            const DoubleLane& p = s.lane;
            zr_[v][k] = p.zr;
            zi_[v][k] = p.zi;
            re_[v][k] = d_.orbit[2 * p.m];
            im_[v][k] = d_.orbit[2 * p.m + 1];
            cr_[v][k] = p.dcr;
            ci_[v][k] = p.dci;
            place(v, k, p.m, clock_);
            active |= 1 << k;
            if (d_.maxIterations - p.n < budget) budget = d_.maxIterations - p.n;
            if (d_.orbitEnd - 1 - p.m < budget) budget = d_.orbitEnd - 1 - p.m;
        }
        active_[v] = active;
        due_[v] = clock_ + 2 * budget;
    }
    void updateDue() {
        live_ = 0;
        firstDue_ = INT64_MAX;
        for (int v = 0; v < G; ++v) {
            if (active_[v] == 0) continue;
            ++live_;
            if (due_[v] < firstDue_) firstDue_ = due_[v];
        }
    }

    const DeepPixels& d_;
    const double* dcr_;
    const double* dci_;
    int count_;
    int* out_;
    int next_ = 0;  // the batch's next pixel
    int live_ = 0;  // vectors with a pixel in a lane
    const double* radii_ = nullptr;
    std::int64_t clock_ = 0;     // twice the rounds run
    std::int64_t firstDue_ = 0;  // the first due_[v] of a vector with lanes

    // Per vector and lane: z, Z(m), dc.
    alignas(64) double zr_[G][W], zi_[G][W], re_[G][W], im_[G][W], cr_[G][W], ci_[G][W];
    // The addresses of Z(m) and of its first radius, less the clock's steps.
    alignas(64) std::uintptr_t zAt_[G][W], rAt_[G][W];
    int active_[G];             // bit k: lane k has a pixel
    int rare_[G], escaped_[G];  // lanes that left this round's step to the scalar loop, lanes that escaped
    std::int64_t start_[G];     // the clock when the lanes' counts were brought up to date
    std::int64_t due_[G];       // the clock by which a lane could reach the bound or the orbit's end
    Slot slots_[G][W];
};

// Runs the lanes of V over a batch; a bound below 1 leaves nothing to them.
template <class V>
void runLanes(const DeepPixels& d, const double* dcr, const double* dci, int count, int* n) {
    if (d.maxIterations < 1) {
        for (int k = 0; k < count; ++k) n[k] = iterateDouble(d, dcr[k], dci[k]);
    } else if (d.table != nullptr && d.table->levels() >= 2) {
        LaneGroups<V, true> lanes(d, dcr, dci, count, n);
        lanes.run();
    } else {
        LaneGroups<V, false> lanes(d, dcr, dci, count, n);
        lanes.run();
    }
}

}  // namespace
}  // namespace spiralux::gen::deep
