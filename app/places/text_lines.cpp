/*
 * Cuts texts into lines and trims them through views into the caller's text, which must outlive
 * them.
 */
#include "app/places/text_lines.h"

#include <algorithm>

namespace spiralux {

std::string_view takeLine(std::string_view& text) {
    const auto end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    // A last line without a line end has nothing to skip, so the cut stops at the text's size.
    text.remove_prefix(std::min(end + 1, text.size()));
    return line;
}

std::string_view withoutBlanks(std::string_view line) {
    const auto first = line.find_first_not_of(lineBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = line.find_last_not_of(lineBlanks);
    return line.substr(first, last - first + 1);
}

}  // namespace spiralux
