// Deep pictures for the tests: the engine's kernel for a place, beside the
// tests' own reference (tests/support/mpfr_reference.h).
#pragma once

#include <mpfr.h>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "generator/deep/approximation_table.h"
#include "generator/deep/deep_engine.h"
#include "generator/deep/deep_pixels.h"
#include "generator/deep/mpfr_value.h"
#include "generator/deep/reference_orbit.h"
#include "tests/support/mpfr_reference.h"

namespace spiralux::gen::testing {

// The engine's kernel for a picture of a place, with its orbit and table.
struct DeepKernel {
    deep::DeepPlace place;
    std::unique_ptr<deep::ReferenceOrbit> orbit;
    std::unique_ptr<deep::ApproximationTable> table;
    std::unique_ptr<deep::WideApproximationTable> wideTable;
    deep::DeepPixels pixels;

    DeepKernel(const DeepPlaceText& t, int width, int height, int maxIterations, bool useTable = true) {
        DeepCall call;
        call.centreRe = t.re.c_str();
        call.centreIm = t.im.c_str();
        call.width = t.width.c_str();
        call.maxIterations = maxIterations;
        place = *deep::readPlace(call, width, height);
        orbit = std::make_unique<deep::ReferenceOrbit>(place.key);
        while (!orbit->extend(1 << 20)) {}
        if (useTable) {
            table = std::make_unique<deep::ApproximationTable>(orbit->values(), orbit->length() - 1,
                                                               deep::largestDc(place, width, height));
            if (place.wide) wideTable = deep::wideTableFor(place, *orbit, width, height);
        }
        pixels = deep::pixelsFor(place, *orbit, maxIterations, width, height, table.get(), wideTable.get());
    }
    int count(int x, int y) const { return pixels.count(x, y); }
};

// The nucleus of the period-`period` minibrot on the real axis nearest -2,
// at about -2 + 14.8 4^-period (its orbit returns to 0 after `period`
// steps), found by Newton's method on z_period(c) in MPFR; the place is
// `offset` right of it, written with digits enough for `bits`.
// A case's name as a test name: every character but letters and digits becomes '_'.
inline std::string caseTestName(std::string name) {
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

inline std::string besideMinibrotNearMinusTwo(int period, const char* offset, long bits) {
    MpfrValue c(bits), z(bits), dz(bits), t(bits);
    mpfr_set_si(c.get(), -2, MPFR_RNDN);
    mpfr_set_d(t.get(), 14.8, MPFR_RNDN);
    mpfr_div_2si(t.get(), t.get(), 2L * period, MPFR_RNDN);
    mpfr_add(c.get(), c.get(), t.get(), MPFR_RNDN);
    for (int round = 0; round < 40; ++round) {
        mpfr_set_zero(z.get(), 1);
        mpfr_set_zero(dz.get(), 1);
        for (int k = 0; k < period; ++k) {
            // dz := 2 z dz + 1, z := z^2 + c
            mpfr_mul(dz.get(), dz.get(), z.get(), MPFR_RNDN);
            mpfr_mul_2ui(dz.get(), dz.get(), 1, MPFR_RNDN);
            mpfr_add_ui(dz.get(), dz.get(), 1, MPFR_RNDN);
            mpfr_sqr(z.get(), z.get(), MPFR_RNDN);
            mpfr_add(z.get(), z.get(), c.get(), MPFR_RNDN);
        }
        mpfr_div(t.get(), z.get(), dz.get(), MPFR_RNDN);
        mpfr_sub(c.get(), c.get(), t.get(), MPFR_RNDN);
    }
    // The last correction is below the precision's last bits: the nucleus is found.
    EXPECT_TRUE(mpfr_zero_p(t.get()) != 0 || mpfr_get_exp(t.get()) < 24 - bits) << "period " << period;
    mpfr_set_str(t.get(), offset, 10, MPFR_RNDN);
    mpfr_add(c.get(), c.get(), t.get(), MPFR_RNDN);
    mpfr_exp_t e = 0;
    char* digits = mpfr_get_str(nullptr, &e, 10, static_cast<std::size_t>(bits * 3 / 10), c.get(), MPFR_RNDN);
    std::string s = digits;
    mpfr_free_str(digits);
    return "-0." + s.substr(1) + "e" + std::to_string(e);
}

}  // namespace spiralux::gen::testing
