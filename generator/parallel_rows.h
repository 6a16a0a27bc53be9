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

#include <cstdint>
#include <vector>

#include "generator/message_pump.h"
#include "generator/progressive_scan.h"
#include "generator/row_pool.h"

namespace spiralux::gen {

template <class Format>
class ParallelRows {
    using Coord = typename Format::Coord;

public:
    explicit ParallelRows(RowPool& pool) : pool_(pool) {}

    int run(GeneratorState& st, Format& f, const PictureOutput& out, const PassLayout<Coord>& p, int startRow,
            Coord& im) {
        if (mustStop(st)) return startRow;
        const int count = startRow < p.height ? (p.height - startRow + p.s - 1) / p.s : 0;
        if (count == 0) return -1;
        std::vector<Coord> ims(static_cast<std::size_t>(count));
        for (Coord& v : ims) {
            v = im;
            im -= p.inc;
        }
        im = ims[0];
        Coord lastRe{};
        const int lastX = p.everyPoint ? -1 : lastColumn(p, f, lastRe);

        const int window = (pool_.workers() + 1) * 8;
        const auto width = static_cast<std::size_t>(p.width);
        values_.assign(static_cast<std::size_t>(window) * width, 0);
        marks_.assign(static_cast<std::size_t>(window) * width, 0);

        const Format& kernel = f;  // all the workers use of the format: pure and shared
        pool_.start(count, window, [&, lastX, lastRe](int i) {
            const std::size_t slot = static_cast<std::size_t>(i % window) * width;
            BufferedRow row{kernel,
                            out,
                            p,
                            startRow + i * p.s,
                            values_.data() + slot,
                            marks_.data() + slot,
                            lastX,
                            lastRe,
                            i > 0 ? ims[static_cast<std::size_t>(i - 1)] : Coord{}};
            scanRow(kernel, row, p, row.y, ims[static_cast<std::size_t>(i)]);
        });
        for (int i = 0; i < count; ++i) {
            const int y = startRow + i * p.s;
            if (mustStop(st)) {
                pool_.stop();
                im = ims[static_cast<std::size_t>(i)];
                return y;
            }
            pool_.waitRow(i);
            const std::size_t slot = static_cast<std::size_t>(i % window) * width;
            commit(out, p, y, values_.data() + slot, marks_.data() + slot);
            pool_.release(i);
            im = ims[static_cast<std::size_t>(i)] - p.inc;
            f.saveIm(im);
            pumpOneMessage(st);
        }
        pool_.stop();
        return -1;
    }

private:
    enum : std::uint8_t { notVisited = 0, computedInside = 1, painted = 2 };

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
            marks[x] = painted;
        }
        void inside(int x) const {
            values[x] = out.background;
            marks[x] = computedInside;
        }
        std::uint8_t at(std::int64_t x, std::int64_t yy) const {
            if (yy == y && x == 0) return values[0];  // this row's column 0 is computed first
            if (yy < y && x == 0) return edgeAbove(aboveFirst, f.re0);
            if (yy < y && x == lastX) return edgeAbove(aboveLast, lastRe);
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

    static void commit(const PictureOutput& out, const PassLayout<Coord>& p, int y, const std::uint8_t* values,
                       std::uint8_t* marks) {
        for (int x = 0; x < p.width; x += p.s) {
            if (marks[x] == notVisited) continue;
            if (marks[x] == painted) out.paint(x, y, values[x]);
            out.rows.at(x, y) = values[x];
            marks[x] = notVisited;
        }
    }

    RowPool& pool_;
    std::vector<std::uint8_t> values_;
    std::vector<std::uint8_t> marks_;
};

}  // namespace spiralux::gen
