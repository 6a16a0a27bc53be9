// Speed of film files: the run-length code of a 1920 x 1080 frame both ways,
// and loading a 500-frame 640 x 480 film file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/core/program_state.h"
#include "app/film/film_file.h"
#include "app/film/frame_rle.h"
#include "app/shell/startup.h"
#include "bench/film_bench_data.h"
#include "platform/headless.h"
#include "platform/headless/headless_backend.h"
#include "platform/window.h"

namespace {

using namespace spiralux;

// A frame of the picture kind, or of alternating pixels (the code's worst case: every byte a run of one).
std::vector<std::uint8_t> benchFrame(bool alternating) {
    // At 1920 pixels the row stride equals the width, so both kinds of frame hold 1920 x 1080 =
    // 2,073,600 bytes and their throughputs can be compared directly.
    if (!alternating) return bench::mandelbrotFrame(1920, 1080);
    std::vector<std::uint8_t> frame(1920u * 1080u);
    // The bytes go 5, 7, 5, 7, so no byte equals its neighbour and the encoder finds no run to
    // shorten.
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = i % 2 ? 7 : 5;
    return frame;
}

void BM_RleEncode1920x1080(benchmark::State& state) {
    const std::vector<std::uint8_t> frame = benchFrame(state.range(0) != 0);
    std::size_t encoded = 0;
    for (auto _ : state) {
        // Set back for each pass, so that code_bytes ends as the size of one encoded frame and not
        // the sum over the passes.
        encoded = 0;
        // The sink only counts what it is given. Storing the code here would add the cost of a
        // growing vector to the time.
        encodeFrame(frame.data(), static_cast<std::uint32_t>(frame.size()), [&](const std::uint8_t* data, std::size_t n) {
            benchmark::DoNotOptimize(data);
            encoded += n;
            return true;
        });
    }
    // Counts the bytes of the plain frame, not of its code, so that the rate doesn't depend on how
    // well the frame compresses.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * frame.size()));
    state.counters["code_bytes"] = static_cast<double>(encoded);
}
BENCHMARK(BM_RleEncode1920x1080)->ArgName("alternating")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RleDecode1920x1080(benchmark::State& state) {
    const std::vector<std::uint8_t> frame = benchFrame(state.range(0) != 0);
    // Encoded before the loop, so only decoding is timed.
    const std::vector<std::uint8_t> code = bench::encodedFrame(frame);
    std::vector<std::uint8_t> out(frame.size());
    for (auto _ : state) {
        std::size_t at = 0;
        // Stands in for a file read: it hands over at most room bytes and moves at forward by as
        // many. Since at never passes code.size(), the subtraction can't wrap, and once the code
        // is used up the reader returns 0. Both at and the decoder are new in each pass, so every
        // pass starts at the first byte of the code.
        FrameDecoder decoder([&](std::uint8_t* buffer, std::size_t room) {
            const std::size_t n = std::min(room, code.size() - at);
            std::memcpy(buffer, code.data() + at, n);
            at += n;
            return n;
        });
        benchmark::DoNotOptimize(decoder.decodeFrame(out.data(), static_cast<std::uint32_t>(out.size())));
    }
    // Compares once, after the loop, so the check costs no measured time; it sees what the last
    // pass left in out.
    if (out != frame) state.SkipWithError("the decoded frame differs");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * frame.size()));
}
BENCHMARK(BM_RleDecode1920x1080)->ArgName("alternating")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Load Film's reader on a 500-frame 640 x 480 file, through the program on the headless backend.
void BM_LoadFilm500x640x480(benchmark::State& state) {
    // The process id keeps benchmarks running at the same time from writing to each other's file.
    const std::string path = "/tmp/spiralux_bench_" + std::to_string(getpid()) + ".flm";
    {
        // The block frees the film's bytes before the timed part begins; from then on only the
        // file on disk is needed.
        const std::vector<std::uint8_t> file = bench::filmFileBytes(640, 480, 500);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) {
            state.SkipWithError("cannot write the film file");
            return;
        }
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
        state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
    }
    // The backend and the program's state are both cleared before the start, so nothing from an
    // earlier benchmark in this process carries over.
    plat::headless::reset();
    resetProgram();
    PictureSettings s{};
    setStartupDefaults(s);
    s.autoStart = 0;
    if (!startProgram(plat::HINSTANCE{1}, plat::HINSTANCE{}, "", plat::SW_SHOWNORMAL, &s)) {
        state.SkipWithError("start-up failed");
        std::remove(path.c_str());
        return;
    }
    Program& p = program();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readFilm(p, path.c_str()));
        // The frame count in the store decides success; the value readFilm returns is only kept
        // from being optimised away.
        if (p.film.store.count != 500) state.SkipWithError("not every frame was loaded");
    }
    std::remove(path.c_str());
    // The window goes first, while the backend it was created on and the program that holds its
    // handle are still as they were; only then are both reset.
    plat::DestroyWindow(p.mainWindow);
    plat::headless::reset();
    resetProgram();
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_LoadFilm500x640x480)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
