// spiralux-render: draws pictures and films with the program's own code,
// without a window, and writes them as BMP files.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/export/safe_file.h"
#include "tools/render/render_options.h"
#include "tools/render/render_session.h"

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
    spiralux::removeTemporaryOnSignals();
    const RenderResult result = renderWithProgram(*options, isatty(STDERR_FILENO) != 0);
    if (!result.message.empty()) std::fprintf(stderr, "spiralux-render: %s\n", result.message.c_str());
    return result.exitCode;
}
