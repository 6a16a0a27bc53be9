// The numbers of the Area dialog's fields, read as the user typed them.
#pragma once

#include <string_view>

namespace spiralux {

struct AreaNumber {
    double value = 0.0;
    // False for "nan", "inf" and "infinity" (any case, either sign) and for a
    // number too large for a double.
    bool finite = true;
};

// Reads a decimal floating-point number: leading blanks skipped, an optional
// sign, digits with an optional point and exponent; reading stops at the
// first character that does not fit. Text without a number reads as 0.0; a
// number too small for a double reads as 0.0 with its sign. The decimal point
// is always '.', whatever the locale.
AreaNumber readAreaNumber(std::string_view text);

}  // namespace spiralux
