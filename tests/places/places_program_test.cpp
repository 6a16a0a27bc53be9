// Places and palettes kept as files, through the whole program: Open and
// Save Location, File > Recent Locations, Load and Save Palette.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/colours/palette_model.h"
#include "app/core/deep_zoom.h"
#include "app/core/place.h"
#include "app/drawing/area_history.h"
#include "app/drawing/run_observer.h"
#include "app/places/location.h"
#include "app/places/palette_file.h"
#include "app/places/place.h"
#include "app/places/places_commands.h"
#include "app/places/recent_locations.h"
#include "app/places/recent_menu.h"
#include "app/shell/startup.h"
#include "platform/backend_view.h"
#include "platform/headless_dialogs.h"
#include "platform/headless_system.h"
#include "tests/support/program_fixture.h"

namespace spiralux::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a save that wrote nothing shows up as a failed comparison or a refused text in the
// caller.
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces a file that is already there. The stream is a temporary, closed at the end of the
// statement, so the text is on disk before the program is asked to read it. The folder must exist,
// since a failed open is not reported.
void put(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A place deeper than a double carries: a thousand digits of centre.
std::string deepLocationText() {
    // The loop stops at 1002 characters: a sign, a point and 1000 digits, counting the leading 0.
    // The added digits cycle through 1, 4, 7, 0, 3, 6, 9, 2, 5, 8, so a lost one shifts the rest.
    std::string re = "-0.7436438870371587047521915061147";
    for (int i = 0; re.size() < 1002; ++i) re += static_cast<char>('0' + (i * 3 + 1) % 10);
    std::string text = "spiralux-location 1\ncentre-re = ";
    text += re;
    text += "\ncentre-im = 0.131825904205311970493132056385139";
    // The line of centre-im is still open here, so these digits extend its number. With the 33
    // already after the point they make 1000 decimals.
    text.append(967, '7');
    text += "\nwidth = 2.5e-9\niterations = 400\n";
    return text;
}

// Gives each test a folder of its own, named after the process and the test so that parallel runs
// do not meet. The configuration folder is placed inside it, which makes the list of recent
// locations start empty and keeps it away from the user's own. The tests start the program
// themselves, so they can put files in place first.
class PlacesTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        folder = fs::temp_directory_path() / ("spiralux-places-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same number may have left after a crash.
        fs::remove_all(folder);
        fs::create_directories(folder / "config");
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    }
    // The base class goes first, so the folder and the variable are still in place while it tears
    // down.
    void TearDown() override {
        ProgramTest::TearDown();
        ::unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(folder);
    }
    // Leaves one picture drawn and one area in the history, which the counts in the tests build
    // on. With zoomToNewWindow at 0, later drawing stays in the window the tests look at. A failed
    // ASSERT here leaves only this helper, not the test that called it.
    void startAndDraw() {
        ASSERT_TRUE(start([](PictureSettings& s) {
            s.zoomToNewWindow = 0;
            s.autoStart = 1;
        }));
        run();
    }
    // The file dialog answers with this path once.
    void answerWith(const fs::path& path) {
        // The path is captured by value because the dialog asks for it later, when the command
        // runs. The request is ignored, so the same answer serves opening and saving, locations
        // and palettes.
        plat::headless::answerFileDialog([path](const plat::FileDialogRequest&) {
            return std::optional<plat::FileDialogAnswer>(plat::FileDialogAnswer{path.string(), 1});
        });
    }
    // The answer has to be ready before the command is chosen, as the dialog takes it during the
    // command. When this returns, run() has dealt with the drawing that followed, so callers can
    // look at the picture and the boxes at once.
    void pick(unsigned command, const fs::path& path) {
        answerWith(path);
        ASSERT_TRUE(plat::headless::pickMenu(window(), command));
        run();
    }
    // The entries of File > Recent Locations as the menu holds them now.
    std::vector<plat::view::MenuItemView> recentEntries() {
        // Reads the submenu by its position, without opening the menu, so a list changed on disk
        // by others does not show here yet. The result is a copy, because the view of the bar ends
        // with this call.
        const std::vector<plat::view::MenuItemView> bar = plat::view::menuBar(window());
        const plat::view::MenuItemView& recent =
            bar.at(static_cast<std::size_t>(popups::file)).popup.at(popups::recentLocationsInFile);
        EXPECT_TRUE(recent.isPopup) << recent.text;
        return recent.popup;
    }
    std::vector<std::string> recentTexts() {
        std::vector<std::string> texts;
        for (const plat::view::MenuItemView& entry : recentEntries()) texts.push_back(entry.text);
        return texts;
    }
    // A small location file whose centre tells it apart.
    fs::path placeFile(const std::string& name, double centreRe) {
        // The tests pass centres such as 0.25, -1.5 and 0.375, which binary holds exactly, and
        // compare the settings with them by plain equality. The 60 iterations are checked after
        // opening as well.
        const fs::path file = folder / name;
        put(file, "spiralux-location 1\ncentre-re = " + roundTripDecimal(centreRe) +
                      "\ncentre-im = 0\nwidth = 0.125\niterations = 60\n");
        return file;
    }
    fs::path folder;
};

