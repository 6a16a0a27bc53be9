// Playback speed at speed 15 (no delay): frames painted straight from the
// store, one message taken after each, on the headless and the Qt backend.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

#include "app/core/program_state.h"
#include "app/film/animation.h"
#include "app/film/film_file.h"
#include "app/shell/startup.h"
#include "bench/film_bench_data.h"
#include "platform/headless.h"
#include "platform/messages.h"
#include "platform/qt_backend.h"
#include "platform/window.h"

namespace {

using namespace spiralux;

constexpr int filmFrames = 60;

// The program started, a 640 x 480 film of filmFrames frames loaded, played once forwards.
bool startWithFilm(bool qt) {
    // Both runs begin from the headless backend and a cleared program; the Qt backend is then
    // installed over it, before startProgram creates the window.
    plat::headless::reset();
    resetProgram();
    if (qt) {
        // Without a platform chosen in the environment, Qt runs offscreen and needs no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt keeps references to argc and argv for as long as its application object lives, so
        // these must be static and not locals that end with this function.
        static int argc = 1;
        static char name[] = "spiralux-qt-bench";
        static char* argv[] = {name, nullptr};
        plat::qt::install(argc, argv);
    }
    PictureSettings s{};
    setStartupDefaults(s);
    s.autoStart = 0;
    s.pictureWidth = 640;
    s.pictureHeight = 480;
    // One playFilm call has to show each frame once, because the counters below take every pass as
    // filmFrames frames. Playing back and forth or without end would break that sum.
    s.pong = 0;
    s.continuous = 0;
    s.reverse = 0;
    s.animSpeed = 15;
    if (!startProgram(plat::HINSTANCE{1}, plat::HINSTANCE{}, "", plat::SW_SHOWNORMAL, &s)) return false;
    const std::vector<std::uint8_t> film = bench::filmFileBytes(640, 480, filmFrames);
    if (!readFilmData(program(), film.data(), film.size())) return false;
    // Empties the queue of what the start and the loading left in it, so that the first timed pass
    // doesn't pay for those messages.
    plat::MSG msg;
    while (plat::PeekMessage(&msg, plat::HWND{}, 0, 0, plat::PM_REMOVE)) plat::DispatchMessage(&msg);
    return program().film.store.count == filmFrames;
}

void playback(benchmark::State& state, bool qt) {
    if (!startWithFilm(qt)) {
        state.SkipWithError("start-up or the film failed");
        return;
    }
    Program& p = program();
    for (auto _ : state) {
        // Set before every call, so that each pass starts in the same state whatever the playback
        // before it left behind.
        p.drawState = Animating;
        benchmark::DoNotOptimize(playFilm(p.mainWindow));
    }
    // The program is marked idle before its window is destroyed, so the teardown doesn't run as if
    // a film were still playing.
    p.drawState = Idle;
    plat::DestroyWindow(p.mainWindow);
    plat::headless::reset();
    resetProgram();
    state.SetItemsProcessed(state.iterations() * filmFrames);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * filmFrames), benchmark::Counter::kIsRate);
}

void BM_Playback640x480Speed15_Headless(benchmark::State& state) { playback(state, false); }
BENCHMARK(BM_Playback640x480Speed15_Headless)->Unit(benchmark::kMillisecond);

void BM_Playback640x480Speed15_Qt(benchmark::State& state) { playback(state, true); }
BENCHMARK(BM_Playback640x480Speed15_Qt)->Unit(benchmark::kMillisecond);

}  // namespace
