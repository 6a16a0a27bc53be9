// SoftExtended against the x87 unit: every result is compared bit for bit
// with what hardware `long double` produces for the same operands.
#include "generator/soft_extended.h"

#include <gtest/gtest.h>

#include <array>
#include <cinttypes>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace spiralux::gen {
namespace {

static_assert(SoftExtended(1) + SoftExtended(2) == SoftExtended(3.0), "usable in constant expressions");
static_assert((SoftExtended(0.1) * SoftExtended(10)).toDouble() == 1.0);

constexpr std::uint16_t kBias = 16383;
// The x87 format stores the leading bit of the significand explicitly in bit 63. Normal numbers
// have it set; many of the unusual encodings below are made by leaving it clear or setting it
// where it does not belong.
constexpr std::uint64_t kInt = 1ull << 63;
constexpr std::size_t kRandomCases = 1u << 20;  // per operation

using SE = SoftExtended;

SE bits(std::uint16_t se, std::uint64_t sig) { return SE::fromBits(se, sig); }
SE hw(long double x) { return SE::fromLongDouble(x); }
long double ld(SE x) { return x.toLongDouble(); }

// Compares encodings rather than values. With == a NaN would differ from itself and +0 would equal
// -0, so errors in payloads and zero signs would be misjudged.
bool same(SE a, SE b) { return a.signExponent() == b.signExponent() && a.significand() == b.significand(); }

std::string hex(SE x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04x:%016" PRIx64, x.signExponent(), x.significand());
    return buf;
}
std::string hex(std::uint64_t x) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, x);
    return buf;
}
std::string hex(double d) { return hex(std::bit_cast<std::uint64_t>(d)); }

// Counts mismatches and keeps the first few descriptions for the report.
class Mismatches {
public:
    void add(const std::string& what) {
        // The count goes up on each call, but only the first 12 descriptions are kept, so a broken
        // operation does not flood the report with a million lines.
        if (count_++ < 12) text_ += what + '\n';
    }
    std::size_t count() const { return count_; }
    const std::string& text() const { return text_; }

private:
    std::size_t count_ = 0;
    std::string text_;
};

// Random operands: a mix weighted towards what the generator's kernel meets
// (magnitudes 1e-20..16, values near 1, 2, 4, cancelling pairs, rounding
// ties) plus the whole extended range and every unusual encoding.
class Operands {
public:
    // Each test passes a fixed seed, so a failing operand turns up again when the same build is
    // rerun.
    explicit Operands(std::uint64_t seed) : rng_(seed) {}