// Saves a place straight after opening it, goes elsewhere, and opens the saved file. The digits
// are compared as text and the picture as bytes, since two centres that differ far down may still
// be the same double.
TEST_F(PlacesTest, ADeepPlaceSavedAndOpenedAgainDrawsTheSameBits) {
    startAndDraw();
    put(folder / "deep.sxloc", deepLocationText());
    pick(commands::openLocation, folder / "deep.sxloc");
    EXPECT_TRUE(boxTexts().empty()) << boxTexts().front();
    const std::vector<std::uint8_t> drawn = bits();
    const DrawnArea area = areaOf(p().settings);
    EXPECT_EQ(int{p().settings.iterations}, 400);
    // Every digit goes out again while the area is the one opened.
    pick(commands::saveLocation, folder / "again.sxloc");
    const std::string saved = slurp(folder / "again.sxloc");
    // The reading is a temporary, so its location is copied out before it goes.
    const Location original = *readLocation(deepLocationText()).location;
    const LocationReading back = readLocation(saved);
    ASSERT_TRUE(back.location) << saved;
    EXPECT_EQ(back.location->centreRe, original.centreRe);
    EXPECT_EQ(back.location->centreIm, original.centreIm);
    // Somewhere else, then the saved file: the same picture, bit for bit.
    post(commands::back);
    run();
    // Makes sure that Back did move away. If it had not, the checks after the second opening would
    // pass without anything having been drawn.
    ASSERT_NE(areaOf(p().settings), area);
    ASSERT_NE(bits(), drawn);
    pick(commands::openLocation, folder / "again.sxloc");
    EXPECT_EQ(areaOf(p().settings), area);
    EXPECT_EQ(bits(), drawn);
}

// With deep-zoom on, a place finer than a double carries is drawn by Deep
// Zoom: every digit goes out again, and the saved file draws the same bits.
TEST_F(PlacesTest, ADeepZoomPlaceSavedAndOpenedAgainDrawsTheSameBits) {
    startAndDraw();
    std::string text = deepLocationText();
    // Turns the shared text into a much finer place. If the text built by deepLocationText changed
    // and the searched words were gone, replace would throw instead of quietly testing the old
    // width.
    text.replace(text.find("width = 2.5e-9"), std::string("width = 2.5e-9").size(), "width = 1e-20");
    // The switch comes after the iterations line, and 40000 is past the 32767 allowed without it,
    // so the reader must not judge the bound before it has seen the whole text. A picture of 96 by
    // 72 has just 6912 points to calculate at that depth.
    text += "deep-zoom = on\nsize = 96x72\n";
    text.replace(text.find("iterations = 400"), std::string("iterations = 400").size(), "iterations = 40000");
    put(folder / "deep.sxloc", text);
    pick(commands::openLocation, folder / "deep.sxloc");
    ASSERT_TRUE(boxTexts().empty()) << boxTexts().front();
    EXPECT_TRUE(p().deep.on);
    EXPECT_EQ(iterationBound(p()), 40000);
    const Location original = *readLocation(text).location;
    // Compares in big decimals, because a double would round away the digits this test is about.
    EXPECT_EQ(currentPlace(p()).centreRe, *readBigDecimal(original.centreRe));
    EXPECT_EQ(currentPlace(p()).width, *readBigDecimal("1e-20"));
    const std::vector<std::uint8_t> drawn = bits();
    // Asks for at least five different values in the picture. A flat picture would make the
    // comparison of bits at the end say nothing.
    EXPECT_GT(std::set<std::uint8_t>(drawn.begin(), drawn.end()).size(), 4u) << "a deep picture, not a flat one";

    pick(commands::saveLocation, folder / "again.sxloc");
    const LocationReading back = readLocation(slurp(folder / "again.sxloc"));
    ASSERT_TRUE(back.location);
    EXPECT_EQ(back.location->deepZoom, std::optional<bool>(true));
    EXPECT_EQ(back.location->iterations, std::optional<int>(40000));
    // Text against text: the value alone could match although the spelling had changed.
    EXPECT_EQ(back.location->centreRe, original.centreRe) << "the centre as it was typed";
    post(commands::back);
    run();
    ASSERT_NE(bits(), drawn);
    pick(commands::openLocation, folder / "again.sxloc");
    EXPECT_EQ(bits(), drawn);
}

