// The settings line: writer and reader.
#include "app/core/settings_line.h"

#include "app/core/decimal_text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace spiralux {
namespace {

PictureSettings defaults() {
    PictureSettings s{};
    setStartupDefaults(s);
    s.backgroundIndex = 145;
    return s;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t at = 0;
    // The bound takes in the line's end, so a line ending in a blank gives a last empty field, and
    // an empty line comes back as one empty field. Two blanks in a row leave an empty field
    // between them.
    while (at <= line.size()) {
        const std::size_t blank = line.find(' ', at);
        out.push_back(line.substr(at, blank == std::string::npos ? std::string::npos : blank - at));
        if (blank == std::string::npos) break;
        at = blank + 1;
    }
    return out;
}

// Whole numbers are written in hexadecimal: 340 is 154, 100 is 64, 120 is 78 and 1000 is 3e8. The
// 0 given to the writer stands in the line as 1. The field count is asserted first because the
// later checks index the fields directly.
TEST(SettingsLine, FirstInstanceZoomingTo340By100) {
    const PictureSettings s = defaults();
    const std::string line = writeSettingsLine(s, 0, 340, 100, -0.7, 0.0, 3.0);
    const auto f = fields(line);
    ASSERT_EQ(f.size(), 19u) << line;
    EXPECT_EQ(f[0], "spiralux");
    EXPECT_EQ(f[1], "1");
    EXPECT_EQ(f[2], "154");
    EXPECT_EQ(f[3], "64");
    EXPECT_EQ(f[4], "-0.700000000000000000");
    EXPECT_EQ(f[5], "0.000000000000000000");
    EXPECT_EQ(f[6], "3.000000000000000000");
    EXPECT_EQ(f[7], "78") << "120 iterations";
    EXPECT_EQ(f[8], "5e");
    EXPECT_EQ(f[9], "1d");
    EXPECT_EQ(f[10], "14");
    EXPECT_EQ(f[11], "a");
    EXPECT_EQ(f[12], "91");
    // An intensity travels as one raw character, so 255 is the single byte ff and not two
    // hexadecimal digits.
    EXPECT_EQ(f[13], "\xff");
    EXPECT_EQ(f[16], "3e8");
    // There is one digit for each of the eight keys, with 4 for red, 2 for green and 1 for blue
    // added up: yellow is 4 + 2 = 6 and cyan 2 + 1 = 3. So 7 is the highest digit, and a 9 is
    // refused further down.
    EXPECT_EQ(f[18], "16527043") << "blue yellow magenta green white black red cyan";
}

TEST(SettingsLine, NumbersKeepEighteenDecimals) {
    struct Case {
        double value;
        const char* text;
    };
    // The double nearest to -0.7 is -0.699999999999999956 to eighteen places, but here the short
    // decimal that stands for it is written and filled up with zeros. What lies beyond the last
    // place is rounded away, so 1e-20 becomes 0.
    for (const Case c : {Case{-0.7, "-0.700000000000000000"}, Case{1.194e-11, "0.000000000011940000"},
                         Case{-1.414494935270495, "-1.414494935270495000"}, Case{0.1, "0.100000000000000000"},
                         Case{1e-20, "0.000000000000000000"}, Case{1.2345678e-15, "0.000000000000001235"}})
        EXPECT_EQ(eighteenDecimals(c.value), c.text) << c.value;
}

TEST(SettingsLine, TheFlagsWord) {
    PictureSettings s = defaults();
    s.animSpeed = 15;
    s.algorithm = 2;
    s.autoStart = s.autoZoom = s.keepDetail = s.generateFilm = s.saveFrames = 1;
    s.greyScale = s.pong = s.reverse = s.showMode = 1;
    s.zoomDirection = 1;
    // The word has fifteen bits set: four from the speed 15, nine from the switches, one from the
    // direction and one from the algorithm 2. The bit left clear is 4000; words with both top bits
    // set, such as c000, are refused by the reader.
    EXPECT_EQ(fields(writeSettingsLine(s, 0, 10, 10, 0, 0, 1))[17], "bfff");
}

TEST(SettingsLine, WriterThenReaderGivesBackEveryCarriedField) {
    PictureSettings s = defaults();
    s.iterations = 999;
    s.iterationBase = 12;
    s.iterationIncrease = 100;
    s.frameCount = 500;
    s.zoomPercent = 99;
    s.backgroundIndex = 7;
    s.intensityRed = 200;
    s.intensityGreen = 65;
    s.intensityBlue = 128;
    s.showInterval = 0;
    s.animSpeed = 9;
    s.autoStart = 0;
    s.keepDetail = 0;
    s.generateFilm = 1;
    s.greyScale = 1;
    s.showMode = 1;
    s.algorithm = 0;
    s.continuous = 1;
    s.zoomToNewWindow = 0;
    s.keyColours[3] = KeyColour{1, 0, 1, 0};
    // The three numbers fit into eighteen decimals, so the text gives back the very same doubles
    // and they can be compared with EXPECT_EQ. The 9 comes back from the reader as 10.
    const std::string line = writeSettingsLine(s, 9, 341, 123, -1.575094363734336, 0.0061199197579218, 2.24e-8);
    PictureSettings r{};
    r.continuous = 0;
    ASSERT_EQ(parseSettingsLine(line.c_str() + std::strlen("spiralux "), r), 10);
    EXPECT_EQ(+r.pictureWidth, 341);
    EXPECT_EQ(+r.pictureHeight, 123);
    EXPECT_EQ(+r.centreRe, -1.575094363734336);
    EXPECT_EQ(+r.centreIm, 0.0061199197579218);
    EXPECT_EQ(+r.areaWidth, 2.24e-8);
    // The unary plus turns the small integer fields into int. The pairs then have one type, which
    // the braced list needs, and no reference to a field is taken.
    for (auto [got, want] :
         {std::pair{+r.iterations, 999}, std::pair{+r.iterationBase, 12}, std::pair{+r.iterationIncrease, 100},
          std::pair{+r.frameCount, 500}, std::pair{+r.zoomPercent, 99}, std::pair{+r.backgroundIndex, 7},
          std::pair{+r.showInterval, 0}, std::pair{+r.animSpeed, 9}, std::pair{+r.autoStart, 0},
          std::pair{+r.keepDetail, 0}, std::pair{+r.generateFilm, 1}, std::pair{+r.greyScale, 1},
          std::pair{+r.showMode, 1}, std::pair{+r.algorithm, 0}, std::pair{+r.zoomDirection, 1}})
        EXPECT_EQ(got, want);
    EXPECT_EQ(+r.intensityRed, 200);
    EXPECT_EQ(+r.intensityGreen, 65);
    EXPECT_EQ(+r.intensityBlue, 128);
    EXPECT_EQ(std::memcmp(r.keyColours, s.keyColours, sizeof r.keyColours), 0);
    EXPECT_EQ(+r.continuous, 0) << "not carried";
    EXPECT_EQ(+r.zoomToNewWindow, 1) << "a new instance zooms into new windows";
}

// The direction has one bit in the flags word, which tells 1 from anything else. So 0, 2 and 7
// lose their value on the way and are read as -1.
TEST(SettingsLine, ZoomDirectionOtherThanOneComesBackAsMinusOne) {
    for (std::int16_t direction : {-1, 0, 2, 7}) {
        PictureSettings s = defaults();
        s.zoomDirection = direction;
        const std::string line = writeSettingsLine(s, 0, 10, 10, 0, 0, 1);
        PictureSettings r{};
        ASSERT_EQ(parseSettingsLine(line.c_str() + 9, r), 1);
        EXPECT_EQ(+r.zoomDirection, -1) << direction;
    }
}

TEST(SettingsLine, AwkwardIntensitiesTravelUnchanged) {
    // These include the bytes that could break a line read as C text with blanks between its
    // fields: 0 would end it, and 9 to 13 and 32 are white space. Blue gets 255 - v, so the 255
    // puts a zero there as well.
    for (int v : {0, 9, 10, 11, 12, 13, 32, 1, 63, 255}) {
        PictureSettings s = defaults();
        s.intensityRed = static_cast<std::uint8_t>(v);
        s.intensityGreen = 33;
        s.intensityBlue = static_cast<std::uint8_t>(255 - v);
        const std::string line = writeSettingsLine(s, 0, 10, 10, 0, 0, 1);
        EXPECT_EQ(line.find('\0'), std::string::npos);
        PictureSettings r{};
        ASSERT_EQ(parseSettingsLine(line.c_str() + 9, r), 1) << v;
        EXPECT_EQ(+r.intensityRed, v);
        EXPECT_EQ(+r.intensityGreen, 33);
        EXPECT_EQ(+r.intensityBlue, 255 - v);
    }
}

TEST(SettingsLine, LinesThatDoNotParseCompletelyAreNotSettingsLines) {
    const std::string good = writeSettingsLine(defaults(), 0, 340, 100, -0.7, 0.0, 3.0).substr(9);
    // The good line is kept from its imaginary part on, so the forty decimals are what gets this
    // line refused. The search text starts with a blank and a 0, and so passes over the -0.7
    // before it.
    const std::string longNumber = "1 154 64 -0." + std::string(40, '7') + good.substr(good.find(" 0.0"));
    const char* lines[] = {
        "",
        "hello world",
        "1 154 64 -0.7",                                             // truncated
        "0 154 64 -0.7 0 3 78 5e 1d 14 a 91 a a a 3e8 b0 16527043",  // zoom level 0
        "1 154 64 -0.7 0 3 78 5e 1d 14 a 91 a a a 3e8 b0 1652704",   // seven digits
        "1 154 64 -0.7 0 3 78 5e 1d 14 a 91 a a a 3e8 b0 16527049",  // digit 9
        "1 154 64 -0.7 0 3 78 5e 1d 14 a 91 a a a 3e8 b0 16527043 junk",
        "1 154 64 nan 0 3 78 5e 1d 14 a 91 a a a 3e8 b0 16527043",
        "1 12345 64 -0.7 0 3 78 5e 1d 14 a 91 a a a 3e8 b0 16527043",  // five hex digits
        longNumber.c_str(),
    };
    for (const char* line : lines) {
        PictureSettings r = defaults();
        const PictureSettings before = r;
        EXPECT_EQ(parseSettingsLine(line, r), 0) << line;
        EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0) << "untouched: " << line;
    }
    PictureSettings r{};
    EXPECT_EQ(parseSettingsLine(good.c_str(), r), 1);
}

