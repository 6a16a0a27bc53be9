// The speed table: pictures A-D at 1920x1080 and film E, on one thread and on
// every hardware thread, timed in one run, with the speed-up between them and
// the kernel rates. Prints a Markdown table.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "app/core/picture_settings.h"
#include "app/drawing/frame_buffer.h"
#include "app/drawing/generator_arguments.h"
#include "generator/library_loader.h"
#include "generator/mand_main.h"
#include "platform/system.h"
#include "tools/render/render_options.h"
#include "tools/render/render_session.h"

namespace {

using spiralux::PictureSettings;
using Clock = std::chrono::steady_clock;

// The last argument makes setenv replace an earlier value, so the count can be switched between
// timings in one process.
void useThreads(int n) { setenv("SPIRALUX_THREADS", std::to_string(n).c_str(), 1); }

// This clock adds up the CPU time of all threads in the process, so CPU seconds can exceed wall
// seconds: 8 threads busy for 0.5 s give 4 CPU seconds, a ratio of 8.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Timing {
    // The huge start value makes the first repeat replace it. It stays in place if no repeat runs.
    double wall = 1e30;      // best of the repeats, seconds
    double cpu = 0;          // CPU seconds of that repeat
    // This may come from another repeat than wall and cpu do: repeats of 2 s wall with 3 s CPU and
    // 1 s wall with 4 s CPU leave wall 1, cpu 4 and leastCpu 3.
    double leastCpu = 1e30;  // fewest CPU seconds of any repeat
};

// Runs the work to its end on each repeat before returning, so callers may pass lambdas that
// capture their locals by reference.
template <class Work>
Timing best(int repeats, Work work) {
    Timing t;
    for (int i = 0; i < repeats; ++i) {
        const double cpu0 = processCpuSeconds();
        const auto start = Clock::now();
        work();
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        t.leastCpu = std::min(t.leastCpu, processCpuSeconds() - cpu0);
        if (wall < t.wall) {
            t.wall = wall;
            t.cpu = processCpuSeconds() - cpu0;
        }
    }
    return t;
}

PictureSettings exampleSettings(int example, int algorithm, int width, int height) {
    PictureSettings s{};
    spiralux::setStartupDefaults(s);
    // Examples are numbered from 1 and the array from 0, so example 7 takes element 6. An example
    // below 1 must not be passed.
    spiralux::useExampleArea(s, spiralux::exampleAreas[static_cast<std::size_t>(example - 1)]);
    // The size, palette and algorithm are set after the defaults and the example area, so that
    // neither can overwrite them.
    s.pictureWidth = static_cast<std::int16_t>(width);
    s.pictureHeight = static_cast<std::int16_t>(height);
    s.paletteSize = 236;
    s.backgroundIndex = 145;
    s.algorithm = static_cast<std::int16_t>(algorithm);
    return s;
}

// One picture through the library, in the number format the program chooses.
Timing picture(spiralux::MandMainFunction mandMain, const PictureSettings& s, int repeats) {
    const auto a = spiralux::generatorArguments(s, spiralux::fixedPointTolerance);
    // Fixed point needs both the arguments' own choice and an area within the fixed range;
    // otherwise the generator gets 0 for that flag.
    const bool fixedPoint = a.fixedPoint && spiralux::areaInFixedRange(a, s);
    // The buffer is made once, outside the timed work, and each repeat draws over it. A row takes
    // rowStride bytes, which need not equal the picture's width.
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(spiralux::rowStride(s.pictureWidth)) * s.pictureHeight);
    return best(repeats, [&] {
        mandMain(a.leftRe, a.bottomIm, a.pixelSize, s.iterations, s.paletteSize, 1, plat::HDC{}, fixedPoint ? 1 : 0, &s,
                 spiralux::Drawing, bits.data());
    });
}

// Film E through spiralux-render's own code: 100 frames of 640x480.
Timing film(int repeats, const std::string& output) {
    const std::vector<std::string> args = {"--centre", "-0.562425",     "0.643",  "--width", "3",
                                           "--size",   "640x480",       "--film", "100",     "--zoom",
                                           "10",       "--keep-detail", "on",     "-o",      output};
    std::string error;
    const auto options = spiralux::render::parseRenderOptions(args, error);
    // On refused options the default Timing goes back, with its wall time of 1e30, and main still
    // prints the film row from it.
    if (!options) {
        std::fprintf(stderr, "film options: %s\n", error.c_str());
        return {};
    }
    return best(repeats, [&] { spiralux::render::renderWithProgram(*options, false); });
}