// Opening has to act like any other move to a new area: it draws, adds to the history, and can be
// undone with Back and redone with Forward.
TEST_F(PlacesTest, OpeningDrawsThePlaceAndPutsItInBackAndForward) {
    startAndDraw();
    const DrawnArea first = areaOf(p().settings);
    // The centre and the width are sums of powers of two, so the doubles below can be compared
    // exactly. The word exact for the algorithm is stored as 0.
    put(folder / "a.sxloc",
        "spiralux-location 1\ncentre-re = -1.25\ncentre-im = 0.0625\nwidth = 0.5\n"
        "iterations = 150\nalgorithm = exact\nsize = 200x150\n");
    pick(commands::openLocation, folder / "a.sxloc");
    EXPECT_EQ(p().settings.centreRe, -1.25);
    EXPECT_EQ(p().settings.centreIm, 0.0625);
    EXPECT_EQ(p().settings.areaWidth, 0.5);
    EXPECT_EQ(int{p().settings.iterations}, 150);
    EXPECT_EQ(int{p().settings.algorithm}, 0);
    // One area from startAndDraw and one from the opened file. A third would mean that the place
    // was drawn twice.
    EXPECT_EQ(p().drawing.history.areas.size(), 2u) << "the place opened was drawn and recorded";
    EXPECT_EQ(p().drawing.history.areas.back(), areaOf(p().settings));
    post(commands::back);
    run();
    EXPECT_EQ(areaOf(p().settings).centreRe, first.centreRe);
    post(commands::forward);
    run();
    EXPECT_EQ(p().settings.centreRe, -1.25);
}

// Opens two files in turn, the first with grey on and the second with grey off, and looks at the
// palette in use as well as the settings. That way a setting stored but not carried into the
// palette is noticed.
TEST_F(PlacesTest, OpeningTakesTheColoursOfTheLocation) {
    startAndDraw();
    put(folder / "c.sxloc",
        "spiralux-location 1\ncentre-re = -0.5\ncentre-im = 0\nwidth = 3\ncolours = 16\n"
        "grey = on\nbackground = 2\n");
    pick(commands::openLocation, folder / "c.sxloc");
    EXPECT_EQ(int{p().settings.paletteSize}, 16);
    EXPECT_EQ(int{p().settings.greyScale}, 1);
    EXPECT_EQ(int{p().settings.backgroundIndex}, 2);
    const std::vector<PaletteColour> colours = pictureColours();
    ASSERT_EQ(colours.size(), 16u);
    // A colour is grey when its three components are equal.
    for (std::size_t i = 0; i < colours.size(); ++i)
        EXPECT_TRUE(colours[i].red == colours[i].green && colours[i].green == colours[i].blue)
            << "entry " << i << " is not grey";
    put(folder / "d.sxloc", "spiralux-location 1\ncentre-re = -0.5\ncentre-im = 0\nwidth = 3\ngrey = off\n");
    pick(commands::openLocation, folder / "d.sxloc");
    EXPECT_EQ(int{p().settings.greyScale}, 0);
    const std::vector<PaletteColour> coloured = pictureColours();
    // One entry with unequal components is enough, since a coloured palette may contain black,
    // white or greys too.
    EXPECT_TRUE(std::any_of(coloured.begin(), coloured.end(),
                            [](const PaletteColour& c) { return c.red != c.green || c.green != c.blue; }));
}

TEST_F(PlacesTest, ARefusedLocationSaysWhereAndChangesNothing) {
    startAndDraw();
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // The cases cover the different forms of message: a bad value with its line and key, a missing
    // key without a line, a text that is no location, and a line without the = sign. The 40000
    // iterations are refused because the text does not turn deep-zoom on.
    const std::vector<Case> cases = {
        {"an iteration bound past the range",
         "spiralux-location 1\ncentre-re = 0\ncentre-im = 0\nwidth = 1\niterations = 40000\n",
         "Line 5 of the location: the value of iterations is not valid"},
        {"a decimal comma", "spiralux-location 1\ncentre-re = -0,5\n",
         "Line 2 of the location: the value of centre-re is not valid"},
        {"no width", "spiralux-location 1\ncentre-re = 0\ncentre-im = 0\n", "The location has no width"},
        {"a picture", "BM....", "This is not a Spiralux location: its first line must be \"spiralux-location 1\""},
        {"a line of words", "spiralux-location 1\nwhat is this\n",
         "Line 2 of the location is not of the form key = value"},
    };
    const PictureSettings before = p().settings;
    const std::vector<std::uint8_t> picture = bits();
    for (const Case& c : cases) {
        put(folder / "bad.sxloc", c.text);
        // The boxes pile up over the cases, so the count before the command is what shows that
        // exactly one was added.
        const std::size_t shown = boxTexts().size();
        pick(commands::openLocation, folder / "bad.sxloc");
        ASSERT_EQ(boxTexts().size(), shown + 1) << c.name;
        EXPECT_EQ(boxTexts().back(), c.message) << c.name;
        // Comparing the raw bytes takes in the whole structure, so a field added later is covered
        // without a change here. This works as long as PictureSettings stays plain data.
        EXPECT_EQ(std::memcmp(&p().settings, &before, sizeof before), 0) << c.name << ": the settings changed";
        EXPECT_EQ(bits(), picture) << c.name;
    }
    EXPECT_TRUE(readRecentLocations().empty()) << "a refused file is not a recent location";
}

