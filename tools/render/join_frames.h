// spiralux-render --join-frames: the frame files of a film, drawn apart (in
// --frame-range pieces, perhaps on other machines), made into the held film
// again, as the whole run would have held it.
#pragma once

#include <string>

#include "app/core/program_state.h"
#include "tools/render/render_options.h"

namespace spiralux::render {

// Reads the frame files named by options.joinFrames (NAME001.BMP, NAME002.BMP,
// ...: the --film N first ones, or all up to the first missing one, which
// must not be a gap before another) into
// the film store. Each must be a BMP file as the program writes it, of the
// film's size (--size) and with its palette (the colour options). Returns
// what went wrong, empty when every frame was taken.
std::string joinFramesWithProgram(Program& p, const RenderOptions& options, int& framesJoined);

}  // namespace spiralux::render
