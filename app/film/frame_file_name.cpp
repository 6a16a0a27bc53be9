/*
 * Splits a chosen path into the fixed-size fields of a FrameFileName and joins them again around a
 * frame number. The fields are zero-terminated, and the split is all or nothing: one part that
 * does not fit clears them all.
 */
#include "app/film/frame_file_name.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace spiralux {

namespace {

// The terminator needs a byte too, so a field of 8 takes at most 7 characters.
bool copyWhole(char* field, std::size_t room, const std::string& text) {
    if (text.size() >= room) return false;
    std::memcpy(field, text.data(), text.size());
    field[text.size()] = '\0';
    return true;
}

// UTF-8 continuation bytes have the bit pattern 10xxxxxx.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

bool splitFrameFileName(FrameFileName& target, const char* path, int nameLength) {
    std::memset(&target, 0, sizeof target);
    const std::string full = path ? path : "";
    // Folders end in '/' here; a '\\' is accepted as well.
    std::size_t separator = std::string::npos;
    for (std::size_t i = 1; i < full.size(); ++i)
        if (full[i] == '/' || full[i] == '\\') separator = i;
    const std::string directory = separator == std::string::npos ? std::string() : full.substr(0, separator + 1);
    const std::string file = separator == std::string::npos ? full : full.substr(separator + 1);
    // The first dot counts, not the last: "a.b.bmp" gives the name "a" and the extension ".b.bmp".
    const std::size_t dot = file.find('.');
    // Without a dot, npos is the largest size and the file length wins. "zoomfilm.bmp" with
    // nameLength 5 is cut to "zoomf"; a negative nameLength counts as 0 and so ends in failure.
    std::size_t cut =
        std::min<std::size_t>(std::min(dot, file.size()), static_cast<std::size_t>(std::max(nameLength, 0)));
    while (cut > 0 && cut < file.size() && continuationByte(file[cut])) --cut;
    const std::string name = file.substr(0, cut);
    const std::string extension = dot == std::string::npos ? std::string() : file.substr(dot);
    const bool whole = !name.empty() && copyWhole(target.directory, sizeof target.directory, directory) &&
                       copyWhole(target.name, sizeof target.name, name) &&
                       copyWhole(target.extension, sizeof target.extension, extension);
    if (!whole) std::memset(&target, 0, sizeof target);
    return whole;
}

std::string frameFilePath(const FrameFileName& f, int k) {
    char path[sizeof f.directory + sizeof f.name + 16 + sizeof f.extension];
    // The precisions keep each read inside its field. Frame 7 becomes "007", while 1234 keeps all
    // four digits.
    std::snprintf(path, sizeof path, "%.*s%.*s%03d%.*s", static_cast<int>(sizeof f.directory), f.directory,
                  static_cast<int>(sizeof f.name), f.name, k, static_cast<int>(sizeof f.extension), f.extension);
    return path;
}

}  // namespace spiralux
