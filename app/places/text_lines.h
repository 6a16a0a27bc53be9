// The line-by-line reading the place files share: a line taken off the
// front of a text, and a line without its surrounding blanks.
#pragma once

#include <string_view>

namespace spiralux {

// Blanks around a value: spaces, tabs and the carriage return of a CRLF line end.
constexpr std::string_view lineBlanks = " \t\r";

// The text up to the first line end (or all of it), which leaves the text.
std::string_view takeLine(std::string_view& text);

// The line without the blanks at either end.
std::string_view withoutBlanks(std::string_view line);

}  // namespace spiralux
