// The recent locations: the last eight location files opened or saved, kept
// one path a line in $XDG_CONFIG_HOME/spiralux/recent (~/.config when it is
// not set). A missing or damaged list is an empty one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace spiralux {

constexpr std::size_t recentLocationCount = 8;

// Where the list is kept; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string recentLocationsPath();

// The list's paths in the text of the file, newest first: each line an
// absolute path; anything else (a relative path, a control character, more
// than eight lines, a line longer than a path) makes the list empty.
std::vector<std::string> parseRecentLocations(std::string_view text);
std::vector<std::string> readRecentLocations();

// The path goes first in the list (once), the ninth goes; written through
// the safe writer. A path the list cannot hold is not noted.
void noteRecentLocation(const std::string& path);
// The path leaves the list (a file that has gone).
void forgetRecentLocation(const std::string& path);

}  // namespace spiralux
