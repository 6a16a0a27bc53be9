// A held film as the film encoders see it: its frames in the order they are
// written, the colours, the time each frame is shown and whether it loops.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/core/picture_settings.h"
#include "app/export/export_state.h"
#include "app/export/indexed_image.h"

namespace spiralux {

struct ExportedFilm {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t stride = 0;                 // bytes per row of every frame
    std::vector<const std::uint8_t*> frames;  // bottom-up bits, in the order written
    ColourTable colours{};
    int frameMilliseconds = 0;  // how long each frame is shown
    bool loops = false;         // plays again from the start, forever
    int mp4Quality = defaultMp4Quality;

    IndexedImage frame(std::size_t i) const { return IndexedImage{width, height, stride, frames[i]}; }
};

// Told after each frame written: how many of how many are done.
using ExportProgress = std::function<void(int written, int total)>;

// The frames a playback of count frames shows, as one pass of the export:
// forward, or backward with reverse; with pong, one swing there and back
// (first to last, then back to the frame after the first), so that the loop
// closes on the first frame as the playback does.
std::vector<int> exportOrder(int count, const PictureSettings& s);
// The film plays again and again when Continuous or Pong is on.
bool exportLoops(const PictureSettings& s);
// The time a frame stays on show at the animation speed: the playback's
// delay, and for the top speed (no delay) 20 ms, the shortest time a GIF
// frame is shown as written by every viewer.
int exportFrameMilliseconds(const PictureSettings& s);

}  // namespace spiralux
