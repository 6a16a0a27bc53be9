// Global and local memory blocks, and the failures tests ask for.
#pragma once

namespace plat::core {

struct MemorySystem {};

}  // namespace plat::core
