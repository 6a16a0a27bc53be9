// Decimal numbers as text in the C conventions (a point before the decimals,
// no grouping), whatever the user's locale: a settings line, a dialog field or
// a file means the same number in every language.
#pragma once

#include <string>
#include <string_view>

namespace spiralux {

// Reads the whole text as a finite decimal ("-0.75", "1e-9", "+2"). Anything
// else (a comma, trailing text, infinity, out of range) is refused and `out`
// is left alone.
bool readDecimal(std::string_view text, double& out);

// The value with `places` decimals, rounded, as "%.*f" gives it in the C locale.
std::string fixedDecimals(double value, int places);

}  // namespace spiralux
