// Pause and Resume against an uninterrupted picture: example 6 at 1600 x 962
// with 999 iterations (floating point, interpolation in the last two passes,
// every hardware thread), paused in the middle of each pass and resumed. Prints the
// CPU seconds of each (the best of five) and whether the pixels are the same.
// A picture paused in a later pass resumes by computing every point of the
// rest of that pass, so its pixels may differ and it costs more; a pause in
// the first pass keeps the rows other threads finished ahead of it.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/core/picture_settings.h"
#include "app/drawing/frame_buffer.h"
#include "app/drawing/generator_arguments.h"
#include "generator/library_loader.h"
#include "platform/headless.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "protocol/generator_protocol.h"

namespace {

using namespace spiralux;

constexpr int width = 1600, height = 962;

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

plat::LRESULT quietProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    return plat::DefWindowProc(hwnd, message, wParam, lParam);
}

void drain() {
    plat::MSG msg;
    while (plat::PeekMessage(&msg, plat::HWND{}, 0, 0, plat::PM_REMOVE)) {}
}

struct Drawn {
    double cpu = 1e30;
    std::vector<std::uint8_t> bits;
};

// pauseAfter < 0: uninterrupted; else Pause after that many rows, then Resume.
Drawn draw(gen::MandMainFunction mandMain, plat::HWND window, const PictureSettings& s, int pauseAfter) {
    Drawn best;
    const GeneratorArguments a = generatorArguments(s, fixedPointTolerance);
    for (int repeat = 0; repeat < 5; ++repeat) {
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(rowStride(width)) * height, 145);
        PictureSettings copy = s;
        drain();
        auto call = [&](std::int16_t newPicture) {
            mandMain(a.leftRe, a.bottomIm, a.pixelSize, s.iterations, s.paletteSize, newPicture, plat::HDC{}, 0, &copy,
                     Drawing, bits.data());
        };
        const double start = processCpuSeconds();
        if (pauseAfter >= 0) {
            for (int i = 0; i < pauseAfter; ++i) plat::PostMessage(window, plat::WM_USER, 0, 0);
            plat::PostMessage(window, plat::WM_COMMAND, pauseDrawingCommand, 0);
            call(1);
            drain();
            call(0);
        } else {
            call(1);
        }
        const double cpu = processCpuSeconds() - start;
        if (cpu < best.cpu) best = Drawn{cpu, std::move(bits)};
    }
    return best;
}

}  // namespace

int main() {
    plat::headless::reset();
    plat::WNDCLASS wc;
    wc.lpfnWndProc = quietProc;
    wc.lpszClassName = "ResumeBench";
    if (plat::RegisterClass(&wc) == 0) return 1;
    const plat::HWND window = plat::CreateWindow("ResumeBench", "", plat::WS_POPUP, 0, 0, width, height, plat::HWND{},
                                                 plat::HMENU{}, plat::HINSTANCE{}, nullptr);
    gen::GeneratorLibrary library(87);
    if (!library.entry()) {
        std::fprintf(stderr, "resume_cpu: libplexgn87.so not found\n");
        return 1;
    }
    PictureSettings s{};
    setStartupDefaults(s);
    s.pictureWidth = width;
    s.pictureHeight = height;
    s.paletteSize = 236;
    s.backgroundIndex = 145;
    // A picture that costs seconds: the edge of the set at the largest bound.
    useExampleArea(s, exampleAreas[5]);
    s.iterations = 999;
    s.algorithm = 1;
    const Drawn whole = draw(library.entry(), window, s, -1);
    std::printf("Pause and Resume, example 6, %dx%d, %d iterations, algorithm %d, CPU seconds (best of 5)\n", width,
                height, s.iterations, s.algorithm);
    std::printf("| paused | CPU s | against uninterrupted | pixels |\n|---|---|---|---|\n");
    std::printf("| never | %.3f | 100.0 %% | - |\n", whole.cpu);
    // Rows per pass: 121, 241, 481 and 962; each pause halfway through one.
    const struct {
        const char* where;
        int rows;
    } pauses[] = {{"in the 8-pass", 60},
                  {"in the 4-pass", 121 + 120},
                  {"in the 2-pass", 121 + 241 + 240},
                  {"in the 1-pass", 121 + 241 + 481 + 480}};
    bool same = true;
    for (const auto& p : pauses) {
        const Drawn resumed = draw(library.entry(), window, s, p.rows);
        same = same && resumed.bits == whole.bits;
        std::printf("| %s (row %d) | %.3f | %.1f %% | %s |\n", p.where, p.rows, resumed.cpu,
                    100.0 * resumed.cpu / whole.cpu,
                    resumed.bits == whole.bits ? "the same" : "differ (the rest of the pass computed in full)");
    }
    plat::DestroyWindow(window);
    return same ? 0 : 1;
}