TEST_F(PlacesTest, SavedLocationsReadBackInTheCLocaleAndCarryTheColours) {
    startAndDraw();
    // Written straight into the settings, without drawing: the save must take its colours from the
    // settings as they are now. The file holds the intensities as red, green, blue, so the 7 is
    // looked for at index 1.
    p().settings.intensityGreen = 7;
    p().settings.backgroundIndex = 3;
    pick(commands::saveLocation, folder / "here.sxloc");
    const std::string text = slurp(folder / "here.sxloc");
    const LocationReading r = readLocation(text);
    ASSERT_TRUE(r.location) << text;
    // Compares with the record built from the running program, which covers the fields not checked
    // by name below.
    EXPECT_EQ(*r.location, locationOfProgram(p()));
    EXPECT_EQ((*r.location->intensities)[1], 7);
    EXPECT_EQ(r.location->background, 3);
    EXPECT_EQ(text.find(','), std::string::npos) << text;
}

TEST_F(PlacesTest, AFailedSaveSaysSoAndLeavesTheOldFile) {
    startAndDraw();
    // The content need not be a location, because the test looks only at whether the bytes
    // survive. A save that emptied the file before its replacement could be created would lose
    // them.
    put(folder / "kept.sxloc", "old");
    plat::headless::failFileCreation(1);
    pick(commands::saveLocation, folder / "kept.sxloc");
    // The failure is switched off straight after the save, so it cannot reach later file work.
    plat::headless::failFileCreation(0);
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0], "Error while saving location to file");
    EXPECT_EQ(slurp(folder / "kept.sxloc"), "old");
}

// Checks the list twice, as read from the file and as shown in the submenu, since the two are kept
// in separate places and have to agree.
TEST_F(PlacesTest, RecentLocationsKeepTheLastEightNewestFirst) {
    startAndDraw();
    const char* const names[] = {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"};
    // Ten saves into a list of eight push out the two oldest, p0 and p1, which leaves p9 at the
    // top and p2 at the end.
    for (const char* name : names) pick(commands::saveLocation, (folder / name).replace_extension(".sxloc"));
    const std::vector<std::string> recent = readRecentLocations();
    ASSERT_EQ(recent.size(), recentLocationCount);
    EXPECT_EQ(recent.front(), (folder / "p9.sxloc").string());
    EXPECT_EQ(recent.back(), (folder / "p2.sxloc").string());
    // Saving one again moves it to the top, once.
    pick(commands::saveLocation, folder / "p5.sxloc");
    const std::vector<std::string> again = readRecentLocations();
    // Moving p5 up gives p5, p9, p8, p7, p6, p4, p3, p2. If it were added without taking out the
    // old entry, p2 would fall off the end.
    EXPECT_EQ(again.front(), (folder / "p5.sxloc").string());
    EXPECT_EQ(std::count(again.begin(), again.end(), (folder / "p5.sxloc").string()), 1) << "p5 listed twice";
    EXPECT_EQ(again.back(), (folder / "p2.sxloc").string()) << "p5 moved up: none goes";
    // The submenu shows the same eight, numbered, and is in step at once.
    const std::vector<std::string> listed = readRecentLocations();
    const std::vector<plat::view::MenuItemView> entries = recentEntries();
    ASSERT_EQ(entries.size(), recentLocationCount);
    // Numbers start at 1 on the screen and at 0 in the command ids, so the first entry reads "&1
    // p5.sxloc" and has the id recentLocationFirst itself. The & marks the digit as the key that
    // picks the entry.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string expected = "&";  // built in steps: GCC 12 warns falsely of "&" + a number's text
        expected += std::to_string(i + 1);
        expected += ' ';
        expected += fs::path(listed[i]).filename().string();
        EXPECT_EQ(entries[i].text, expected) << i;
        EXPECT_EQ(entries[i].id, commands::recentLocationFirst + i) << entries[i].text;
        EXPECT_FALSE(entries[i].grayed) << entries[i].text;
    }
}

TEST_F(PlacesTest, RecentLocationsShowsAnEmptyListAsOneGrayedItem) {
    startAndDraw();
    // The submenu is filled when the menu opens, so the opening is played here before its entries
    // are read.
    plat::view::menuOpening(window());
    const std::vector<plat::view::MenuItemView> entries = recentEntries();
    ASSERT_EQ(entries.size(), 1u) << "an empty list";
    EXPECT_EQ(entries[0].text, "(none)") << "an empty list";
    EXPECT_TRUE(entries[0].grayed) << "an empty list: (none) grayed";
    // The grayed item must also refuse the pick. Otherwise the command would run with no path
    // behind it.
    EXPECT_FALSE(plat::headless::pickMenu(window(), commands::recentLocationFirst)) << "(none) cannot be chosen";
}

