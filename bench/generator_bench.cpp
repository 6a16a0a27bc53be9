// Speed of the generator libraries: kernel throughput and whole pictures.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/core/picture_settings.h"
#include "app/drawing/frame_buffer.h"
#include "app/drawing/generator_arguments.h"
#include "generator/library_loader.h"
#include "generator/mand_main.h"

namespace {

using spiralux::PictureSettings;

spiralux::gen::MandMainFunction generator(int variant) {
    // Both libraries are loaded on the first call, whichever is asked for, and stay loaded until
    // the process ends, so the returned entry remains valid. Any variant other than 86 gets the 87
    // library. Callers must check the entry for null.
    static const spiralux::gen::GeneratorLibrary hardware(87), software(86);
    return (variant == 86 ? software : hardware).entry();
}

PictureSettings pictureSettings(int width, int height, int algorithm) {
    PictureSettings s{};
    spiralux::setStartupDefaults(s);
    // The settings hold 16-bit sizes, so width and height must not exceed 32767.
    s.pictureWidth = static_cast<std::int16_t>(width);
    s.pictureHeight = static_cast<std::int16_t>(height);
    s.paletteSize = 236;
    s.deviceColours = 256;
    s.backgroundIndex = 145;
    s.algorithm = static_cast<std::int16_t>(algorithm);
    return s;
}

// A square inside the main cardioid: every point runs the whole bound, so the
// work is exactly width x height x bound iterations.
void kernelThroughput(benchmark::State& state, int variant, bool fixedPoint) {
    auto mandMain = generator(variant);
    if (!mandMain) return state.SkipWithError("generator library not found");
    const int w = 64, h = 64;
    // One pass is 64 x 64 x 2000 = 8,192,000 iterations, the figure the rate below is built on. It
    // holds only while every point runs to the bound.
    const std::int16_t bound = 2000;
    PictureSettings s = pictureSettings(w, h, 0);
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(spiralux::rowStride(w)) * h);
    // 0.2 / 64 = 0.003125, so the picture spans -0.3 to -0.1 on the real axis and -0.1 to 0.1 on
    // the imaginary one. Moving or widening it past the edge of the set would let points escape
    // early and make the reported rate too high.
    const double pixel = 0.2 / w;
    for (auto _ : state) {
        // The number format is forced by the flag here, not chosen from the area, so that each
        // kernel can be timed on the same square.
        mandMain(-0.3, -0.1, pixel, bound, 236, 1, plat::HDC{}, fixedPoint ? 1 : 0, &s, 1, bits.data());
        benchmark::DoNotOptimize(bits.data());
    }
    state.counters["iterations/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * w * h * bound, benchmark::Counter::kIsRate);
}

void BM_FixedKernel87(benchmark::State& s) { kernelThroughput(s, 87, true); }
void BM_FloatKernel87(benchmark::State& s) { kernelThroughput(s, 87, false); }
void BM_FixedKernel86(benchmark::State& s) { kernelThroughput(s, 86, true); }
void BM_FloatKernel86(benchmark::State& s) { kernelThroughput(s, 86, false); }
BENCHMARK(BM_FixedKernel87)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatKernel87)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixedKernel86)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatKernel86)->Unit(benchmark::kMillisecond);

// A full-HD picture of an example, with the number format the program would choose.
void fullHdPicture(benchmark::State& state) {
    // The three arguments come in the order given to ArgNames and ArgsProduct below: example,
    // algorithm, library.
    const int example = static_cast<int>(state.range(0));
    const int algorithm = static_cast<int>(state.range(1));
    const int variant = static_cast<int>(state.range(2));
    auto mandMain = generator(variant);
    if (!mandMain) return state.SkipWithError("generator library not found");
    PictureSettings s = pictureSettings(1920, 1080, algorithm);
    // Examples count from 1 and the array from 0, so example 6 is exampleAreas[5]. The area must
    // be set before generatorArguments reads the settings on the next line.
    spiralux::useExampleArea(s, spiralux::exampleAreas[static_cast<std::size_t>(example - 1)]);
    const auto args = spiralux::generatorArguments(s, spiralux::fixedPointTolerance);
    // Fixed point needs both: the arguments must ask for it and the area must lie in the range the
    // format can hold. Otherwise the picture is drawn in floating point.
    const bool fixedPoint = args.fixedPoint && spiralux::areaInFixedRange(args, s);
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(spiralux::rowStride(1920)) * 1080);
    for (auto _ : state) {
        mandMain(args.leftRe, args.bottomIm, args.pixelSize, s.iterations, s.paletteSize, 1, plat::HDC{},
                 fixedPoint ? 1 : 0, &s, 1, bits.data());
        benchmark::DoNotOptimize(bits.data());
    }
    // The format follows from the area and isn't among the benchmark's arguments, so the label
    // reports it, for example as "fixed plexgn87".
    state.SetLabel(std::string(fixedPoint ? "fixed" : "float") + " plexgn" + std::to_string(variant));
}
// Every combination is run: 4 examples x 3 algorithms x 1 library make 12 pictures.
BENCHMARK(fullHdPicture)
    ->ArgNames({"example", "algorithm", "lib"})
    ->ArgsProduct({{1, 3, 6, 7}, {0, 1, 2}, {87}})
    ->Unit(benchmark::kMillisecond);
// The 86 library gets just two pictures, examples 1 and 6 with algorithm 1; both are also in the
// list above, so the two libraries can be compared on them.
BENCHMARK(fullHdPicture)
    ->ArgNames({"example", "algorithm", "lib"})
    ->ArgsProduct({{1, 6}, {1}, {86}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
