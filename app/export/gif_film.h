// Films as animated GIF files (giflib): one global colour table of the
// film's 256 colours, each frame a full picture shown for the film's frame
// time, and the looping extension when the film loops.
#pragma once

#include "app/export/exported_film.h"

namespace spiralux {

// Encodes the film; false when it has no frame, a side beyond 65535 pixels,
// or the sink refused a write.
bool encodeGifFilm(const ExportedFilm& film, const ByteSink& sink, const ExportProgress& progress);

}  // namespace spiralux
