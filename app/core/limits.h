// Sizes the program's buffers are made for.
#pragma once

#include <cstddef>

namespace spiralux {

// The longest path the system takes, with its ending 0.
constexpr std::size_t maxPathLength = 4096;

// The shared buffer messages are loaded into.
constexpr int messageBufferSize = 500;

}  // namespace spiralux
