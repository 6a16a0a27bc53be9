// Pictures as 8-bit indexed PNG files (libpng): the picture's 256 colours as
// the PLTE chunk and its palette indices as the pixels.
#pragma once

#include "app/export/indexed_image.h"

namespace spiralux {

// Encodes the picture; false when the picture is empty or the sink refused a write.
bool encodePng(const IndexedImage& image, const ColourTable& colours, const ByteSink& sink);

}  // namespace spiralux
