// Export Film (Film menu, command 1050): the held film as an animated GIF or
// an MP4 video, for sharing. Enabled when two or more frames are held.
#pragma once

#include <string>

#include "app/core/program_state.h"
#include "app/export/exported_film.h"
#include "platform/types.h"

namespace spiralux {

// Asks for a file (GIF or MP4 type; an extension .gif or .mp4 decides) and
// writes the held film to it in the order, frame time and looping of its
// playback settings, with the wait cursor and the title "Spiralux -
// exporting frame k of n"; warns "Error while exporting film to file" when
// the file could not be written (an existing file then stays as it was).
void exportFilmCommand(plat::HWND window);

// Writes the held film to path, as MP4 when mp4 is set, else as GIF; true
// when the file now holds it. Told after each frame.
bool exportHeldFilm(Program& p, const std::string& path, bool mp4, const ExportProgress& progress);

}  // namespace spiralux
