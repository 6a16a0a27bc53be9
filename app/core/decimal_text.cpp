#include "app/core/decimal_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace spiralux {

bool readDecimal(std::string_view text, double& out) {
    const char* first = text.data();
    const char* const last = first + text.size();
    // A plus sign is allowed as in C; a second sign is not.
    if (last - first > 1 && *first == '+' && first[1] != '-') ++first;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec != std::errc{} || end != last || !std::isfinite(value)) return false;
    out = value;
    return true;
}

std::string fixedDecimals(double value, int places) {
    // The largest double has 309 digits before the point.
    char text[400];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, places);
    return ec == std::errc{} ? std::string(text, end) : std::string();
}

}  // namespace spiralux