TEST_F(PlacesTest, RecentLocationsEntriesOpenTheirPlaces) {
    startAndDraw();
    const fs::path a = placeFile("a.sxloc", 0.25), b = placeFile("b.sxloc", -1.5), c = placeFile("c.sxloc", -0.75);
    // The last file opened goes to the top, so the list starts as c, b, a.
    for (const fs::path& file : {a, b, c}) pick(commands::openLocation, file);
    ASSERT_EQ(recentTexts(), (std::vector<std::string>{"&1 c.sxloc", "&2 b.sxloc", "&3 a.sxloc"}));
    // Each pick opens the entry's file, which goes to the top.
    struct Case {
        unsigned entry;
        double centreRe;
        std::size_t recorded;  // the place shown already is not recorded again
        std::vector<std::string> after;
    };
    // The cases build on one another and their order matters. From c, b, a, entry 2 is a and gives
    // a, c, b; entry 1 is then c and gives c, a, b; entry 0 is c again, already shown, so nothing
    // is recorded; entry 2 is now b and gives b, c, a.
    const std::vector<Case> cases = {
        {2, 0.25, 1, {"&1 a.sxloc", "&2 c.sxloc", "&3 b.sxloc"}},
        {1, -0.75, 1, {"&1 c.sxloc", "&2 a.sxloc", "&3 b.sxloc"}},
        {0, -0.75, 0, {"&1 c.sxloc", "&2 a.sxloc", "&3 b.sxloc"}},
        {2, -1.5, 1, {"&1 b.sxloc", "&2 c.sxloc", "&3 a.sxloc"}},
    };
    for (const Case& k : cases) {
        // Taken anew for each case, because the history grows from pick to pick.
        const std::size_t recorded = p().drawing.history.areas.size();
        ASSERT_TRUE(plat::headless::pickMenu(window(), commands::recentLocationFirst + k.entry)) << k.entry;
        run();
        EXPECT_TRUE(boxTexts().empty()) << k.entry << ": " << boxTexts().front();
        EXPECT_EQ(p().settings.centreRe, k.centreRe) << "entry " << k.entry + 1;
        EXPECT_EQ(int{p().settings.iterations}, 60) << "entry " << k.entry + 1;
        EXPECT_EQ(p().drawing.history.areas.size(), recorded + k.recorded) << "entry " << k.entry + 1;
        EXPECT_EQ(recentTexts(), k.after) << "after entry " << k.entry + 1;
    }
}

TEST_F(PlacesTest, RecentLocationsFollowsTheListAnotherInstanceWrote) {
    startAndDraw();
    const fs::path other = placeFile("other.sxloc", -0.125);
    // Writes the list file directly, as a second running program would, so this one gets no notice
    // of the change.
    fs::create_directories(folder / "config" / "spiralux");
    put(folder / "config" / "spiralux" / "recent", other.string() + "\n");
    EXPECT_EQ(recentTexts(), std::vector<std::string>{"(none)"}) << "read when the menu opens, not before";
    // The submenu showed a grayed (none) a moment ago, yet this pick succeeds. Choosing from the
    // menu therefore opens it first, and that reads the list again.
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::recentLocationFirst));
    run();
    EXPECT_EQ(p().settings.centreRe, -0.125);
    EXPECT_EQ(recentTexts(), std::vector<std::string>{"&1 other.sxloc"});
}

TEST_F(PlacesTest, ARecentLocationThatIsGoneSaysSoAndLeavesTheList) {
    startAndDraw();
    const fs::path kept = placeFile("kept.sxloc", 0.375), gone = placeFile("gone.sxloc", -0.5),
                   damaged = placeFile("damaged.sxloc", 0.125);
    for (const fs::path& file : {kept, gone, damaged}) pick(commands::openLocation, file);
    // Opening kept again puts it on top and makes it the place shown, so the two failing picks
    // have to leave its settings alone.
    pick(commands::openLocation, kept);
    ASSERT_EQ(recentTexts(), (std::vector<std::string>{"&1 kept.sxloc", "&2 damaged.sxloc", "&3 gone.sxloc"}));
    // The files are spoiled after they have entered the list, because a location refused at its
    // first opening would not get into it.
    fs::remove(gone);
    put(damaged, "spiralux-location 1\ncentre-re = 0\ncentre-im = 0\nwidth = 0\n");
    const PictureSettings before = p().settings;
    struct Case {
        const char* name;
        unsigned entry;
        std::string message;
        std::vector<std::string> after;
    };
    // The first case removes entry 2, which leaves the number of the damaged file as it was, so
    // the second can still pick entry 1. The damaged file does not move to the top either: an
    // opening that fails leaves the order alone.
    const std::vector<Case> cases = {
        {"a file that has gone", 2, "Unable to open file", {"&1 kept.sxloc", "&2 damaged.sxloc"}},
        {"a refused file stays: it may be mended",
         1,
         "Line 4 of the location: the value of width is not valid",
         {"&1 kept.sxloc", "&2 damaged.sxloc"}},
    };
    for (const Case& c : cases) {
        const std::size_t shown = boxTexts().size();
        ASSERT_TRUE(plat::headless::pickMenu(window(), commands::recentLocationFirst + c.entry)) << c.name;
        run();
        ASSERT_EQ(boxTexts().size(), shown + 1) << c.name;
        EXPECT_EQ(boxTexts().back(), c.message) << c.name;
        EXPECT_EQ(std::memcmp(&p().settings, &before, sizeof before), 0) << c.name << ": the settings changed";
        EXPECT_EQ(recentTexts(), c.after) << c.name;
        // The menu was checked above. This reads the file again, so an entry that vanished from
        // the menu alone would be noticed.
        EXPECT_EQ(readRecentLocations().size(), c.after.size()) << c.name << ": the list kept";
    }
}

