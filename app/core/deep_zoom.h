// The program's place and iteration bound as Deep Zoom sees them. With the
// toggle off they are the settings' doubles and 16-bit bound; with it on, the
// place kept in full precision and the bound up to 10,000,000, while the
// settings hold their rounding (the doubles, and the bound cut to 32767).
#pragma once

#include <cstdint>

#include "app/core/program_state.h"

namespace spiralux {

// Options > Deep Zoom: on, the place and bound start from the settings'; off,
// the settings keep their rounding.
void setDeepZoom(Program& p, bool on);

// The place drawn: the kept one while the settings' doubles are its rounding,
// else the doubles' own (they were set by something that knows only them).
Place currentPlace(const Program& p);
// The same for settings and Deep Zoom's record apart from the program (a film's first frame).
Place currentPlace(const PictureSettings& s, const DeepZoom& deep);
// Keeps the place (when Deep Zoom is on) and writes its rounding into the settings.
void setPlace(Program& p, const Place& place);

// The iteration bound: the settings' one, or the wider one kept beside it.
std::int32_t iterationBound(const Program& p);
std::int32_t iterationBound(const PictureSettings& s, const DeepZoom& deep);
// Sets the bound: the settings get it cut to 32767, the rest is kept.
void setIterationBound(Program& p, std::int32_t bound);
// The highest bound the dialogs and options take: 999 or 32767 as the Parts
// have them, 10,000,000 with Deep Zoom on.
std::int32_t highestIterationBound(const Program& p, std::int32_t withoutDeepZoom);

}  // namespace spiralux
