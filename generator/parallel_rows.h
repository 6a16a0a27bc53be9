// The rows of a pass on worker threads, with the same pixels as one thread.
//
// A row of a pass reads only pixels of earlier passes, except for columns 0
// and the last column, which every row of a later pass computes again: the
// row below a coarse row reads that row's new values there, the row above
// it the old ones. A worker writes its row into a buffer of its own, never
// into the bits; the calling thread copies finished rows into the bits (and
// paints them in show mode) in row order, then pumps one message, exactly
// as one thread does. So while row y is computed, the bits of rows y and
// beyond still hold the old values, and the new values of the row above at
// columns 0 and last are computed again by the row that needs them.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "generator/message_pump.h"
#include "generator/progressive_scan.h"
#include "generator/row_pool.h"

namespace spiralux::gen {

template <class Format>
class ParallelRows {
    using Coord = typename Format::Coord;

public:
    // Takes all the memory the scan of a width x height picture needs here;
    // throws std::bad_alloc when there is not enough. Up to 32 rows per
    // thread may be finished ahead of the commit (no more than a pass has),
    // so that the workers keep going while the calling thread computes a
    // long row itself.
    ParallelRows(RowPool& pool, int width, int height)
        : pool_(pool),
          window_(std::clamp(height, 1, (pool.workers() + 1) * 32)),
          width_(width > 0 ? static_cast<std::size_t>(width) : 0) {
        const std::size_t rows = height > 0 ? static_cast<std::size_t>(height) : 0;
        pool_.reserve(height);
        ims_.reserve(rows);
        const std::size_t slots = static_cast<std::size_t>(window_) * width_;
        values_ = pool_.rowBuffers(2 * slots);
        marks_ = values_ + slots;
    }

    int run(GeneratorState& st, Format& f, const PictureOutput& out, const PassLayout<Coord>& p, int startRow, Coord& im) {
        if (mustStop(st)) return startRow;
        const int count = startRow < p.height ? (p.height - startRow + p.s - 1) / p.s : 0;
        if (count == 0) return -1;
        // The rows a pause left finished in the buffers, when this continues
        // that pass from the row it stopped at with nothing changed since and
        // computes its rows by the same rule (so, the first pass: a later pass
        // resumes by computing every point of its grid, which its rows before
        // the pause did not): they are taken as they are instead of being
        // computed again.
        RowPool::Carried& carried = pool_.carried();
        int done = 0;
        slotBase_ = 0;
        if (carried.rows > 0 && carried.window == window_ && carried.key == passKey(st, f, p, startRow, im)) {
            done = std::min(carried.rows, count);
            slotBase_ = carried.firstSlot;
        }
        carried.rows = 0;
        ims_.resize(static_cast<std::size_t>(count));  // within the capacity reserved
        for (Coord& v : ims_) {
            v = im;
            im -= p.inc;
        }
        im = ims_[0];
        Pass pass{*this, f, out, p, startRow, {}, -1};
        if (!p.everyPoint) pass.lastX = lastColumn(p, f, pass.lastRe);

        // One pointer: the job fits in std::function without an allocation.
        pool_.start(
            count, window_, [pass = &pass](int i) { pass->row(i); }, done, idleSpin());
        for (int i = 0; i < count; ++i) {
            const int y = startRow + i * p.s;
            if (mustStop(st)) {
                pool_.stop();
                im = ims_[static_cast<std::size_t>(i)];
                if (const int ahead = pool_.finishedAhead(); ahead > 0) {
                    carried.key = passKey(st, f, p, y, im);
                    carried.rows = ahead;
                    carried.firstSlot = (i + slotBase_) % window_;
                    carried.window = window_;
                }
                return y;
            }
            pool_.waitRow(i);
            // The rows beside a row on the coarse grid read its coarse
            // columns in the bits while they run; once the next one is done
            // too, the commit may copy the whole row.
            if (!out.show && !readByNoOther(p, y) && i + 1 < count) pool_.waitRow(i + 1);
            const std::size_t slot = slotOf(i);
            commit(out, p, y, values_ + slot, marks_ + slot);
            pool_.release(i);
            im = ims_[static_cast<std::size_t>(i)] - p.inc;
            f.saveIm(im);
            pumpAfterRow(st);
        }
        pool_.stop();
        return -1;
    }

private:
    enum : std::uint8_t { notVisited = 0, computedInside = 1, painted = 2 };

    // How long the pool's idle threads spin in this format's passes.
    static constexpr std::chrono::microseconds idleSpin() {
        if constexpr (requires { Format::idleSpin; })
            return Format::idleSpin;
        else
            return RowPool::idleSpin;
    }

    // The first byte of row i's buffer slot in this pass.
    std::size_t slotOf(int i) const { return static_cast<std::size_t>((i + slotBase_) % window_) * width_; }