    std::uint64_t u64() { return rng_(); }
    // n must not be 0, since it is the divisor of the remainder.
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(rng_() % n); }
    // Both ends are included, and hi must not be below lo.
    std::int32_t between(std::int32_t lo, std::int32_t hi) {
        return lo + static_cast<std::int32_t>(below(hi - lo + 1));
    }
    std::uint16_t sign() { return (rng_() & 1) ? 0x8000 : 0; }

    // Random value below 2^bits, bits in [0, 64].
    std::uint64_t lowBits(std::int32_t bits) { return bits == 0 ? 0 : u64() >> (64 - bits); }
    std::uint64_t normalSig() { return u64() | kInt; }
    // Few significant bits: products and sums of these are often exact or
    // exactly halfway.
    std::uint64_t shortSig() {
        // Keeps the top 1 to 40 bits. The shift is therefore 24 to 63 and stays below 64, where
        // shifting would be undefined.
        const unsigned keep = 1 + below(40);
        return (normalSig() >> (64 - keep)) << (64 - keep);
    }
    std::uint64_t anySig() {
        switch (below(4)) {
            case 0:
                return shortSig();
            case 1:
                // The two shifts are drawn separately. Shifts of 1 and 2 give 62 ones followed by
                // two zeros; shifts of 2 and 0 leave a single gap at bit 62 once kInt puts the top
                // bit back.
                return ((~0ull >> below(3)) << below(3)) | kInt;  // runs of ones
            default:
                return normalSig();
        }
    }
    // The sign is merged into bit 15 above the exponent, so exp must stay within 0 to 0x7fff or it
    // would disturb the sign.
    SE withExp(std::int32_t exp, std::uint64_t sig) { return bits(static_cast<std::uint16_t>(sign() | exp), sig); }
    // Biased offsets of -67 to 4 give magnitudes from 2^-67 up to just under 32.
    SE kernelRange() { return withExp(kBias + between(-67, 4), anySig()); }

    // The thresholds are cumulative percentages: 30 in 100 values come from the kernel range, the
    // next 10 lie beside a power of two, and so on. The last 8 in 100 use encodings that ordinary
    // arithmetic does not produce.
    SE value() {
        const std::uint32_t pick = below(100);
        if (pick < 30) return kernelRange();
        if (pick < 40) {  // 1, 2, 4, 8 and a few ulps either side
            const std::uint64_t delta = below(8);
            const bool below1 = rng_() & 1;
            const std::int32_t e = kBias + between(0, 3);
            // The significand just under a power of two is all ones with the exponent one lower.
            // For 2 and a delta of 0 this is 2 - 2^-63, the nearest extended number below 2.
            return below1 ? withExp(e - 1, ~0ull - delta) : withExp(e, kInt + delta);
        }
        if (pick < 55) return withExp(between(1, 0x7ffe), anySig());
        if (pick < 62) return withExp((rng_() & 1) ? between(1, 80) : 0x7fff - between(1, 80), anySig());  // extremes
        // At most 63 bits are drawn, so bit 63 stays clear and the result is a true denormal, or
        // zero when no bit is set.
        if (pick < 70) return withExp(0, lowBits(between(0, 63)));  // denormal (or zero)
        if (pick < 74) return withExp(0, 0);
        if (pick < 82) return withExp(between(1, 0x7ffe), (rng_() & 1) ? kInt : ~0ull);
        if (pick < 86) return withExp(0x7fff, kInt);
        // Bit 62 separates quiet from signalling NaNs. The payload is shifted right by at least
        // one, which leaves bit 63 to kInt. Should all payload bits come out 0, the result is the
        // encoding of infinity, which is a valid operand as well.
        if (pick < 92)  // NaNs: quiet or signalling, with payload
            return withExp(0x7fff, kInt | (u64() >> between(1, 63)) | ((rng_() & 1) ? 1 : 0));
        // Encodings the x87 rejects or reads its own way.
        switch (below(4)) {
            case 0:
                return withExp(between(1, 0x7ffe), lowBits(between(0, 63)));  // unnormal
            case 1:
                return withExp(0x7fff, 0);  // pseudo-infinity
            case 2:
                // Bit 63 is cleared by the shift and bit 0 is forced on, so this cannot turn into
                // the pseudo-infinity of the case above.
                return withExp(0x7fff, (u64() >> 1) | 1);  // pseudo-NaN
            default:
                return withExp(0, normalSig());  // pseudo-denormal
        }
    }

    // Operand pairs, many of them related so that sums cancel, round at a
    // tie or land at the edges of the exponent range.
    std::pair<SE, SE> pair() {
        // Independent operands make up 30 in 100 pairs. The other branches build the second
        // operand to suit the first, because random pairs would rarely cancel, tie or reach a
        // boundary.
        const std::uint32_t pick = below(100);
        if (pick < 30) return {value(), value()};
        if (pick < 45) {  // close magnitudes: cancellation in a - b
            const SE a = kernelRange();
            const std::int32_t ea = a.signExponent() & 0x7fff;
            // The two significands differ by less than 2^24 units, so a subtraction loses most of
            // the leading bits. The sum can wrap or drop below 2^63, and setting kInt afterwards
            // keeps the operand normal.
            std::uint64_t sig = a.significand() + lowBits(between(0, 24)) - lowBits(between(0, 24));
            std::int32_t eb = ea + between(-1, 1);
            sig |= kInt;
            return {a, withExp(eb, sig)};
        }
        if (pick < 60) {  // the smaller operand's dropped bits form a tie or near-tie
            const SE a = kernelRange();
            // Aligning b with a shifts it right by d places, so its low d bits fall below the last
            // place of a. What those bits hold decides the rounding.
            const std::int32_t d = between(1, 68);
            const std::int32_t ea = a.signExponent() & 0x7fff;
            std::uint64_t sig = normalSig();
            const std::int32_t low = d + between(-1, 1);
            // With d and low both 4, the dropped bits are 1000, exactly half a unit; one time in
            // four the lowest bit is added, giving 1001, just above half. A low one off from d
            // misses the tie. Values of 64 and more take the other branch because a 64-bit shift
            // would be undefined, and a low of 0 keeps the random significand.
            if (low >= 1 && low <= 63)
                sig = (sig >> low << low) | (1ull << (low - 1)) | ((rng_() % 4 == 0) ? 1 : 0);
            else if (low >= 64)  // all of it below the ulp: exactly half, or just above
                sig = kInt | lowBits(between(0, 3));
            return {a, withExp(ea - d, sig)};
        }
        if (pick < 70) {  // products near the denormal and overflow boundaries
            const std::int32_t ea = between(1, 0x7ffe);
            const bool low = rng_() & 1;
            // The biased exponent of a product is about ea + eb - kBias. For ea = 10000 and an
            // offset of -5, eb is 6378 and the product lands at -5, in denormal territory. The
            // high case aims within 3 of 0x7ffe, the largest finite exponent.
            std::int32_t eb = low ? kBias - ea + between(-70, 3) : kBias + 0x7ffe - ea + between(-3, 3);
            // Keeps eb a zero, denormal or finite exponent. Where the clamp acts, the product may
            // land away from the boundary aimed at.
            eb = eb < 0 ? 0 : (eb > 0x7ffe ? 0x7ffe : eb);
            // An exponent of 0 gets at most 63 bits, which makes a denormal. A significand from
            // anySig would have bit 63 set and be a pseudo-denormal instead.
            const std::uint64_t sb = eb == 0 ? lowBits(between(44, 63)) : anySig();
            return {withExp(ea, anySig()), withExp(eb, sb)};
        }
        if (pick < 80)  // short significands in the kernel range
            return {withExp(kBias + between(-30, 4), shortSig()), withExp(kBias + between(-30, 4), shortSig())};
        if (pick < 90) {  // like zr*zr and zi*zi
            const std::int32_t e = kBias + between(-67, 4);
            return {withExp(e, normalSig()), withExp(e + between(-2, 2), normalSig())};
        }
        // Both tiny: sums crossing between denormal and normal.
        auto tiny = [&] {
            // With exponent 0 up to 64 bits are drawn, so bit 63 may be set and pseudo-denormals
            // take part in these sums too.
            const std::int32_t e = between(0, 70);
            return withExp(e, e == 0 ? lowBits(between(0, 64)) : anySig());
        };
        return {tiny(), tiny()};
    }

    // Values whose double rounding matters: around the double denormal and
    // overflow thresholds, and ties at bit 11 in the kernel range.
    SE forDouble() {
        const std::uint32_t pick = below(100);
        if (pick < 35) return value();
        std::uint64_t sig = normalSig();
        std::int32_t exp = 0;
        // A normal double keeps 53 of the 64 significand bits, so 11 are dropped.
        std::int32_t dropped = 11;
        if (pick < 60) {
            exp = kBias + between(-3, 4);
        } else if (pick < 85) {
            // dexp is the biased exponent the double would have. At 0 and below the result is
            // denormal and loses one more bit for each step down: 12 at dexp 0, 52 at -40. Below
            // -51 the count passes 63, which is why the cases that follow test for dropped < 64
            // before shifting.
            const std::int32_t dexp = between(-60, 2);
            exp = kBias - 1023 + dexp;
            dropped = dexp <= 0 ? 12 - dexp : 11;
        } else {
            // The largest finite double has biased exponent 2046, so this range covers both sides
            // of overflow, including values that become infinite only through rounding.
            exp = kBias - 1023 + between(2040, 2050);
        }
        switch (below(4)) {
            case 0:
                break;
            case 1:  // exactly halfway
                // With 11 bits dropped, the low bits become 0x400, half a unit in the last place
                // of the double, and the choice falls to the round-to-even rule.
                if (dropped < 64) sig = (sig >> dropped << dropped) | (1ull << (dropped - 1));
                break;
            case 2:  // just around halfway
                // Adding ~0ull subtracts 1, so with 11 bits dropped the low part is 0x401 or
                // 0x3ff, one step above or below the tie.
                if (dropped < 64)
                    sig = (sig >> dropped << dropped) | ((1ull << (dropped - 1)) + ((rng_() & 1) ? 1 : ~0ull));
                sig |= kInt;
                break;
            default:
                sig = ~0ull;
                break;  // rounds up into the next exponent
        }
        return withExp(exp, sig);
    }

    SE forInteger() {
        const std::uint32_t pick = below(100);
        if (pick < 30) return value();
        // Exponent offsets from -2 to 66 run from fractions that truncate to 0 to magnitudes
        // beyond the 64-bit integer range.
        if (pick < 90) return withExp(kBias + between(-2, 66), anySig());
        switch (below(4)) {
            case 0:
                // At this exponent one unit of the significand is worth 1. The value -2^63 is
                // therefore the lowest that fits in int64, and the next case, -(2^63 + 1), is the
                // first that does not.
                return bits(0x8000 | (kBias + 63), kInt);  // -2^63 exactly
            case 1:
                return bits(0x8000 | (kBias + 63), kInt | 1);
            case 2:
                // One unit is worth a half here, so the operand is 2^63 - 0.5. Truncation toward
                // zero brings it to 2^63 - 1, the largest int64, where rounding to nearest would
                // overflow.
                return bits(kBias + 62, ~0ull);  // 2^63 - 1
            default:
                return bits(0x8000 | (kBias + 62), ~0ull);
        }
    }

    double anyDouble() {
        // Half of the doubles are raw bit patterns, NaNs included. The rest draw the exponent
        // evenly from 0 to 2047, with a fraction of zero, of varying length or of full width,
        // which also yields zeros, denormals and infinities.
        if (rng_() & 1) return std::bit_cast<double>(u64());
        const std::uint64_t exp = below(2048);
        std::uint64_t frac = u64() >> 12;
        switch (below(3)) {
            case 0:
                frac = 0;
                break;
            case 1:
                frac >>= below(52);
                break;
            default:
                break;
        }
        // sign() returns 0x8000, and shifting it by 48 puts it in bit 63, the sign of a double.
        return std::bit_cast<double>((static_cast<std::uint64_t>(sign()) << 48) | (exp << 52) | frac);
    }

    // Gives the tests their coin flips from the same random sequence as the operands.
    std::mt19937_64& engine() { return rng_; }