// Each field accepts exactly the values the program's dialogs and menus can give it.
TEST(SettingsLine, AFieldOutsideTheProgramsRangeMakesNoSettingsLine) {
    const auto good = fields(writeSettingsLine(defaults(), 0, 340, 100, -0.7, 0.0, 3.0).substr(9));
    // The program's name is already cut off, so these positions are one lower than in the first
    // test: the iterations are at 6 here and at 7 there.
    enum Field {
        zoomLevel = 0,
        width = 1,
        height = 2,
        iterations = 6,
        base = 7,
        increase = 8,
        frames = 9,
        percent = 10,
        background = 11,
        interval = 15,
        flags = 16
    };
    // The values are hexadecimal. In decimal the base runs from 1 to 999, the increase from 1 to
    // 100, the frames from 2 to 500 and the percentage from 1 to 99. The interval is 0 or 100 to
    // 10000, with a gap between: 63, which is 99, is refused. In the signed fields ffff is -1.
    const struct {
        Field field;
        const char* value;
        bool accepted;
    } cases[] = {
        {zoomLevel, "1", true},    {zoomLevel, "7fff", true},  {zoomLevel, "ffff", false},  {zoomLevel, "8000", false},
        {width, "1", true},        {width, "7fff", true},      {width, "0", false},         {width, "ffff", false},
        {height, "1", true},       {height, "7fff", true},     {height, "0", false},        {height, "8000", false},
        {iterations, "1", true},   {iterations, "7fff", true}, {iterations, "0", false},    {iterations, "ffff", false},
        {base, "1", true},         {base, "3e7", true},        {base, "0", false},          {base, "3e8", false},
        {increase, "1", true},     {increase, "64", true},     {increase, "0", false},      {increase, "65", false},
        {frames, "2", true},       {frames, "1f4", true},      {frames, "1", false},        {frames, "0", false},
        {frames, "1f5", false},    {frames, "ffff", false},    {percent, "1", true},        {percent, "63", true},
        {percent, "0", false},     {percent, "64", false},     {percent, "c8", false},      {background, "0", true},
        {background, "ff", true},  {background, "100", false}, {background, "7fff", false}, {background, "ffff", false},
        {interval, "0", true},     {interval, "64", true},     {interval, "2710", true},    {interval, "63", false},
        {interval, "2711", false}, {interval, "1", false},     {flags, "bfff", true},       {flags, "8000", true},
        {flags, "c000", false},    {flags, "ffff", false},
    };
    for (const auto& c : cases) {
        auto f = good;
        f[static_cast<std::size_t>(c.field)] = c.value;
        std::string line;
        for (const auto& v : f) {
            if (!line.empty()) line += ' ';
            line += v;
        }
        PictureSettings r = defaults();
        const PictureSettings before = r;
        const std::int16_t level = parseSettingsLine(line.c_str(), r);
        EXPECT_EQ(level != 0, c.accepted) << "field " << c.field << " = " << c.value << ": " << line;
        if (!c.accepted) {
            // A refused line has to leave the settings byte for byte as they were, even when the
            // bad field comes near the end, so a reader that stored fields as it went would fail
            // here.
            EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0) << "untouched: " << line;
        }
    }
}

