// The bilinear approximation table of a reference orbit: for a block of 2^l
// steps starting at step m, z -> A z + B dc holds to the doubles' precision
// while |z| < R (and |dc| is within the picture). Blocks start at m = 1 + j 2^l;
// level 0 is one step, each higher level merges two blocks of the one below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace spiralux::gen::deep {

struct Approximation {
    double ar, ai;  // A
    double br, bi;  // B
    double r2;      // R^2; 0 where the block must not be skipped
};

class ApproximationTable {
public:
    // Bytes the table of an orbit with `entries` entries takes.
    static std::size_t bytesFor(std::int64_t entries);
    // Builds the table of orbit Z(0) ... Z(end) for a picture whose |dc| is at most dcMax.
    ApproximationTable(const double* orbit, std::int64_t end, double dcMax);

    int levels() const { return static_cast<int>(levels_.size()); }
    // The block of 2^level steps from step m = 1 + j 2^level.
    const Approximation& at(int level, std::int64_t j) const {
        return levels_[static_cast<std::size_t>(level)][static_cast<std::size_t>(j)];
    }
    std::int64_t count(int level) const {
        return static_cast<std::int64_t>(levels_[static_cast<std::size_t>(level)].size());
    }
    // R^2 of the first level's block from step m, for m = 0 ... end; 0 where
    // none starts at m. A block of any level starts where one of the first
    // level does and is taken only where that one holds: the double loop's
    // lanes test this alone before a step. Empty without a first level.
    const double* firstRadii() const { return firstRadii_.data(); }

private:
    std::vector<std::vector<Approximation>> levels_;
    std::vector<double> firstRadii_;
};

// The same table for pictures below the doubles' range: A, B and R each a
// mantissa with a binary exponent (A = (ar + i ai) 2^ae, the larger part's
// magnitude in [1, 2); R = r 2^re, r = 0 where the block must not be skipped).
struct WideApproximation {
    double ar, ai;
    long ae;
    double br, bi;
    long be;
    double r;
    long re;
};

class WideApproximationTable {
public:
    static std::size_t bytesFor(std::int64_t entries);
    // The orbit's table for a picture whose |dc| is at most dcMax 2^dcExponent.
    WideApproximationTable(const double* orbit, std::int64_t end, double dcMax, long dcExponent);

    int levels() const { return static_cast<int>(levels_.size()); }
    const WideApproximation& at(int level, std::int64_t j) const {
        return levels_[static_cast<std::size_t>(level)][static_cast<std::size_t>(j)];
    }
    std::int64_t count(int level) const {
        return static_cast<std::int64_t>(levels_[static_cast<std::size_t>(level)].size());
    }

private:
    std::vector<std::vector<WideApproximation>> levels_;
};

}  // namespace spiralux::gen::deep