    // What the rows of a pass from startRow are computed from: the settings,
    // the kernel's inputs, the pass, its first row and that row's coordinate,
    // and the bits (which the rows read) as a checksum.
    static std::vector<std::uint8_t> passKey(const GeneratorState& st, const Format& f, const PassLayout<Coord>& p,
                                             int startRow, Coord im) {
        // FNV-1a over the bits, eight bytes at a time.
        std::uint64_t sum = 14695981039346656037ull;
        const std::size_t bytes = static_cast<std::size_t>(((std::int64_t{st.settingsCopy.pictureWidth} * 8 + 31) / 32) *
                                                           4 * std::int64_t{st.settingsCopy.pictureHeight});
        std::size_t k = 0;
        for (std::uint64_t word; k + sizeof word <= bytes; k += sizeof word) {
            std::memcpy(&word, st.bits + k, sizeof word);
            sum = (sum ^ word) * 1099511628211ull;
        }
        for (; k < bytes; ++k) sum = (sum ^ st.bits[k]) * 1099511628211ull;
        std::vector<std::uint8_t> key;
        auto add = [&key](const auto& value) {
            const auto* b = reinterpret_cast<const std::uint8_t*>(&value);
            key.insert(key.end(), b, b + sizeof value);
        };
        add(st.settingsCopy);
        add(st.bits);
        add(sum);
        add(f.re0);
        add(f.top);
        add(f.d);
        add(f.maxIterations);
        add(p.width);
        add(p.height);
        add(p.s);
        add(p.coarse);
        add(p.everyPoint);
        add(p.interpolate);
        add(p.colours);
        add(p.inc);
        add(startRow);
        add(im);
        return key;
    }

    // One row's results in its own buffer.
    struct BufferedRow {
        const Format& f;
        const PictureOutput& out;
        const PassLayout<Coord>& p;
        int y;
        std::uint8_t* values;
        std::uint8_t* marks;
        int lastX;
        Coord lastRe;
        Coord aboveIm;  // imaginary coordinate of row y - s in this pass
        mutable int aboveFirst = -1, aboveLast = -1;

        void fill(int x, std::uint8_t index) const {
            values[x] = index;
            if (out.show) marks[x] = painted;
        }
        void inside(int x) const {
            values[x] = out.background;
            if (out.show) marks[x] = computedInside;
        }
        [[gnu::always_inline]] std::uint8_t at(std::int64_t x, std::int64_t yy) const {
            if ((x == 0 || x == lastX) && yy <= y) [[unlikely]] {
                if (yy < y) return x == 0 ? edgeAbove(aboveFirst, f.re0) : edgeAbove(aboveLast, lastRe);
                if (x == 0) return values[0];  // this row's column 0 is computed first
            }
            return out.rows.at(x, yy);
        }
        // What the row above stored at one of its edge columns in this pass.
        std::uint8_t edgeAbove(int& cached, Coord re) const {
            if (cached < 0) {
                const int n = f.iterate(re, aboveIm);
                cached = n >= 0 ? n % p.colours : out.background;
            }
            return static_cast<std::uint8_t>(cached);
        }
    };

    // What the workers of one pass share; all of it read-only while they run.
    struct Pass {
        ParallelRows& rows;
        const Format& kernel;  // pure: iterate and iteratePair only
        const PictureOutput& out;
        const PassLayout<Coord>& p;
        int startRow;
        Coord lastRe;
        int lastX;

        void row(int i) const {
            const std::size_t slot = rows.slotOf(i);
            const auto index = static_cast<std::size_t>(i);
            BufferedRow buffered{kernel,
                                 out,
                                 p,
                                 startRow + i * p.s,
                                 rows.values_ + slot,
                                 rows.marks_ + slot,
                                 lastX,
                                 lastRe,
                                 i > 0 ? rows.ims_[index - 1] : Coord{}};
            // Only the commit of show mode reads the marks; it needs clean
            // ones (an earlier row of the slot may have left some). Else the
            // commit copies the whole row, so a row that leaves some columns
            // as they are starts from their bytes in the bits (which only its
            // own commit writes).
            if (out.show)
                std::memset(buffered.marks, notVisited, static_cast<std::size_t>(p.width));
            else if (p.s > 1 || !readByNoOther(p, buffered.y))
                std::memcpy(buffered.values, &out.rows.at(0, buffered.y), static_cast<std::size_t>(p.width));
            scanRow(kernel, buffered, p, buffered.y, rows.ims_[index]);
        }
    };

    // Whether no other row of the pass reads row y's bytes in the bits: a
    // row of the first pass, or one between the rows of the coarse grid
    // (those read the coarse grid only). The rows beside a row on the
    // coarse grid read its coarse columns.
    static bool readByNoOther(const PassLayout<Coord>& p, int y) { return p.everyPoint || !onGrid(y, p.coarse); }

    static void commit(const PictureOutput& out, const PassLayout<Coord>& p, int y, const std::uint8_t* values,
                       const std::uint8_t* marks) {
        if (!out.show) {
            std::memcpy(&out.rows.at(0, y), values, static_cast<std::size_t>(p.width));
            return;
        }
        for (int x = 0; x < p.width; x += p.s) {
            if (marks[x] == notVisited) continue;
            if (marks[x] == painted) out.paint(x, y, values[x]);
            out.rows.at(x, y) = values[x];
        }
    }

    RowPool& pool_;
    int window_;
    int slotBase_ = 0;  // the slot of row 0 of the pass: not 0 where carried rows continue
    std::size_t width_;
    std::vector<Coord> ims_;  // imaginary coordinate of each row of the pass
    // Slot k of a pass's window: width_ bytes at values_ + k * width_, the
    // same at marks_ (which only show mode reads). Neither is cleared between
    // pictures: a row writes every byte its commit reads.
    std::uint8_t* values_;
    std::uint8_t* marks_;
};

}  // namespace spiralux::gen
