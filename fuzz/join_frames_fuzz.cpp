// The join of frame files (spiralux-render --join-frames), fed the bytes of
// a frame file: the first byte says how many copies of it (1 to 3) lie in the
// folder as Z001.BMP, Z002.BMP, ... and whether --film names their number;
// the rest is the file. The program is started once, with the model's memory
// kept small, so that a header asking for a huge frame meets the memory check.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/core/program_state.h"
#include "app/film/film_store.h"
#include "fuzz/small_program.h"
#include "platform/headless/scripted_answers.h"
#include "tools/render/join_frames.h"
#include "tools/render/render_options.h"

namespace {

std::filesystem::path& folder() {
    static std::filesystem::path path;
    return path;
}

void removeFolder() { std::filesystem::remove_all(folder()); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder() = std::filesystem::temp_directory_path() / ("spiralux_join_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder());
    std::atexit(removeFolder);
    startSmallProgram();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int copies = 1 + data[0] % 3;
    const bool counted = (data[0] & 4) != 0;
    for (int k = 1; k <= 4; ++k) {
        const std::filesystem::path file = folder() / ("Z00" + std::to_string(k) + ".BMP");
        std::filesystem::remove(file);
        if (k <= copies)
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    std::vector<std::string> args = {"--size",      "16x8",      "--join-frames", (folder() / "Z.BMP").string(),
                                     "--save-film", "unused.flm"};
    if (counted) args.insert(args.end(), {"--film", std::to_string(copies)});
    std::string error;
    const auto options = spiralux::render::parseRenderOptions(args, error);
    if (!options) std::abort();  // the command line is a good one
    spiralux::Program& p = spiralux::program();
    int joined = 0;
    const std::string told = spiralux::render::joinFramesWithProgram(p, *options, joined);
    // Either every frame file was taken or the join said why.
    if (told.empty() != (joined == copies)) std::abort();
    spiralux::clearFilm(p.film.store);
    plat::headless::scriptedAnswers().messageBoxes.clear();
    return 0;
}
