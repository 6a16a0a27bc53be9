// The Film menu: Parameters, Animate, Stop animation, the animation settings,
// Animation Speed, Load Film and Save Film As (commands 1024 to 1032).
#pragma once

#include "platform/types.h"

namespace spiralux {

void filmCommand(plat::HWND window, unsigned command);
// Save Film As (1031): the held film into the chosen file. The file is
// replaced only when every frame was written; otherwise the program warns
// and an existing file stays as it was.
void saveFilmCommand(plat::HWND window);
// Load Film (1030): the chosen file becomes the held film, its palette the
// picture's, its first frame the picture.
void loadFilmCommand(plat::HWND window);
// The steps of Load Film after the dialog, for the file at path (spiralux-render
// names it itself). 1 when the film was read, else 0 (the program has warned).
int loadFilmFile(plat::HWND window, const char* path);

}  // namespace spiralux
