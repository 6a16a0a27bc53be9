/*
 * Iterates the centre's orbit in MPFR and appends each entry rounded to double. The constructor
 * parses the centre and zeroes the working registers; repeated extend calls then add entries until
 * the wanted length or the bailout is reached. The registers keep full precision between calls, so
 * working in pieces gives the same values as one long run.
 */
#include "generator/deep/reference_orbit.h"

#include <locale.h>
#include <clocale>

#include <algorithm>
#include <cstring>
#include <utility>

namespace spiralux::gen::deep {

namespace {

// The C conventions for this thread while it lives: MPFR reads the decimal
// point of the thread's locale, and the texts have the C one.
class CNumbers {
public:
    CNumbers() : c_(newlocale(LC_NUMERIC_MASK, "C", locale_t{})), old_(c_ ? uselocale(c_) : locale_t{}) {}
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;
    ~CNumbers() {
        if (c_) {
            // The old locale goes back first, because freeing one that the thread still uses is
            // undefined.
            uselocale(old_);
            freelocale(c_);
        }
    }

private:
    locale_t c_;
    locale_t old_;
};

}  // namespace

bool readDecimal(const char* text, mpfr_ptr v) {
    if (text == nullptr || *text == '\0' || std::strlen(text) > maxDecimalLength) return false;
    // Only the characters of a C decimal number: no spaces, no hexadecimal, no "inf".
    for (const char* c = text; *c != '\0'; ++c)
        if (std::strchr("0123456789+-.eE", *c) == nullptr) return false;
    const CNumbers cNumbers;
    char* end = nullptr;
    mpfr_strtofr(v, text, &end, 10, MPFR_RNDN);
    // Rejects text without a number, trailing characters (the second point of "1.2.3") and
    // overflow to infinity. v may already be overwritten when this returns false.
    return end != text && *end == '\0' && mpfr_number_p(v) != 0;
}

// Precision is read from key_, which is declared first and so already holds the moved key.
ReferenceOrbit::ReferenceOrbit(OrbitKey key)
    : key_(std::move(key)),
      cr_(key_.precision),
      ci_(key_.precision),
      zr_(key_.precision),
      zi_(key_.precision),
      zr2_(key_.precision),
      zi2_(key_.precision),
      t_(key_.precision) {
    readDecimal(key_.centreRe.c_str(), cr_.get());
    readDecimal(key_.centreIm.c_str(), ci_.get());
    mpfr_set_zero(zr_.get(), 1);
    mpfr_set_zero(zi_.get(), 1);
    mpfr_set_zero(zr2_.get(), 1);
    mpfr_set_zero(zi2_.get(), 1);
}

bool ReferenceOrbit::extend(std::int64_t steps) {
    if (complete_) return true;
    // Z(0) = 0 is stored without iterating, and its |Z|^2 - 4 is -4.
    if (values_.empty()) {
        values_.reserve(static_cast<std::size_t>(key_.wantedLength) * 2);
        values_.push_back(0.0);
        values_.push_back(0.0);
        beyondFour_.reserve(static_cast<std::size_t>(key_.wantedLength));
        beyondFour_.push_back(-4.0);
    }
    for (std::int64_t k = 0; k < steps && length() < key_.wantedLength; ++k) {
        // zr2 and zi2 hold the squares of the last entry.
        mpfr_mul(t_.get(), zr_.get(), zi_.get(), MPFR_RNDN);
        // Overwrites zr, so the product zr zi had to be taken into t beforehand. For C = -2 the
        // entries run 0, -2, 2, 2, ..., never reaching the bailout.
        mpfr_sub(zr_.get(), zr2_.get(), zi2_.get(), MPFR_RNDN);
        mpfr_add(zr_.get(), zr_.get(), cr_.get(), MPFR_RNDN);
        mpfr_mul_2ui(t_.get(), t_.get(), 1, MPFR_RNDN);
        mpfr_add(zi_.get(), t_.get(), ci_.get(), MPFR_RNDN);
        mpfr_sqr(zr2_.get(), zr_.get(), MPFR_RNDN);
        mpfr_sqr(zi2_.get(), zi_.get(), MPFR_RNDN);
        mpfr_add(t_.get(), zr2_.get(), zi2_.get(), MPFR_RNDN);
        // Subtracting before rounding to double keeps small differences from 4 that rounded
        // squares would lose.
        mpfr_sub_ui(t_.get(), t_.get(), 4, MPFR_RNDN);
        const double re = mpfr_get_d(zr_.get(), MPFR_RNDN);
        const double im = mpfr_get_d(zi_.get(), MPFR_RNDN);
        values_.push_back(re);
        values_.push_back(im);
        beyondFour_.push_back(mpfr_get_d(t_.get(), MPFR_RNDN));
        // The entry beyond the bailout is already stored, so it is the orbit's last.
        if (re * re + im * im > orbitBailout) {
            complete_ = true;
            return true;
        }
    }
    complete_ = length() >= key_.wantedLength;
    return complete_;
}

int ReferenceOrbit::percentDone() const {
    // An orbit ended by the bailout counts as 100 however short it is.
    if (complete_ || key_.wantedLength <= 0) return 100;
    return static_cast<int>(std::min<std::int64_t>(99, length() * 100 / key_.wantedLength));
}

}  // namespace spiralux::gen::deep