private:
    std::mt19937_64 rng_;
};

// Hand-picked values: every pair of them goes through every operation.
std::vector<SE> edgeValues() {
    std::vector<SE> v;
    const std::array<std::pair<std::uint16_t, std::uint64_t>, 25> magnitudes{{
        {0, 0},                      // zero
        {0, 1},                      // smallest denormal
        {0, ~0ull >> 1},             // largest denormal
        {0, kInt},                   // pseudo-denormal
        {1, kInt},                   // smallest normal
        {1, ~0ull},                  // smallest exponent, all-ones significand
        {0x7ffe, ~0ull},             // largest finite
        {0x7ffe, kInt},              // 2^16383
        {0x7ffe - 64, kInt},         // half an ulp of the largest finite
        {kBias, kInt},               // 1
        {kBias, kInt | 1},           // 1 + ulp
        {kBias - 1, ~0ull},          // just below 1
        {kBias + 1, kInt},           // 2
        {kBias + 2, kInt},           // 4
        {kBias + 1, ~0ull},          // just below 4
        {kBias + 1, kInt | 0x400},   // halfway between two doubles near 2
        {kBias - 1023 - 1, kInt},    // half the smallest normal double
        {kBias - 1023 - 52, kInt},   // the smallest denormal double
        {kBias + 1024, kInt},        // 2^1024
        {kBias + 63, kInt},          // 2^63
        {0x7fff, kInt},              // infinity
        {0x7fff, kInt | kInt >> 1},  // default NaN
        {0x7fff, kInt | 1},          // signalling NaN
        {kBias, kInt >> 1},          // unnormal
        {0x7fff, 0},                 // pseudo-infinity
    }};
    // Each of the 25 magnitudes goes in with both signs, which makes 50 values and 2500 ordered
    // pairs.
    for (const auto& [exp, sig] : magnitudes) {
        v.push_back(bits(exp, sig));
        v.push_back(bits(static_cast<std::uint16_t>(exp | 0x8000), sig));
    }
    return v;
}

