// Speed of the deep engine: the two difference kernels, the approximation
// table's cut, the reference orbit's share of a picture, and 15 threads
// against one.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/drawing/frame_buffer.h"
#include "generator/deep/deep_engine.h"
#include "generator/fixed_batch.h"
#include "generator/generator_state.h"

namespace {

using namespace spiralux;
using namespace spiralux::gen::deep;

// The system's load over the last minute: the other work beside a measurement.
double loadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// A picture's kernel with its orbit and (optionally) its table.
struct Kernel {
    DeepPlace place;
    std::unique_ptr<ReferenceOrbit> orbit;
    std::unique_ptr<ApproximationTable> table;
    std::unique_ptr<WideApproximationTable> wideTable;
    DeepPixels pixels;
    Kernel(const char* re, const char* im, const char* width, int w, int h, int bound, bool useTable) {
        DeepCall call;
        call.centreRe = re;
        call.centreIm = im;
        call.width = width;
        call.maxIterations = bound;
        place = *readPlace(call, w, h);
        orbit = std::make_unique<ReferenceOrbit>(place.key);
        while (!orbit->extend(1 << 20)) {}
        if (useTable) {
            table = std::make_unique<ApproximationTable>(orbit->values(), orbit->length() - 1, largestDc(place, w, h));
            if (place.wide) wideTable = wideTableFor(place, *orbit, w, h);
        }
        pixels = pixelsFor(place, *orbit, bound, w, h, table.get(), wideTable.get());
    }
};

// Iterations per CPU second of one kernel on one core, over a 64 x 48 picture
// without the table, two pixels at a time as the scan runs it: the steps are
// the counts (the bound + 1 inside).
void kernelRate(benchmark::State& state, const char* width) {
    const Kernel k("0", "1", width, 64, 48, 3000, false);
    std::int64_t steps = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; x += 2) {
                int n0, n1;
                k.pixels.countPair(x, x + 1, y, n0, n1);
                steps += (n0 >= 0 ? n0 : 3001) + (n1 >= 0 ? n1 : 3001);
            }
        cpu += cpuSeconds() - t0;
    }
    state.counters["G iterations/CPU s"] = static_cast<double>(steps) / cpu * 1e-9;
}
void BM_DeepWideKernel(benchmark::State& s) { kernelRate(s, "1e-1000"); }
BENCHMARK(BM_DeepWideKernel)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The double kernel on the same picture as the scan runs it, each row in one
// batch, with the lanes of each instruction set (scalar: the scalar loop two
// pixels at a time), and with the table where the place gives it blocks.
void doubleKernelRate(benchmark::State& state, DoubleLanesKernel lanes, const char* re, const char* im,
                      bool useTable = false) {
    if (lanes == iterateDoubleLanesAvx2 && !gen::avx2Available()) {
        state.SkipWithError("this processor has no AVX2");
        return;
    }
    Kernel k(re, im, "1e-50", 64, 48, 3000, useTable);
    k.pixels.doubleLanes = lanes;
    int xs[64];
    for (int x = 0; x < 64; ++x) xs[x] = x;
    std::int64_t steps = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        for (int y = 0; y < 48; ++y) {
            int n[64];
            k.pixels.countBatch(xs, 64, y, n);
            for (const int c : n) steps += c >= 0 ? c : 3001;
        }
        cpu += cpuSeconds() - t0;
    }
    state.counters["G iterations/CPU s"] = static_cast<double>(steps) / cpu * 1e-9;
}
void BM_DeepDoubleKernel(benchmark::State& state, DoubleLanesKernel lanes) { doubleKernelRate(state, lanes, "0", "1"); }
BENCHMARK_CAPTURE(BM_DeepDoubleKernel, avx2, iterateDoubleLanesAvx2)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_DeepDoubleKernel, sse2, iterateDoubleLanesSse2)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_DeepDoubleKernel, scalar, iterateDoubleLanesScalar)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// With the table: its blocks (counted as the steps they stand for) and the
// test of its first radius before every step.
void BM_DeepDoubleKernelTable(benchmark::State& state, DoubleLanesKernel lanes) {
    doubleKernelRate(state, lanes, "0", "1", true);
}
BENCHMARK_CAPTURE(BM_DeepDoubleKernelTable, avx2, iterateDoubleLanesAvx2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DeepDoubleKernelTable, sse2, iterateDoubleLanesSse2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DeepDoubleKernelTable, scalar, iterateDoubleLanesScalar)->Unit(benchmark::kMillisecond);

