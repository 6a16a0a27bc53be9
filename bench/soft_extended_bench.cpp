// Escape-time kernel throughput: SoftExtended against hardware long double.
#include "generator/soft_extended.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace {

using spiralux::gen::SoftExtended;

// This overload pair lets iterate make its escape test in double for either number type, so both
// kernels compare the same kind of value.
double toDouble(long double x) { return static_cast<double>(x); }
double toDouble(SoftExtended x) { return x.toDouble(); }

template <class Real>
int iterate(double cx, double cy, int maxIterations) {
    const Real cr = cx;
    const Real ci = cy;
    Real zr = 0;
    Real zi = 0;
    int n = 0;
    while (n < maxIterations) {
        // The new real part waits in t because the next line still needs the old zr.
        const Real t = zr * zr - zi * zi + cr;
        zi = 2 * zr * zi + ci;
        zr = t;
        ++n;
        const double m = toDouble(zr * zr + zi * zi);
        // The negated comparison also ends the loop when m is NaN. The step that escapes is
        // counted: cx = 2, cy = 0 gives m = 4 on the first pass and returns 1.
        if (!(m < 4.0)) break;
    }
    return n;
}

// A fixed view of the whole set: a mix of escaping and interior points.
std::vector<std::pair<double, double>> points() {
    // The constant seed gives both benchmarks the same 512 points.
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> re(-2.5, 1.5);
    std::uniform_real_distribution<double> im(-1.5, 1.5);
    std::vector<std::pair<double, double>> p(512);
    for (auto& c : p) c = {re(rng), im(rng)};
    return p;
}

template <class Real>
void BM_Kernel(benchmark::State& state) {
    const auto cs = points();
    const int maxIterations = static_cast<int>(state.range(0));
    std::int64_t iterations = 0;
    for (auto _ : state) {
        for (const auto& [cx, cy] : cs) {
            const int n = iterate<Real>(cx, cy, maxIterations);
            benchmark::DoNotOptimize(n);
            // The rate counts iterations really run, not points times the bound, since escaping
            // points stop early.
            iterations += n;
        }
    }
    state.counters["iterations/s"] = benchmark::Counter(static_cast<double>(iterations), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Kernel<SoftExtended>)->Name("Kernel/SoftExtended")->Arg(1000);
BENCHMARK(BM_Kernel<long double>)->Name("Kernel/LongDouble")->Arg(1000);

}  // namespace
