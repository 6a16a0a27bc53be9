// spiralux-render's option parser: the input is a command line, one argument
// per line. Any arguments are parsed without fault; accepted ones are in range.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/render/render_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    std::string error;
    const auto options = spiralux::render::parseRenderOptions(args, error);
    if (!options) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (options->help) return 0;
    const spiralux::PictureSettings& s = options->settings;
    if (s.pictureWidth < 1 || s.pictureHeight < 1) std::abort();
    if (s.generateFilm != 0 && (s.frameCount < 1 || s.frameCount > 500)) std::abort();
    return 0;
}
