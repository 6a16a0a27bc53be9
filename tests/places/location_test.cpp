// The location file: writer and reader, round trips and refusals.
#include "app/places/location.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spiralux {
namespace {

// Sets each optional key that the round trip is to cover, several of them at the top of their
// range: 500 frames, a zoom of 99 percent, an iteration base of 999 and an increase of 100. The
// refusal table further down holds the next value up for these, so a changed limit has to be
// changed in both places.
Location fullLocation() {
    Location l;
    l.centreRe = "-0.743643887037158704752191506114774";
    l.centreIm = "0.131825904205311970493132056385139";
    l.width = "1.2e-12";
    // This bound is valid only together with deepZoom. Without it the reader stops at 32767, and
    // with it at exactly this number, since 10000001 is refused.
    l.iterations = 10'000'000;
    l.algorithm = 2;
    l.deepZoom = true;
    l.colours = 16;
    // Key colours run from 0 to 7. Eight different values in falling order show a swap or a shift
    // in the list, which equal values would hide.
    l.keyColours = std::array<std::uint8_t, 8>{7, 6, 5, 4, 3, 2, 1, 0};
    l.intensities = std::array<std::uint8_t, 3>{0, 128, 255};
    l.background = 200;
    l.grey = true;
    l.size = LocationSize{1920, 1080};
    l.film = true;
    l.frames = 500;
    l.zoomPercent = 99;
    l.zoomIn = false;
    l.keepDetail = false;
    l.iterationBase = 999;
    l.iterationIncrease = 100;
    return l;
}

// A centre of a thousand digits: every one must come back.
Location deepLocation() {
    Location l;
    l.centreRe = "-1.";
    // The step of 7 modulo 10 gives 3, 0, 7, 4, 1, 8, 5, 2, 9, 6 and then repeats, so the ten
    // digits all occur and a dropped or doubled one shifts the rest.
    for (int i = 0; i < 1000; ++i) l.centreRe += static_cast<char>('0' + (i * 7 + 3) % 10);
    // The closing 9 differs from the ones before it, so a centre cut short at the end cannot
    // compare equal.
    l.centreIm = "0." + std::string(998, '1') + "9";
    l.width = "3.5e-300";
    return l;
}

const char* const minimal = "spiralux-location 1\ncentre-re = -0.75\ncentre-im = 0\nwidth = 3\n";

TEST(LocationFile, RoundTripsGiveTheSameRecord) {
    struct Case {
        const char* name;
        Location location;
    };
    // The optional fields stay unset here. The reader must leave them unset too, rather than fill
    // in defaults, for the records to compare equal.
    Location onlyArea;
    onlyArea.centreRe = "-0.75";
    onlyArea.centreIm = "+0";
    onlyArea.width = "3";
    // Starting from the full record keeps the keys not named below present, deepZoom among them.
    // The width 1e-4000 is the finest accepted, far below what a double can hold, and 1e-4001 is
    // refused.
    Location smallest = fullLocation();
    smallest.iterations = 1;
    smallest.width = "1e-4000";
    smallest.algorithm = 0;
    smallest.colours = 2;
    smallest.background = 0;
    smallest.size = LocationSize{1, 1};
    smallest.frames = 2;
    smallest.zoomPercent = 1;
    smallest.zoomIn = true;
    smallest.iterationBase = 1;
    smallest.iterationIncrease = 1;
    const std::vector<Case> cases = {
        {"every key at its highest", fullLocation()},
        {"every key at its lowest", smallest},
        {"only the area", onlyArea},
        {"a thousand-digit centre", deepLocation()},
    };
    for (const Case& c : cases) {
        const std::string text = writeLocation(c.location);
        const LocationReading back = readLocation(text);
        // The lines below dereference the optional, so a refusal has to end the test here. The
        // refused text goes into the message, because the line number means little without it.
        ASSERT_TRUE(back.location) << c.name << ": refused at line " << back.line << " (" << back.key << ")\n" << text;
        EXPECT_EQ(*back.location, c.location) << c.name << "\n" << text;
        // Writing the record a second time must give the same text, which shows a difference in
        // spelling even if the two records compare equal.
        EXPECT_EQ(writeLocation(*back.location), text) << c.name;
    }
}

TEST(LocationFile, WritesNumbersInTheCConventions) {
    const std::string text = writeLocation(fullLocation());
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(text.rfind("spiralux-location 1\n", 0), 0u) << text;
    // The line ends on both sides make the search match a whole line, so neither a longer key nor
    // extra digits can pass.
    EXPECT_NE(text.find("\ncentre-re = -0.743643887037158704752191506114774\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nwidth = 1.2e-12\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nsize = 1920x1080\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\ndeep-zoom = on\n"), std::string::npos) << text;
    // A locale could bring in a comma as decimal point or as a thousands separator. The ten
    // million iterations of the full record would show the second kind.
    EXPECT_EQ(text.find(','), std::string::npos) << text;
}

TEST(LocationFile, ReadsWhatPeopleWrite) {
    struct Case {
        const char* name;
        std::string text;
        std::string centreRe;
        std::optional<int> iterations;
    };
    // Adding 20 to minimal skips its header, so the case with comments supplies its own header and
    // then takes over the three area lines. A comma in the value of an unknown key does no harm,
    // though the same comma in a centre is refused.
    const std::vector<Case> cases = {
        {"the least", minimal, "-0.75", std::nullopt},
        {"comments and blank lines", std::string("spiralux-location 1\n# a place\n\n   # indented\n") + (minimal + 20),
         "-0.75", std::nullopt},
        {"Windows line ends",
         "spiralux-location 1\r\ncentre-re = -1.5\r\ncentre-im = 0\r\nwidth = 3\r\niterations = 50\r\n", "-1.5", 50},
        {"no blanks round =", "spiralux-location 1\ncentre-re=-1\ncentre-im=0\nwidth=3\n", "-1", std::nullopt},
        {"unknown keys ignored",
         std::string(minimal) + "palette-name = sunset\nfuture-key = anything, even 1,5\niterations = 300\n", "-0.75",
         300},
        {"a later line wins", std::string(minimal) + "iterations = 100\niterations = 200\n", "-0.75", 200},
        {"byte-order mark", std::string("\xEF\xBB\xBF") + minimal, "-0.75", std::nullopt},
        {"no final line end", "spiralux-location 1\ncentre-re = .5\ncentre-im = 0\nwidth = 1E-3", ".5", std::nullopt},
    };
    for (const Case& c : cases) {
        const LocationReading r = readLocation(c.text);
        ASSERT_TRUE(r.location) << c.name << ": refused at line " << r.line << " key " << r.key;
        // The centre is compared as text: ".5" has to come back as ".5" and not as "0.5".
        EXPECT_EQ(r.location->centreRe, c.centreRe) << c.name;
        EXPECT_EQ(r.location->iterations, c.iterations) << c.name;
    }
}

// A refusal gives the fault, the line counted from 1, and the key. The key is empty where the line
// as a whole is at fault. For a missing key the line is the last one of the text, and the first
// absent key is named: with only a width, that is centre-re.
TEST(LocationFile, RefusesNamingTheLineAndTheKey) {
    struct Case {
        const char* name;
        std::string text;
        LocationFault fault;
        int line;
        const char* key;
    };
    const std::string head = minimal;  // four lines
    auto with = [&](const char* line) { return head + line + "\n"; };
    const std::vector<Case> cases = {
        {"empty text", "", LocationFault::NotALocation, 1, ""},
        {"another first line", "spiralux-location 2\ncentre-re = 0\n", LocationFault::NotALocation, 1, ""},
        {"a settings line", "spiralux 1 154 64 -0.7 0 3 ...", LocationFault::NotALocation, 1, ""},
        {"a line without =", with("iterations 300"), LocationFault::BadLine, 5, ""},
        {"a line with only =", with("= 3"), LocationFault::BadLine, 5, ""},
        {"a decimal comma", "spiralux-location 1\ncentre-re = -0,75\n", LocationFault::BadValue, 2, "centre-re"},
        {"an empty centre", "spiralux-location 1\ncentre-im =\n", LocationFault::BadValue, 2, "centre-im"},
        {"a centre with text after it", "spiralux-location 1\ncentre-re = 1.5x\n", LocationFault::BadValue, 2,
         "centre-re"},
        {"a hexadecimal number", "spiralux-location 1\ncentre-re = 0x1p3\n", LocationFault::BadValue, 2, "centre-re"},
        {"infinity", "spiralux-location 1\ncentre-re = inf\n", LocationFault::BadValue, 2, "centre-re"},
        {"a centre past a double", "spiralux-location 1\ncentre-re = 1e999\n", LocationFault::BadValue, 2, "centre-re"},
        {"a width of 0", with("width = 0"), LocationFault::BadValue, 5, "width"},
        {"a negative width", with("width = -3"), LocationFault::BadValue, 5, "width"},
        {"iterations 0", with("iterations = 0"), LocationFault::BadValue, 5, "iterations"},
        {"iterations past 32767", with("iterations = 32768"), LocationFault::BadValue, 5, "iterations"},
        {"a deep bound with deep-zoom off", with("iterations = 50000\ndeep-zoom = off"), LocationFault::BadValue, 5,
         "iterations"},
        {"iterations past 10000000 with deep-zoom on", with("deep-zoom = on\niterations = 10000001"),
         LocationFault::BadValue, 6, "iterations"},
        {"a width finer than 1e-4000", with("width = 1e-4001"), LocationFault::BadValue, 5, "width"},
        {"iterations negative", with("iterations = -5"), LocationFault::BadValue, 5, "iterations"},
        {"iterations with a point", with("iterations = 300.0"), LocationFault::BadValue, 5, "iterations"},
        {"an unknown algorithm", with("algorithm = fast"), LocationFault::BadValue, 5, "algorithm"},
        {"deep-zoom yes", with("deep-zoom = yes"), LocationFault::BadValue, 5, "deep-zoom"},
        {"colours 256", with("colours = 256"), LocationFault::BadValue, 5, "colours"},
        {"colours 3", with("colours = 3"), LocationFault::BadValue, 5, "colours"},
        {"seven key colours", with("key-colours = 1 2 3 4 5 6 7"), LocationFault::BadValue, 5, "key-colours"},
        {"a key colour 8", with("key-colours = 1 2 3 4 5 6 7 8"), LocationFault::BadValue, 5, "key-colours"},
        {"an intensity past 255", with("intensities = 255 256 0"), LocationFault::BadValue, 5, "intensities"},
        {"two intensities", with("intensities = 255 255"), LocationFault::BadValue, 5, "intensities"},
        {"background 256", with("background = 256"), LocationFault::BadValue, 5, "background"},
        {"grey 1", with("grey = 1"), LocationFault::BadValue, 5, "grey"},
        {"a size of 0", with("size = 0x100"), LocationFault::BadValue, 5, "size"},
        {"a size past 32767", with("size = 100x32768"), LocationFault::BadValue, 5, "size"},
        {"a size without x", with("size = 640*480"), LocationFault::BadValue, 5, "size"},
        {"one frame", with("frames = 1"), LocationFault::BadValue, 5, "frames"},
        {"501 frames", with("frames = 501"), LocationFault::BadValue, 5, "frames"},
        {"zoom 100 %", with("zoom-percent = 100"), LocationFault::BadValue, 5, "zoom-percent"},
        {"zoom sideways", with("zoom = sideways"), LocationFault::BadValue, 5, "zoom"},
        {"iteration base 1000", with("iteration-base = 1000"), LocationFault::BadValue, 5, "iteration-base"},
        {"increase 101", with("iteration-increase = 101"), LocationFault::BadValue, 5, "iteration-increase"},
        {"no width", "spiralux-location 1\ncentre-re = 0\ncentre-im = 0\n", LocationFault::Missing, 3, "width"},
        {"no centre", "spiralux-location 1\nwidth = 3\n", LocationFault::Missing, 2, "centre-re"},
        {"a line too long", with(("# " + std::string(maxLocationLineLength, 'x')).c_str()), LocationFault::BadLine, 5,
         ""},
    };
    for (const Case& c : cases) {
        const LocationReading r = readLocation(c.text);
        EXPECT_FALSE(r.location) << c.name;
        EXPECT_EQ(r.fault, c.fault) << c.name;
        EXPECT_EQ(r.line, c.line) << c.name;
        EXPECT_EQ(r.key, c.key) << c.name;
    }
}

}  // namespace
}  // namespace spiralux