// One binary operation as a table row: name, software, hardware.
struct BinaryOp {
    const char* name;
    // Plain function pointers suffice because the lambdas in the table capture nothing.
    SE (*soft)(SE, SE);
    long double (*hard)(long double, long double);
};
const std::array<BinaryOp, 3> kArithmetic{{
    {"+", [](SE a, SE b) { return a + b; }, [](long double a, long double b) { return a + b; }},
    {"-", [](SE a, SE b) { return a - b; }, [](long double a, long double b) { return a - b; }},
    {"*", [](SE a, SE b) { return a * b; }, [](long double a, long double b) { return a * b; }},
}};

void checkArithmetic(const BinaryOp& op, SE a, SE b, Mismatches& bad) {
    const SE soft = op.soft(a, b);
    // The operands pass through long double so that the FPU computes the reference result, which
    // is then brought back for a bitwise comparison. The check needs a platform whose long double
    // is the 80-bit x87 format.
    const SE hard = hw(op.hard(ld(a), ld(b)));
    if (!same(soft, hard))
        bad.add(hex(a) + ' ' + op.name + ' ' + hex(b) + ": soft " + hex(soft) + ", x87 " + hex(hard));
}

void checkComparisons(SE a, SE b, Mismatches& bad) {
    const long double x = ld(a);
    const long double y = ld(b);
    // All six operators are checked on their own, because a NaN breaks the usual shortcuts: a >= b
    // is not the opposite of a < b when both are false.
    const std::array<std::pair<bool, bool>, 6> results{{
        {a < b, x < y},
        {a <= b, x <= y},
        {a > b, x > y},
        {a >= b, x >= y},
        {a == b, x == y},
        {a != b, x != y},
    }};
    // The order must match the results array above, since both are read with the same index.
    static constexpr std::array<const char*, 6> names{"<", "<=", ">", ">=", "==", "!="};
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i].first != results[i].second)
            bad.add(hex(a) + ' ' + names[i] + ' ' + hex(b) + ": soft " + std::to_string(results[i].first));
    }
}

