// The tests' own reference for deep pictures: the plain orbit of a pixel's
// exact c, iterated in MPFR far above the picture's precision, and a boundary
// point found to 1100 digits.
#pragma once

#include <mpfr.h>

#include <gtest/gtest.h>

#include <string>

#include "generator/deep/mpfr_value.h"

namespace spiralux::gen::testing {

using deep::MpfrValue;

// A place as decimal texts.
struct DeepPlaceText {
    std::string re, im, width;
};

// The count of the floating-point kernel's rule for c, exactly: the step k
// of the first |z(k)|^2 >= 4 from z = 0, or -1 after maxIterations + 1 steps.
inline int exactCount(mpfr_srcptr cr, mpfr_srcptr ci, int maxIterations, long bits) {
    MpfrValue zr(bits), zi(bits), zr2(bits), zi2(bits), t(bits), m(bits);
    mpfr_set_zero(zr.get(), 1);
    mpfr_set_zero(zi.get(), 1);
    mpfr_set_zero(zr2.get(), 1);
    mpfr_set_zero(zi2.get(), 1);
    for (int count = 0;;) {
        if (count > maxIterations) return -1;
        ++count;
        mpfr_mul(t.get(), zr.get(), zi.get(), MPFR_RNDN);
        mpfr_sub(zr.get(), zr2.get(), zi2.get(), MPFR_RNDN);
        mpfr_add(zr.get(), zr.get(), cr, MPFR_RNDN);
        mpfr_mul_2ui(t.get(), t.get(), 1, MPFR_RNDN);
        mpfr_add(zi.get(), t.get(), ci, MPFR_RNDN);
        mpfr_sqr(zr2.get(), zr.get(), MPFR_RNDN);
        mpfr_sqr(zi2.get(), zi.get(), MPFR_RNDN);
        mpfr_add(m.get(), zr2.get(), zi2.get(), MPFR_RNDN);
        if (mpfr_cmp_ui(m.get(), 4) >= 0) return count;
    }
}

// The exact c of pixel (x, y) of a width x height picture, moved by
// (dx, dy) hundredths of a pixel: c = centre + ((2x - W) + i (H - 2y)) p / 2.
struct PixelPoint {
    MpfrValue re, im;
    PixelPoint(const DeepPlaceText& t, int width, int height, int x, int y, int dx, int dy, long bits)
        : re(bits), im(bits) {
        MpfrValue p(bits), step(bits);
        mpfr_set_str(p.get(), t.width.c_str(), 10, MPFR_RNDN);
        mpfr_div_ui(p.get(), p.get(), static_cast<unsigned long>(width), MPFR_RNDN);
        mpfr_set_str(re.get(), t.re.c_str(), 10, MPFR_RNDN);
        mpfr_set_str(im.get(), t.im.c_str(), 10, MPFR_RNDN);
        // (2x - W) / 2 + dx / 100 pixels, and the same for y, in hundredths.
        mpfr_mul_si(step.get(), p.get(), 50L * (2L * x - width) + dx, MPFR_RNDN);
        mpfr_div_ui(step.get(), step.get(), 100, MPFR_RNDN);
        mpfr_add(re.get(), re.get(), step.get(), MPFR_RNDN);
        mpfr_mul_si(step.get(), p.get(), 50L * (height - 2L * y) - dy, MPFR_RNDN);
        mpfr_div_ui(step.get(), step.get(), 100, MPFR_RNDN);
        mpfr_add(im.get(), im.get(), step.get(), MPFR_RNDN);
    }
};

// The Misiurewicz point of preperiod 3 and period 1 near
// -0.2282 + 1.1151i (z4 = z3, z3 != z2), found by Newton's method on
// z4(c) - z3(c) in MPFR and written with 1100 digits.
inline DeepPlaceText misiurewiczPoint() {
    constexpr long bits = 3800;
    MpfrValue cr(bits), ci(bits), zr(bits), zi(bits), dr(bits), di(bits), t(bits), u(bits);
    MpfrValue gr(bits), gi(bits), hr(bits), hi(bits), den(bits);
    mpfr_set_d(cr.get(), -0.22815549365396, MPFR_RNDN);
    mpfr_set_d(ci.get(), 1.11514250803994, MPFR_RNDN);
    for (int round = 0; round < 20; ++round) {
        mpfr_set_zero(zr.get(), 1);
        mpfr_set_zero(zi.get(), 1);
        mpfr_set_zero(dr.get(), 1);
        mpfr_set_zero(di.get(), 1);
        for (int k = 1; k <= 4; ++k) {
            if (k == 4) {  // g = -z3, h = -dz3/dc, before the last step
                mpfr_neg(gr.get(), zr.get(), MPFR_RNDN);
                mpfr_neg(gi.get(), zi.get(), MPFR_RNDN);
                mpfr_neg(hr.get(), dr.get(), MPFR_RNDN);
                mpfr_neg(hi.get(), di.get(), MPFR_RNDN);
            }
            // dz := 2 z dz + 1
            mpfr_mul(t.get(), zr.get(), dr.get(), MPFR_RNDN);
            mpfr_mul(u.get(), zi.get(), di.get(), MPFR_RNDN);
            mpfr_sub(t.get(), t.get(), u.get(), MPFR_RNDN);
            mpfr_mul(u.get(), zr.get(), di.get(), MPFR_RNDN);
            mpfr_fma(u.get(), zi.get(), dr.get(), u.get(), MPFR_RNDN);
            mpfr_mul_2ui(dr.get(), t.get(), 1, MPFR_RNDN);
            mpfr_add_ui(dr.get(), dr.get(), 1, MPFR_RNDN);
            mpfr_mul_2ui(di.get(), u.get(), 1, MPFR_RNDN);
            // z := z^2 + c
            mpfr_mul(t.get(), zr.get(), zi.get(), MPFR_RNDN);
            mpfr_sqr(u.get(), zi.get(), MPFR_RNDN);
            mpfr_sqr(zr.get(), zr.get(), MPFR_RNDN);
            mpfr_sub(zr.get(), zr.get(), u.get(), MPFR_RNDN);
            mpfr_add(zr.get(), zr.get(), cr.get(), MPFR_RNDN);
            mpfr_mul_2ui(zi.get(), t.get(), 1, MPFR_RNDN);
            mpfr_add(zi.get(), zi.get(), ci.get(), MPFR_RNDN);
        }
        mpfr_add(gr.get(), gr.get(), zr.get(), MPFR_RNDN);
        mpfr_add(gi.get(), gi.get(), zi.get(), MPFR_RNDN);
        mpfr_add(hr.get(), hr.get(), dr.get(), MPFR_RNDN);
        mpfr_add(hi.get(), hi.get(), di.get(), MPFR_RNDN);
        // c -= g / h
        mpfr_sqr(den.get(), hr.get(), MPFR_RNDN);
        mpfr_fma(den.get(), hi.get(), hi.get(), den.get(), MPFR_RNDN);
        mpfr_mul(t.get(), gr.get(), hr.get(), MPFR_RNDN);
        mpfr_fma(t.get(), gi.get(), hi.get(), t.get(), MPFR_RNDN);
        mpfr_mul(u.get(), gi.get(), hr.get(), MPFR_RNDN);
        mpfr_fms(u.get(), gr.get(), hi.get(), u.get(), MPFR_RNDN);
        mpfr_neg(u.get(), u.get(), MPFR_RNDN);
        mpfr_div(t.get(), t.get(), den.get(), MPFR_RNDN);
        mpfr_div(u.get(), u.get(), den.get(), MPFR_RNDN);
        mpfr_sub(cr.get(), cr.get(), t.get(), MPFR_RNDN);
        mpfr_sub(ci.get(), ci.get(), u.get(), MPFR_RNDN);
    }
    // The last correction was below 1e-1100: the point is found to that.
    EXPECT_LT(mpfr_get_exp(t.get()), -3660);
    EXPECT_LT(mpfr_get_exp(u.get()), -3660);
    auto text = [](mpfr_srcptr v) {
        mpfr_exp_t e = 0;
        char* digits = mpfr_get_str(nullptr, &e, 10, 1100, v, MPFR_RNDN);
        std::string s = digits;
        mpfr_free_str(digits);
        const bool negative = s[0] == '-';
        if (negative) s.erase(0, 1);
        return std::string(negative ? "-" : "") + "0." + s + "e" + std::to_string(e);
    };
    return {text(cr.get()), text(ci.get()), ""};
}

}  // namespace spiralux::gen::testing