// Needs no running program, as the text is made from the paths and an index alone. A single &
// would be taken as the mark of a key, so it is doubled. The whole path appears just for entries
// whose file name occurs twice, and the others keep the short form.
TEST_F(PlacesTest, RecentLocationsEntriesNameTheirFiles) {
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        std::size_t index;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"the file's name", {"/home/u/places/spiral.sxloc"}, 0, "&1 spiral.sxloc"},
        {"the eighth", {"/a", "/b", "/c", "/d", "/e", "/f", "/g", "/h/eight.sxloc"}, 7, "&8 eight.sxloc"},
        {"a '&' shown as itself", {"/x/sea & sky.sxloc"}, 0, "&1 sea && sky.sxloc"},
        {"two of one name: the whole path", {"/x/a.sxloc", "/y/a.sxloc", "/z/b.sxloc"}, 1, "&2 /y/a.sxloc"},
        {"another name beside them", {"/x/a.sxloc", "/y/a.sxloc", "/z/b.sxloc"}, 2, "&3 b.sxloc"},
    };
    for (const Case& c : cases) EXPECT_EQ(recentEntryText(c.paths, c.index), c.text) << c.name;
}

TEST_F(PlacesTest, ADamagedRecentListIsAnEmptyOne) {
    struct Case {
        const char* name;
        std::string text;
    };
    // One bad line discards the whole list, good paths included. Nine paths are one more than the
    // list holds. The binary case gives its length of 3, because a string made from the pointer
    // alone would end at the leading zero byte and be empty.
    const std::vector<Case> cases = {
        {"a relative path", "/tmp/a.sxloc\nb.sxloc\n"},
        {"a control character", std::string("/tmp/a\x01.sxloc\n")},
        {"nine paths", "/1\n/2\n/3\n/4\n/5\n/6\n/7\n/8\n/9\n"},
        {"an empty line", "/tmp/a.sxloc\n\n/tmp/b.sxloc\n"},
        {"binary", std::string("\0\xff\xfe", 3)},
    };
    for (const Case& c : cases) EXPECT_TRUE(parseRecentLocations(c.text).empty()) << c.name;
    // A sound list must still be read, or a parser that returned nothing at all would pass the
    // cases above.
    EXPECT_EQ(parseRecentLocations("/tmp/a.sxloc\n/tmp/b.sxloc\n").size(), 2u);
    // With a plain file where the folder belongs, the list can be neither found nor created. It is
    // put there before the program starts, so that start-up meets it.
    put(folder / "config" / "spiralux", "a file where the folder should be");
    startAndDraw();  // no error at start-up
    EXPECT_TRUE(readRecentLocations().empty());
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(PlacesTest, LoadPaletteTakesTheColoursAndRepaintsWithoutDrawing) {
    startAndDraw();
    // The bits hold palette entries rather than colours, so a new palette changes what is seen
    // while these bytes stay as they are.
    const std::vector<std::uint8_t> picture = bits();
    const std::size_t recorded = p().drawing.history.areas.size();
    put(folder / "sunset.gpl",
        "GIMP Palette\nName: Sunset\nColumns: 4\n#\n255   0   0\tRed\n  0 255   0\tGreen\n"
        "  0   0 255\tBlue\n 10  20  30\n");
    pick(commands::loadPalette, folder / "sunset.gpl");
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(int{p().settings.paletteSize}, 4);
    const std::vector<PaletteColour> expected = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
    EXPECT_EQ(pictureColours(), expected);
    EXPECT_EQ(bits(), picture) << "Load Palette repaints, it does not draw";
    EXPECT_EQ(p().drawing.history.areas.size(), recorded);
    // Save Palette writes them back as GIMP reads them.
    pick(commands::savePalette, folder / "out.gpl");
    const std::string saved = slurp(folder / "out.gpl");
    // The expected text comes from the four colours alone: the names Sunset, Red, Green and Blue
    // of the loaded file are not carried over, and the palette is saved under the name Spiralux.
    EXPECT_EQ(saved, writePaletteFile(expected, "Spiralux"));
}

TEST_F(PlacesTest, SavePaletteWritesThePaletteAsBuilt) {
    startAndDraw();
    // Goes through three palette sizes, saving to the same file each time, so a longer palette
    // left over from an earlier pass cannot stay in it unnoticed.
    for (unsigned quantity : {commands::twoColours, commands::sixteenColours, commands::manyColours}) {
        post(quantity);
        run();
        pick(commands::savePalette, folder / "built.gpl");
        const PaletteReading r = readPaletteFile(slurp(folder / "built.gpl"));
        ASSERT_TRUE(r.colours) << quantity;
        EXPECT_EQ(static_cast<int>(r.colours->size()), int{p().settings.paletteSize}) << quantity;
        std::vector<plat::PALETTEENTRY> entries(r.colours->size());
        // Fetches the entries of the palette the picture is shown with. The file is compared with
        // what is in use, not with a second calculation of the same colours.
        plat::GetPaletteEntries(p().colours.picturePalette, 0, static_cast<plat::UINT>(entries.size()), entries.data());
        for (std::size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ((*r.colours)[i], (PaletteColour{entries[i].peRed, entries[i].peGreen, entries[i].peBlue}))
                << quantity << " entry " << i;
    }
}

TEST_F(PlacesTest, ARefusedPaletteFileNamesTheLine) {
    startAndDraw();
    std::string tooMany = "GIMP Palette\n";
    for (int i = 0; i < 237; ++i) tooMany += "1 2 3\n";
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a value past 255", "GIMP Palette\n0 0 0\n0 300 0\n", "Line 3 of the palette file is not valid"},
        {"no header", "0 0 0\n", "Line 1 of the palette file is not valid"},
        {"237 colours", tooMany, "Line 238 of the palette file: a palette has at most 236 colors"},
    };
    // The size and the colours are both kept, because a palette taken over halfway could change
    // one and not the other.
    const int size = p().settings.paletteSize;
    const std::vector<PaletteColour> colours = pictureColours();
    for (const Case& c : cases) {
        put(folder / "bad.gpl", c.text);
        const std::size_t shown = boxTexts().size();
        pick(commands::loadPalette, folder / "bad.gpl");
        // Ends the test if no box came up, as the next line reads the last one.
        ASSERT_EQ(boxTexts().size(), shown + 1) << c.name;
        EXPECT_EQ(boxTexts().back(), c.message) << c.name;
        EXPECT_EQ(int{p().settings.paletteSize}, size) << c.name;
        EXPECT_EQ(pictureColours(), colours) << c.name;
    }
}

TEST_F(PlacesTest, CopyLocationThenPasteLocationInASecondInstanceDrawsTheSameBits) {
    startAndDraw();
    put(folder / "deep.sxloc", deepLocationText());
    pick(commands::openLocation, folder / "deep.sxloc");
    // Changed in the settings without drawing, so the picture is out of date until the drawing
    // started below. The copy has to carry the 90 all the same.
    p().settings.intensityRed = 90;  // a colour the default does not have
    pick(commands::copyLocation, folder);
    const plat::ClipboardContents copied = plat::headless::clipboardContents();
    ASSERT_TRUE(copied.text);
    // The clipboard holds the same text that a saved file would, so the file reader serves for
    // pasting too.
    EXPECT_EQ(*copied.text, writeLocation(locationOfProgram(p())));
    // Draws with the changed intensity, so that the bits kept for comparison belong to the
    // settings that were copied.
    post(commands::startDrawing);
    run();
    const std::vector<std::uint8_t> drawn = bits();
    const DrawnArea area = areaOf(p().settings);

    // Another instance, with only the clipboard in common.
    ProgramTest::TearDown();
    freshMachine();
    startAndDraw();
    // The contents were held in a local variable across the restart and are put back once the new
    // program is up.
    plat::headless::setClipboardContents(copied);
    // The new instance must start with a different picture, or the equality at the end would hold
    // without a paste.
    ASSERT_NE(bits(), drawn);
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::pasteLocation));
    run();
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(areaOf(p().settings), area);
    EXPECT_EQ(int{p().settings.intensityRed}, 90);
    EXPECT_EQ(bits(), drawn);
    // The digits beyond a double must have come through the clipboard as well, which the area and
    // the bits cannot show.
    EXPECT_EQ(locationOfProgram(p()).centreRe, readLocation(deepLocationText()).location->centreRe);
}

