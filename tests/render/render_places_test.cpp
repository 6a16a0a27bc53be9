// spiralux-render with location and palette files: --location, --save-location, --palette.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/core/decimal_text.h"
#include "app/places/location.h"
#include "app/places/palette_file.h"
#include "tools/render/render_options.h"
#include "tools/render/render_session.h"

namespace spiralux::render {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that picture bytes reach the comparisons unchanged. A file that can't be
// opened gives an empty string, not an error.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test an empty directory of its own. The process id in its name keeps test processes
// that run at the same time apart, and SetUp clears whatever an earlier run with the same id left
// behind.
class RenderPlaces : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("render_places_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file, so the parser can read it straight away.
    void put(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }
    std::string path(const std::string& name) { return (dir / name).string(); }
    // Parses and renders; the output file's bytes.
    std::string render(std::vector<std::string> args, const std::string& out) {
        // EXPECT is used here because gtest's ASSERT macros need a function returning void. The
        // early return keeps empty options from being dereferenced; the test has already failed by
        // then, so two empty results comparing equal can't hide it.
        std::string error;
        args.push_back("-o");
        args.push_back(path(out));
        auto options = parseRenderOptions(args, error);
        EXPECT_TRUE(options) << error;
        if (!options) return {};
        const RenderResult result = renderWithProgram(*options, false);
        EXPECT_EQ(result.exitCode, 0) << result.message;
        return slurp(dir / out);
    }
};

// A complete location shared by the first two tests. Its values are repeated there as literals, so
// a change here has to be made there as well.
const char* const place =
    "spiralux-location 1\ncentre-re = -0.74364388703\ncentre-im = 0.13182590420\nwidth = 0.0000125\n"
    "iterations = 500\nalgorithm = exact\nsize = 64x48\nintensities = 255 200 100\n";

TEST_F(RenderPlaces, ALocationGivesTheSameValuesAsTheOptions) {
    put("a.sxloc", place);
    std::string error;
    const auto fromFile = parseRenderOptions({"--location", path("a.sxloc"), "-o", path("x.bmp")}, error);
    ASSERT_TRUE(fromFile) << error;
    const PictureSettings& s = fromFile->settings;
    // Exact equality on doubles is meant: the text in the file must round to the same double as
    // the literal compiled here.
    EXPECT_EQ(s.centreRe, -0.74364388703);
    EXPECT_EQ(s.centreIm, 0.13182590420);
    EXPECT_EQ(s.areaWidth, 0.0000125);
    EXPECT_EQ(int{s.iterations}, 500);
    EXPECT_EQ(int{s.algorithm}, 0);
    EXPECT_EQ(int{s.pictureWidth}, 64);
    EXPECT_EQ(int{s.intensityBlue}, 100);
    // The word "exact" in the file and the number 0 on the command line must select the same
    // algorithm. The two renders write to different names, so one that wrote nothing can't pass by
    // reading the other's picture.
    EXPECT_EQ(render({"--location", path("a.sxloc")}, "file.bmp"),
              render({"--centre", "-0.74364388703", "0.13182590420", "--width", "0.0000125", "--iterations", "500",
                      "--algorithm", "0", "--size", "64x48", "--intensity", "255,200,100"},
                     "options.bmp"));
}

TEST_F(RenderPlaces, OptionsAfterTheLocationOverrideItAndOptionsBeforeDoNot) {
    put("a.sxloc", place);
    // An iterations value of 0 marks a case that expects the example's own values; its centreRe is
    // then ignored.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int iterations;
        double centreRe;
    };
    const std::vector<Case> cases = {
        {"after", {"--location", path("a.sxloc"), "--iterations", "300"}, 300, -0.74364388703},
        {"before", {"--iterations", "300", "--location", path("a.sxloc")}, 500, -0.74364388703},
        {"an example after", {"--location", path("a.sxloc"), "--example", "2"}, 0, 0},
        {"an example before", {"--example", "2", "--location", path("a.sxloc")}, 500, -0.74364388703},
        {"a centre after", {"--location", path("a.sxloc"), "--centre", "0.25", "0"}, 500, 0.25},
    };
    // Each case is copied because the vector is const and the output option has to be appended to
    // its arguments.
    for (Case c : cases) {
        c.args.push_back("-o");
        c.args.push_back(path("x.bmp"));
        std::string error;
        const auto o = parseRenderOptions(c.args, error);
        ASSERT_TRUE(o) << c.name << ": " << error;
        // Builds the expected settings for "--example 2". The option counts from 1 and the array
        // from 0, hence index 1. The defaults go in first, so anything the area leaves alone keeps
        // its startup value.
        PictureSettings example{};
        setStartupDefaults(example);
        useExampleArea(example, exampleAreas[1]);
        EXPECT_EQ(int{o->settings.iterations}, c.iterations ? c.iterations : example.iterations) << c.name;
        EXPECT_EQ(o->settings.centreRe, c.iterations ? c.centreRe : example.centreRe) << c.name;
    }
}

