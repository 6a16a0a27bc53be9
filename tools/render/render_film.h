// Film files in spiralux-render: the film drawn saved with Save Film As, or a
// film loaded with Load Film and its frames written as BMP files.
#pragma once

#include <string>

#include "app/core/program_state.h"
#include "tools/render/render_options.h"

namespace spiralux::render {

// Each returns what the program told the user (its warnings), empty when all went well.
std::string saveFilmWithProgram(Program& p, const std::string& path, bool showProgress);
// Loads the film of options.loadFilm; writes every frame when options.frames
// is set and frame 0 (or options.frame) to options.output when that is set.
std::string loadFilmWithProgram(Program& p, const RenderOptions& options, bool showProgress, int& framesLoaded);

}  // namespace spiralux::render
