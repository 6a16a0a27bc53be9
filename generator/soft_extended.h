// Software x87 80-bit extended precision.
//
// SoftExtended holds a value of the x87 register format (sign, 15-bit biased
// exponent, 64-bit significand with explicit integer bit) and reproduces, bit
// for bit, what x86-64 `long double` arithmetic gives under the Linux default
// control word: precision 64 bits, round to nearest even, all exceptions
// masked.  The generator's software-float build uses it so that its results
// match the x87 build exactly.
//
// Encodings follow the x87 rules:
//  * exponent 0: zero or denormal; a set integer bit there (pseudo-denormal)
//    is read as exponent 1, results never take that form;
//  * exponent 0x7fff: infinity (significand 0x8000000000000000) or NaN;
//  * a clear integer bit with a non-zero exponent (unnormal, pseudo-infinity,
//    pseudo-NaN) is an unsupported operand: arithmetic gives the default
//    NaN, comparisons are unordered, conversions give the default NaN or the
//    integer indefinite value.
// NaN results are reproduced too: a single NaN operand is returned quieted;
// of two NaNs a quiet one wins over a signalling one, then the larger
// significand, then the positive sign.  That last tie-break was measured on
// AMD Zen; it is the one NaN detail the x87 rules leave open.
//
// Speed: the escape-time kernel calls these operations in its inner loop, so
// the common case (normal operands, normal result) is inline and branch-free
// in the operand signs and order; everything else is out of line.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__x86_64__) || defined(__i386__)
#include <limits>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace spiralux::gen {

class SoftExtended {
    __extension__ using U128 = unsigned __int128;

public:
    static constexpr std::uint32_t kExponentMask = 0x7fff;
    static constexpr std::int32_t kBias = 16383;
    static constexpr std::uint64_t kIntegerBit = 1ull << 63;
    static constexpr std::uint64_t kQuietBit = 1ull << 62;

    // +0.
    constexpr SoftExtended() noexcept = default;

    // Exact, like `fld m64`: double denormals become normal extended values,
    // a signalling NaN is quieted.
    constexpr SoftExtended(double d) noexcept  // NOLINT(google-explicit-constructor)
    {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
        const std::uint64_t sign = bits & kSign;
        const std::uint32_t exp = static_cast<std::uint32_t>(bits >> 52) & 0x7ff;
        const std::uint64_t frac = bits & ((1ull << 52) - 1);
        if (exp - 1 < 0x7fe) {
            *this = makeNormal(sign, exp + (kBias - 1023), kIntegerBit | (frac << 11));
        } else if (exp == 0x7ff) {
            *this = make(sign, kExponentMask, kIntegerBit | (frac << 11) | (frac != 0 ? kQuietBit : 0));
        } else if (frac == 0) {
            *this = make(sign, 0, 0);
        } else {
            // Double denormal: frac * 2^-1074, normalised.
            const int lz = __builtin_clzll(frac);
            *this = makeNormal(sign, static_cast<std::uint32_t>(kBias + 63 - 1074 - lz), frac << lz);
        }
    }

    // Exact, like `fild`.
    constexpr SoftExtended(int i) noexcept  // NOLINT(google-explicit-constructor)
    {
        if (i == 0) return;
        const std::uint64_t wide = static_cast<std::uint64_t>(static_cast<std::int64_t>(i));
        const std::uint64_t mag = i < 0 ? 0 - wide : wide;
        const int lz = __builtin_clzll(mag);
        *this = makeNormal(i < 0 ? kSign : 0, static_cast<std::uint32_t>(kBias + 63 - lz), mag << lz);
    }