// A refused file is told in the words of the program's message boxes, after the option and the file.
TEST_F(RenderPlaces, RefusedFilesEndWithTheirMessage) {
    put("bad.sxloc", "spiralux-location 1\ncentre-re = 0\ncentre-im = 0\nwidth = 1\nalgorithm = 7\n");
    put("words.sxloc", "spiralux-location 1\nwhat is this\n");
    put("nowidth.sxloc", "spiralux-location 1\ncentre-re = 0\ncentre-im = 0\n");
    put("picture.sxloc", "BM....");
    put("bad.gpl", "GIMP Palette\n1 2 3\n1 2 256\n");
    std::string tooMany = "GIMP Palette\n";
    for (int i = 0; i < 237; ++i) tooMany += "1 2 3\n";
    put("many.gpl", tooMany);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string message;
    };
    // Messages are compared whole, so a change of wording in the parser must be repeated here. A
    // file that can't be opened has a different form: the path comes at the end, not after the
    // option.
    const std::vector<Case> cases = {
        {"a bad value",
         {"--location", path("bad.sxloc")},
         "--location " + path("bad.sxloc") + ": Line 5 of the location: the value of algorithm is not valid"},
        {"a line of words",
         {"--location", path("words.sxloc")},
         "--location " + path("words.sxloc") + ": Line 2 of the location is not of the form key = value"},
        {"no width",
         {"--location", path("nowidth.sxloc")},
         "--location " + path("nowidth.sxloc") + ": The location has no width"},
        {"not a location",
         {"--location", path("picture.sxloc")},
         "--location " + path("picture.sxloc") +
             ": This is not a Spiralux location: its first line must be \"spiralux-location 1\""},
        {"a missing location", {"--location", path("none.sxloc")}, "--location: cannot open " + path("none.sxloc")},
        {"a bad palette",
         {"--palette", path("bad.gpl")},
         "--palette " + path("bad.gpl") + ": Line 3 of the palette file is not valid"},
        {"237 colours",
         {"--palette", path("many.gpl")},
         "--palette " + path("many.gpl") + ": Line 238 of the palette file: a palette has at most 236 colors"},
    };
    for (Case c : cases) {
        c.args.push_back("-o");
        c.args.push_back(path("x.bmp"));
        // Declared inside the loop so that a message left by one case can't satisfy the next.
        std::string error;
        EXPECT_FALSE(parseRenderOptions(c.args, error)) << c.name;
        EXPECT_EQ(error, c.message) << c.name;
    }
}

TEST_F(RenderPlaces, SaveLocationWritesThePlaceAndEveryDigitOfTheFile) {
    // The centre gets 33 + 600 = 633 decimals, far more than the 17 or so significant digits a
    // double carries, so passing it through a double anywhere on the way to the saved file would
    // show.
    std::string deep = "spiralux-location 1\ncentre-re = -0.743643887037158704752191506114774";
    deep.append(600, '3');
    deep += "\ncentre-im = 0.1318259\nwidth = 1e-10\nsize = 32x24\n";
    put("deep.sxloc", deep);
    std::string error;
    // There is no -o here: saving a location must be accepted as a job without a picture file.
    auto o = parseRenderOptions({"--location", path("deep.sxloc"), "--save-location", path("out.sxloc")}, error);
    ASSERT_TRUE(o) << error;
    ASSERT_EQ(renderWithProgram(*o, false).exitCode, 0);
    const LocationReading written = readLocation(slurp(dir / "out.sxloc"));
    ASSERT_TRUE(written.location);
    // Both sides go through readLocation, so the centres are compared as read and the layout of
    // the saved file doesn't matter.
    EXPECT_EQ(written.location->centreRe, readLocation(deep).location->centreRe);
    // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(written.location->size, (LocationSize{32, 24}));
    // A film's location is its first frame's; the options' place without a file.
    o = parseRenderOptions({"--example", "3", "--film", "3", "--size", "16x12", "--save-location", path("film.sxloc"),
                            "--save-film", path("f.flm")},
                           error);
    ASSERT_TRUE(o) << error;
    ASSERT_EQ(renderWithProgram(*o, false).exitCode, 0);
    const LocationReading film = readLocation(slurp(dir / "film.sxloc"));
    ASSERT_TRUE(film.location);
    // Checks first that the film key was present, then that its value is true.
    ASSERT_TRUE(film.location->film && *film.location->film);
    EXPECT_EQ(film.location->frames, 3);
    double width = 0;
    EXPECT_TRUE(readDecimal(film.location->width, width));
    // Index 2 is "--example 3". The saved decimal must read back as exactly the same double, so it
    // needs enough digits for a round trip.
    EXPECT_EQ(width, exampleAreas[2].areaWidth);
    // And it draws what the saved location draws.
    EXPECT_EQ(render({"--location", path("film.sxloc"), "--film", "1"}, "a.bmp"),
              render({"--example", "3", "--size", "16x12", "--film", "1"}, "b.bmp"));
}

