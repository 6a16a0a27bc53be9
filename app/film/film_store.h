// The film in memory: frames appended by film runs and loads, read by the
// animation and the film writer, copied back into the picture.
#pragma once

#include <cstdint>

#include "app/core/program_state.h"

namespace spiralux {

// Frees every held frame; the header stays.
void clearFilm(FilmStore& film);
// Keeps the current picture as the next frame (silently nothing beyond 500
// frames; only the block, not the bytes, when the store keeps no pixels). On
// lack of memory shows the warning with " (1)" (allocation) or " (2)"
// (locking), sets the draw state to Paused and keeps nothing.
void appendFrame(Program& p);
// The film header's colour table in the form the display needs.
void prepareColourTable(Program& p);
// Makes frame i the picture: new bits of the frame size, the film's 40-byte
// header over the picture's; nothing when there is no picture yet or no frame i.
void copyFrameToPicture(Program& p, int frame);
std::uint32_t filmFrameSize(const FilmStore& film);
// "Not enough memory to complete the operation" with the suffix (" (1)": no
// block, " (2)": no access to it), as a warning.
void showMemoryWarning(const char* suffix);

}  // namespace spiralux
