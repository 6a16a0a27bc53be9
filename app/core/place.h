// A place of the plane in full precision, and what Deep Zoom adds to the
// settings: the centre and the width as binary floating-point numbers (MPFR)
// whose precision follows the width, so that zooms, films and the texts that
// carry a place lose nothing a picture at that width shows. The settings
// record's doubles stay what they are: the place rounded to double.
#pragma once

#include <mpfr.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/settings_record.h"

namespace spiralux {

// The most significant digits a number of a place is given or shown with.
constexpr std::size_t maxPlaceDigits = 4096;
// The longest text of such a number: the digits, a sign, a point, an exponent.
constexpr std::size_t maxPlaceTextLength = maxPlaceDigits + 16;
// The smallest width a place may have is 1e-4000: below it the generator has no number type.
constexpr long lowestPlaceExponent = -4000;
// The highest bound of the Parts, and the highest with Deep Zoom on.
constexpr std::int32_t shallowIterationLimit = 32767;
constexpr std::int32_t deepIterationLimit = 10'000'000;

// An MPFR number owned by value.
class BigReal {
public:
    BigReal();
    explicit BigReal(double value, mpfr_prec_t bits = 64);
    BigReal(const BigReal& other);
    BigReal(BigReal&& other) noexcept;
    BigReal& operator=(const BigReal& other);
    BigReal& operator=(BigReal&& other) noexcept;
    ~BigReal();

    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }
    mpfr_prec_t precision() const { return mpfr_get_prec(value_); }
    double toDouble() const { return mpfr_get_d(value_, MPFR_RNDN); }
    // The same value at a precision of at least `bits` (rounded when less).
    BigReal atPrecision(mpfr_prec_t bits) const;
    bool operator==(const BigReal& other) const { return mpfr_equal_p(value_, other.value_) != 0; }

private:
    mpfr_t value_;
};

// Reads a decimal in the C conventions ("-0.75", "1.5e-1200", "+2"), the
// whole text, at most maxPlaceDigits significant digits and maxPlaceTextLength
// characters, at a precision that keeps every digit. Nothing else (a comma,
// trailing text, infinity, hexadecimal) is a number.
std::optional<BigReal> readBigDecimal(std::string_view text);
// The value in the C conventions with `digits` significant digits (0: as many
// as read back to the same value at its precision), trailing zeros dropped
// unless kept; fixed notation for magnitudes from 1e-5 to 1e21, else with an exponent.
std::string bigDecimalText(const BigReal& value, std::size_t digits = 0, bool keepZeros = false);
// The value with the fewest significant digits that readBigDecimal reads back
// to it at its precision: a place typed as "-0.7436438870371587" is written so
// again, not as the expansion of its binary value.
std::string shortestDecimalText(const BigReal& value);

// Whether a number may be the width of a place: above 0 and at least 1e-4000.
bool isPlaceWidth(const BigReal& width);

// The centre and width of an area.
struct Place {
    BigReal centreRe, centreIm, width;
    bool operator==(const Place&) const = default;
    // The place of the settings' doubles, exactly.
    static Place ofSettings(const PictureSettings& s);
    // Whether the settings' doubles are this place rounded: if not, they were
    // set by something that knows only doubles, and they are the place.
    bool roundsTo(const PictureSettings& s) const;
    // Writes the place rounded into the settings' doubles.
    void storeIn(PictureSettings& s) const;
    // The base-10 logarithm of the width (-inf for 0).
    double log10Width() const;
};

// The precision a place of this width needs: every pixel of the widest
// picture told apart to far below its size, whatever the centre's magnitude.
mpfr_prec_t placePrecision(const BigReal& centreRe, const BigReal& centreIm, const BigReal& width);

// The place moved and scaled as a zoom moves it: centre + width * (num / den)
// along each axis, width * (widthNum / widthDen), each at the precision the
// new width needs.
Place movedPlace(const Place& from, long reNum, long reDen, long imNum, long imDen, long widthNum, long widthDen);
// The place with the same centre (kept as it is) and the width times widthNum / widthDen.
Place scaledPlace(const Place& from, long widthNum, long widthDen);
// The place a wheel zoom of `notches` gives: the point at centre + width *
// (reNum/reDen, imNum/imDen) stays where it is while the width is halved per
// notch (doubled when negative).
Place wheelPlace(const Place& from, long reNum, long reDen, long imNum, long imDen, int notches);

// What Deep Zoom adds to the settings: the toggle, the place in full
// precision and the iteration bound above the Parts' 16-bit one.
struct DeepZoom {
    bool on = false;
    Place place;
    // The bound when it is above 32767; settings.iterations then holds 32767.
    std::int32_t iterations = 0;
};

}  // namespace spiralux
