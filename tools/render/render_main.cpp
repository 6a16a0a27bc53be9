// spiralux-render: draws a picture without a window and writes it as a BMP file.
#include <cstdio>
#include <string>
#include <vector>

#include "app/export/bmp_file.h"
#include "tools/render/picture_render.h"
#include "tools/render/render_options.h"

int main(int argc, char** argv) {
    using namespace spiralux::render;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = parseRenderOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "spiralux-render: %s\nTry 'spiralux-render --help'.\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(renderUsage, stdout);
        return 0;
    }
    RenderedPicture picture;
    std::string refusal;
    if (!renderPicture(*options, picture, error, refusal)) {
        std::fprintf(stderr, "spiralux-render: %s\n", error.c_str());
        return 1;
    }
    if (!spiralux::writeBmpFile(options->output, picture.header.data(), picture.bits.data(), picture.bits.size())) {
        std::fprintf(stderr, "spiralux-render: Error while saving picture to file %s\n", options->output.c_str());
        return 1;
    }
    if (!refusal.empty()) {
        std::fprintf(stderr, "spiralux-render: %s (the picture holds only the background)\n", refusal.c_str());
        return 1;
    }
    return 0;
}