void checkToDouble(SE a, Mismatches& bad) {
    const double soft = a.toDouble();
    const double hard = static_cast<double>(ld(a));
    // Comparing bit patterns catches a wrong zero sign or NaN payload, and it lets two identical
    // NaNs count as equal.
    if (std::bit_cast<std::uint64_t>(soft) != std::bit_cast<std::uint64_t>(hard))
        bad.add("toDouble " + hex(a) + ": soft " + hex(soft) + ", x87 " + hex(hard));
}

void checkTrunc(SE a, Mismatches& bad) {
    const std::int64_t soft = a.truncToInt64();
    // Where the value is a NaN or does not fit, the x87 integer store delivers 0x8000000000000000.
    // truncToInt64 is held to the same answer as this cast.
    const auto hard = static_cast<long long>(ld(a));
    if (soft != hard)
        bad.add("trunc " + hex(a) + ": soft " + hex(static_cast<std::uint64_t>(soft)) + ", x87 " +
                hex(static_cast<std::uint64_t>(hard)));
}

void checkNegate(SE a, Mismatches& bad) {
    const SE soft = -a;
    const SE hard = hw(-ld(a));
    if (!same(soft, hard)) bad.add("negate " + hex(a) + ": soft " + hex(soft) + ", x87 " + hex(hard));
}

void checkTwice(SE a, Mismatches& bad) {
    const SE soft = a.twice();
    // The multiplication sets the reference for the awkward operands: a denormal may become
    // normal, the largest exponent must give infinity, and NaNs and rejected encodings follow the
    // rules of the x87.
    const SE hard = hw(2.0L * ld(a));
    if (!same(soft, hard)) bad.add("twice " + hex(a) + ": soft " + hex(soft) + ", x87 " + hex(hard));
}

// The kernel's escape test: double(a + b) against 4.
void checkFourTest(SE a, SE b, Mismatches& bad) {
    // The sum is rounded twice, first to 64 significant bits and then to the 53 of a double.
    // sumToDoubleVersusFour has to agree with the outcome of both roundings, not with the exact
    // sum.
    const double m = static_cast<double>(ld(a) + ld(b));
    // A NaN fails both comparisons and falls through to kUnordered.
    const SE::FourTest hard = m < 4.0    ? SE::FourTest::kBelow
                              : m >= 4.0 ? SE::FourTest::kNotBelow
                                         : SE::FourTest::kUnordered;
    const SE::FourTest soft = sumToDoubleVersusFour(a, b);
    if (soft != hard)
        bad.add("double(" + hex(a) + " + " + hex(b) + ") vs 4: soft " + std::to_string(static_cast<int>(soft)) +
                ", x87 " + std::to_string(static_cast<int>(hard)) + " (0 below, 1 not below, 2 NaN)");
}

