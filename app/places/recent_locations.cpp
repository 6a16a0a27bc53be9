/*
 * Keeps the recent list in a text file and holds no copy of it in memory. A change reads the whole
 * file, alters the vector of paths and writes it all back, so it starts from what is on disk at
 * that moment. holdable guards both directions: it decides which paths are noted and which lines
 * are accepted on reading.
 */
#include "app/places/recent_locations.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/core/limits.h"
#include "app/places/places_commands.h"
#include "app/places/text_lines.h"

namespace spiralux {

namespace {

// A holdable path is shorter than maxPathLength, so eight of them with their line ends always fit.
// readTextFile returns one byte more than this for a longer file, which is how
// parseRecentLocations notices it.
constexpr std::size_t maxRecentFileSize = recentLocationCount * (maxPathLength + 1);

// A line end inside a path would split it into two lines of the list, so control characters are
// refused. The cast matters for bytes above 127, as in UTF-8 names: as a signed char they would be
// negative and count as below a space.
bool holdable(std::string_view path) {
    if (path.empty() || path[0] != '/' || path.size() >= maxPathLength) return false;
    return std::none_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

// The list written through the safe writer, its folder made first.
void writeRecentLocations(const std::vector<std::string>& paths) {
    const std::string list = recentLocationsPath();
    if (list.empty()) return;
    std::string text;
    for (const std::string& p : paths) text += p + "\n";
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(list).parent_path(), error);
    writeTextFile(list.c_str(), text);
}

}  // namespace

std::string recentLocationsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A value that is not an absolute path is passed over as if the variable were not set, and
    // HOME is tried next.
    if (config && *config == '/') return std::string(config) + "/spiralux/recent";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.config/spiralux/recent";
    return {};
}

std::vector<std::string> parseRecentLocations(std::string_view text) {
    std::vector<std::string> paths;
    if (text.size() > maxRecentFileSize) return {};
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        // The count is tested before adding, so a ninth line empties the whole list instead of
        // being dropped. An empty line does the same, but the line end after the last path does
        // not produce one.
        if (!holdable(line) || paths.size() == recentLocationCount) return {};
        paths.emplace_back(line);
    }
    return paths;
}

std::vector<std::string> readRecentLocations() {
    const std::string path = recentLocationsPath();
    if (path.empty()) return {};
    const std::optional<std::string> text = readTextFile(path.c_str(), maxRecentFileSize);
    return text ? parseRecentLocations(*text) : std::vector<std::string>{};
}

void noteRecentLocation(const std::string& given) {
    std::error_code error;
    // Different spellings of one path become the same entry: from /home/u, pics/../a.sxloc is
    // noted as /home/u/a.sxloc. The work is on the text alone, so symbolic links are not followed.
    const std::string path = std::filesystem::absolute(given, error).lexically_normal().string();
    if (error || !holdable(path)) return;
    std::vector<std::string> paths = readRecentLocations();
    // Removing the path first makes a repeated one move to the front. If it was third of eight,
    // seven stay and the insert makes eight again; a new path makes nine and the last is cut.
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    paths.insert(paths.begin(), path);
    if (paths.size() > recentLocationCount) paths.resize(recentLocationCount);
    writeRecentLocations(paths);
}

void forgetRecentLocation(const std::string& path) {
    std::vector<std::string> paths = readRecentLocations();
    const auto kept = std::remove(paths.begin(), paths.end(), path);
    // A path that is not in the list leaves the file unwritten.
    if (kept == paths.end()) return;
    paths.erase(kept, paths.end());
    writeRecentLocations(paths);
}

}  // namespace spiralux
