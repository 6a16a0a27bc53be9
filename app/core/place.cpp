/*
 * Does the arithmetic and the text conversion of places on MPFR numbers. Text comes in through
 * readBigDecimal, which picks a precision from the digit count, and goes out through
 * bigDecimalText or shortestDecimalText, which tries digit counts by reading its own output back.
 * The zoom functions work out the new width first, derive from it the bits the result needs, and
 * then round to those. An MPFR result is rounded to the precision of its target, so targets are
 * given their precision before each operation.
 */
#include "app/core/place.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace spiralux {

namespace {

constexpr mpfr_prec_t lowestPrecision = 64;
// Bits of a decimal digit, rounded up.
constexpr double bitsPerDigit = 3.3219280948873623;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The binary exponent of a number, or `otherwise` for 0 (which has none).
long exponentOf(const BigReal& v, long otherwise) {
    // MPFR's mantissa lies in [1/2, 1), so 1 has exponent 1 and 3 has exponent 2.
    return mpfr_zero_p(v.get()) ? otherwise : static_cast<long>(mpfr_get_exp(v.get()));
}

// Strings made by mpfr_get_str belong to MPFR's allocator and must go back through mpfr_free_str.
struct MpfrString {
    void operator()(char* s) const { mpfr_free_str(s); }
};

}  // namespace

BigReal::BigReal() {
    mpfr_init2(value_, lowestPrecision);
    // mpfr_init2 leaves a NaN, so a default number needs this to be 0.
    mpfr_set_zero(value_, 1);
}

BigReal::BigReal(double value, mpfr_prec_t bits) {
    mpfr_init2(value_, std::max(bits, lowestPrecision));
    // A double has 53 significant bits, so with at least 64 here it is held exactly.
    mpfr_set_d(value_, value, MPFR_RNDN);
}

BigReal::BigReal(const BigReal& other) {
    mpfr_init2(value_, other.precision());
    mpfr_set(value_, other.value_, MPFR_RNDN);
}

BigReal::BigReal(BigReal&& other) noexcept {
    mpfr_init2(value_, lowestPrecision);
    // The source is left with the fresh 64-bit NaN, which can still be assigned to or cleared.
    mpfr_swap(value_, other.value_);
}

BigReal& BigReal::operator=(const BigReal& other) {
    if (this != &other) {
        // mpfr_set_prec discards the old value, hence the test for self-assignment. Taking over
        // the precision keeps the copy exact.
        mpfr_set_prec(value_, other.precision());
        mpfr_set(value_, other.value_, MPFR_RNDN);
    }
    return *this;
}

BigReal& BigReal::operator=(BigReal&& other) noexcept {
    // The old value goes to the other object, whose destructor clears it.
    mpfr_swap(value_, other.value_);
    return *this;
}

BigReal::~BigReal() { mpfr_clear(value_); }

BigReal BigReal::atPrecision(mpfr_prec_t bits) const {
    BigReal r;
    mpfr_set_prec(r.value_, std::max(bits, lowestPrecision));
    mpfr_set(r.value_, value_, MPFR_RNDN);
    return r;
}