    // Raw register image: bit 15 of signExponent is the sign, bits 0..14
    // the biased exponent; the significand includes the integer bit.
    static constexpr SoftExtended fromBits(std::uint16_t signExponent, std::uint64_t significand) noexcept {
        return make(static_cast<std::uint64_t>(signExponent >> 15) << 63, signExponent & kExponentMask, significand);
    }
    constexpr std::uint16_t signExponent() const noexcept {
        return static_cast<std::uint16_t>(((se_ >> 48) & 0x8000) | rawExponent());
    }
    constexpr std::uint64_t significand() const noexcept { return sig_; }

#if defined(__x86_64__) || defined(__i386__)
    // Bit copies to and from the hardware type, for tests and tooling.
    static_assert(std::numeric_limits<long double>::digits == 64, "long double must be x87 extended");
    static SoftExtended fromLongDouble(long double x) noexcept {
        std::uint64_t sig = 0;
        std::uint16_t se = 0;
        std::memcpy(&sig, &x, sizeof sig);
        std::memcpy(&se, reinterpret_cast<const unsigned char*>(&x) + sizeof sig, sizeof se);
        return fromBits(se, sig);
    }
    long double toLongDouble() const noexcept {
        long double x = 0;
        const std::uint16_t se = signExponent();
        std::memcpy(&x, &sig_, sizeof sig_);
        std::memcpy(reinterpret_cast<unsigned char*>(&x) + sizeof sig_, &se, sizeof se);
        return x;
    }
#endif

    // Rounds to nearest even double, like `fstp m64`: denormal doubles are
    // rounded once, too large values become infinity, NaNs keep their top
    // payload bits and are quieted.
    [[gnu::always_inline]] constexpr double toDouble() const noexcept {
        // Out of double's normal range, or not a normal number: dexp - 1 is huge.
        const std::uint32_t dexp = static_cast<std::uint32_t>(se_) - static_cast<std::uint32_t>(kBias - 1023);
        if (dexp - 1 < 0x7fe) [[likely]] {
            std::uint64_t m = sig_ >> 11;
            m += (sig_ & 0x7ff) > (0x400 - (m & 1));
            // m carries the implicit bit into the exponent field; a rounding
            // carry out of the significand lands there too (up to infinity).
            return std::bit_cast<double>((se_ & kSign) | ((static_cast<std::uint64_t>(dexp - 1) << 52) + m));
        }
        return toDoubleSlow(*this);
    }

    // Truncates toward zero, like `fisttp m64` / `(long long)x`.  NaN,
    // infinity, unsupported encodings and values outside [-2^63, 2^63) give
    // the integer indefinite value INT64_MIN.
    constexpr std::int64_t truncToInt64() const noexcept {
        constexpr std::uint64_t kIndefinite = 1ull << 63;
        const std::uint32_t exp = rawExponent();
        const bool unsupported = isUnsupported(*this);
        if (exp < static_cast<std::uint32_t>(kBias))
            return unsupported ? static_cast<std::int64_t>(kIndefinite) : 0;  // |x| < 1
        if (exp >= static_cast<std::uint32_t>(kBias + 63) || unsupported)
            return static_cast<std::int64_t>(kIndefinite);  // including exactly -2^63
        const std::uint64_t mag = sig_ >> (static_cast<std::uint32_t>(kBias + 63) - exp);
        return static_cast<std::int64_t>(isNegative(*this) ? 0 - mag : mag);
    }

    friend constexpr SoftExtended operator-(SoftExtended a) noexcept {
        a.se_ ^= kSign;  // like fchs: also for NaN and unsupported encodings
        return a;
    }

