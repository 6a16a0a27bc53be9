/*
 * Reads a frame range and moves a film's settings on to the range's first frame by repeating the
 * film's own width step, in doubles or in full precision.
 */
#include "tools/render/film_range.h"

#include <charconv>

#include "app/drawing/drawing_run.h"

namespace spiralux::render {

std::optional<FrameRange> parseFrameRange(const std::string& text) {
    FrameRange range;
    const char* end = text.data() + text.size();
    auto [dash, e1] = std::from_chars(text.data(), end, range.first);
    if (e1 != std::errc{} || dash == end || *dash != '-') return std::nullopt;
    auto [rest, e2] = std::from_chars(dash + 1, end, range.last);
    // Both numbers must use up the text: "3-7x" and "0-4" are refused, while "5-5" is a range of
    // one frame.
    if (e2 != std::errc{} || rest != end || range.first < 1 || range.last < range.first) return std::nullopt;
    return range;
}

PictureSettings settingsForFrames(const PictureSettings& film, FrameRange range) {
    PictureSettings part = film;
    // The same multiplications as the whole run makes, so the widths are equal to the bit.
    for (int k = 1; k < range.first; ++k) part.areaWidth = nextFilmWidth(film, part.areaWidth);
    // For the range 3-7 the width has been stepped twice by now, and five frames are left to draw.
    part.frameCount = static_cast<std::int16_t>(range.last - range.first + 1);
    return part;
}

PictureSettings settingsForFrames(const PictureSettings& film, FrameRange range, DeepZoom& deep) {
    PictureSettings part = settingsForFrames(film, range);
    for (int k = 1; k < range.first; ++k) deep.place = nextFilmPlace(film, deep.place);
    deep.place.storeIn(part);
    return part;
}

}  // namespace spiralux::render
