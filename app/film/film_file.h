// Film files (*.flm): the film's 40-byte bitmap header with the palette size
// in biClrUsed, the 256 palette entries (red, green, blue, flags), then every
// frame run-length encoded, back to back. No signature, no frame count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "app/core/program_state.h"

namespace spiralux {

constexpr std::size_t filmPaletteBlockSize = 1024;
constexpr std::size_t filmHeadSize = 40 + filmPaletteBlockSize;

class SafeFileWriter;

// Writes the head of a film file: the film header with biClrUsed =
// paletteSize, and the palette block. False when it cannot be written.
bool writeFilmHead(Program& p, SafeFileWriter& file);
// Appends the encoding of frame i to the file. 1, or 0 when it cannot be
// written or the frame cannot be locked.
int appendFilmFrame(Program& p, int frame, SafeFileWriter& file);
// The held film as a film file, replaced only when head and every frame were
// written. False on failure; an existing file then stays as it was.
bool saveFilm(Program& p, const char* path);

// Writes frame i as Save as writes the picture: a PNG file when the name ends
// in .png (any case), else a BMP file, with the program's header for the
// film's size, the colours of workingPalette and the frame's bits. 1 on success.
int saveFilmFrame(Program& p, int frame, const char* path);

// Whether a film file's first 40 bytes describe frames this program can
// paint: biSize 40, 8 bits per pixel, width and height 1..32767 and a frame
// size of exactly the padded row length times the height.
bool filmHeadAcceptable(const std::uint8_t* head);

// Reads up to `room` bytes; fewer only at the end of the data (0 there).
using FilmSource = std::function<std::size_t(std::uint8_t* buffer, std::size_t room)>;
// Reads a film into the film store, the palette entries and the picture size.
// A refused head shows "Unrecognized file format" and changes nothing. Frames
// are read while data remains, up to 500 ("The maximum number of frames has
// been reached") or until memory runs out (the memory warnings); a frame cut
// short by the end of the data keeps zeros in its tail. 1 when the head was
// accepted, else 0. FilmStore.frameCutShort names a frame cut short.
int readFilmFrom(Program& p, const FilmSource& source);
// The same from a file; "Unable to open file" when it cannot be opened.
int readFilm(Program& p, const char* path);
// The same from the bytes a file would hold.
int readFilmData(Program& p, const std::uint8_t* data, std::size_t size);

}  // namespace spiralux
