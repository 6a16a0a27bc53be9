// One run of the program without a display: start-up on the headless
// backend, the drawing run for a picture or a film, Save as.
#pragma once

#include <string>

#include "tools/render/render_options.h"

namespace spiralux::render {

struct RenderResult {
    int exitCode = 0;     // 0 done, 1 failed
    std::string message;  // for the user when something went wrong
    std::string notes;    // for the user, whether or not the run went well
    int framesDrawn = 0;
};

// Where the drawing of a picture `height` rows high has got after the
// generator finished `rowsPumped` rows of its four passes (on 8-, 4-, 2- and
// 1-pixel grids, one message each): the pass under way, 1 to 4, and the
// picture row that pass reached, never past the picture's height.
struct RowProgress {
    int pass;
    int row;
};
RowProgress rowProgress(long rowsPumped, int height);

// Draws what the options ask for and writes the files, each exactly at the
// path given. The outputs (-o, --save-film, --export-film) replace their files
// only when the whole run succeeded; frame files stay as they were written.
// Progress goes to standard error when showProgress is set.
RenderResult renderWithProgram(const RenderOptions& options, bool showProgress);

}  // namespace spiralux::render
