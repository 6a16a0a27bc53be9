// Speed of Film > Export Film: a 100-frame 640 x 480 zoom film, drawn once by
// the generator, encoded as an animated GIF and as an MP4 video.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <string>
#include <vector>

#include "app/core/picture_settings.h"
#include "app/drawing/drawing_run.h"
#include "app/drawing/frame_buffer.h"
#include "app/export/gif_film.h"
#include "app/export/mp4_film.h"
#include "generator/mand_main.h"
#include "platform/system.h"

namespace {

using namespace spiralux;

constexpr int frames = 100, width = 640, height = 480;

// The film as a film run draws it: floating point, the width shrinking by
// 10 % a frame, the iteration bound following it.
const std::vector<std::vector<std::uint8_t>>* zoomFilm() {
    // Kept for the life of the process: the first benchmark to ask draws the film and the other
    // gets the same frames. The pointers taken later into these buffers stay good for the same
    // reason. When the library or its entry can't be found, the film stays empty and the caller
    // gets null.
    static std::vector<std::vector<std::uint8_t>> film;
    if (!film.empty()) return &film;
    const std::string path = std::string(plat::libraryFolder()) + "libplexgn87.so";
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto mandMain = library ? reinterpret_cast<gen::MandMainFunction>(dlsym(library, "MAND_MAIN")) : nullptr;
    if (!mandMain) return nullptr;
    PictureSettings s{};
    setStartupDefaults(s);
    s.centreRe = -0.7436439;
    s.centreIm = 0.1318259;
    s.pictureWidth = width;
    s.pictureHeight = height;
    s.paletteSize = 236;
    s.deviceColours = 256;
    s.generateFilm = 1;
    for (int k = 0; k < frames; ++k) {
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(rowStride(width)) * height, 145);
        // Pixels are square, so this one size serves both directions. The call below takes the
        // picture's lower left corner, found by going back half the width and half the height from
        // the centre: an area 3.2 wide gives a pixel of 0.005 and a corner 1.6 to the left of the
        // centre and 240 x 0.005 = 1.2 below it.
        const double pixel = s.areaWidth / width;
        // Worked out anew for every frame, from the width that frame is drawn with.
        const auto bound = static_cast<std::int16_t>(filmIterations(s.areaWidth, s.iterationBase, s.iterationIncrease));
        mandMain(s.centreRe - 0.5 * s.areaWidth, s.centreIm - 0.5 * pixel * height, pixel, bound, 236, 1, plat::HDC{},
                 0, &s, 1, bits.data());
        film.push_back(std::move(bits));
        // Comes after the drawing, so the first frame shows the starting width.
        s.areaWidth = nextFilmWidth(s, s.areaWidth);
    }
    return &film;
}

ExportedFilm exportedFilm(const std::vector<std::vector<std::uint8_t>>& bits) {
    ExportedFilm film;
    film.width = width;
    film.height = height;
    film.stride = static_cast<std::uint32_t>(rowStride(width));
    // Only pointers are stored, so the buffers in bits must outlive the returned film.
    for (const auto& b : bits) film.frames.push_back(b.data());
    // A made-up palette with a distinct colour for every index. The blue part wraps at 256: index
    // 40 gives 40, 215 and 280 - 256 = 24.
    for (int k = 0; k < 256; ++k)
        film.colours[static_cast<std::size_t>(k)] = RgbColour{
            static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(255 - k), static_cast<std::uint8_t>(k * 7)};
    // 20 ms a frame is 50 frames a second.
    film.frameMilliseconds = 20;
    film.loops = true;
    return film;
}

// The encoder is a template argument, so both formats run through the same body and differ in
// nothing but the function called.
template <bool (*encode)(const ExportedFilm&, const ByteSink&, const ExportProgress&)>
void exportFilm(benchmark::State& state) {
    // Fetched before the loop, so drawing the film is never part of the encoding time.
    const auto* bits = zoomFilm();
    if (!bits) return state.SkipWithError("generator library not found");
    const ExportedFilm film = exportedFilm(*bits);
    std::size_t bytes = 0;
    const ByteSink sink = [&](const void*, std::size_t n) {
        bytes += n;
        return true;
    };
    for (auto _ : state) {
        // Set back for each pass, so that MB gives the size of one exported film.
        bytes = 0;
        if (!encode(film, sink, nullptr)) return state.SkipWithError("encoding failed");
    }
    // The rate divides by the measured time: two passes in one second would show 200 frames/s.
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * frames, benchmark::Counter::kIsRate);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_ExportFilmGif(benchmark::State& s) { exportFilm<encodeGifFilm>(s); }
void BM_ExportFilmMp4(benchmark::State& s) { exportFilm<encodeMp4Film>(s); }
// Wall time is used, so that work an encoder may hand to other threads is counted as the wait it
// causes.
BENCHMARK(BM_ExportFilmGif)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportFilmMp4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
