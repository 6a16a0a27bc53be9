// spiralux-render's options: what each one sets, and the message for each bad
// value. One row per case; a new option adds rows to the two tables.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/render/render_options.h"

namespace spiralux::render {
namespace {

// Splits at whitespace, so a run of blanks counts as one and an empty line gives no arguments at
// all. There is no quoting: an argument that itself holds blanks, such as a whole settings line,
// cannot pass through here, and its row has to write the vector out.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> args;
    std::istringstream in(line);
    for (std::string w; in >> w;) args.push_back(w);
    return args;
}

// One accepted command line. The name doubles as the GoogleTest parameter name, so it must be
// unique in the table and use only letters, digits and underscores.
struct GoodCase {
    const char* name;
    std::vector<std::string> args;  // -o out.bmp is added unless the row has an output of its own
    // Runs only after the parser has accepted the arguments. It returns void because a failing
    // ASSERT_ macro leaves the function it stands in with a plain return; that ends the check, not
    // the test around it.
    std::function<void(const RenderOptions&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoodCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

// A centre of 120 digits.
const char* const longCentre =
    "-1.74900000000000000000000000000000000000012345678901234567890123456789012345678901234567890123456789012345678901"
    "234567";

// The table is a static inside a function, so it is built on the first call and not during
// start-up in some order relative to other globals. The reference stays good until the program
// ends.
const std::vector<GoodCase>& goodCases() {
    static const std::vector<GoodCase> cases = {
        {"defaults",
         {},
         [](const RenderOptions& o) {
             // The unary plus passes the macro a promoted copy of the field. GoogleTest takes its
             // arguments by reference, so without the plus it would bind to the field itself, and
             // a one-byte field would be printed as a character.
             EXPECT_DOUBLE_EQ(+o.settings.centreRe, -0.7);
             EXPECT_DOUBLE_EQ(+o.settings.areaWidth, 3.0);
             EXPECT_EQ(+o.settings.pictureWidth, 340);
             EXPECT_EQ(+o.settings.pictureHeight, 250);
             EXPECT_EQ(+o.settings.autoStart, 0) << "the renderer starts the drawing itself";
             EXPECT_EQ(o.generator, 87);
             EXPECT_EQ(o.numberFormat, NumberFormat::Auto);
             // Becomes true once the palette is set in some way: the colours, key_colours,
             // intensity and settings_line rows expect that.
             EXPECT_FALSE(o.paletteChanged);
             EXPECT_FALSE(o.grey);
             // An optional, because 0 is a valid palette index and could not stand for "not
             // given"; the background row passes exactly that 0.
             EXPECT_FALSE(o.background.has_value());
             // This name comes from the test body, which adds -o out.bmp because the row has no
             // output of its own.
             EXPECT_EQ(o.output, "out.bmp");
         }},
        {"example", words("--example 6"),
         [](const RenderOptions& o) {
             // EXPECT_DOUBLE_EQ allows 4 units in the last place, so these decimal literals need
             // not match the example's stored doubles bit for bit.
             EXPECT_DOUBLE_EQ(+o.settings.centreRe, -1.575094363734336);
             EXPECT_DOUBLE_EQ(+o.settings.centreIm, 0.0061199197579218);
             EXPECT_DOUBLE_EQ(+o.settings.areaWidth, 2.24e-8);
             EXPECT_EQ(+o.settings.iterations, 220);
         }},
        {"centre_and_width_override_the_example", words("--width 0.5 --example 2 --centre -1 0.25"),
         [](const RenderOptions& o) {
             // --width stands before --example in this row and --centre after it, yet both win.
             // The parser therefore must not let the example overwrite explicit values, whatever
             // the order of the options.
             EXPECT_DOUBLE_EQ(+o.settings.centreRe, -1.0);
             EXPECT_DOUBLE_EQ(+o.settings.centreIm, 0.25);
             EXPECT_DOUBLE_EQ(+o.settings.areaWidth, 0.5);
             EXPECT_EQ(+o.settings.iterations, 120);
         }},
        {"iterations_override_the_example", words("--iterations 32767 --example 7"),
         [](const RenderOptions& o) { EXPECT_EQ(+o.settings.iterations, 32767); }},
        {"size", words("--size 1x32767"),
         [](const RenderOptions& o) {
             // The shortest and the longest side allowed, one on each axis. The refused table has
             // the neighbours, 0 and 32768.
             EXPECT_EQ(+o.settings.pictureWidth, 1);
             EXPECT_EQ(+o.settings.pictureHeight, 32767);
         }},
        {"algorithm", words("--algorithm 2"), [](const RenderOptions& o) { EXPECT_EQ(+o.settings.algorithm, 2); }},
        {"number_format_fixed", words("--number-format fixed"),
         [](const RenderOptions& o) { EXPECT_EQ(o.numberFormat, NumberFormat::Fixed); }},
        {"number_format_float", words("--number-format float"),
         [](const RenderOptions& o) { EXPECT_EQ(o.numberFormat, NumberFormat::Float); }},
        {"number_format_auto", words("--number-format float --number-format auto"),
         [](const RenderOptions& o) { EXPECT_EQ(o.numberFormat, NumberFormat::Auto); }},
        {"generator", words("--generator 86"), [](const RenderOptions& o) { EXPECT_EQ(o.generator, 86); }},
        {"colours", words("--colours 16"),
         [](const RenderOptions& o) {
             EXPECT_EQ(+o.settings.paletteSize, 16);
             EXPECT_TRUE(o.paletteChanged);
         }},
        {"background", words("--background 0"),
         [](const RenderOptions& o) {
             // ASSERT, not EXPECT: the next line dereferences the optional, which would be
             // undefined behaviour if it were empty.
             ASSERT_TRUE(o.background.has_value());
             EXPECT_EQ(*o.background, 0);
         }},
        {"key_colours", words("--key-colours 01234567"),
         [](const RenderOptions& o) {
             // In 01234567 each digit equals its position, so the expected digit of key colour k
             // is k itself. Bit 2 is red, bit 1 green and bit 0 blue: k = 6 is binary 110, giving
             // red 1, green 1, blue 0.
             for (int k = 0; k < keyColourCount; ++k) {
                 EXPECT_EQ(+o.settings.keyColours[k].red, (k >> 2) & 1) << "key colour " << k;
                 EXPECT_EQ(+o.settings.keyColours[k].green, (k >> 1) & 1) << "key colour " << k;
                 EXPECT_EQ(+o.settings.keyColours[k].blue, k & 1) << "key colour " << k;
             }
             EXPECT_TRUE(o.paletteChanged);
         }},
        {"intensity", words("--intensity 0,128,255"),
         [](const RenderOptions& o) {
             // Three different values, so that a swap of two components shows; they also include
             // both ends of the range 0 to 255.
             EXPECT_EQ(+o.settings.intensityRed, 0);
             EXPECT_EQ(+o.settings.intensityGreen, 128);
             EXPECT_EQ(+o.settings.intensityBlue, 255);
             EXPECT_TRUE(o.paletteChanged);
         }},
        {"grey", words("--grey"), [](const RenderOptions& o) { EXPECT_TRUE(o.grey); }},
        {"film",
         words("--film 12 --zoom 99 --direction out --keep-detail off --iteration-base 999 --iteration-increase 1"),
         [](const RenderOptions& o) {
             // --film does two things: it switches film generation on and stores the number of
             // frames.
             EXPECT_EQ(+o.settings.generateFilm, 1);
             EXPECT_EQ(+o.settings.frameCount, 12);
             // 99 is the largest percentage accepted; the next film row takes the smallest, 1.
             EXPECT_EQ(+o.settings.zoomPercent, 99);
             // The direction is held as a sign: -1 for out, and 1 for in as the next row expects.
             EXPECT_EQ(+o.settings.zoomDirection, -1);
             EXPECT_EQ(+o.settings.keepDetail, 0);
             // The upper end of 1 to 999, while the increase below is the lower end of 1 to 100.
             EXPECT_EQ(+o.settings.iterationBase, 999);
             EXPECT_EQ(+o.settings.iterationIncrease, 1);
         }},
        {"film_zoom_in_with_detail", words("--film 1 --zoom 1 --direction in --keep-detail on"),
         [](const RenderOptions& o) {
             EXPECT_EQ(+o.settings.zoomPercent, 1);
             EXPECT_EQ(+o.settings.zoomDirection, 1);
             EXPECT_EQ(+o.settings.keepDetail, 1);
         }},
        {"frames_without_output", words("--film 3 --frames dir/FILM.BMP"),
         [](const RenderOptions& o) {
             // The path is kept as typed. Numbered names such as FILM001.BMP are not formed at
             // this stage.
             EXPECT_EQ(o.frames, "dir/FILM.BMP");
             // --frames has no on/off word of its own; giving a path is what sets this flag.
             EXPECT_EQ(+o.settings.saveFrames, 1);
             // Empty because --frames counts as an output: the test body adds no -o and the parser
             // must accept the line without one.
             EXPECT_EQ(o.output, "");
         }},
        {"save_film", words("--film 3 --save-film zoom.flm"),
         [](const RenderOptions& o) {
             EXPECT_EQ(o.saveFilm, "zoom.flm");
             EXPECT_EQ(o.output, "");
         }},
        {"load_film_frames", words("--load-film zoom.flm --frames dir/FILM.BMP"),
         [](const RenderOptions& o) {
             EXPECT_EQ(o.loadFilm, "zoom.flm");
             EXPECT_EQ(o.frames, "dir/FILM.BMP");
             // Stays 0 although frames are written: they come from the loaded film, and nothing is
             // drawn.
             EXPECT_EQ(+o.settings.generateFilm, 0);
             // Unset means no single frame was asked for. Frame 0 is a valid number here, so zero
             // could not carry that meaning.
             EXPECT_FALSE(o.frame.has_value());
         }},
        {"load_film_one_frame", words("--load-film zoom.flm --frame 499 -o last.bmp"),
         [](const RenderOptions& o) {
             // Compares the optional directly with a number: an empty one is simply unequal and
             // fails the check, so no ASSERT is needed before it. 499 is the highest frame number
             // accepted.
             EXPECT_EQ(o.frame, 499);
             EXPECT_EQ(o.output, "last.bmp");
         }},
        {"load_and_save_film", words("--load-film a.flm --save-film b.flm"),
         [](const RenderOptions& o) {
             // Two different names, so that a mix-up of the loaded and the saved file would show.
             EXPECT_EQ(o.loadFilm, "a.flm");
             EXPECT_EQ(o.saveFilm, "b.flm");
         }},
        {"frame_range", words("--film 9 --frame-range 4-9"),
         [](const RenderOptions& o) {
             ASSERT_TRUE(o.frameRange);
             // Both ends belong to the range and frames count from 1, so 4-9 is six frames. The
             // last one may equal the --film count, 9 here; 3-6 with --film 5 is refused.
             EXPECT_EQ(o.frameRange->first, 4);
             EXPECT_EQ(o.frameRange->last, 9);
         }},
        {"mp4_quality", words("--film 3 --export-film f.mp4 --mp4-quality 30"),
         [](const RenderOptions& o) { EXPECT_EQ(o.mp4Quality, 30); }},
        {"mp4_quality_default", words("--film 3 --export-film f.mp4"),
         [](const RenderOptions& o) { EXPECT_EQ(o.mp4Quality, 12); }},
        {"join_frames", words("--film 12 --join-frames dir/F.BMP --save-film z.flm --export-film z.gif"),
         [](const RenderOptions& o) {
             // No -o is given and none is added, since --save-film already counts as an output. A
             // joined film refuses -o, so adding one would make this row fail.
             EXPECT_EQ(o.joinFrames, "dir/F.BMP");
             EXPECT_EQ(o.saveFilm, "z.flm");
             EXPECT_EQ(o.exportFilm, "z.gif");
         }},
        {"export_film_without_output",
         {"--film", "3", "--export-film", "f.gif", "--pong", "off", "--reverse", "on", "--continuous", "on", "--speed",
          "0"},
         [](const RenderOptions& o) {
             EXPECT_EQ(o.exportFilm, "f.gif");
             EXPECT_EQ(o.output, "");
             EXPECT_EQ(o.settings.pong, 0);
             EXPECT_EQ(o.settings.reverse, 1);
             EXPECT_EQ(o.settings.continuous, 1);
             // 0 is the slowest setting by number and the lowest that --speed accepts; the refused
             // table tries 16, one past the top.
             EXPECT_EQ(o.settings.animSpeed, 0);
         }},
        {"long_output_option", words("--output picture.bmp"),
         [](const RenderOptions& o) { EXPECT_EQ(o.output, "picture.bmp"); }},
        // Zoom level 1, a picture of 0x154 by 0x64 pixels around -0.7 + 0i, 3 wide.
        {"settings_line",
         {"--settings-line", "spiralux 1 154 64 -0.7 0 3 78 5e 1d 14 a 91 a a a 3e8 b0 16527043"},
         [](const RenderOptions& o) {
             // The line holds the picture size in hexadecimal: 154 is 1 * 256 + 5 * 16 + 4 = 340,
             // and 64 is 6 * 16 + 4 = 100. The centre and the width are plain decimals.
             EXPECT_EQ(+o.settings.pictureWidth, 340);
             EXPECT_EQ(+o.settings.pictureHeight, 100);
             EXPECT_DOUBLE_EQ(+o.settings.centreRe, -0.7);
             EXPECT_DOUBLE_EQ(+o.settings.areaWidth, 3.0);
             EXPECT_EQ(+o.settings.autoStart, 0);
             // Set by the line alone, with no palette option on the command line.
             EXPECT_TRUE(o.paletteChanged);
         }},
        {"deep_zoom_takes_a_place_of_any_digits_and_the_wider_bound",
         words(std::string("--deep-zoom on --centre ") + longCentre + " 0.25 --width 1e-1500 --iterations 10000000"),
         [](const RenderOptions& o) {
             // Checked first because the remaining lines read the deep place, which only matters
             // when Deep Zoom is on.
             ASSERT_TRUE(o.deep.on);
             // Compared as big numbers, not as doubles: a double keeps about 17 significant
             // digits, so a parser that went through one would lose the tail of longCentre and
             // still look right.
             EXPECT_EQ(o.deep.place.centreRe, *readBigDecimal(longCentre));
             EXPECT_EQ(o.deep.place.width, *readBigDecimal("1e-1500"));
             // The largest bound accepted with Deep Zoom; 10000001 is refused.
             EXPECT_EQ(o.deep.iterations, 10'000'000);
             EXPECT_EQ(+o.settings.iterations, 32767) << "the record holds the bound cut to 16 bits";
             // 1e-1500 is far below the smallest positive double, about 4.9e-324, so its rounding
             // is exactly 0 and EXPECT_EQ is the right comparison.
             EXPECT_EQ(+o.settings.areaWidth, 0.0) << "and the place's rounding";
             // The digits after the long run of zeros are too small to move the double, so it
             // rounds to -1.749.
             EXPECT_DOUBLE_EQ(+o.settings.centreRe, -1.749);
         }},
        {"deep_zoom_after_the_place", words(std::string("--centre ") + longCentre + " 0 --width 1e-400 --deep-zoom on"),
         [](const RenderOptions& o) {
             ASSERT_TRUE(o.deep.on);
             EXPECT_EQ(o.deep.place.centreRe, *readBigDecimal(longCentre));
             // Without Deep Zoom so small a width is refused, and here the switch comes last. The
             // parser thus cannot judge or round the place until it knows the state of
             // --deep-zoom.
             EXPECT_EQ(o.deep.place.width, *readBigDecimal("1e-400"));
             // The default bound, since the row gives neither --iterations nor an example.
             EXPECT_EQ(o.deep.iterations, 120);
         }},
        {"deep_zoom_on_keeps_an_example_as_its_doubles", words("--example 7 --deep-zoom on"),
         [](const RenderOptions& o) {
             ASSERT_TRUE(o.deep.on);
             // The example's place must be the exact value of its doubles. Reading the decimal
             // text again as a big number would give a slightly different place, as most decimal
             // fractions have no exact double.
             EXPECT_TRUE(o.deep.place == Place::ofSettings(o.settings));
             // Exact equality on purpose: the same literal gives the same double, so no tolerance
             // is needed.
             EXPECT_EQ(+o.settings.areaWidth, 1.194e-11);
             EXPECT_EQ(o.deep.iterations, 400);
         }},
        {"deep_zoom_is_off_by_default", words("--centre -0.5 0.5 --width 0.001"),
         [](const RenderOptions& o) { EXPECT_FALSE(o.deep.on); }},
        {"a_settings_line_with_the_deep_group_turns_deep_zoom_on",
         {"--settings-line",
          std::string("spiralux 1 154 64 -0.7 0 0 78 5e 1d 14 a 91 a a a 3e8 b0 16527043 deep 300 ") + longCentre +
              " 0 1e-500 120"},
         [](const RenderOptions& o) {
             ASSERT_TRUE(o.deep.on);
             // The deep group's 1e-500 rounds to 0 as a double, so this line alone could not tell
             // it from a lost width; the text on the next line can.
             EXPECT_EQ(o.deep.place.width.toDouble(), 0.0);
             EXPECT_EQ(bigDecimalText(o.deep.place.width), "1e-500");
             EXPECT_EQ(o.deep.iterations, 120);
         }},
        {"deep_zoom_off_overrides_the_line",
         {"--deep-zoom", "off", "--settings-line",
          "spiralux 1 154 64 -0.7 0 3 78 5e 1d 14 a 91 a a a 3e8 b0 16527043 deep 64 -0.7 0 3 120"},
         [](const RenderOptions& o) { EXPECT_FALSE(o.deep.on); }},
        {"help", words("--help"), [](const RenderOptions& o) { EXPECT_TRUE(o.help); }},
        {"help_short", words("-h"), [](const RenderOptions& o) { EXPECT_TRUE(o.help); }},
    };
    return cases;
}

// Adds nothing to the base class. It exists to give this table its own suite name and parameter
// type.
class RenderOptionAccepted : public ::testing::TestWithParam<GoodCase> {};

TEST_P(RenderOptionAccepted, SetsWhatItNames) {
    const GoodCase& c = GetParam();
    // A copy, because the parameter is const and shared, and an output may have to be appended.
    std::vector<std::string> args = c.args;
    // The parser refuses a line without an output, so the test looks for an option that counts as
    // one. An option added to the tool that can stand as the only output must be added to this
    // list too, or its rows get an unwanted -o.
    bool hasOutput = false;
    for (const std::string& a : args)
        hasOutput =
            hasOutput || a == "-o" || a == "--output" || a == "--frames" || a == "--save-film" || a == "--export-film";
    // Also reached by the rows for --help, which therefore run with an output as well.
    if (!hasOutput) {
        args.push_back("-o");
        args.push_back("out.bmp");
    }
    std::string error;
    const auto o = parseRenderOptions(args, error);
    // Must stop the test here: the check below dereferences the result. The parser's message is
    // printed, as it says why the row was refused.
    ASSERT_TRUE(o.has_value()) << c.name << ": refused with \"" << error << "\"";
    // The checks are lambdas in a long table, so a failure inside one shows only its line; the
    // trace adds the name of the row.
    SCOPED_TRACE(c.name);
    c.check(*o);
}

// The last argument names each test after its row, so a single row can be picked with
// --gtest_filter.
INSTANTIATE_TEST_SUITE_P(Options, RenderOptionAccepted, ::testing::ValuesIn(goodCases()),
                         [](const ::testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

// One refused command line. It has no name, so GoogleTest numbers the tests by position and a row
// inserted in the middle shifts the numbers after it.
struct BadCase {
    const char* args;     // split at blanks
    const char* message;  // the whole message the user sees
};

// With numbered tests this is what tells a reader which row failed.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.args; }

// Most numeric options are tried just past the ends of their range. Rows such as --size alone also
// lack an output, yet expect the message about the option: a bad value is reported ahead of the
// missing output. The --iterations rows show that the limit follows --deep-zoom, 32767 when off
// and 10000000 when on. Arguments cannot contain blanks here, so settings lines are single words.
const BadCase badCases[] = {
    {"--example", "--example needs a number from 1 to 8"},
    {"--example 0 -o x.bmp", "--example needs a number from 1 to 8"},
    {"--example 9 -o x.bmp", "--example needs a number from 1 to 8"},
    {"--example 1x -o x.bmp", "--example needs a number from 1 to 8"},
    {"--centre -o x.bmp", "--centre needs two numbers: RE IM"},
    {"--centre 1 -o x.bmp", "--centre needs two numbers: RE IM"},
    {"--centre 1 i -o x.bmp", "--centre needs two numbers: RE IM"},
    {"--centre inf 0 -o x.bmp", "--centre needs two numbers: RE IM"},
    {"--centre 0 nan -o x.bmp", "--centre needs two numbers: RE IM"},
    {"--width 0 -o x.bmp", "--width needs a positive number"},
    {"--width -1 -o x.bmp", "--width needs a positive number"},
    {"--width 1e999 -o x.bmp", "--width needs a positive number"},
    {"--width", "--width needs a positive number"},
    {"--size", "--size needs WxH, for example 340x250"},
    {"--size 340 -o x.bmp", "--size needs WxH with each side from 1 to 32767, for example 340x250"},
    {"--size 0x5 -o x.bmp", "--size needs WxH with each side from 1 to 32767, for example 340x250"},
    {"--size 5x32768 -o x.bmp", "--size needs WxH with each side from 1 to 32767, for example 340x250"},
    {"--size 5x-5 -o x.bmp", "--size needs WxH with each side from 1 to 32767, for example 340x250"},
    {"--iterations 0 -o x.bmp", "--iterations needs a number from 1 to 32767"},
    {"--iterations 32768 -o x.bmp", "--iterations needs a number from 1 to 32767"},
    {"--iterations 40000 --deep-zoom off -o x.bmp", "--iterations needs a number from 1 to 32767"},
    {"--deep-zoom on --iterations 10000001 -o x.bmp", "--iterations needs a number from 1 to 10000000"},
    {"--deep-zoom", "--deep-zoom needs on or off"},
    {"--deep-zoom yes -o x.bmp", "--deep-zoom needs on or off"},
    {"--width 1e-1500 -o x.bmp", "--width needs a positive number"},
    {"--deep-zoom on --width 1e-4001 -o x.bmp", "--width needs a positive number, at least 1e-4000"},
    {"--deep-zoom on --width 0 -o x.bmp", "--width needs a positive number, at least 1e-4000"},
    {"--deep-zoom on --centre 1,5 0 -o x.bmp", "--centre needs two numbers: RE IM"},
    {"--deep-zoom on --centre 1 inf -o x.bmp", "--centre needs two numbers: RE IM"},
    {"--algorithm 3 -o x.bmp", "--algorithm needs 0, 1 or 2"},
    {"--algorithm -1 -o x.bmp", "--algorithm needs 0, 1 or 2"},
    {"--colours 0 -o x.bmp", "--colours needs a number from 1 to 236"},
    {"--colours 237 -o x.bmp", "--colours needs a number from 1 to 236"},
    {"--background 256 -o x.bmp", "--background needs a palette index from 0 to 255"},
    {"--background -1 -o x.bmp", "--background needs a palette index from 0 to 255"},
    {"--key-colours 0123456 -o x.bmp", "--key-colours needs eight digits from 0 to 7"},
    {"--key-colours 01234568 -o x.bmp", "--key-colours needs eight digits from 0 to 7"},
    {"--key-colours 012345670 -o x.bmp", "--key-colours needs eight digits from 0 to 7"},
    {"--intensity 1,2 -o x.bmp", "--intensity needs R,G,B with each from 0 to 255"},
    {"--intensity 1,2,256 -o x.bmp", "--intensity needs R,G,B with each from 0 to 255"},
    {"--intensity 1,,3 -o x.bmp", "--intensity needs R,G,B with each from 0 to 255"},
    {"--intensity", "--intensity needs R,G,B with each from 0 to 255"},
    {"--film 0 -o x.bmp", "--film needs a number of frames from 1 to 500"},
    {"--film 501 -o x.bmp", "--film needs a number of frames from 1 to 500"},
    {"--zoom 0 -o x.bmp", "--zoom needs a percentage from 1 to 99"},
    {"--zoom 100 -o x.bmp", "--zoom needs a percentage from 1 to 99"},
    {"--direction up -o x.bmp", "--direction needs in or out"},
    {"--keep-detail yes -o x.bmp", "--keep-detail needs on or off"},
    {"--iteration-base 0 -o x.bmp", "--iteration-base needs a number from 1 to 999"},
    {"--iteration-base 1000 -o x.bmp", "--iteration-base needs a number from 1 to 999"},
    {"--iteration-increase 0 -o x.bmp", "--iteration-increase needs a number from 1 to 100"},
    {"--iteration-increase 101 -o x.bmp", "--iteration-increase needs a number from 1 to 100"},
    {"--frames", "--frames needs a path such as frames/FILM.BMP"},
    {"--frames dir/F.BMP", "--frames needs --film N (or --load-film)"},
    {"--save-film", "--save-film needs a file name such as zoom.flm"},
    {"--save-film z.flm", "--save-film needs --film N (or --load-film)"},
    {"--load-film", "--load-film needs a file name such as zoom.flm"},
    {"--load-film z.flm --film 3 -o x.bmp", "--load-film draws nothing: it cannot be combined with --film"},
    {"--frame 2 -o x.bmp", "--frame needs --load-film"},
    {"--load-film z.flm --grey -o x.bmp",
     "--load-film draws nothing: it cannot be combined with --grey (the film brings its own size and colours)"},
    {"--load-film z.flm --size 64x48 --frames d/F.BMP",
     "--load-film draws nothing: it cannot be combined with --size (the film brings its own size and colours)"},
    {"--load-film z.flm --example 2 --colours 16 -o x.bmp",
     "--load-film draws nothing: it cannot be combined with --example (the film brings its own size and colours)"},
    {"--load-film z.flm --frame 2 --frames dir/F.BMP", "--frame needs -o FILE.bmp"},
    {"--load-film z.flm --frame 500 -o x.bmp", "--frame needs a frame number from 0 to 499"},
    {"--load-film z.flm --frame -1 -o x.bmp", "--frame needs a frame number from 0 to 499"},
    {"--film 2 --frames dir/.BMP",
     "--frames needs DIR/NAME.EXT with a name before the first dot, for example frames/FILM.BMP"},
    {"--size 64x48 --settings-line 1 -o x.bmp", "--size contradicts --settings-line, which carries that setting"},
    {"--settings-line 1 --grey -o x.bmp", "--grey contradicts --settings-line, which carries that setting"},
    {"--film 5 --frame-range 3-6 -o x.bmp", "--frame-range needs --film N with its last frame at most N"},
    {"--frame-range 1-1 -o x.bmp", "--frame-range needs --film N with its last frame at most N"},
    {"--film 5 --frame-range 0-2 -o x.bmp", "--frame-range needs A-B, two frame numbers with 1 <= A <= B"},
    {"--film 5 --frame-range 3-2 -o x.bmp", "--frame-range needs A-B, two frame numbers with 1 <= A <= B"},
    {"--film 5 --frame-range 3 -o x.bmp", "--frame-range needs A-B, two frame numbers with 1 <= A <= B"},
    {"--film 5 --frame-range 1-2x -o x.bmp", "--frame-range needs A-B, two frame numbers with 1 <= A <= B"},
    {"--film 5 --frame-range -1-2 -o x.bmp", "--frame-range needs A-B, two frame numbers with 1 <= A <= B"},
    {"--join-frames", "--join-frames needs a path such as frames/FILM.BMP"},
    {"--join-frames dir/.BMP --save-film z.flm",
     "--join-frames needs DIR/NAME.EXT with a name before the first dot, for example frames/FILM.BMP"},
    {"--join-frames dir/F.BMP --frames d/G.BMP", "--join-frames needs --save-film or --export-film"},
    {"--join-frames dir/F.BMP --save-film z.flm -o x.bmp",
     "--join-frames draws nothing: it takes only --save-film, --export-film and the film's options"},
    {"--film 4 --join-frames dir/F.BMP --frame-range 1-2 --save-film z.flm",
     "--join-frames draws nothing: it takes only --save-film, --export-film and the film's options"},
    {"--export-film f.gif", "--export-film needs --film N (or --load-film)"},
    {"--film 2 --export-film", "--export-film needs a file name such as zoom.gif or zoom.mp4"},
    {"--film 2 --export-film f.mp4 --mp4-quality 52", "--mp4-quality needs a number from 0 (best) to 51"},
    {"--film 2 --export-film f.mp4 --mp4-quality -1", "--mp4-quality needs a number from 0 (best) to 51"},
    {"--film 2 --export-film f.mp4 --mp4-quality", "--mp4-quality needs a number from 0 (best) to 51"},
    {"--film 2 --speed 16 -o x.bmp", "--speed needs a number from 0 to 15"},
    {"--film 2 --pong yes -o x.bmp", "--pong needs on or off"},
    {"--settings-line 1 --speed 3 -o x.bmp", "--speed contradicts --settings-line, which carries that setting"},
    {"--settings-line", "--settings-line needs the line as one argument"},
    {"--settings-line nonsense -o x.bmp", "--settings-line: not a settings line"},
    {"--number-format", "--number-format needs auto, fixed or float"},
    {"--number-format double -o x.bmp", "--number-format needs auto, fixed or float"},
    {"--generator 88 -o x.bmp", "--generator needs 87 or 86"},
    {"-o", "-o needs a file name"},
    {"--colour 5 -o x.bmp", "unknown option: --colour"},
    {"x.bmp", "unknown option: x.bmp"},
    {"", "no output: give -o FILE.bmp (or --frames or --save-film for a film)"},
    {"--example 2", "no output: give -o FILE.bmp (or --frames or --save-film for a film)"},
    {"--load-film z.flm", "no output: give -o FILE.bmp (or --frames or --save-film for a film)"},
};

class RenderOptionRefused : public ::testing::TestWithParam<BadCase> {};

// The counterpart of SetsWhatItNames, but the arguments go in exactly as written: no output is
// added, since some rows are about its absence.
TEST_P(RenderOptionRefused, WithItsMessage) {
    const BadCase& c = GetParam();
    std::string error;
    const auto o = parseRenderOptions(words(c.args), error);
    // EXPECT is enough, as the result is never dereferenced, and the message is then compared even
    // when the line was wrongly accepted.
    EXPECT_FALSE(o.has_value()) << "spiralux-render " << c.args << " was accepted";
    // The whole text has to match, so a change of wording in the parser needs the same change in
    // the table.
    EXPECT_EQ(error, c.message) << "spiralux-render " << c.args;
}

// No naming function: the argument strings hold dashes and blanks, which test names must not
// contain, so the default index is used.
INSTANTIATE_TEST_SUITE_P(Options, RenderOptionRefused, ::testing::ValuesIn(badCases));

}  // namespace
}  // namespace spiralux::render
