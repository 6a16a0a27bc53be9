// Drawing one picture with the generator library, without a display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/render/render_options.h"

namespace spiralux::render {

struct RenderedPicture {
    std::vector<std::uint8_t> header;  // 1064-byte header block, colour table in RGB form
    std::vector<std::uint8_t> bits;
    bool fixedPoint = false;
};

// Draws the picture of the options. False with a message when the generator
// cannot be loaded; a refused pixel size gives the background picture and
// the program's warning in refusal.
bool renderPicture(const RenderOptions& options, RenderedPicture& picture, std::string& error,
                   std::string& refusal);

}  // namespace spiralux::render
