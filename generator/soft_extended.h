// Software x87 80-bit extended precision.
//
// SoftExtended holds a value in the x87 register format (sign, 15-bit biased
// exponent, 64-bit significand with explicit integer bit) and reproduces, bit
// for bit, what x86-64 `long double` arithmetic gives under the Linux default
// control word: precision 64 bits, round to nearest even, all exceptions
// masked.  The generator uses it where hardware `long double` is unavailable
// or must not be relied on, so results match the x87 build exactly.
//
// Encodings follow the x87 rules:
//  * exponent 0: zero or denormal; a set integer bit there (pseudo-denormal)
//    is read as exponent 1, results never take that form;
//  * exponent 0x7fff: infinity (significand 0x8000000000000000) or NaN;
//  * a clear integer bit with a non-zero exponent (unnormal, pseudo-infinity,
//    pseudo-NaN) is an unsupported operand: arithmetic gives the default
//    NaN, comparisons are unordered, conversions give the default NaN / the
//    integer indefinite value.
// NaN results are reproduced too: a single NaN operand is returned quieted;
// of two NaNs a quiet one wins over a signalling one, then the larger
// significand, then the positive sign.  That last tie-break was measured on
// AMD Zen; it is the only NaN detail not pinned down by the x87 rules.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <limits>
#endif

namespace spiralux::gen {

class SoftExtended {
    using U128 = unsigned __int128;

public:
    static constexpr std::uint32_t kExponentMask = 0x7fff;
    static constexpr std::uint32_t kSignBit = 0x8000;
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
        const std::uint32_t sign = static_cast<std::uint32_t>(bits >> 48) & kSignBit;
        const std::uint32_t exp = static_cast<std::uint32_t>(bits >> 52) & 0x7ff;
        const std::uint64_t frac = bits & ((1ull << 52) - 1);
        if (exp - 1 < 0x7fe) {
            se_ = static_cast<std::uint16_t>(sign | (exp + (kBias - 1023)));
            sig_ = kIntegerBit | (frac << 11);
        } else if (exp == 0x7ff) {
            se_ = static_cast<std::uint16_t>(sign | kExponentMask);
            sig_ = kIntegerBit | (frac << 11) | (frac != 0 ? kQuietBit : 0);
        } else if (frac == 0) {
            se_ = static_cast<std::uint16_t>(sign);
        } else {
            // Double denormal: frac * 2^-1074, normalised.
            const int lz = __builtin_clzll(frac);
            sig_ = frac << lz;
            se_ = static_cast<std::uint16_t>(sign | static_cast<std::uint32_t>(kBias + 63 - 1074 - lz));
        }
    }

    // Exact, like `fild`.
    constexpr SoftExtended(int i) noexcept  // NOLINT(google-explicit-constructor)
    {
        if (i == 0)
            return;
        const std::uint64_t wide = static_cast<std::uint64_t>(static_cast<std::int64_t>(i));
        const std::uint64_t mag = i < 0 ? 0 - wide : wide;
        const int lz = __builtin_clzll(mag);
        sig_ = mag << lz;
        se_ = static_cast<std::uint16_t>((i < 0 ? kSignBit : 0) | static_cast<std::uint32_t>(kBias + 63 - lz));
    }

    // Raw register image: bit 15 of signExponent is the sign, bits 0..14
    // the biased exponent; the significand includes the integer bit.
    static constexpr SoftExtended fromBits(std::uint16_t signExponent, std::uint64_t significand) noexcept
    {
        SoftExtended r;
        r.se_ = signExponent;
        r.sig_ = significand;
        return r;
    }
    constexpr std::uint16_t signExponent() const noexcept { return se_; }
    constexpr std::uint64_t significand() const noexcept { return sig_; }

#if defined(__x86_64__) || defined(__i386__)
    // Bit copies to and from the hardware type, for tests and tooling.
    static_assert(std::numeric_limits<long double>::digits == 64, "long double must be x87 extended");
    static SoftExtended fromLongDouble(long double x) noexcept
    {
        SoftExtended r;
        std::memcpy(&r.sig_, &x, sizeof r.sig_);
        std::memcpy(&r.se_, reinterpret_cast<const unsigned char*>(&x) + sizeof r.sig_, sizeof r.se_);
        return r;
    }
    long double toLongDouble() const noexcept
    {
        long double x = 0;
        std::memcpy(&x, &sig_, sizeof sig_);
        std::memcpy(reinterpret_cast<unsigned char*>(&x) + sizeof sig_, &se_, sizeof se_);
        return x;
    }
#endif

