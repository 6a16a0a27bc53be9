// Open files.
#pragma once

namespace plat::core {

struct FileSystem {};

}  // namespace plat::core
