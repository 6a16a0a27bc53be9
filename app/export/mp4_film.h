// Films as MP4 videos: H.264 (libx264 through the FFmpeg libraries) in 4:2:0
// (yuv420p), one video frame per film frame at the film's frame time. The
// video is put together in memory, where the MP4 muxer can go back to fill
// in its index, and then handed to the sink.
#pragma once

#include <string>

#include "app/export/exported_film.h"

namespace spiralux {

// Encodes the film; false when it has no frame, no H.264 encoder is at hand,
// encoding fails, or the sink refused the bytes. A side of an odd number of
// pixels, which 4:2:0 cannot carry, is made even by repeating the last
// column or row.
// The FFmpeg libraries load only then: the encoder is a library of its own
// in the program's library folder; false when it cannot be opened.
bool encodeMp4Film(const ExportedFilm& film, const ByteSink& sink, const ExportProgress& progress);

// The encoder library's entry point, with encodeMp4Film's meaning.
extern "C" bool spiraluxEncodeMp4(const ExportedFilm& film, const ByteSink& sink, const ExportProgress& progress);
using Mp4EncoderEntry = decltype(&spiraluxEncodeMp4);
inline constexpr char mp4EncoderLibrary[] = "libspiralux-mp4.so";

}  // namespace spiralux
