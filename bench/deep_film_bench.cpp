// Deep Zoom films as spiralux-render draws them, frame files written: the
// 500-frame film of the deep tests' boundary point (width 3 to 4.4e-23), and
// films of Example 1's centre, inside the set, where every pixel runs to its
// bound. Wall time of the whole run on every thread, CPU time beside it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/render/render_options.h"
#include "tools/render/render_session.h"

namespace {

namespace fs = std::filesystem;

// The Misiurewicz point of tests/support/mpfr_reference.h, to 60 digits.
const char* const boundaryRe = "-0.228155493653961819214572014099126006737398351174508032379598";
const char* const boundaryIm = "1.11514250803993735974576463631501406818877809046795460362747";

struct Film {
    const char* name;
    std::vector<std::string> options;
};

const std::vector<Film>& films() {
    static const std::vector<Film> all = {
        {"boundary point, 500 frames from 3, 48x36, algorithm 0",
         {"--centre", boundaryRe, boundaryIm, "--width", "3", "--film", "500", "--size", "48x36", "--algorithm", "0"}},
        {"boundary point, 500 frames from 3, 640x480",
         {"--centre", boundaryRe, boundaryIm, "--width", "3", "--film", "500", "--size", "640x480"}},
        {"Example 1, 500 frames from 3, 640x480", {"--example", "1", "--film", "500", "--size", "640x480"}},
        {"Example 1's centre, 100 frames from 1e-20, 320x240, algorithm 0",
         {"--centre", "-0.7", "0", "--width", "1e-20", "--film", "100", "--size", "320x240", "--algorithm", "0"}},
    };
    return all;
}

void BM_DeepFilm(benchmark::State& state) {
    const Film& film = films()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(film.name);
    const fs::path folder = fs::temp_directory_path() / ("spiralux_deep_film_bench_" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::vector<std::string> args = {"--deep-zoom", "on", "--zoom", "10", "--frames", (folder / "F.BMP").string()};
    args.insert(args.end(), film.options.begin(), film.options.end());
    std::string error;
    const auto options = spiralux::render::parseRenderOptions(args, error);
    if (!options) {
        state.SkipWithError(error.c_str());
        fs::remove_all(folder);
        return;
    }
    for (auto _ : state) {
        const spiralux::render::RenderResult result = spiralux::render::renderWithProgram(*options, false);
        if (result.exitCode != 0) {
            state.SkipWithError(result.message.c_str());
            break;
        }
        state.counters["frames"] = result.framesDrawn;
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_DeepFilm)
    ->DenseRange(0, 3)
    ->ArgName("film")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);

}  // namespace
