// Playing the held film in the main window: Animate (1024) and Stop animation (1025).
#pragma once

#include "platform/types.h"

namespace spiralux {

// Milliseconds to wait after each frame at this speed: 200 - 200 x speed / 15
// (truncated), none (0) from 15 on.
int animationDelay(int speed);
// Paints the frames straight from the store in the order pong, reverse and
// continuous give, one message taken after each frame, until the draw state
// leaves Animating or a single pass is done. Returns the frame shown last.
// Needs at least two frames and the draw state Animating.
int playFilm(plat::HWND window);
// Animate: plays the film under the animation's menus and title; the frame
// shown last becomes the picture.
void animateCommand(plat::HWND window);

}  // namespace spiralux
