#include "app/film/frame_file_name.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace spiralux {

namespace {
void copyCut(char* field, std::size_t room, const std::string& text) {
    const std::size_t n = std::min(text.size(), room - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}
}  // namespace

void splitFrameFileName(FrameFileName& target, const char* path, int nameLength) {
    std::memset(&target, 0, sizeof target);
    const std::string full = path ? path : "";
    // Folders end in '/' here; a '\' is accepted as well.
    std::size_t separator = std::string::npos;
    for (std::size_t i = 1; i < full.size(); ++i)
        if (full[i] == '/' || full[i] == '\\') separator = i;
    const std::string directory = separator == std::string::npos ? std::string() : full.substr(0, separator + 1);
    const std::string file = separator == std::string::npos ? full : full.substr(separator + 1);
    const std::size_t dot = file.find('.');
    const std::string name = file.substr(0, std::min<std::size_t>(dot, static_cast<std::size_t>(std::max(nameLength, 0))));
    const std::string extension = dot == std::string::npos ? std::string() : file.substr(dot);
    copyCut(target.directory, sizeof target.directory, directory);
    copyCut(target.name, sizeof target.name, name);
    copyCut(target.extension, sizeof target.extension, extension);
}

}  // namespace spiralux
