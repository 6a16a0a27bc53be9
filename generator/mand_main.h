// The generator library's entry points, as the main program calls them.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/types.h"
#include "protocol/generator_protocol.h"
#include "protocol/settings_record.h"

extern "C" {

// Draws (newPicture nonzero) or resumes (0) a picture into bits: one palette
// index per pixel, rows bottom-up, padded to 4 bytes. Iterates in 32-bit fixed
// point when fixedPoint is nonzero, else in floating point. Returns 0.
std::int16_t MAND_MAIN(double leftRe, double bottomIm, double pixelSize, std::int16_t maxIterations,
                       std::int16_t colourCount, std::int16_t newPicture, plat::HDC hdc, std::int16_t fixedPoint,
                       const spiralux::PictureSettings* settings, std::int16_t drawState, std::uint8_t* bits);
// How far the picture being drawn (or the last one) has come.
spiralux::DrawProgress mand_progress();
}

static_assert(std::is_same_v<decltype(&MAND_MAIN), spiralux::MandMainFunction>,
              "MAND_MAIN has the signature the program calls");
static_assert(std::is_same_v<decltype(&mand_progress), spiralux::MandProgressFunction>,
              "mand_progress has the signature the program calls");

namespace spiralux::gen {
using spiralux::MandMainFunction;
}  // namespace spiralux::gen