// Covers 2500 ordered pairs, each with three operations, six comparisons and the test against
// four. Conversion, truncation, negation and doubling depend on one operand and so run in the
// outer loop.
TEST(SoftExtended, EdgeValuePairsMatchX87) {
    const std::vector<SE> values = edgeValues();
    Mismatches bad;
    for (SE a : values) {
        checkToDouble(a, bad);
        checkTrunc(a, bad);
        checkNegate(a, bad);
        checkTwice(a, bad);
        for (SE b : values) {
            for (const BinaryOp& op : kArithmetic) checkArithmetic(op, a, b, bad);
            checkComparisons(a, b, bad);
            checkFourTest(a, b, bad);
        }
    }
    EXPECT_EQ(bad.count(), 0u) << bad.text();
}

// Every result of an edge pair, used again with every edge value.
TEST(SoftExtended, EdgeResultsAsOperandsMatchX87) {
    const std::vector<SE> values = edgeValues();
    Mismatches bad;
    for (SE a : values) {
        for (SE b : values) {
            for (const BinaryOp& first : kArithmetic) {
                // The first result is taken from the software without a check, as the pair test
                // already compares it. Here it serves as an operand: 2500 pairs, three operations
                // and 50 further values make 375,000 combinations, each put through all three
                // operations.
                const SE r = first.soft(a, b);
                checkToDouble(r, bad);
                checkTrunc(r, bad);
                for (SE c : values) {
                    for (const BinaryOp& op : kArithmetic) checkArithmetic(op, r, c, bad);
                    checkComparisons(r, c, bad);
                }
            }
        }
    }
    EXPECT_EQ(bad.count(), 0u) << bad.text();
}

class SoftExtendedArithmetic : public ::testing::TestWithParam<BinaryOp> {};

TEST_P(SoftExtendedArithmetic, RandomOperandsMatchX87) {
    const BinaryOp& op = GetParam();
    // The operator's character enters the seed, so addition, subtraction and multiplication see
    // different operands.
    Operands gen(0x5eed0001u + static_cast<std::uint64_t>(op.name[0]));
    Mismatches bad;
    for (std::size_t i = 0; i < kRandomCases; ++i) {
        auto [a, b] = gen.pair();
        // pair() puts the derived operand second, often the smaller one. Swapping half of the
        // pairs tests both orders, which matters for the sign of a difference.
        if (gen.engine()() & 1) std::swap(a, b);
        checkArithmetic(op, a, b, bad);
    }
    EXPECT_EQ(bad.count(), 0u) << bad.text();
}

INSTANTIATE_TEST_SUITE_P(Ops, SoftExtendedArithmetic, ::testing::ValuesIn(kArithmetic),
                         [](const auto& info) -> std::string {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so the operator signs are replaced by words.
                             switch (info.param.name[0]) {
                                 case '+':
                                     return "Add";
                                 case '-':
                                     return "Sub";
                                 default:
                                     return "Mul";
                             }
                         });

// Results used as operands again: catches results whose bits are right but
// which the next operation misreads.
TEST(SoftExtended, ChainedResultsMatchX87) {
    Operands gen(0x5eed0007u);
    Mismatches bad;
    for (std::size_t i = 0; i < kRandomCases / 4; ++i) {
        const auto [a, b] = gen.pair();
        const BinaryOp& first = kArithmetic[gen.below(3)];
        const SE r = first.soft(a, b);
        const SE hard = hw(first.hard(ld(a), ld(b)));
        // The call to checkArithmetic only records the mismatch. The chain stops here, because
        // further results built on a wrong operand would report the same error again.
        if (!same(r, hard)) {
            checkArithmetic(first, a, b, bad);
            continue;
        }
        // One time in four the result meets itself, which exercises r - r, r + r and r * r.
        const SE c = (gen.below(4) == 0) ? r : gen.value();
        for (const BinaryOp& op : kArithmetic) checkArithmetic(op, r, c, bad);
        checkComparisons(r, c, bad);
        checkToDouble(r, bad);
        checkTrunc(r, bad);
    }
    EXPECT_EQ(bad.count(), 0u) << bad.text();
}

