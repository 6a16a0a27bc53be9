// How many threads draw a picture: every hardware thread unless
// SPIRALUX_THREADS names a number from 1 to maxThreads.
#pragma once

namespace spiralux::gen {

constexpr int maxThreads = 256;

// The number in text, when it is a plain decimal from 1 to maxThreads; else 0.
int parseThreadCount(const char* text);

// From the environment at the moment of the call.
int threadCount();

}  // namespace spiralux::gen