// The same loop where every pixel stays to the bound (inside the set near
// -0.1 + 0.1i): the steps alone, without lanes changing pixels.
void BM_DeepDoubleKernelInside(benchmark::State& state, DoubleLanesKernel lanes) {
    doubleKernelRate(state, lanes, "-0.1", "0.1");
}
BENCHMARK_CAPTURE(BM_DeepDoubleKernelInside, avx2, iterateDoubleLanesAvx2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DeepDoubleKernelInside, sse2, iterateDoubleLanesSse2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DeepDoubleKernelInside, scalar, iterateDoubleLanesScalar)->Unit(benchmark::kMillisecond);

// At the nucleus of the period-3 minibrot, where every pixel of a 1e-20
// wide picture runs the 200,000 steps of the bound: the steps performed and
// the time with the table against without.
const char* const tablePlaceRe = "-0.75";
const char* const tablePlaceIm = "1e-5";
void BM_DeepTable(benchmark::State& state) {
    const bool useTable = state.range(0) != 0;
    const Kernel k(tablePlaceRe, tablePlaceIm, "1e-20", 32, 24, 400000, useTable);
    DeepSteps steps;
    for (auto _ : state) {
        steps = DeepSteps{};
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x)
                benchmark::DoNotOptimize(iterateDoubleCounting(
                    k.pixels, std::ldexp(k.pixels.dcMantissaRe(x), static_cast<int>(k.place.halfExponent)),
                    std::ldexp(k.pixels.dcMantissaIm(y), static_cast<int>(k.place.halfExponent)), steps));
    }
    state.counters["steps performed"] = static_cast<double>(steps.single + steps.blocks);
    state.counters["blocks"] = static_cast<double>(steps.blocks);
}
BENCHMARK(BM_DeepTable)->Arg(0)->Arg(1)->ArgName("table")->Unit(benchmark::kMillisecond);

// A wide picture (c = i, 1e-1000 wide, 64 x 48) with the tables against without.
void BM_DeepWideTable(benchmark::State& state) {
    const Kernel k("0", "1", "1e-1000", 64, 48, 3000, state.range(0) != 0);
    for (auto _ : state)
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; x += 2) {
                int n0, n1;
                k.pixels.countPair(x, x + 1, y, n0, n1);
                benchmark::DoNotOptimize(n0 + n1);
            }
}
BENCHMARK(BM_DeepWideTable)->Arg(0)->Arg(1)->ArgName("table")->Unit(benchmark::kMillisecond);

// A 1920 x 1080 deep picture through the engine, with `threads` threads.
struct Timed {
    double wall, cpu;
};
// A deep picture's place.
struct Place {
    const char *re, *im, *width;
    int bound;
};
Timed drawPicture(int threads, const Place& place, bool newOrbit) {
    setenv("SPIRALUX_THREADS", std::to_string(threads).c_str(), 1);
    gen::GeneratorState st{};
    st.settingsCopy.pictureWidth = 1920;
    st.settingsCopy.pictureHeight = 1080;
    st.settingsCopy.backgroundIndex = 145;
    st.settingsCopy.algorithm = 0;
    st.drawState = Drawing;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(rowStride(1920)) * 1080);
    st.bits = bits.data();
    static std::shared_ptr<DeepCache> kept;
    if (!newOrbit) st.deep = kept;
    DeepCall call;
    call.centreRe = place.re;
    call.centreIm = place.im;
    call.width = place.width;
    call.maxIterations = place.bound;
    call.colourCount = 236;
    call.newPicture = 1;
    const double c0 = cpuSeconds();
    const auto w0 = std::chrono::steady_clock::now();
    drawDeep(st, call, plat::HDC{});
    kept = st.deep;
    unsetenv("SPIRALUX_THREADS");
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count(), cpuSeconds() - c0};
}