// A deep place in a file draws as the same place given by options, and
// --save-location writes it out again with every digit, the bound and the toggle.
TEST_F(RenderPlaces, ADeepPlaceDrawsAsItsOptionsAndIsSavedWhole) {
    // Doubles near 0.74 lie about 1e-16 apart, while this picture is 1e-30 wide, so a centre
    // rounded to a double would miss the place by many trillions of widths.
    const std::string re = "-0.743643887037158704752191506114774" + std::string(60, '3');
    const std::string im = "0.131825904205311970493132056385139" + std::string(60, '7');
    put("deep.sxloc", "spiralux-location 1\ncentre-re = " + re + "\ncentre-im = " + im +
                          "\nwidth = 1e-30\niterations = 40000\ndeep-zoom = on\nsize = 48x36\n");
    const std::string fromFile = render({"--location", path("deep.sxloc")}, "file.bmp");
    EXPECT_EQ(fromFile, render({"--deep-zoom", "on", "--centre", re, im, "--width", "1e-30", "--iterations", "40000",
                                "--size", "48x36"},
                               "options.bmp"));
    // Saving the location during a render must leave the picture unchanged.
    EXPECT_EQ(render({"--location", path("deep.sxloc"), "--save-location", path("again.sxloc")}, "again.bmp"), fromFile);
    const LocationReading back = readLocation(slurp(dir / "again.sxloc"));
    ASSERT_TRUE(back.location);
    // Comparing with a filled optional also fails when the key is missing, so the toggle must
    // really have been written.
    EXPECT_EQ(back.location->deepZoom, std::optional<bool>(true));
    EXPECT_EQ(back.location->iterations, std::optional<int>(40000));
    // Closes the circle: the saved file, opened in its turn, must give the first picture byte for
    // byte.
    EXPECT_EQ(render({"--location", path("again.sxloc")}, "reopened.bmp"), fromFile);
    // Off after the file: the place is too fine for the Parts' kernels.
    std::string error;
    // The later option overrides the file's "deep-zoom = on", and the combination is refused while
    // parsing, before anything is drawn.
    auto off = parseRenderOptions({"--location", path("deep.sxloc"), "--deep-zoom", "off", "-o", path("x.bmp")}, error);
    EXPECT_FALSE(off) << "a bound of 40000 needs Deep Zoom";
}

TEST_F(RenderPlaces, APaletteFileColoursThePicture) {
    std::vector<PaletteColour> colours;
    // Red climbs from 0 to 240 while blue falls from 255 to 15. They are never equal in an entry,
    // so swapped channels would be noticed. The casts are needed because braces don't allow
    // narrowing from int.
    for (int i = 0; i < 16; ++i)
        colours.push_back({static_cast<std::uint8_t>(i * 16), 0, static_cast<std::uint8_t>(255 - i * 16)});
    put("p.gpl", writePaletteFile(colours, "Test"));
    const std::string picture = render({"--size", "32x24", "--palette", path("p.gpl")}, "p.bmp");
    // The table starts after the 14-byte file header and the 40-byte info header, and 16 entries
    // of 4 bytes take 64 more. This must be an ASSERT, since the loop indexes into those bytes.
    ASSERT_GE(picture.size(), 54u + 64);
    // The colour table of the BMP holds the file's colours (blue, green, red, 0).
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Entry 3, for example, starts at byte 66 with blue 207 and has red 48 at byte 68. Without
        // the cast, 207 would be negative wherever char is signed.
        EXPECT_EQ(static_cast<std::uint8_t>(picture[54 + 4 * i]), colours[i].blue) << i;
        EXPECT_EQ(static_cast<std::uint8_t>(picture[54 + 4 * i + 2]), colours[i].red) << i;
    }
    // The same picture without the option must differ, which shows that the palette file made the
    // difference.
    EXPECT_NE(picture, render({"--size", "32x24"}, "q.bmp"));
}

}  // namespace
}  // namespace spiralux::render