TEST(SoftExtended, RandomComparisonsMatchX87) {
    Operands gen(0x5eed0002u);
    Mismatches bad;
    for (std::size_t i = 0; i < kRandomCases; ++i) {
        auto [a, b] = gen.pair();
        // One pair in eight becomes two identical encodings, which must compare equal unless the
        // value is a NaN or an encoding the x87 rejects.
        switch (gen.below(8)) {  // equal values in different encodings
            case 0:
                b = a;
                break;
            case 1:
                // Exponent 0 with bit 63 set has the same value as exponent 1 with the same
                // significand: 0000:8000000000000000 and 0001:8000000000000000 are both 2^-16382.
                // The other branch sets +0 against -0, which must compare equal as well.
                if ((a.signExponent() & 0x7fff) == 0 && (a.significand() >> 63))
                    b = bits(a.signExponent() | 1, a.significand());  // pseudo-denormal vs normal
                else if (a.significand() == 0)
                    b = -a;
                break;
            default:
                break;
        }
        checkComparisons(a, b, bad);
    }
    EXPECT_EQ(bad.count(), 0u) << bad.text();
}

TEST(SoftExtended, RandomToDoubleNegateAndTwiceMatchX87) {
    Operands gen(0x5eed0003u);
    Mismatches bad;
    for (std::size_t i = 0; i < kRandomCases; ++i) {
        const SE a = gen.forDouble();
        checkToDouble(a, bad);
        checkNegate(a, bad);
        checkTwice(a, bad);
    }
    EXPECT_EQ(bad.count(), 0u) << bad.text();
}

// Squares of an orbit whose sum lies within a few thousand units of the last
// place of where its double turns 4 (4 - 2^-52 - 2^-63), and any other pairs.
TEST(SoftExtended, RandomSumsAgainstFourMatchX87) {
    Operands gen(0x5eed0009u);
    // The largest double below 4 is 4 - 2^-51, and the midpoint 4 - 2^-52 rounds to even, giving
    // 4. One rounding earlier, an exact sum of 4 - 2^-52 - 2^-63 is a tie between two extended
    // numbers and goes to 4 - 2^-52. From that sum upward the double is therefore 4.
    const long double threshold = 4.0L - 0x1p-52L - 0x1p-63L;
    Mismatches bad;
    for (std::size_t i = 0; i < kRandomCases; ++i) {
        // A quarter of the cases use general pairs, so NaNs, infinities, negative and tiny
        // operands reach the test against four too.
        if (gen.below(4) == 0) {
            const auto [a, b] = gen.pair();
            checkFourTest(a, b, bad);
            continue;
        }
        // a in [2^-70, 4), b the rest of the threshold, nudged by up to 2^12 units.
        const SE a = bits(static_cast<std::uint16_t>(kBias + gen.between(-70, 1)), gen.normalSig());
        const SE rest = hw(threshold - ld(a));
        const std::uint64_t nudge = gen.lowBits(gen.between(0, 12));
        // The nudge moves b by up to 4095 of its own last-place units to either side. Setting kInt
        // in the next line keeps b normal if the subtraction clears the top bit.
        const std::uint64_t sig = (gen.engine()() & 1) ? rest.significand() + nudge : rest.significand() - nudge;
        const SE b = bits(rest.signExponent(), sig | kInt);
        checkFourTest(a, b, bad);
        // The sum does not depend on the order of its operands, so the software test must give the
        // same answer both ways.
        checkFourTest(b, a, bad);
    }
    EXPECT_EQ(bad.count(), 0u) << bad.text();
}

TEST(SoftExtended, RandomTruncToInt64MatchesX87) {
    Operands gen(0x5eed0004u);
    Mismatches bad;
    for (std::size_t i = 0; i < kRandomCases; ++i) checkTrunc(gen.forInteger(), bad);
    EXPECT_EQ(bad.count(), 0u) << bad.text();
}

