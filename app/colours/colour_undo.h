// Colors > Undo: the colours and the picture's pixels as they were before
// each of the last few colour commands.
#pragma once

#include "app/core/program_state.h"

namespace spiralux {

// The colours and pixels now, taken before a colour command runs.
ColourStep takeColourStep(const Program& p);
// After the command: keeps the step taken before it when the command changed
// the colours or pixels (the oldest step goes beyond maxColourSteps), else
// forgets it.
void keepColourStep(Program& p, ColourStep before);
// Whether the last step applies to the picture shown: its pixels are still
// those the step's command left (a new picture, a loaded film or a frame of
// an animation leaves nothing to undo).
bool canUndoColours(const Program& p);
// Puts the last step back: the colour settings, both palettes and the pixels;
// the picture shows them at its next paint. False, and every step forgotten,
// when there is none for the picture shown.
bool undoColours(Program& p);

}  // namespace spiralux
