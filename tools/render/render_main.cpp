// spiralux-render: draws pictures and films with the program's own code,
// without a window, and writes them as BMP files.
#include <unistd.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "app/core/messages.h"
#include "app/core/resource_ids.h"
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
    RenderResult result;
    try {
        result = renderWithProgram(*options, isatty(STDERR_FILENO) != 0);
    } catch (const std::bad_alloc&) {
        // Memory the input asked for beyond what the process may have: said as
        // the program says it; the outputs held back are gone with the run.
        result.exitCode = 1;
        result.message = spiralux::loadMessage(spiralux::strings::notEnoughMemory);
    }
    if (!result.notes.empty()) std::fprintf(stderr, "spiralux-render: %s\n", result.notes.c_str());
    if (!result.message.empty()) std::fprintf(stderr, "spiralux-render: %s\n", result.message.c_str());
    return result.exitCode;
}