TEST(SoftExtended, ConstructionMatchesX87Loads) {
    Operands gen(0x5eed0005u);
    Mismatches bad;
    for (std::size_t i = 0; i < kRandomCases; ++i) {
        const double d = gen.anyDouble();
        const SE soft(d);
        // Widening a double is exact. A denormal double becomes a normal extended number, because
        // the extended exponent reaches much further down.
        const SE hard = hw(static_cast<long double>(d));
        if (!same(soft, hard)) bad.add("from double " + hex(d) + ": soft " + hex(soft) + ", x87 " + hex(hard));
    }
    // INT_MIN is listed because its magnitude does not fit in an int, so a constructor that
    // negated it as an int would overflow.
    const std::array<int, 7> fixedInts{0, 1, -1, 2, INT_MAX, INT_MIN, INT_MIN + 1};
    std::vector<int> ints(fixedInts.begin(), fixedInts.end());
    // The random shift varies the bit length from 64 down to 1. The cast keeps the low 32 bits, so
    // negative numbers occur along with small positive ones.
    for (std::size_t i = 0; i < kRandomCases; ++i) ints.push_back(static_cast<int>(gen.u64() >> gen.below(64)));
    for (int n : ints) {
        const SE soft(n);
        const SE hard = hw(static_cast<long double>(n));
        if (!same(soft, hard)) bad.add("from int " + std::to_string(n) + ": soft " + hex(soft) + ", x87 " + hex(hard));
    }
    EXPECT_EQ(bad.count(), 0u) << bad.text();
}

// The generator's escape-time kernel, written once for both number types.
double toDouble(long double x) { return static_cast<double>(x); }
// Two overloads of one name let the iterate template below convert either number type with the
// same expression.
double toDouble(SE x) { return x.toDouble(); }

template <class Real>
struct Orbit {
    int count = 0;
    Real zr = 0;
    Real zi = 0;
};

template <class Real>
Orbit<Real> iterate(double cx, double cy, int maxIterations) {
    const Real cr = cx;
    const Real ci = cy;
    Orbit<Real> o;
    while (o.count < maxIterations) {
        // The new real part waits in t because the next line still needs the old zr.
        const Real t = o.zr * o.zr - o.zi * o.zi + cr;
        o.zi = 2 * o.zr * o.zi + ci;
        o.zr = t;
        ++o.count;
        const double m = toDouble(o.zr * o.zr + o.zi * o.zi);
        // Written as a negation so that a NaN ends the loop as well. The count already includes
        // the step that escaped, while a point that stays below 4 ends with count at
        // maxIterations.
        if (!(m < 4.0)) break;
    }
    return o;
}

TEST(SoftExtended, KernelOrbitsMatchX87) {
    std::mt19937_64 rng(0x5eed0006u);
    std::uniform_real_distribution<double> re(-2.5, 1.5);
    std::uniform_real_distribution<double> im(-1.5, 1.5);
    std::uniform_int_distribution<int> limit(1, 1000);
    // Points on the axes, the cusp, the tip of the needle and a few
    // boundary points with long orbits, then random ones.
    std::vector<std::pair<double, double>> points{{0.0, 0.0},        {-2.0, 0.0},  {0.25, 0.0},   {-0.75, 0.0},
                                                  {0.0, 1.0},        {-0.75, 0.1}, {0.2501, 0.0}, {-1.401155, 0.0},
                                                  {-0.7453, 0.1127}, {0.3, 0.5}};
    for (int i = 0; i < 20000; ++i) points.emplace_back(re(rng), im(rng));
    Mismatches bad;
    std::size_t iterations = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto [cx, cy] = points[i];
        // Every fourth point stops at a random limit, so orbits are also compared partway through.
        // The others run for up to 1000 steps.
        const int n = i % 4 == 0 ? limit(rng) : 1000;
        const Orbit<SE> soft = iterate<SE>(cx, cy, n);
        const Orbit<long double> hard = iterate<long double>(cx, cy, n);
        iterations += static_cast<std::size_t>(hard.count);
        // Each step feeds its rounding into the next, so a single wrong bit tends to spread
        // through the orbit. Comparing the count and the final zr and zi bit for bit therefore
        // tests the whole chain of operations.
        if (soft.count != hard.count || !same(soft.zr, hw(hard.zr)) || !same(soft.zi, hw(hard.zi)))
            bad.add("c = " + hex(cx) + ", " + hex(cy) + " N " + std::to_string(n) + ": soft " +
                    std::to_string(soft.count) + " " + hex(soft.zr) + " " + hex(soft.zi) + ", x87 " +
                    std::to_string(hard.count) + " " + hex(hw(hard.zr)) + " " + hex(hw(hard.zi)));
    }
    // With 20,010 points this asks for about 50 steps per point on average, so the comparison
    // cannot pass on orbits that all escape at once.
    EXPECT_GT(iterations, 1000000u);  // the orbits really were long
    EXPECT_EQ(bad.count(), 0u) << bad.text();
}

}  // namespace
}  // namespace spiralux::gen