// Sees the menu when the generator is called, inside the run.
struct MenuWatcher : RunObserver {
    // Has to be set before the run begins, since the generator's call looks up the menu items in
    // this window.
    plat::HWND window{};
    std::vector<bool> grayed;
    // Adds two flags per call, first for copying and then for pasting. Reading the menu here
    // catches its state in the middle of the run, which the test cannot see from outside because
    // run() returns when the drawing is over.
    void generatorCalled(int, int, int, bool) override {
        for (unsigned item : {commands::copyLocation, commands::pasteLocation})
            grayed.push_back(plat::headless::menuItem(window, item).grayed);
    }
    void generatorReturned() override {}
};

TEST_F(PlacesTest, CopyAndPasteLocationAreGrayedDuringARun) {
    startAndDraw();
    MenuWatcher watcher;
    watcher.window = window();
    p().drawing.runObserver = &watcher;
    post(commands::startDrawing);
    run();
    // The program holds a plain pointer to a local object. It is taken back before the watcher
    // goes out of scope, or the tear-down could reach an object that is gone.
    p().drawing.runObserver = nullptr;
    // Exactly two flags are expected: none would mean that the generator was not called, and four
    // that it was called twice.
    EXPECT_EQ(watcher.grayed, (std::vector<bool>{true, true}));
    for (unsigned item : {commands::copyLocation, commands::pasteLocation})
        EXPECT_FALSE(plat::headless::menuItem(window(), item).grayed) << item << " given back after the run";
}

