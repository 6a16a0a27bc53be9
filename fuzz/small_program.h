// The program as the fuzz targets start it once: headless, a 16 x 8 picture,
// no drawing at start-up, and the model's memory kept small so that an input
// asking for huge blocks meets the memory warnings rather than the machine's
// limits.
#pragma once

#include <cstddef>

#include "app/core/program_state.h"
#include "app/shell/startup.h"
#include "platform/headless.h"
#include "platform/headless_system.h"
#include "platform/window.h"

inline void startSmallProgram() {
    plat::headless::reset();
    spiralux::resetProgram();
    spiralux::PictureSettings s{};
    spiralux::setStartupDefaults(s);
    s.autoStart = 0;
    s.pictureWidth = 16;
    s.pictureHeight = 8;
    spiralux::startProgram(plat::HINSTANCE{1}, plat::HINSTANCE{}, "", plat::SW_SHOWNORMAL, &s);
    plat::headless::limitMemory(std::size_t{64} << 20);
}