    [[gnu::always_inline]] friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) noexcept {
        return add(a, b, 0);
    }
    [[gnu::always_inline]] friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) noexcept {
        return add(a, b, kSign);
    }

    [[gnu::always_inline]] friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) noexcept {
        if ((a.se_ | b.se_) & kNotNormal) [[unlikely]]
            return mulGeneral(a, b);
        // The product of two [2^63, 2^64) significands has its top bit at
        // 127 or 126.
        const U128 p = static_cast<U128>(a.sig_) * b.sig_;
        std::uint64_t hi = static_cast<std::uint64_t>(p >> 64);
        std::uint64_t lo = static_cast<std::uint64_t>(p);
        const std::uint64_t top = hi >> 63;
        const std::uint64_t shift = top ^ 1;
        hi = (hi << shift) | ((lo >> 63) & shift);
        lo <<= shift;
        // Normal operands: the low word of se_ is just the exponent.
        const std::uint32_t exp =
            static_cast<std::uint32_t>(a.se_) + static_cast<std::uint32_t>(b.se_) + static_cast<std::uint32_t>(top);
        return roundPack((a.se_ ^ b.se_) & kSign, static_cast<std::int32_t>(exp) - kBias, hi, lo);
    }

    // 2x, exact like x + x: a normal number below the top exponent only
    // steps its exponent.
    [[gnu::always_inline]] constexpr SoftExtended twice() const noexcept {
        if ((se_ & (kNotNormal | kExponentMask)) < kExponentMask - 1) [[likely]] {
            SoftExtended r = *this;
            ++r.se_;
            return r;
        }
        return *this * SoftExtended(2.0);
    }

    // double(a + b) compared with 4, as the escape test of the kernel asks
    // it: kBelow when the double is below 4, kNotBelow when it is 4 or more,
    // kUnordered when it is NaN.  For two positive normal numbers (the
    // squares of an orbit) the sum is first estimated in 64-bit fixed point;
    // only a sum within a few units of the threshold is added exactly.
    enum class FourTest { kBelow, kNotBelow, kUnordered };
    [[gnu::always_inline]] friend constexpr FourTest sumToDoubleVersusFour(SoftExtended a, SoftExtended b) noexcept {
        if (!((a.se_ | b.se_) & (kNotNormal | kSign))) [[likely]] {
            // Unbiased exponents; 2 and above means a value of 4 or more.
            const std::int32_t ea = static_cast<std::int32_t>(a.se_) - kBias;
            const std::int32_t eb = static_cast<std::int32_t>(b.se_) - kBias;
            if (ea < 2 && eb < 2) {
                // a * 2^61 and b * 2^61, each truncated to an integer below
                // 2^63 (or 1 for a value below 2^-61): each within one unit
                // of its exact value, their sum within two.
                const std::uint32_t sa = static_cast<std::uint32_t>(2 - ea);
                const std::uint32_t sb = static_cast<std::uint32_t>(2 - eb);
                const std::uint64_t s = (a.sig_ >> (sa < 63 ? sa : 63)) + (b.sig_ >> (sb < 63 ? sb : 63));
                // The double of the sum is 4 or more exactly when the sum
                // is at least 4 - 2^-52 - 2^-63, which is 2^63 - 512.25 units.
                if (s < kIntegerBit - 1024) return FourTest::kBelow;
                if (s >= kIntegerBit) return FourTest::kNotBelow;
            } else {
                return FourTest::kNotBelow;
            }
        }
        const double m = (a + b).toDouble();
        return m < 4.0 ? FourTest::kBelow : m >= 4.0 ? FourTest::kNotBelow : FourTest::kUnordered;
    }

    constexpr SoftExtended& operator+=(SoftExtended b) noexcept { return *this = *this + b; }
    constexpr SoftExtended& operator-=(SoftExtended b) noexcept { return *this = *this - b; }
    constexpr SoftExtended& operator*=(SoftExtended b) noexcept { return *this = *this * b; }

    // IEEE comparisons: NaN (and unsupported encodings) are unordered,
    // +0 == -0, a pseudo-denormal equals the normal number of the same value.
    friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) noexcept {
        if (isUnorderedOperand(a) || isUnorderedOperand(b)) return std::partial_ordering::unordered;
        if (a.sig_ == 0 && b.sig_ == 0) return std::partial_ordering::equivalent;
        if (isNegative(a) != isNegative(b))
            return isNegative(a) ? std::partial_ordering::less : std::partial_ordering::greater;
        const U128 ka = magnitudeKey(a);
        const U128 kb = magnitudeKey(b);
        if (ka == kb) return std::partial_ordering::equivalent;
        return (ka < kb) != isNegative(a) ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    friend constexpr bool operator==(SoftExtended a, SoftExtended b) noexcept {
        return (a <=> b) == std::partial_ordering::equivalent;
    }

private:
    // Set in se_ for anything but a normal finite number (zero, denormal,
    // infinity, NaN, unsupported), so the fast paths test one bit per operand.
    static constexpr std::uint64_t kNotNormal = 0x10000;
    static constexpr std::uint64_t kSign = 1ull << 63;

    // sign is 0 or kSign.
    static constexpr SoftExtended makeNormal(std::uint64_t sign, std::uint32_t exp, std::uint64_t sig) noexcept {
        SoftExtended r;
        r.sig_ = sig;
        r.se_ = sign | exp;
        return r;
    }
    static constexpr SoftExtended make(std::uint64_t sign, std::uint32_t exp, std::uint64_t sig) noexcept {
        const bool normal = (exp - 1 < 0x7ffe) && (sig >> 63) != 0;
        return makeNormal(sign, exp | (normal ? 0 : kNotNormal), sig);
    }

    constexpr std::uint32_t rawExponent() const noexcept { return static_cast<std::uint32_t>(se_) & kExponentMask; }
    constexpr std::uint64_t signBit() const noexcept { return se_ & kSign; }
    static constexpr bool isNegative(SoftExtended x) noexcept { return (x.se_ & kSign) != 0; }

    // Integer bit clear with a non-zero exponent: the x87 rejects these.
    static constexpr bool isUnsupported(SoftExtended x) noexcept { return x.rawExponent() != 0 && !(x.sig_ >> 63); }
    // Assumes a supported encoding.
    static constexpr bool isNaN(SoftExtended x) noexcept {
        return x.rawExponent() == kExponentMask && (x.sig_ << 1) != 0;
    }
    static constexpr bool isInfinity(SoftExtended x) noexcept {
        return x.rawExponent() == kExponentMask && x.sig_ == kIntegerBit;
    }
    static constexpr bool isUnorderedOperand(SoftExtended x) noexcept { return isUnsupported(x) || isNaN(x); }

    // Orders magnitudes of supported, non-NaN values; exponent 0 reads as 1.
    static constexpr U128 magnitudeKey(SoftExtended x) noexcept {
        const std::uint32_t exp = x.rawExponent();
        return (static_cast<U128>(exp + (exp == 0)) << 64) | x.sig_;
    }

    static constexpr SoftExtended defaultNaN() noexcept { return make(kSign, kExponentMask, kIntegerBit | kQuietBit); }
    static constexpr SoftExtended infinity(std::uint64_t sign) noexcept {
        return make(sign, kExponentMask, kIntegerBit);
    }
    static constexpr SoftExtended zero(std::uint64_t sign) noexcept { return make(sign, 0, 0); }

    static constexpr int clz128(U128 x) noexcept  // x != 0
    {
        const std::uint64_t hi = static_cast<std::uint64_t>(x >> 64);
        return hi != 0 ? __builtin_clzll(hi) : 64 + __builtin_clzll(static_cast<std::uint64_t>(x));
    }

    // hi:lo = xHi:xLo + yHi:yLo + carryIn (0 or 1), modulo 2^128.
    [[gnu::always_inline]] static constexpr void addWithCarry(std::uint64_t xHi, std::uint64_t xLo, std::uint64_t yHi,
                                                              std::uint64_t yLo, unsigned char carryIn,
                                                              std::uint64_t& hi, std::uint64_t& lo) noexcept {
#if defined(__x86_64__)
        if (!std::is_constant_evaluated()) {
            // Two add-with-carry instructions; the portable form below
            // costs four more.
            unsigned long long h = 0;
            unsigned long long l = 0;
            _addcarry_u64(_addcarry_u64(carryIn, xLo, yLo, &l), xHi, yHi, &h);
            hi = h;
            lo = l;
            return;
        }
#endif
        std::uint64_t carry = __builtin_add_overflow(xLo, yLo, &lo);
        carry += __builtin_add_overflow(lo, carryIn, &lo);
        hi = xHi + yHi + carry;
    }

    // Rounds hi:lo (bit 63 of hi set) to 64 bits; the value is
    // hi:lo * 2^(exp - kBias - 127).
    [[gnu::always_inline]] static constexpr SoftExtended roundPack(std::uint64_t sign, std::int32_t exp,
                                                                   std::uint64_t hi, std::uint64_t lo) noexcept {
        // Below the top exponent, so that a rounding carry stays normal.
        if (static_cast<std::uint32_t>(exp - 1) < 0x7ffd) [[likely]] {
            // Nearest even: up if lo > half, or lo == half and hi is odd.
            const std::uint64_t m = hi + ((lo | (hi & 1)) > kIntegerBit);
            if (m == 0) [[unlikely]]  // all ones rounded up: 2^63 at the next exponent
                return makeNormal(sign, static_cast<std::uint32_t>(exp) + 1, kIntegerBit);
            return makeNormal(sign, static_cast<std::uint32_t>(exp), m);
        }
        return roundPackOutOfRange(sign, exp, (static_cast<U128>(hi) << 64) | lo);
    }

    // Top exponent, overflow to infinity, or a denormal result rounded once.
    [[gnu::noinline, gnu::cold]] static constexpr SoftExtended roundPackOutOfRange(std::uint64_t sign, std::int32_t exp,
                                                                                   U128 s) noexcept {
        if (exp > 0) {
            if (exp > 0x7ffe) return infinity(sign);
            std::uint64_t m = static_cast<std::uint64_t>(s >> 64);
            const std::uint64_t rest = static_cast<std::uint64_t>(s);
            if (rest > kIntegerBit || (rest == kIntegerBit && (m & 1))) {
                if (++m == 0) return infinity(sign);
            }
            return make(sign, static_cast<std::uint32_t>(exp), m);
        }
        // Denormal significand = s * 2^(exp - 65): shift right by 65 - exp >= 65.
        const std::int64_t shift = 65 - static_cast<std::int64_t>(exp);
        if (shift > 128) return zero(sign);  // below half the smallest denormal
        std::uint64_t m = 0;
        U128 rest = s;
        if (shift < 128) {
            m = static_cast<std::uint64_t>(s >> shift);
            rest = s & ((static_cast<U128>(1) << shift) - 1);
        }
        const U128 half = static_cast<U128>(1) << (shift - 1);
        if (rest > half || (rest == half && (m & 1))) ++m;
        // Rounding up to 2^63 gives the smallest normal number.
        return make(sign, static_cast<std::uint32_t>(m >> 63), m);
    }

    // flipB is kSign for subtraction; NaN results keep b's own sign.
    [[gnu::always_inline]] static constexpr SoftExtended add(SoftExtended a, SoftExtended b,
                                                             std::uint64_t flipB) noexcept {
        if ((a.se_ | b.se_) & kNotNormal) [[unlikely]]
            return addGeneral(a, b, flipB);
        // Normal operands: the low word of se_ is just the exponent.
        const std::uint32_t ea = static_cast<std::uint32_t>(a.se_);
        const std::uint32_t eb = static_cast<std::uint32_t>(b.se_);
        // Sign bit set for an effective subtraction.
        const std::uint64_t signs = a.se_ ^ b.se_ ^ flipB;
        // Order by magnitude so that a difference is never negative.  Swap
        // with masks: a branch here would be mispredicted half the time.
        const bool swap = ((static_cast<U128>(eb) << 64) | b.sig_) > ((static_cast<U128>(ea) << 64) | a.sig_);
        const std::uint64_t swapMask = 0 - static_cast<std::uint64_t>(swap);
        const std::uint64_t mSwap = (a.sig_ ^ b.sig_) & swapMask;
        const std::uint64_t mHi = a.sig_ ^ mSwap;
        const std::uint64_t mLo = b.sig_ ^ mSwap;
        // The exponents need no swap: where the order differs from theirs
        // they are equal.
        const std::uint32_t eHi = ea > eb ? ea : eb;
        const std::uint32_t d = ea > eb ? ea - eb : eb - ea;
        const std::uint64_t sign = (a.se_ ^ (signs & swapMask)) & kSign;
        if (d > 61) [[unlikely]]
            return addGeneral(a, b, flipB);  // needs a sticky bit
        // Significands at bits 125..62 as in addGeneral, nothing is shifted
        // out.  Kept in 64-bit halves: compilers handle those better than
        // 128-bit shifts.  Subtraction adds the two's complement.
        const std::uint64_t negate = static_cast<std::uint64_t>(static_cast<std::int64_t>(signs) >> 63);
        const std::uint64_t yHi = (mLo >> (d + 2)) ^ negate;
        const std::uint64_t yLo = (mLo << (62 - d)) ^ negate;
        std::uint64_t hi = 0;
        std::uint64_t lo = 0;
        addWithCarry(mHi >> 2, mHi << 62, yHi, yLo, static_cast<unsigned char>(negate & 1), hi, lo);
        if (hi == 0) [[unlikely]]
            return addGeneral(a, b, flipB);  // massive cancellation or exact zero
        const int lz = __builtin_clzll(hi);  // >= 1: the sum stays below 2^127
        return roundPack(sign, static_cast<std::int32_t>(eHi) + 2 - lz, (hi << lz) | (lo >> (64 - lz)), lo << lz);
    }

    // Any operands; the inline path hands over everything but the common case.
    [[gnu::noinline]] static constexpr SoftExtended addGeneral(SoftExtended a, SoftExtended b,
                                                               std::uint64_t flipB) noexcept {
        if (isUnsupported(a) || isUnsupported(b)) return defaultNaN();
        if (isNaN(a) || isNaN(b)) return propagateNaN(a, b);
        const std::uint64_t sa = a.signBit();
        const std::uint64_t sb = (b.se_ ^ flipB) & kSign;
        const bool infA = a.rawExponent() == kExponentMask;
        const bool infB = b.rawExponent() == kExponentMask;
        if (infA || infB) {
            if (infA && infB) return sa == sb ? infinity(sa) : defaultNaN();
            return infinity(infA ? sa : sb);
        }

        // Finite: zeros, denormals and normals all go through here, with
        // exponent 0 read as 1.
        std::uint32_t ea = a.rawExponent();
        std::uint32_t eb = b.rawExponent();
        ea += (ea == 0);
        eb += (eb == 0);
        const bool swap = eb > ea;
        const std::uint32_t eHi = swap ? eb : ea;
        const std::uint32_t eLo = swap ? ea : eb;
        const std::uint64_t mHi = swap ? b.sig_ : a.sig_;
        const std::uint64_t mLo = swap ? a.sig_ : b.sig_;
        const std::uint64_t signHi = swap ? sb : sa;

        // Significands at bits 125..62: a sum stays below 2^127 and a
        // difference's sign shows in bit 127.  The 62 bits below hold the
        // shifted-out part of the smaller operand, bits beyond that are
        // folded into bit 0 (sticky), which keeps the rounding exact.
        const U128 x = static_cast<U128>(mHi) << 62;
        const U128 y0 = static_cast<U128>(mLo) << 62;
        std::uint32_t d = eHi - eLo;
        U128 y;
        if (d < 63) {
            y = y0 >> d;
        } else {
            d = d < 127 ? d : 127;
            y = y0 >> d;
            y |= static_cast<U128>((y << d) != y0);
        }
        const U128 negate = 0 - static_cast<U128>((sa ^ sb) >> 63);
        U128 s = x + ((y ^ negate) - negate);
        const U128 negative = 0 - (s >> 127);
        s = (s ^ negative) - negative;
        const std::uint64_t sign = signHi ^ (static_cast<std::uint64_t>(negative) & kSign);
        if (s == 0) return zero(sa & sb);  // exact zero: -0 only for -0 + -0
        const int lz = clz128(s);
        s <<= lz;
        return roundPack(sign, static_cast<std::int32_t>(eHi) + 2 - lz, static_cast<std::uint64_t>(s >> 64),
                         static_cast<std::uint64_t>(s));
    }

    static constexpr SoftExtended quieted(SoftExtended x) noexcept {
        return make(x.signBit(), x.rawExponent(), x.sig_ | kQuietBit);
    }

    // At least one of a, b is a NaN, both supported.
    static constexpr SoftExtended propagateNaN(SoftExtended a, SoftExtended b) noexcept {
        if (!isNaN(b)) return quieted(a);
        if (!isNaN(a)) return quieted(b);
        auto rank = [](SoftExtended x) {
            return (static_cast<U128>((x.sig_ & kQuietBit) != 0) << 65) | (static_cast<U128>(x.sig_) << 1) |
                   static_cast<U128>(!isNegative(x));
        };
        return quieted(rank(a) >= rank(b) ? a : b);
    }

    // Anything but two normal operands.
    [[gnu::noinline]] static constexpr SoftExtended mulGeneral(SoftExtended a, SoftExtended b) noexcept {
        if (isUnsupported(a) || isUnsupported(b)) return defaultNaN();
        if (isNaN(a) || isNaN(b)) return propagateNaN(a, b);
        const std::uint64_t sign = (a.se_ ^ b.se_) & kSign;
        // Supported and not NaN: a zero significand means zero.
        const bool zeroA = a.sig_ == 0;
        const bool zeroB = b.sig_ == 0;
        if (isInfinity(a) || isInfinity(b)) return (zeroA || zeroB) ? defaultNaN() : infinity(sign);
        if (zeroA || zeroB) return zero(sign);

        // Finite, non-zero: normalise (pseudo-)denormals.
        auto normalise = [](SoftExtended x, std::int32_t& exp) {
            exp = static_cast<std::int32_t>(x.rawExponent());
            if (exp != 0) return x.sig_;
            const int lz = __builtin_clzll(x.sig_);
            exp = 1 - lz;
            return x.sig_ << lz;
        };
        std::int32_t ea = 0;
        std::int32_t eb = 0;
        const std::uint64_t ma = normalise(a, ea);
        const std::uint64_t mb = normalise(b, eb);
        U128 p = static_cast<U128>(ma) * mb;
        const std::int32_t top = static_cast<std::int32_t>(p >> 127);
        p <<= (top ^ 1);
        return roundPack(sign, ea + eb + top - kBias, static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p));
    }

    [[gnu::noinline]] static constexpr double toDoubleSlow(SoftExtended x) noexcept {
        const std::uint64_t sign = x.signBit();
        const std::uint32_t exp = x.rawExponent();
        if (isUnsupported(x)) return std::bit_cast<double>(0xfff8000000000000ull);
        if (exp == kExponentMask) {
            if ((x.sig_ << 1) == 0) return std::bit_cast<double>(sign | 0x7ff0000000000000ull);
            return std::bit_cast<double>(sign | 0x7ff8000000000000ull | ((x.sig_ >> 11) & ((1ull << 52) - 1)));
        }
        const std::int32_t dexp = static_cast<std::int32_t>(exp + (exp == 0)) - (kBias - 1023);
        if (dexp >= 0x7ff) return std::bit_cast<double>(sign | 0x7ff0000000000000ull);
        // Double denormal or zero: fraction = sig * 2^(dexp - 12).  Normal
        // results are handled inline, so dexp <= 0 here and the shift >= 12.
        const std::int32_t shift = 12 - dexp;
        if (shift > 64) return std::bit_cast<double>(sign);
        std::uint64_t frac = 0;
        std::uint64_t rest = x.sig_;
        if (shift < 64) {
            frac = x.sig_ >> shift;
            rest = x.sig_ & ((1ull << shift) - 1);
        }
        const std::uint64_t half = 1ull << (shift - 1);
        if (rest > half || (rest == half && (frac & 1))) ++frac;
        return std::bit_cast<double>(sign | frac);  // 2^52 encodes the smallest normal
    }

    std::uint64_t sig_ = 0;
    // Sign in bit 63, the x87 biased exponent in bits 0..14, | kNotNormal.
    std::uint64_t se_ = kNotNormal;
};

}  // namespace spiralux::gen
