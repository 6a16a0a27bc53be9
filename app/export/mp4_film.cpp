#include "app/export/mp4_film.h"

#include <dlfcn.h>

#include <string>

#include "platform/system.h"

namespace spiralux {

bool encodeMp4Film(const ExportedFilm& film, const ByteSink& sink, const ExportProgress& progress) {
    const std::string path = std::string(plat::libraryFolder()) + mp4EncoderLibrary;
    // Once opened it stays: the codec libraries may leave handlers that run at exit.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) return false;
    const auto entry = reinterpret_cast<Mp4EncoderEntry>(dlsym(library, "spiraluxEncodeMp4"));
    const bool encoded = entry && entry(film, sink, progress);
    dlclose(library);
    return encoded;
}

}  // namespace spiralux