// Numbers as text use the point whatever the locale; a comma is not a decimal.
TEST(DecimalText, ReadsWholeCDecimalsOnly) {
    struct Case {
        const char* text;
        bool read;
        double value;
    };
    for (const Case c : {Case{"-2.050000000000000000", true, -2.05}, Case{"0.5", true, 0.5}, Case{"+2", true, 2.0},
                         Case{"1e-9", true, 1e-9}, Case{".25", true, 0.25}, Case{"-0,75", false, 0},
                         Case{"1.5x", false, 0}, Case{"+-2", false, 0}, Case{"", false, 0}, Case{"inf", false, 0},
                         Case{"nan", false, 0}, Case{"1e999", false, 0}, Case{" 1", false, 0}}) {
        // The 42 marks an output nobody wrote to. A refused text, the overflowing 1e999 included,
        // must leave it standing.
        double out = 42;
        EXPECT_EQ(readDecimal(c.text, out), c.read) << '"' << c.text << '"';
        EXPECT_EQ(out, c.read ? c.value : 42) << '"' << c.text << '"';
    }
}

TEST(DecimalText, FixedDecimalsRoundWithAPoint) {
    struct Case {
        double value;
        int places;
        const char* text;
    };
    // Unlike eighteenDecimals, this writer shows the digits of the binary value itself, so -2.05
    // comes out as -2.049999999999999822. With no places the point goes too.
    for (const Case c : {Case{1.2345678e-15, 18, "0.000000000000001235"}, Case{-0.5, 2, "-0.50"},
                         Case{-2.05, 18, "-2.049999999999999822"}, Case{3.0, 0, "3"}})
        EXPECT_EQ(fixedDecimals(c.value, c.places), c.text) << c.value << " with " << c.places << " places";
}

}  // namespace
}  // namespace spiralux
