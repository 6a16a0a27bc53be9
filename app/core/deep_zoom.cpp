/*
 * Keeps the place and iteration bound twice, rounded in the settings and wider in the Deep Zoom
 * record. With the toggle on, the setters write both, and the readers use the wider value only
 * while the settings still match its rounding.
 */
#include "app/core/deep_zoom.h"

#include <algorithm>

namespace spiralux {

void setDeepZoom(Program& p, bool on) {
    // Switching on again must not replace the kept precision with rounded settings.
    if (on && !p.deep.on) {
        p.deep.place = Place::ofSettings(p.settings);
        p.deep.iterations = p.settings.iterations;
    }
    p.deep.on = on;
}

Place currentPlace(const Program& p) { return currentPlace(p.settings, p.deep); }

Place currentPlace(const PictureSettings& s, const DeepZoom& deep) {
    if (deep.on && deep.place.roundsTo(s)) return deep.place;
    return Place::ofSettings(s);
}

void setPlace(Program& p, const Place& place) {
    if (p.deep.on) p.deep.place = place;
    place.storeIn(p.settings);
}

std::int32_t iterationBound(const Program& p) { return iterationBound(p.settings, p.deep); }

std::int32_t iterationBound(const PictureSettings& s, const DeepZoom& deep) {
    const std::int32_t shallow = s.iterations;
    // A bound of 5,000,000 leaves 32767 in the settings, which lets the wider one count; a setting
    // of 500 is returned as it is.
    if (deep.on && shallow == shallowIterationLimit && deep.iterations > shallowIterationLimit) return deep.iterations;
    return shallow;
}

void setIterationBound(Program& p, std::int32_t bound) {
    p.settings.iterations = static_cast<std::int16_t>(std::min(bound, shallowIterationLimit));
    p.deep.iterations = bound;
}

std::int32_t highestIterationBound(const Program& p, std::int32_t withoutDeepZoom) {
    return p.deep.on ? deepIterationLimit : withoutDeepZoom;
}

}  // namespace spiralux
