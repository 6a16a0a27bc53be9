#include "app/options/area_number.h"

#include <cctype>

#include "app/core/decimal_text.h"

namespace spiralux {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
}

// The power of ten of the number's first significant digit, for telling an
// overflow from an underflow; the exponent is held well inside int's range.
long decimalExponent(std::string_view mantissa, long exponent) {
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::size_t firstWhole = whole.find_first_not_of('0');
    if (firstWhole != std::string_view::npos) return static_cast<long>(whole.size() - firstWhole) - 1 + exponent;
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : mantissa.substr(point + 1);
    const std::size_t firstFraction = fraction.find_first_not_of('0');
    return -static_cast<long>(firstFraction) - 1 + exponent;
}

}  // namespace

AreaNumber readAreaNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t signStart = i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::string_view rest = text.substr(i);
    if (startsWithWord(rest, "inf") || startsWithWord(rest, "nan")) return AreaNumber{0.0, false};

    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return AreaNumber{};
    const std::size_t mantissaEnd = i;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
        if (j < text.size() && isDigit(text[j])) {
            for (; j < text.size() && isDigit(text[j]); ++j)
                if (exponent < 1000000) exponent = exponent * 10 + (text[j] - '0');
            if (negativeExponent) exponent = -exponent;
            i = j;
        }
    }
    // The number as scanned reads unless it lies beyond a double's range.
    double value = 0.0;
    if (readDecimal(text.substr(signStart, i - signStart), value)) return AreaNumber{value, true};
    // Too large is no number at all; too small is as near to 0 as a double gets.
    if (decimalExponent(text.substr(start, mantissaEnd - start), exponent) > 0) return AreaNumber{0.0, false};
    return AreaNumber{negative ? -0.0 : 0.0, true};
}

}  // namespace spiralux
