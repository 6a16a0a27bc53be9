// Film files in spiralux-render: the film drawn saved with Save Film As, or a
// film loaded with Load Film and its frames written as BMP or PNG files.
#pragma once

#include <string>

#include "app/core/program_state.h"
#include "tools/render/render_options.h"
#include "tools/render/render_session.h"

namespace spiralux::render {

// Saves the held film at exactly path; false when it was not written.
bool saveFilmWithProgram(Program& p, const std::string& path, bool showProgress);
// Loads the film of options.loadFilm; writes every frame when options.frames
// is set.
// A file with no whole frame in it is refused before anything is read; a
// film whose file ends inside a frame is noted in result.notes. Returns what
// went wrong, empty when all went well; result.framesDrawn gets the frames held.
std::string loadFilmWithProgram(Program& p, const RenderOptions& options, bool showProgress, RenderResult& result);
// Writes frame 0 of the loaded film (or options.frame) to options.output when
// that is set; what went wrong, or empty.
std::string writeChosenFrame(Program& p, const RenderOptions& options);

}  // namespace spiralux::render