    // Rounds to nearest even double, like `fstp m64`: denormal doubles are
    // rounded once, too large values become infinity, NaNs keep their top
    // payload bits and are quieted.
    [[gnu::always_inline]] constexpr double toDouble() const noexcept
    {
        const std::uint32_t exp = se_ & kExponentMask;
        const std::uint64_t sign = static_cast<std::uint64_t>(se_ >> 15) << 63;
        const std::uint32_t dexp = exp - static_cast<std::uint32_t>(kBias - 1023);
        if ((dexp - 1 < 0x7fe) & static_cast<bool>(sig_ >> 63)) [[likely]] {
            std::uint64_t m = sig_ >> 11;
            m += (sig_ & 0x7ff) > (0x400 - (m & 1));
            // m carries the implicit bit into the exponent field; a rounding
            // carry out of the significand lands there too (up to infinity).
            return std::bit_cast<double>(sign | ((static_cast<std::uint64_t>(dexp - 1) << 52) + m));
        }
        return toDoubleSlow(*this);
    }

    // Truncates toward zero, like `fisttp m64` / `(long long)x`.  NaN,
    // infinity, unsupported encodings and values outside [-2^63, 2^63) give
    // the integer indefinite value INT64_MIN.
    constexpr std::int64_t truncToInt64() const noexcept
    {
        constexpr std::uint64_t kIndefinite = 1ull << 63;
        const std::uint32_t exp = se_ & kExponentMask;
        if (exp < static_cast<std::uint32_t>(kBias)) {
            // |x| < 1; only a clear integer bit with exponent > 0 is invalid.
            return (exp != 0 && !(sig_ >> 63)) ? static_cast<std::int64_t>(kIndefinite) : 0;
        }
        if (exp >= static_cast<std::uint32_t>(kBias + 63) || !(sig_ >> 63))
            return static_cast<std::int64_t>(kIndefinite);  // also exactly -2^63
        const std::uint64_t mag = sig_ >> (static_cast<std::uint32_t>(kBias + 63) - exp);
        return static_cast<std::int64_t>((se_ & kSignBit) ? 0 - mag : mag);
    }

    friend constexpr SoftExtended operator-(SoftExtended a) noexcept
    {
        a.se_ ^= kSignBit;  // like fchs: also for NaN and unsupported encodings
        return a;
    }

