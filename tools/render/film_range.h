// Part of a film: frames first..last (1-based, as the frame files are
// numbered) drawn on their own. A film's frames depend on nothing but the
// settings: frame k is drawn at the first width with the zoom factor applied
// k - 1 times, and its iteration bound follows from that width.
#pragma once

#include <optional>
#include <string>

#include "app/core/picture_settings.h"
#include "app/core/place.h"

namespace spiralux::render {

struct FrameRange {
    int first = 1;
    int last = 1;
};

// Reads "A-B" with 1 <= A <= B; nothing when the text is not of that form.
std::optional<FrameRange> parseFrameRange(const std::string& text);

// The settings that start a film run at frame range.first and draw
// range.last - range.first + 1 frames, each as the whole film draws it.
PictureSettings settingsForFrames(const PictureSettings& film, FrameRange range);
// The same with Deep Zoom on: the place at the range's first frame, the width
// multiplied in full precision as the whole run multiplies it; its rounding
// goes into the settings.
PictureSettings settingsForFrames(const PictureSettings& film, FrameRange range, DeepZoom& deep);

}  // namespace spiralux::render