std::optional<BigReal> readBigDecimal(std::string_view text) {
    if (text.empty() || text.size() > maxPlaceTextLength) return std::nullopt;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    std::size_t digits = 0, significant = 0;
    auto digitRun = [&] {
        for (; i < text.size() && isDigit(text[i]); ++i) {
            ++digits;
            // Leading zeros do not count: "0.00120" has 6 digits, 3 of them significant.
            if (significant > 0 || text[i] != '0') ++significant;
        }
    };
    digitRun();
    if (i < text.size() && text[i] == '.') {
        ++i;
        digitRun();
    }
    // Rejects texts without a digit before the exponent, such as "." or "-e5".
    if (digits == 0 || significant > maxPlaceDigits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        // Nine digits keep the exponent far inside MPFR's range.
        if (i == start || i - start > 9) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    // Three significant digits give 10 bits, and 74 with the 64 spare ones.
    const auto bits = static_cast<mpfr_prec_t>(std::ceil(static_cast<double>(significant) * bitsPerDigit)) + 64;
    BigReal value(0.0, bits);
    const std::string copy(text);  // MPFR reads up to a 0
    char* end = nullptr;
    mpfr_strtofr(value.get(), copy.c_str(), &end, 10, MPFR_RNDN);
    if (end != copy.c_str() + copy.size() || !mpfr_number_p(value.get())) return std::nullopt;
    return value;
}

std::string bigDecimalText(const BigReal& value, std::size_t digits, bool keepZeros) {
    if (mpfr_zero_p(value.get())) return mpfr_signbit(value.get()) ? "-0" : "0";
    mpfr_exp_t exponent = 0;
    // With 0 digits MPFR picks a count that reads back to the same value at this precision.
    const std::unique_ptr<char, MpfrString> raw(mpfr_get_str(nullptr, &exponent, 10, digits, value.get(), MPFR_RNDN));
    if (!raw) return {};
    std::string mantissa(raw.get());
    std::string sign;
    if (!mantissa.empty() && mantissa[0] == '-') {
        sign = "-";
        mantissa.erase(0, 1);
    }
    while (!keepZeros && mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    // value = 0.mantissa * 10^exponent; the first digit stands at 10^(exponent - 1).
    const long first = static_cast<long>(exponent) - 1;
    std::string text = sign;
    // Mantissa "75" with exponent 0 has first = -1 and gives "0.75". The limits put 0.00001 in
    // fixed notation and 1e21 in the exponent form.
    if (first >= -5 && first < 21) {
        if (first < 0) {
            text.append("0.");
            text.append(static_cast<std::size_t>(-first - 1), '0');
            text.append(mantissa);
        } else {
            const auto whole = static_cast<std::size_t>(first + 1);
            text.append(mantissa, 0, std::min(whole, mantissa.size()));
            // With three whole digits "12" is filled up to "120"; with two, "1234" becomes
            // "12.34".
            if (mantissa.size() <= whole) {
                text.append(whole - mantissa.size(), '0');
            } else {
                text.push_back('.');
                text.append(mantissa, whole, std::string::npos);
            }
        }
        return text;
    }
    // Mantissa "15" with first = -1200 becomes "1.5e-1200".
    text.push_back(mantissa[0]);
    if (mantissa.size() > 1) {
        text.push_back('.');
        text.append(mantissa, 1, std::string::npos);
    }
    text.append(first < 0 ? "e-" : "e+");
    text.append(std::to_string(first < 0 ? -first : first));
    return text;
}

std::string shortestDecimalText(const BigReal& value) {
    if (!mpfr_regular_p(value.get())) return bigDecimalText(value);
    const mpfr_prec_t bits = value.precision();
    auto readsBack = [&](std::size_t digits) {
        const std::optional<BigReal> again = readBigDecimal(bigDecimalText(value, digits));
        // The text is read at a precision set by its digit count, so it must be rounded to the
        // value's own before the two are compared.
        return again && again->atPrecision(bits) == value;
    };
    // Every digit the precision needs always reads back; fewer digits do from
    // some count on, which a bisection finds.
    std::size_t low = 1, high = mpfr_get_str_ndigits(10, bits);
    // For 64 bits the search starts with high at 21. Only a count that has read back lowers high,
    // and a failed one moves low past it, so the range shrinks at each step.
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (readsBack(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return bigDecimalText(value, high);
}

bool isPlaceWidth(const BigReal& width) {
    // The sign test turns away 0, negatives and NaN; infinity passes it and is caught by
    // mpfr_number_p.
    if (!(mpfr_sgn(width.get()) > 0) || !mpfr_number_p(width.get())) return false;
    Place probe;
    probe.width = width;
    return probe.log10Width() >= lowestPlaceExponent;
}

Place Place::ofSettings(const PictureSettings& s) {
    return Place{BigReal(s.centreRe), BigReal(s.centreIm), BigReal(s.areaWidth)};
}

bool Place::roundsTo(const PictureSettings& s) const {
    const double re = s.centreRe, im = s.centreIm, w = s.areaWidth;
    // Compared bit for bit through their values: -0 and 0 are one place.
    return centreRe.toDouble() == re && centreIm.toDouble() == im && width.toDouble() == w;
}

// A width below the range of doubles, such as 1e-400, is stored as 0. roundsTo still matches then,
// but the depth is held by the Place alone.
void Place::storeIn(PictureSettings& s) const {
    s.centreRe = centreRe.toDouble();
    s.centreIm = centreIm.toDouble();
    s.areaWidth = width.toDouble();
}

double Place::log10Width() const {
    if (mpfr_zero_p(width.get())) return -std::numeric_limits<double>::infinity();
    BigReal l(0.0, 64);
    // Taken in MPFR because the width may be too small for a double, while its logarithm is not.
    mpfr_log10(l.get(), width.get(), MPFR_RNDN);
    return l.toDouble();
}

mpfr_prec_t placePrecision(const BigReal& centreRe, const BigReal& centreIm, const BigReal& width) {
    // A double's range bounds the centre; the lowest width bounds the depth.
    const long centre = std::clamp(std::max(exponentOf(centreRe, 2), exponentOf(centreIm, 2)), 2L, 1100L);
    // A centre of -0.75 counts as exponent 2, the lower bound. Width 3 also has exponent 2, giving
    // 96 bits; width 1e-100 has -332, giving 2 + 332 + 96 = 430.
    const long depth = std::clamp(exponentOf(width, 0), -14000L, 1100L);
    // 15 bits for the widest picture's pixels, the rest for far below a pixel.
    return std::max<mpfr_prec_t>(lowestPrecision, centre - depth + 96);
}

namespace {

// base + scale * num / den, at `bits`.
BigReal offset(const BigReal& base, const BigReal& scale, long num, long den, mpfr_prec_t bits) {
    // The 64 extra bits keep the rounding of the product and quotient well below the last bit of
    // the sum. den must not be 0.
    BigReal t(0.0, bits + 64);
    mpfr_mul_si(t.get(), scale.get(), num, MPFR_RNDN);
    mpfr_div_si(t.get(), t.get(), den, MPFR_RNDN);
    BigReal r(0.0, bits);
    mpfr_add(r.get(), base.get(), t.get(), MPFR_RNDN);
    return r;
}

// Includes the centre's present precision, so zooming out does not cut digits the centre already
// has.
mpfr_prec_t precisionFor(const Place& from, const BigReal& newWidth) {
    return std::max(
        {placePrecision(from.centreRe, from.centreIm, newWidth), from.centreRe.precision(), from.centreIm.precision()});
}

}  // namespace

Place movedPlace(const Place& from, long reNum, long reDen, long imNum, long imDen, long widthNum, long widthDen) {
    // The new width is at most 2^64 times finer than the old: worked out at the old's precision and 64 bits more.
    BigReal width(0.0, precisionFor(from, from.width) + 64);
    mpfr_mul_si(width.get(), from.width.get(), widthNum, MPFR_RNDN);
    mpfr_div_si(width.get(), width.get(), widthDen, MPFR_RNDN);
    // Taken from the new width, since the moved centre has to resolve the finer pixels. From
    // centre -0.75 and width 3, a move of 1/4 gives 0.
    const mpfr_prec_t bits = precisionFor(from, width);
    return Place{offset(from.centreRe, from.width, reNum, reDen, bits),
                 offset(from.centreIm, from.width, imNum, imDen, bits), width.atPrecision(bits)};
}

Place scaledPlace(const Place& from, long widthNum, long widthDen) {
    BigReal width(0.0, precisionFor(from, from.width) + 64);
    mpfr_mul_si(width.get(), from.width.get(), widthNum, MPFR_RNDN);
    mpfr_div_si(width.get(), width.get(), widthDen, MPFR_RNDN);
    // The centre keeps its own precision as well as its value; only the width is rounded to the
    // new one.
    return Place{from.centreRe, from.centreIm, width.atPrecision(precisionFor(from, width))};
}

Place wheelPlace(const Place& from, long reNum, long reDen, long imNum, long imDen, int notches) {
    BigReal width(0.0, from.width.precision());
    // Scaling by a power of two changes just the exponent, so no extra bits are needed here. Three
    // notches divide the width by 8.
    mpfr_mul_2si(width.get(), from.width.get(), -notches, MPFR_RNDN);
    const mpfr_prec_t bits = precisionFor(from, width);
    // The centre moves towards the point by (1 - 2^-notches) of the way.
    auto moved = [&](const BigReal& centre, long num, long den) {
        BigReal way(0.0, bits + 64);
        mpfr_mul_si(way.get(), from.width.get(), num, MPFR_RNDN);
        mpfr_div_si(way.get(), way.get(), den, MPFR_RNDN);
        BigReal shrunk(0.0, bits + 64);
        mpfr_mul_2si(shrunk.get(), way.get(), -notches, MPFR_RNDN);
        // With width 4, a point at 1/4 and one notch, way is 1 and the centre moves 0.5. The point
        // is then 0.5 from the centre, again 1/4 of the new width 2. Negative notches make the
        // difference change sign, so the centre moves away.
        mpfr_sub(way.get(), way.get(), shrunk.get(), MPFR_RNDN);
        BigReal r(0.0, bits);
        mpfr_add(r.get(), centre.get(), way.get(), MPFR_RNDN);
        return r;
    };
    return Place{moved(from.centreRe, reNum, reDen), moved(from.centreIm, imNum, imDen), width.atPrecision(bits)};
}

}  // namespace spiralux