    [[gnu::always_inline]] friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) noexcept
    {
        return add(a, b, 0);
    }
    [[gnu::always_inline]] friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) noexcept
    {
        return add(a, b, kSignBit);
    }

    [[gnu::always_inline]] friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) noexcept
    {
        const std::uint32_t ea = a.se_ & kExponentMask;
        const std::uint32_t eb = b.se_ & kExponentMask;
        const std::uint32_t sign = (a.se_ ^ b.se_) & kSignBit;
        if ((ea - 1 < 0x7ffe) & (eb - 1 < 0x7ffe) & static_cast<bool>((a.sig_ & b.sig_) >> 63)) [[likely]] {
            // Both normal: the product of two [2^63, 2^64) significands has its
            // top bit at 127 or 126.
            const U128 p = static_cast<U128>(a.sig_) * b.sig_;
            return roundPackProduct(sign, static_cast<std::int32_t>(ea + eb) - kBias, p);
        }
        return mulSlow(a, b);
    }

    constexpr SoftExtended& operator+=(SoftExtended b) noexcept { return *this = *this + b; }
    constexpr SoftExtended& operator-=(SoftExtended b) noexcept { return *this = *this - b; }
    constexpr SoftExtended& operator*=(SoftExtended b) noexcept { return *this = *this * b; }

    // IEEE comparisons: NaN (and unsupported encodings) are unordered,
    // +0 == -0, a pseudo-denormal equals the normal number of the same value.
    friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) noexcept
    {
        if (isUnorderedOperand(a) || isUnorderedOperand(b))
            return std::partial_ordering::unordered;
        if (a.sig_ == 0 && b.sig_ == 0)
            return std::partial_ordering::equivalent;
        const bool negA = (a.se_ & kSignBit) != 0;
        const bool negB = (b.se_ & kSignBit) != 0;
        if (negA != negB)
            return negA ? std::partial_ordering::less : std::partial_ordering::greater;
        const U128 ka = magnitudeKey(a);
        const U128 kb = magnitudeKey(b);
        if (ka == kb)
            return std::partial_ordering::equivalent;
        return (ka < kb) != negA ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    friend constexpr bool operator==(SoftExtended a, SoftExtended b) noexcept
    {
        return (a <=> b) == std::partial_ordering::equivalent;
    }

private:
    // Integer bit clear with a non-zero exponent: the x87 rejects these.
    static constexpr bool isUnsupported(std::uint32_t exp, std::uint64_t sig) noexcept
    {
        return (exp != 0) & !(sig >> 63);
    }
    static constexpr bool isUnsupported(SoftExtended x) noexcept
    {
        return isUnsupported(x.se_ & kExponentMask, x.sig_);
    }
    // Assumes a supported encoding.
    static constexpr bool isNaN(SoftExtended x) noexcept
    {
        return (x.se_ & kExponentMask) == kExponentMask && (x.sig_ << 1) != 0;
    }
    static constexpr bool isUnorderedOperand(SoftExtended x) noexcept { return isUnsupported(x) || isNaN(x); }

    // Orders magnitudes of supported, non-NaN values; exponent 0 reads as 1.
    static constexpr U128 magnitudeKey(SoftExtended x) noexcept
    {
        const std::uint32_t exp = x.se_ & kExponentMask;
        return (static_cast<U128>(exp + (exp == 0)) << 64) | x.sig_;
    }

    static constexpr SoftExtended defaultNaN() noexcept
    {
        return fromBits(static_cast<std::uint16_t>(kSignBit | kExponentMask), kIntegerBit | kQuietBit);
    }
    static constexpr SoftExtended infinity(std::uint32_t sign) noexcept
    {
        return fromBits(static_cast<std::uint16_t>(sign | kExponentMask), kIntegerBit);
    }

    static constexpr int clz128(U128 x) noexcept  // x != 0
    {
        const std::uint64_t hi = static_cast<std::uint64_t>(x >> 64);
        return hi != 0 ? __builtin_clzll(hi) : 64 + __builtin_clzll(static_cast<std::uint64_t>(x));
    }

    // Rounds hi:lo (bit 63 of hi set) to 64 bits; the value is
    // hi:lo * 2^(exp - kBias - 127).
    [[gnu::always_inline]] static constexpr SoftExtended roundPack(std::uint32_t sign, std::int32_t exp,
                                                                   std::uint64_t hi, std::uint64_t lo) noexcept
    {
        if (static_cast<std::uint32_t>(exp - 1) < 0x7ffe) [[likely]] {
            std::uint64_t m = hi;
            const std::uint64_t up = lo > (kIntegerBit - (m & 1));
            // All-ones significand rounding up: 2^63 at the next exponent,
            // which at the top exponent is exactly the infinity encoding.
            const std::uint64_t carry = __builtin_add_overflow(m, up, &m);
            m |= carry << 63;
            return fromBits(static_cast<std::uint16_t>(sign | (static_cast<std::uint32_t>(exp) + carry)), m);
        }
        return roundPackOutOfRange(sign, exp, (static_cast<U128>(hi) << 64) | lo);
    }

    // p = product of two significands with bit 63 set, so its top bit is
    // 127 or 126; exp = sum of the operand exponents minus the bias.
    [[gnu::always_inline]] static constexpr SoftExtended roundPackProduct(std::uint32_t sign, std::int32_t exp,
                                                                          U128 p) noexcept
    {
        std::uint64_t hi = static_cast<std::uint64_t>(p >> 64);
        std::uint64_t lo = static_cast<std::uint64_t>(p);
        const std::uint32_t top = static_cast<std::uint32_t>(hi >> 63);
        const std::uint32_t shift = top ^ 1;  // single-word shifts: double-word ones are slow on some cores
        hi = (hi << shift) | ((lo >> 63) & shift);
        lo <<= shift;
        return roundPack(sign, exp + static_cast<std::int32_t>(top), hi, lo);
    }

    // Overflow to infinity, or a denormal result rounded once.
    [[gnu::noinline, gnu::cold]] static constexpr SoftExtended roundPackOutOfRange(std::uint32_t sign,
                                                                                 std::int32_t exp,
                                                                                 U128 s) noexcept
    {
        if (exp > 0)
            return infinity(sign);
        // Denormal significand = s * 2^(exp - 65): shift right by 65 - exp >= 65.
        const std::int64_t shift = 65 - static_cast<std::int64_t>(exp);
        if (shift > 128)
            return fromBits(static_cast<std::uint16_t>(sign), 0);  // below half the smallest denormal
        std::uint64_t m = 0;
        U128 rest = s;
        if (shift < 128) {
            m = static_cast<std::uint64_t>(s >> shift);
            rest = s & ((static_cast<U128>(1) << shift) - 1);
        }
        const U128 half = static_cast<U128>(1) << (shift - 1);
        if (rest > half || (rest == half && (m & 1)))
            ++m;
        // Rounding up to 2^63 gives the smallest normal number.
        return fromBits(static_cast<std::uint16_t>(sign | static_cast<std::uint32_t>(m >> 63)), m);
    }

    // flipB is kSignBit for subtraction; NaN results keep b's own sign.
    [[gnu::always_inline]] static constexpr SoftExtended add(SoftExtended a, SoftExtended b,
                                                             std::uint32_t flipB) noexcept
    {
        const std::uint32_t ea = a.se_ & kExponentMask;
        const std::uint32_t eb = b.se_ & kExponentMask;
        if (!((ea - 1 < 0x7ffe) & (eb - 1 < 0x7ffe) & static_cast<bool>((a.sig_ & b.sig_) >> 63))) [[unlikely]]
            return addGeneral(a, b, flipB);
        // Both normal.  Branch-free in the operand signs and order, which
        // the kernel cannot predict.
        const std::uint32_t sa = a.se_ & kSignBit;
        const std::uint32_t sb = (b.se_ ^ flipB) & kSignBit;
        // Order by magnitude so that a difference is never negative.
        const bool swap = (eb > ea) | ((eb == ea) & (b.sig_ > a.sig_));
        const std::uint32_t eHi = swap ? eb : ea;
        const std::uint32_t d = swap ? eb - ea : ea - eb;
        const std::uint64_t mHi = swap ? b.sig_ : a.sig_;
        const std::uint64_t mLo = swap ? a.sig_ : b.sig_;
        const std::uint32_t sign = swap ? sb : sa;
        if (d > 62) [[unlikely]]
            return addGeneral(a, b, flipB);  // needs a sticky bit
        // Significands at bits 125..62 as in addGeneral, nothing is shifted
        // out.  Kept in 64-bit halves: compilers handle those better than
        // 128-bit shifts.  Subtraction adds the two's complement.
        const std::uint64_t negate = 0 - static_cast<std::uint64_t>((sa ^ sb) >> 15);
        const std::uint64_t yHi = ((mLo >> 2) >> d) ^ negate;
        const std::uint64_t yLo = (mLo << (62 - d)) ^ negate;
        const U128 low = static_cast<U128>(mHi << 62) + yLo + (negate & 1);
        const std::uint64_t lo = static_cast<std::uint64_t>(low);
        const std::uint64_t hi = (mHi >> 2) + yHi + static_cast<std::uint64_t>(low >> 64);
        if (hi == 0) [[unlikely]]
            return addGeneral(a, b, flipB);  // massive cancellation or exact zero
        const int lz = __builtin_clzll(hi);  // >= 1: the sum stays below 2^127
        return roundPack(sign, static_cast<std::int32_t>(eHi) + 2 - lz, (hi << lz) | (lo >> (64 - lz)), lo << lz);
    }

    // Any operands; the fast path above hands over everything but the
    // common case.
    [[gnu::noinline]] static constexpr SoftExtended addGeneral(SoftExtended a, SoftExtended b,
                                                             std::uint32_t flipB) noexcept
    {
        std::uint32_t ea = a.se_ & kExponentMask;
        std::uint32_t eb = b.se_ & kExponentMask;
        if ((ea == kExponentMask) | (eb == kExponentMask) | isUnsupported(ea, a.sig_) | isUnsupported(eb, b.sig_))
            [[unlikely]]
            return addSpecial(a, b, flipB);

        // Finite: zeros, denormals and normals all go through here, with
        // exponent 0 read as 1.
        const std::uint32_t sa = a.se_ & kSignBit;
        const std::uint32_t sb = (b.se_ ^ flipB) & kSignBit;
        ea += (ea == 0);
        eb += (eb == 0);
        const bool swap = eb > ea;
        const std::uint32_t eHi = swap ? eb : ea;
        const std::uint32_t eLo = swap ? ea : eb;
        const std::uint64_t mHi = swap ? b.sig_ : a.sig_;
        const std::uint64_t mLo = swap ? a.sig_ : b.sig_;
        const std::uint32_t signHi = swap ? sb : sa;

        // Significands at bits 125..62: a sum stays below 2^127 and a
        // difference's sign shows in bit 127.  The 62 bits below hold the
        // shifted-out part of the smaller operand, bits beyond that are
        // folded into bit 0 (sticky), which keeps the rounding exact.
        const U128 x = static_cast<U128>(mHi) << 62;
        const U128 y0 = static_cast<U128>(mLo) << 62;
        std::uint32_t d = eHi - eLo;
        U128 y;
        if (d < 63) [[likely]] {
            y = y0 >> d;
        } else {
            d = d < 127 ? d : 127;
            y = y0 >> d;
            y |= static_cast<U128>((y << d) != y0);
        }
        const U128 negate = 0 - static_cast<U128>((sa ^ sb) >> 15);
        U128 s = x + ((y ^ negate) - negate);
        const U128 negative = 0 - (s >> 127);
        s = (s ^ negative) - negative;
        const std::uint32_t sign = signHi ^ (static_cast<std::uint32_t>(negative) & kSignBit);
        if (s == 0) [[unlikely]]
            return fromBits(static_cast<std::uint16_t>(sa & sb), 0);  // exact zero: -0 only for -0 + -0
        const int lz = clz128(s);
        s <<= lz;
        return roundPack(sign, static_cast<std::int32_t>(eHi) + 2 - lz, static_cast<std::uint64_t>(s >> 64),
                         static_cast<std::uint64_t>(s));
    }

    static constexpr SoftExtended quieted(SoftExtended x) noexcept { return fromBits(x.se_, x.sig_ | kQuietBit); }

    // At least one of a, b is a NaN, both supported.
    static constexpr SoftExtended propagateNaN(SoftExtended a, SoftExtended b) noexcept
    {
        if (!isNaN(b))
            return quieted(a);
        if (!isNaN(a))
            return quieted(b);
        auto rank = [](SoftExtended x) {
            return (static_cast<U128>((x.sig_ & kQuietBit) != 0) << 65) | (static_cast<U128>(x.sig_) << 1) |
                   static_cast<U128>((x.se_ & kSignBit) == 0);
        };
        return quieted(rank(a) >= rank(b) ? a : b);
    }

    // Operands with exponent 0x7fff or unsupported encodings.
    [[gnu::noinline, gnu::cold]] static constexpr SoftExtended addSpecial(SoftExtended a, SoftExtended b,
                                                                        std::uint32_t flipB) noexcept
    {
        if (isUnsupported(a) || isUnsupported(b))
            return defaultNaN();
        if (isNaN(a) || isNaN(b))
            return propagateNaN(a, b);
        const std::uint32_t sa = a.se_ & kSignBit;
        const std::uint32_t sb = (b.se_ ^ flipB) & kSignBit;
        const bool infA = (a.se_ & kExponentMask) == kExponentMask;
        const bool infB = (b.se_ & kExponentMask) == kExponentMask;
        if (infA && infB)
            return sa == sb ? infinity(sa) : defaultNaN();
        return infinity(infA ? sa : sb);
    }

    // Anything but two normal operands.
    [[gnu::noinline]] static constexpr SoftExtended mulSlow(SoftExtended a, SoftExtended b) noexcept
    {
        if (isUnsupported(a) || isUnsupported(b))
            return defaultNaN();
        if (isNaN(a) || isNaN(b))
            return propagateNaN(a, b);
        const std::uint32_t sign = (a.se_ ^ b.se_) & kSignBit;
        const bool infA = (a.se_ & kExponentMask) == kExponentMask;
        const bool infB = (b.se_ & kExponentMask) == kExponentMask;
        // Supported and not infinite: a zero significand means zero.
        const bool zeroA = a.sig_ == 0;
        const bool zeroB = b.sig_ == 0;
        if (infA || infB)
            return (zeroA || zeroB) ? defaultNaN() : infinity(sign);
        if (zeroA || zeroB)
            return fromBits(static_cast<std::uint16_t>(sign), 0);

        // Finite, non-zero, at least one (pseudo-)denormal: normalise both.
        auto normalise = [](SoftExtended x, std::int32_t& exp) {
            exp = static_cast<std::int32_t>(x.se_ & kExponentMask);
            if (exp != 0)
                return x.sig_;
            const int lz = __builtin_clzll(x.sig_);
            exp = 1 - lz;
            return x.sig_ << lz;
        };
        std::int32_t ea = 0;
        std::int32_t eb = 0;
        const std::uint64_t ma = normalise(a, ea);
        const std::uint64_t mb = normalise(b, eb);
        return roundPackProduct(sign, ea + eb - kBias, static_cast<U128>(ma) * mb);
    }

    [[gnu::noinline]] static constexpr double toDoubleSlow(SoftExtended x) noexcept
    {
        const std::uint64_t sign = static_cast<std::uint64_t>(x.se_ >> 15) << 63;
        const std::uint32_t exp = x.se_ & kExponentMask;
        if (isUnsupported(x))
            return std::bit_cast<double>(0xfff8000000000000ull);
        if (exp == kExponentMask) {
            if ((x.sig_ << 1) == 0)
                return std::bit_cast<double>(sign | 0x7ff0000000000000ull);
            return std::bit_cast<double>(sign | 0x7ff8000000000000ull | ((x.sig_ >> 11) & ((1ull << 52) - 1)));
        }
        const std::int32_t dexp = static_cast<std::int32_t>(exp + (exp == 0)) - (kBias - 1023);
        if (dexp >= 0x7ff)
            return std::bit_cast<double>(sign | 0x7ff0000000000000ull);
        // Double denormal or zero: fraction = sig * 2^(dexp - 12).  Normal
        // results are handled inline, so dexp <= 0 here and the shift >= 12.
        const std::int32_t shift = 12 - dexp;
        if (shift > 64)
            return std::bit_cast<double>(sign);
        std::uint64_t frac = 0;
        std::uint64_t rest = x.sig_;
        if (shift < 64) {
            frac = x.sig_ >> shift;
            rest = x.sig_ & ((1ull << shift) - 1);
        }
        const std::uint64_t half = 1ull << (shift - 1);
        if (rest > half || (rest == half && (frac & 1)))
            ++frac;
        return std::bit_cast<double>(sign | frac);  // 2^52 encodes the smallest normal
    }

    std::uint64_t sig_ = 0;
    std::uint16_t se_ = 0;
};

}  // namespace spiralux::gen
