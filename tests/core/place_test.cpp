// Places in full precision: the decimal texts they are read from and shown
// as, and the settings line that carries one to a new instance.
#include "app/core/place.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/core/settings_line.h"

namespace spiralux {
namespace {

// A decimal of `digits` significant digits: "-1.2345678901234...".
std::string longDecimal(std::size_t digits, const char* exponent = "") {
    // The leading 1 is the first digit, so the loop adds digits - 1 more, running 0, 7, 4, 1, 8,
    // 5, 2, 9, 6, 3 and round again. A count that is a multiple of ten ends in 6, so
    // longDecimal(300, "e-40") has no trailing zero for the shortest form to drop.
    std::string text = "-1.";
    for (std::size_t i = 1; i < digits; ++i) text += static_cast<char>('0' + (i * 7 + 3) % 10);
    return text + exponent;
}

// A reading has to take in the whole text, so a leading blank, a trailing x or an exponent mark
// without digits refuses it. The digit count is limited too: maxPlaceDigits digits are still read
// and one more is not.
TEST(BigDecimal, ReadsTheCFormsAndRefusesEverythingElse) {
    struct Case {
        std::string text;
        bool number;
    };
    const std::vector<Case> cases = {
        {"-0.75", true},
        {"+2", true},
        {".5", true},
        {"5.", true},
        {"1.5e-1200", true},
        {"1E+300000", true},
        {longDecimal(maxPlaceDigits), true},
        {longDecimal(maxPlaceDigits + 1), false},
        {"", false},
        {"-", false},
        {"1,5", false},
        {"1.5x", false},
        {" 1", false},
        {"inf", false},
        {"nan", false},
        {"0x1p3", false},
        {"+-1", false},
        {"1e", false},
        {"1e1234567890", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readBigDecimal(c.text).has_value(), c.number) << "\"" << c.text.substr(0, 40) << "\"";
}

TEST(BigDecimal, TextsReadBackToTheSameValue) {
    for (const std::string& text : {std::string("-0.75"), std::string("3"), std::string("1.25e-1500"),
                                    longDecimal(1200, "e-30"), longDecimal(4000), std::string("123456.5e+30")}) {
        SCOPED_TRACE(text.substr(0, 40));
        const std::optional<BigReal> value = readBigDecimal(text);
        ASSERT_TRUE(value);
        // The text need not give the second reading the precision of the first, so it is rounded
        // to the first one's precision before the two are compared.
        const std::optional<BigReal> again = readBigDecimal(bigDecimalText(*value));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->atPrecision(value->precision()), *value);
    }
}

TEST(BigDecimal, TheShortestTextIsTheOneTypedAndReadsBack) {
    // A typed place is written as typed, not as the expansion of its binary value.
    for (const std::string& text :
         {std::string("-0.7436438870371587"), std::string("0.1318259042053"), std::string("1e-30"),
          std::string("-1.5e-1200"), std::string("0.1"), std::string("3"), longDecimal(300, "e-40")}) {
        const std::optional<BigReal> value = readBigDecimal(text);
        ASSERT_TRUE(value) << text;
        EXPECT_EQ(shortestDecimalText(*value), text) << text.substr(0, 40);
    }
    // A computed value has no short form: it reads back, and one digit fewer does not.
    BigReal third(1.0, 200);
    // A third has no finite binary form and is rounded to 200 bits, which hold about 200 * 0.301 =
    // 60 decimal digits. That is why at least 60 are needed to find this value again and not a
    // neighbour.
    mpfr_div_ui(third.get(), third.get(), 3, MPFR_RNDN);
    const std::string shortest = shortestDecimalText(third);
    const std::size_t digits = shortest.size() - 2;  // "0.333…"
    EXPECT_GE(digits, 60u);
    for (const std::size_t d : {digits, digits - 1}) {
        const std::optional<BigReal> again = readBigDecimal(bigDecimalText(third, d));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->atPrecision(200) == third, d == digits) << d << " digits";
    }
}

// A digit count of 0 asks for what the number needs, while 3 turns 1234.5 into 1230, the last
// place filled with a zero. With 2 digits 0.00001234 is still fixed, as 0.000012, but a tenth of
// it becomes 1.2e-6. A positive exponent has its plus sign, and a negative zero keeps its minus.
TEST(BigDecimal, ShowsFixedOrWithAnExponentAsPercentGDoes) {
    struct Case {
        const char* text;
        std::size_t digits;
        const char* shown;
    };
    for (const Case c : {Case{"-0.75", 0, "-0.75"}, Case{"3", 0, "3"}, Case{"1234.5", 3, "1230"},
                         Case{"0.00001234", 2, "0.000012"}, Case{"0.000001234", 2, "1.2e-6"},
                         Case{"1e-1500", 2, "1e-1500"}, Case{"1.5e21", 2, "1.5e+21"}, Case{"-0", 0, "-0"}}) {
        const std::optional<BigReal> value = readBigDecimal(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(bigDecimalText(*value, c.digits), c.shown) << c.text;
    }
}

// The limit itself counts as a width, although 1e-4000 has no exact binary form and is rounded
// when read. It and 9e-4001 are both 0 as doubles, so the check has to be made on the BigReal.
TEST(BigDecimal, PlaceWidthsAreAbove0AndAtLeast1eMinus4000) {
    for (const auto& [text, ok] : std::vector<std::pair<const char*, bool>>{
             {"3", true}, {"1e-4000", true}, {"9e-4001", false}, {"0", false}, {"-1e-20", false}})
        EXPECT_EQ(isPlaceWidth(*readBigDecimal(text)), ok) << text;
}

PictureSettings defaults() {
    PictureSettings s{};
    setStartupDefaults(s);
    s.backgroundIndex = 145;
    return s;
}

// The three texts must be readable decimals, since the results are dereferenced without a check.
// Deep Zoom is on in the result, and this is what makes the writer add its group.
DeepZoom deepPlace(const std::string& re, const std::string& im, const std::string& width, std::int32_t bound) {
    return DeepZoom{true, Place{*readBigDecimal(re), *readBigDecimal(im), *readBigDecimal(width)}, bound};
}

TEST(SettingsLineDeep, ALineWithTheDeepGroupCarriesThePlaceExactly) {
    struct Case {
        const char* name;
        DeepZoom deep;
        std::uint8_t red;  // 0 needs the "=rrggbb" tail before the group
    };
    const std::vector<Case> cases = {
        {"shallow", deepPlace("-0.7", "0", "3", 120), 255},
        {"1200 digits", deepPlace(longDecimal(1200), longDecimal(1190, "e-3"), "1.5e-1180", 40000), 255},
        {"4000 digits, 1e-3900", deepPlace(longDecimal(3950), longDecimal(3950), "2e-3900", 10'000'000), 255},
        {"with the intensity tail", deepPlace(longDecimal(60), "0.25", "1e-50", 32767), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureSettings s = defaults();
        s.intensityRed = c.red;
        // The line's own iterations field has 16 bits, so a bound of 40000 goes there cut to the
        // shallow limit while the group carries it whole. The two have to agree in this way,
        // because a group whose bound does not fit the field is refused.
        s.iterations = static_cast<std::int16_t>(std::min(c.deep.iterations, shallowIterationLimit));
        const Place& at = c.deep.place;
        const std::string line = writeSettingsLine(s, 0, 340, 100, at.centreRe.toDouble(), at.centreIm.toDouble(),
                                                   at.width.toDouble(), &c.deep);
        EXPECT_LE(line.size(), maxDeepSettingsLineLength);
        PictureSettings read{};
        DeepZoom deep;
        // The 9 skips the program's name and the blank after it, which the reader does not take.
        // The writer was given 0 and the reader answers 1, as the line carries that number raised
        // by one.
        ASSERT_EQ(parseSettingsLine(line.c_str() + 9, read, &deep), 1) << line.substr(0, 200);
        EXPECT_TRUE(deep.on);
        EXPECT_EQ(deep.place, at);
        EXPECT_EQ(deep.iterations, c.deep.iterations);
        EXPECT_TRUE(at.roundsTo(read)) << "the doubles are the place's rounding";
        EXPECT_EQ(+read.intensityRed, c.red);
    }
}

TEST(SettingsLineDeep, ALineInTheFormOfThePartsReadsAsBeforeWithDeepZoomOff) {
    const PictureSettings s = defaults();
    const std::string line = writeSettingsLine(s, 0, 340, 100, -0.75, 0.1, 0.5);
    EXPECT_EQ(writeSettingsLine(s, 0, 340, 100, -0.75, 0.1, 0.5, nullptr), line);
    DeepZoom off;
    EXPECT_EQ(writeSettingsLine(s, 0, 340, 100, -0.75, 0.1, 0.5, &off), line) << "Deep Zoom off writes no group";
    PictureSettings plain{}, withDeep{};
    // This goes in switched on, with a place and a bound, so finding it off afterwards shows that
    // a line without the group turns it off.
    DeepZoom deep = deepPlace("1", "1", "1", 5000);
    ASSERT_EQ(parseSettingsLine(line.c_str() + 9, plain), 1);
    ASSERT_EQ(parseSettingsLine(line.c_str() + 9, withDeep, &deep), 1);
    EXPECT_EQ(std::memcmp(&plain, &withDeep, sizeof plain), 0);
    EXPECT_FALSE(deep.on);
    EXPECT_EQ(+withDeep.areaWidth, 0.5);
}

TEST(SettingsLineDeep, ABrokenGroupIsNoSettingsLine) {
    PictureSettings s = defaults();
    // The intact group below names a bound of 500, which has to agree with this field. Otherwise
    // the cases would be refused for that difference and not for the part they test.
    s.iterations = 500;
    const std::string line = writeSettingsLine(s, 0, 340, 100, -0.75, 0.1, 0.5).substr(9);
    struct Case {
        const char* name;
        std::string group;
    };
    const std::vector<Case> cases = {
        {"another word", " deeper 64 -0.75 0.1 0.5 500"},
        {"no bound", " deep 64 -0.75 0.1 0.5"},
        {"precision too small", " deep 52 -0.75 0.1 0.5 500"},
        {"precision too large", " deep 70000 -0.75 0.1 0.5 500"},
        {"not a number", " deep 64 -0.75 0,1 0.5 500"},
        {"width 0", " deep 64 -0.75 0.1 0 500"},
        {"negative width", " deep 64 -0.75 0.1 -0.5 500"},
        {"width below 1e-4000", " deep 64 -0.75 0.1 1e-4001 500"},
        {"bound apart from the line's", " deep 64 -0.75 0.1 0.5 501"},
        {"bound above 10,000,000", " deep 64 -0.75 0.1 0.5 10000001"},
        {"text after the group", " deep 64 -0.75 0.1 0.5 500 x"},
        {"too many digits", " deep 64 " + longDecimal(maxPlaceDigits + 1) + " 0.1 0.5 500"},
    };
    // The intact group has to pass first, or the refusals below would prove nothing about the
    // parts that were changed.
    DeepZoom good;
    PictureSettings read{};
    ASSERT_EQ(parseSettingsLine((line + " deep 64 -0.75 0.1 0.5 500").c_str(), read, &good), 1);
    for (const Case& c : cases) {
        PictureSettings untouched = defaults();
        DeepZoom deep;
        EXPECT_EQ(parseSettingsLine((line + c.group).c_str(), untouched, &deep), 0) << c.name;
        EXPECT_FALSE(deep.on) << c.name;
    }
}

}  // namespace
}  // namespace spiralux