// Iterations per CPU second of one kernel on one thread, from the repeat that
// took the fewest CPU seconds (so a busy machine depresses it less): a square
// inside the main cardioid, where every point runs the whole bound.
double kernelRate(spiralux::MandMainFunction mandMain, bool fixedPoint, int bound) {
    // The setting outlasts this call, so code that times several threads afterwards has to call
    // useThreads again.
    useThreads(1);
    const int w = 64, h = 64;
    PictureSettings s = exampleSettings(1, 0, w, h);
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(spiralux::rowStride(w)) * h);
    // 64 pixels of 0.2 / 64 = 0.003125 span the square from -0.3 to -0.1 on the real axis and from
    // -0.1 to 0.1 on the imaginary one.
    const double pixel = 0.2 / w;
    const Timing t = best(5, [&] {
        // The bound is narrowed to 16 bits here but used whole in the rate below, so it must not
        // exceed 32767.
        mandMain(-0.3, -0.1, pixel, static_cast<std::int16_t>(bound), 236, 1, plat::HDC{}, fixedPoint ? 1 : 0, &s,
                 spiralux::Drawing, bits.data());
    });
    // With a bound of 2000 this is 64 * 64 * 2000 = 8,192,000 iterations; at 0.01 CPU seconds the
    // rate is 819.2 million per second, which main prints as 0.819. The leading cast keeps the
    // product in double.
    return static_cast<double>(w) * h * bound / t.leastCpu;
}

}  // namespace

int main() {
    const spiralux::gen::GeneratorLibrary hardware(87);
    const spiralux::gen::GeneratorLibrary software(86);
    const auto hw87 = hardware.entry();
    const auto sw86 = software.entry();
    // Both libraries are checked before any output, so a missing one cannot leave half a table.
    if (!hw87 || !sw86) {
        std::fprintf(stderr, "generator libraries not found in %s\n", plat::libraryFolder());
        return 1;
    }
    // hardware_concurrency may return 0 when the count is unknown; the table then uses one thread.
    const int all = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("%d hardware threads; load average at the start %.1f\n\n", all, load[0]);
    std::printf("| picture | algorithm | 1 thread | %d threads | speed-up | CPU s / wall s |\n", all);
    std::printf("|---|---|---|---|---|---|\n");
    const struct {
        const char* name;
        int example;
    } pictures[] = {{"A (Example 1)", 1}, {"B (Example 3)", 3}, {"C (Example 6)", 6}, {"D (Example 7)", 7}};
    for (int algorithm : {1, 0})
        for (const auto& p : pictures) {
            const PictureSettings s = exampleSettings(p.example, algorithm, 1920, 1080);
            useThreads(1);
            const Timing one = picture(hw87, s, 3);
            useThreads(all);
            const Timing many = picture(hw87, s, 5);
            // The speed-up compares best wall times, so 2 s against 0.25 s prints 8.0. The last
            // column shows about how many threads were busy on average in the best many-thread
            // repeat.
            std::printf("| %s | %d | %.3f s | %.3f s | %.1f | %.1f |\n", p.name, algorithm, one.wall, many.wall,
                        one.wall / many.wall, many.cpu / many.wall);
            // Flushing shows each row as soon as it is timed, even when the output goes to a pipe
            // or a file.
            std::fflush(stdout);
        }
    {
        // The process number keeps two runs at the same time from writing to one file.
        const std::string output = "/tmp/spiralux-bench-film-" + std::to_string(getpid()) + ".bmp";
        useThreads(1);
        const Timing one = film(1, output);
        useThreads(all);
        const Timing many = film(2, output);
        // Both film timings write to this path, so it is removed only after the second.
        std::remove(output.c_str());
        std::printf("| E (film, 100 frames 640x480) | 1 | %.3f s | %.3f s | %.1f | %.1f |\n", one.wall, many.wall,
                    one.wall / many.wall, many.cpu / many.wall);
    }
    std::printf("\n| kernel, one thread | G iterations per CPU second |\n|---|---|\n");
    std::printf("| fixed point (plexgn87) | %.3f |\n", kernelRate(hw87, true, 2000) * 1e-9);
    std::printf("| x87 extended (plexgn87) | %.3f |\n", kernelRate(hw87, false, 2000) * 1e-9);
    // The smaller bound cuts the work to a quarter of the other kernels'. The rate stays
    // comparable because kernelRate multiplies by the bound it was given.
    std::printf("| software extended (plexgn86) | %.3f |\n", kernelRate(sw86, false, 500) * 1e-9);
    getloadavg(load, 3);
    std::printf("\nload average at the end %.1f\n", load[0]);
    return 0;
}