// The reference orbit's share of a 1920 x 1080 picture's CPU time: the
// orbit alone (a 1 x 1 picture) against the whole picture, 15 threads.
void BM_DeepOrbitShare(benchmark::State& state) {
    for (auto _ : state) {
        const Timed whole = drawPicture(15, {"0", "1", "1e-300", 3000}, true);
        gen::GeneratorState st{};
        st.settingsCopy.pictureWidth = 1;
        st.settingsCopy.pictureHeight = 1;
        st.drawState = Drawing;
        std::uint8_t bit[4] = {};
        st.bits = bit;
        DeepCall call;
        call.centreRe = "0";
        call.centreIm = "1";
        call.width = "1e-300";
        call.orbitWidth = "5.2e-297";  // the same pixel as 1920 pixels of 1e-300
        call.maxIterations = 3000;
        call.colourCount = 236;
        call.newPicture = 1;
        const double c0 = cpuSeconds();
        drawDeep(st, call, plat::HDC{});
        const double orbit = cpuSeconds() - c0;
        state.counters["orbit share %"] = orbit / whole.cpu * 100;
        state.counters["picture CPU s"] = whole.cpu;
    }
}
BENCHMARK(BM_DeepOrbitShare)->Iterations(1)->Unit(benchmark::kMillisecond);

// The kernel alone on every pixel of a 1920 x 1080 picture, on `threads`
// plain threads that take the rows one at a time: no scan, no pool, no
// pump. What the machine itself gives for 15 threads against one (where
// busy cores slow each other, as virtual cores sharing physical ones do),
// the bound of any scan.
double kernelOnly(const Kernel& k, int threads) {
    std::atomic<int> next{0};
    auto rows = [&k, &next] {
        int sum = 0;
        for (int y; (y = next.fetch_add(1)) < 1080;)
            for (int x = 0; x < 1920; x += 2) {
                int n0, n1;
                k.pixels.countPair(x, x + 1, y, n0, n1);
                sum += n0 + n1;
            }
        benchmark::DoNotOptimize(sum);
    };
    const auto w0 = std::chrono::steady_clock::now();
    {
        std::vector<std::jthread> workers;
        for (int t = 1; t < threads; ++t) workers.emplace_back(rows);
        rows();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
}

// 15 threads against one on a 1920 x 1080 deep picture, in one run, the
// orbit kept: with the row pool started by the first picture on 15 threads
// (cold, as the first picture of a program) and kept (warm, every later
// one), beside the kernel alone on the same machine at the same time.
// Place 0 takes about half a second on one thread; place 1, near a
// minibrot with a bound of 20,000, about thirteen.
const Place threadPlaces[] = {{"0", "1", "1e-50", 1000}, {"-0.7436438870371587", "0.1318259042053119", "1e-25", 20000}};
void BM_DeepThreads(benchmark::State& state) {
    const Place& place = threadPlaces[state.range(0)];
    const Kernel k(place.re, place.im, place.width, 1920, 1080, place.bound, true);
    for (auto _ : state) {
        drawPicture(1, place, true);
        const Timed one = drawPicture(1, place, false);
        const Timed cold = drawPicture(15, place, false);
        const Timed warm = drawPicture(15, place, false);
        const double kernelOne = kernelOnly(k, 1), kernelFifteen = kernelOnly(k, 15);
        state.counters["15 threads / 1 (wall)"] = one.wall / cold.wall;
        state.counters["15 / 1 warm pool"] = one.wall / warm.wall;
        state.counters["kernel alone 15 / 1"] = kernelOne / kernelFifteen;
        state.counters["1 thread s"] = one.wall;
        state.counters["load average"] = loadAverage();
    }
}
BENCHMARK(BM_DeepThreads)->Arg(0)->Arg(1)->ArgName("place")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