TEST_F(PlacesTest, PasteLocationRefusesAnythingElseOnTheClipboard) {
    startAndDraw();
    struct Case {
        const char* name;
        plat::ClipboardContents contents;
        std::string message;
    };
    const std::string none = "The clipboard holds no Spiralux location";
    // The first line decides which message appears. Without the header the clipboard is said to
    // hold no location, even if it has other text or a palette. With the header the text is
    // treated as a damaged location, and the message names the line and the key.
    const std::vector<Case> cases = {
        {"an empty clipboard", {}, none},
        {"a chat message", {std::nullopt, std::nullopt, std::string("look at this place!")}, none},
        {"a palette only", {std::nullopt, std::vector<std::uint8_t>{0x00, 0x03, 1, 0, 1, 2, 3, 0}, std::nullopt}, none},
        {"a damaged location",
         {std::nullopt, std::nullopt, std::string("spiralux-location 1\ncentre-re = 0\ncentre-im = 0\nwidth = -1\n")},
         "Line 4 of the location: the value of width is not valid"},
    };
    const PictureSettings before = p().settings;
    for (const Case& c : cases) {
        // Set anew for each case, so nothing is left from the one before.
        plat::headless::setClipboardContents(c.contents);
        const std::size_t shown = boxTexts().size();
        ASSERT_TRUE(plat::headless::pickMenu(window(), commands::pasteLocation));
        run();
        ASSERT_EQ(boxTexts().size(), shown + 1) << c.name;
        EXPECT_EQ(boxTexts().back(), c.message) << c.name;
        EXPECT_EQ(std::memcmp(&p().settings, &before, sizeof before), 0) << c.name;
    }
}

// The ending of the name decides whether the file is read: notes.txt holds a sound location and is
// still ignored, while broken.SXLOC in capitals is opened and refused. A refused or missing file
// must not stop the program, which then starts with its defaults and one message.
TEST_F(PlacesTest, ALocationFileOnTheCommandLineOpensWithThatPlace) {
    put(folder / "start.sxloc",
        "spiralux-location 1\ncentre-re = 0.3\ncentre-im = -0.02\nwidth = 0.01\n"
        "iterations = 222\nsize = 120x90\n");
    put(folder / "broken.SXLOC", "spiralux-location 1\ncentre-re = 0.3\n");
    put(folder / "notes.txt", "spiralux-location 1\ncentre-re = 0.3\ncentre-im = 0\nwidth = 1\n");
    // Asks the program for its defaults instead of repeating them here, so a changed default does
    // not break the cases.
    PictureSettings defaults{};
    setStartupDefaults(defaults);
    struct Case {
        const char* name;
        std::string commandLine;
        double centreRe;
        int iterations;
        std::size_t boxes;
    };
    const std::vector<Case> cases = {
        {"a location file", (folder / "start.sxloc").string(), 0.3, 222, 0},
        {"a refused one: the defaults, and why", (folder / "broken.SXLOC").string(), defaults.centreRe,
         defaults.iterations, 1},
        {"another file: ignored", (folder / "notes.txt").string(), defaults.centreRe, defaults.iterations, 0},
        {"a missing location file", (folder / "gone.sxloc").string(), defaults.centreRe, defaults.iterations, 1},
    };
    for (const Case& c : cases) {
        // Calls the base class's tear-down by name, because the one of this fixture would also
        // delete the folder with the files that the cases open. Each case then gets a fresh
        // program.
        ProgramTest::TearDown();
        freshMachine();
        ASSERT_TRUE(startProgram(plat::HINSTANCE{1}, plat::HINSTANCE{}, c.commandLine.c_str(), plat::SW_SHOWNORMAL))
            << c.name;
        run();
        // 0.3 has no exact binary form, but the literal and the text in the file both round to the
        // nearest double and so compare equal.
        EXPECT_EQ(p().settings.centreRe, c.centreRe) << c.name;
        EXPECT_EQ(int{p().settings.iterations}, c.iterations) << c.name;
        EXPECT_EQ(boxTexts().size(), c.boxes) << c.name;
        // A second area would mean that the defaults were drawn first and the place from the file
        // after them.
        EXPECT_EQ(p().drawing.history.areas.size(), 1u) << c.name << ": drawn once, at the place it opened with";
        EXPECT_EQ(p().drawing.history.areas.back(), areaOf(p().settings)) << c.name;
    }
}

}  // namespace
}  // namespace spiralux::testing
