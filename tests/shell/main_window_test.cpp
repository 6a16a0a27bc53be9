// Start-up and the main window: palette and bitmap at creation, menus, commands, exit, window fit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/drawing/frame_buffer.h"
#include "app/drawing/painting.h"
#include "app/drawing/run_menus.h"
#include "platform/menu.h"
#include "platform/system.h"
#include "tests/support/program_fixture.h"

namespace spiralux::testing {
namespace {

// The name is also spelled out in the --gtest_filter of the generator test at the end, so renaming
// this class means changing that filter.
class MainWindow : public ProgramTest {};

// The four numbers in the last line are what start-up has to store in the settings for this
// display.
struct DisplayCase {
    const char* what;
    plat::headless::DisplayModel display;
    int deviceColours, paletteSize, paletteDevice, background;
};

TEST_F(MainWindow, CreationFitsThePaletteToTheDisplay) {
    const DisplayCase cases[] = {
        {"desktop (true colour)", plat::headless::trueColourDisplay, 256, 236, 0, 145},
        {"256-colour palette display", plat::headless::paletteDisplay256, 256, 236, 1, 145},
        {"16 colours without palette", plat::headless::display16, 16, 16, 0, 10},
        {"2 colours", plat::headless::display2, 2, 2, 0, 0},
    };
    for (const DisplayCase& c : cases) {
        // The display is fitted while the window is created, so it has to be in place before
        // start().
        freshMachine(c.display);
        ASSERT_TRUE(start()) << c.what;
        const PictureSettings& s = p().settings;
        // The unary plus promotes a narrow field to int, so that a failure prints a number even if
        // the field has a character type.
        EXPECT_EQ(+s.deviceColours, c.deviceColours) << c.what;
        EXPECT_EQ(+s.paletteSize, c.paletteSize) << c.what;
        EXPECT_EQ(+s.paletteDevice, c.paletteDevice) << c.what;
        EXPECT_EQ(+s.backgroundIndex, c.background) << c.what;
        const auto h = header();
        // 40 bytes of header and 256 entries of 4 bytes make 1064. The test stops here on a
        // mismatch because the loops below index up to byte 1060.
        ASSERT_EQ(h.size(), 1064u);
        EXPECT_EQ(headerWidth(h.data()), 340) << c.what;
        if (c.paletteDevice) {
            // In index form an entry is a 16-bit number, low byte first, and entry i must hold i:
            // entry 255 lies in bytes 550 and 551. The table then fills only half of the space
            // reserved for it.
            for (int i = 0; i < 256; ++i) ASSERT_EQ(h[40 + 2 * i] | (h[41 + 2 * i] << 8), i) << c.what << " index form";
        } else {
            // RGB form: entry 0 is the blue key colour.
            EXPECT_EQ(h[40], 255) << c.what;
            EXPECT_EQ(h[41], 0) << c.what;
            EXPECT_EQ(h[42], 0) << c.what;
            // With 16 colours the check starts at byte 40 + 4 * 16 = 104.
            for (int i = c.deviceColours; i < 256; ++i) ASSERT_EQ(h[40 + 4 * i], 0) << c.what << " beyond the display";
        }
        // Sent by hand, as opening the menu would do it, so that the items are brought up to date
        // before their state is read.
        plat::SendMessage(window(), plat::WM_INITMENU, 0, 0);
        // All four displays gray the item, for two different reasons: the first two already use
        // 236 colours, the last two have fewer than 256. Only the first two show it checked.
        EXPECT_EQ(menuItem(window(), commands::manyColours).grayed, c.deviceColours < 256 || c.paletteSize == 236)
            << c.what;
        EXPECT_EQ(menuItem(window(), commands::manyColours).checked, c.paletteSize == 236) << c.what;
        plat::DestroyWindow(window());
    }
}

TEST_F(MainWindow, CreationFailuresShowTheirMessageAndEndStartUp) {
    // arrange is a plain function pointer, which the lambdas convert to because they capture
    // nothing. It runs after freshMachine(), so each fault is set up on a clean machine and meets
    // the start-up that follows.
    struct Case {
        const char* what;
        void (*arrange)();
        const char* message;
    };
    const Case cases[] = {
        {"a display without colours",
         [] {
             plat::headless::setDisplay({0, 0, false});
         },
         "Display device does not\nsupport a palette"},
        {"no memory for the palette record", [] { plat::headless::failLocalAlloc(1); }, "Not enough memory for palette"},
        {"no memory for the bitmap header", [] { plat::headless::failGlobalAlloc(1); }, "Not enough memory for bitmap"},
    };
    for (const Case& c : cases) {
        freshMachine();
        c.arrange();
        EXPECT_FALSE(start()) << c.what;
        EXPECT_EQ(boxTexts(), std::vector<std::string>{c.message}) << c.what;
        // A failed EXPECT above does not leave the test, so this guards the access to the first
        // box.
        ASSERT_FALSE(plat::headless::messageBoxesShown().empty());
        EXPECT_FALSE(plat::headless::messageBoxesShown()[0].hadOwner) << "no main window yet";
    }
}

TEST_F(MainWindow, AutostartPostsStartDrawingAndDrawsAtOnce) {
    ASSERT_TRUE(start([](PictureSettings& s) { s.autoStart = 1; }));
    run();
    // The test posts no command itself, so a picture can only come from the one start-up posted.
    EXPECT_FALSE(bits().empty());
    EXPECT_EQ(plat::headless::title(window()), "Spiralux");
}

TEST_F(MainWindow, ExitWhilePausedEndsWithCodeZero) {
    ASSERT_TRUE(start());
    // Both commands are queued before anything runs. The drawing begins with the pause already
    // waiting and meets it while it works, which leaves the program paused instead of finished.
    post(commands::startDrawing);
    post(commands::pauseDrawing);
    run();
    ASSERT_EQ(p().drawState, Paused);
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::exit));
    EXPECT_EQ(run(), 0);
    // Leaving from the paused state must release the unfinished picture and its palette, just as
    // after a completed drawing.
    EXPECT_TRUE(plat::isNull(p().drawing.frameBuffer.bits)) << "the picture was freed";
    EXPECT_TRUE(plat::isNull(p().colours.picturePalette));
}

TEST_F(MainWindow, CloseIsRefusedWhileDrawing) {
    ASSERT_TRUE(start());
    // Only the state is set; no drawing runs. The same message closes the window once the state is
    // Idle again, which shows that the refusal depends on the state alone.
    p().drawState = Drawing;
    EXPECT_EQ(plat::SendMessage(window(), plat::WM_SYSCOMMAND, plat::SC_CLOSE, 0), 0);
    EXPECT_TRUE(plat::IsWindow(window()));
    p().drawState = Idle;
    plat::SendMessage(window(), plat::WM_SYSCOMMAND, plat::SC_CLOSE, 0);
    EXPECT_FALSE(plat::IsWindow(window()));
}

TEST_F(MainWindow, CommandsOutsideTheMenusGroupsGoToTheDefaultHandling) {
    ASSERT_TRUE(start());
    // 255 and 1792 (7 * 256) lie just outside the groups. 258 is posted as well but must be absent
    // from the list below, because it belongs to a known group even though no item has that
    // number. The list is compared in the order of posting.
    for (unsigned command : {0u, 100u, 255u, 1792u, 2000u, 0xF000u}) post(command);
    post(258);
    run();
    EXPECT_EQ(plat::headless::commandsToDefault(window()), (std::vector<plat::WPARAM>{0, 100, 255, 1792, 2000, 0xF000}));
}

TEST_F(MainWindow, UnknownCommandsOfAKnownGroupDoNothing) {
    ASSERT_TRUE(start());
    // Taken after start-up, so that a command which changed the size or the colours would show up
    // in the comparison.
    const auto before = header();
    for (unsigned command : {258u, 600u, 1000u}) post(command);
    run();
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(header(), before);
    EXPECT_EQ(plat::headless::title(window()), "Spiralux");
}

TEST_F(MainWindow, TheDrawingMenusGrayEverythingButPause) {
    ASSERT_TRUE(start());
    // Called directly, without a drawing, so the test sees the effect of this function alone.
    setDrawingMenus(window());
    for (unsigned item :
         {commands::startDrawing, commands::resumeDrawing, commands::generateFilm, commands::zoomIn, commands::copy})
        EXPECT_TRUE(menuItem(window(), item).grayed) << item;
    EXPECT_FALSE(menuItem(window(), commands::pauseDrawing).grayed);
    for (int popup : {popups::file, popups::options, popups::film, popups::colours, popups::help})
        EXPECT_TRUE(plat::headless::menuPopup(window(), popup).grayed) << popup;
    EXPECT_FALSE(plat::headless::menuPopup(window(), popups::image).grayed);
    EXPECT_TRUE(plat::headless::systemMenuClose(window()).grayed);
    EXPECT_FALSE(plat::headless::pressClose(window())) << "the close button is refused";
    // With nothing running the window can be closed again, while the pause and stop items have
    // nothing to act on and turn gray.
    restoreMenus(window());
    EXPECT_FALSE(plat::headless::systemMenuClose(window()).grayed);
    EXPECT_TRUE(menuItem(window(), commands::pauseDrawing).grayed);
    EXPECT_TRUE(menuItem(window(), commands::stopAnimation).grayed);
}

TEST_F(MainWindow, WindowFitKeepsThePictureOnTheScreen) {
    struct Case {
        const char* what;
        plat::RECT screen, workArea;
        // fitWindow takes the size by reference and writes the fitted one back, so the loop passes
        // copies and compares them with the second pair.
        std::int16_t width, height;
        std::int16_t fittedWidth, fittedHeight;
        bool movedToCorner;  // to the work area's top-left
    };
    // Model metrics: frame 4, caption 20, menu 20, SM_CXMIN 112.
    const plat::RECT small{0, 0, 1024, 768}, large{0, 0, 1600, 1000};
    // The window adds 2 * 4 = 8 to the width and 8 + 20 + 20 = 48 to the height. On 1024 x 768
    // that leaves at most 1016 x 720, and the narrowest picture is 112 - 8 = 104. A width of 50 is
    // raised to 104 and its height scaled to 104 / 50 * 40 = 83.2, cut to 83. Room is measured in
    // the work area: 960 - 48 = 912 rows above the panel, 1600 - 64 - 8 = 1528 columns beside the
    // dock.
    const Case cases[] = {
        {"narrower than the minimum: widened, height scaled", small, small, 50, 40, 104, 83, false},
        {"one narrower than the minimum: widened, trunc(104 / 103 * 40) = 40 high", small, small, 103, 40, 104, 40, false},
        {"exactly the minimum: kept", small, small, 104, 40, 104, 40, false},
        {"larger than the screen: cut and moved to the corner", small, small, 2000, 1500, 1016, 720, true},
        {"fits as it is", small, small, 340, 250, 340, 250, false},
        {"larger than a 1600 x 1000 screen", large, large, 2000, 1500, 1592, 952, true},
        {"fits a 1600 x 1000 screen as it is", large, large, 1400, 900, 1400, 900, false},
        {"a panel takes the bottom 40 rows", large, {0, 0, 1600, 960}, 1400, 1200, 1400, 912, true},
        {"a dock takes the left 64 columns", large, {64, 0, 1600, 1000}, 1700, 900, 1528, 900, true},
    };
    for (const Case& c : cases) {
        freshMachine();
        plat::headless::setScreen(c.screen, c.workArea);
        ASSERT_TRUE(start()) << c.what;
        std::int16_t w = c.width, h = c.height;
        fitWindow(window(), w, h);
        EXPECT_EQ(w, c.fittedWidth) << c.what;
        EXPECT_EQ(h, c.fittedHeight) << c.what;
        const plat::RECT client = plat::headless::clientRect(window());
        EXPECT_EQ(client.right - client.left, c.fittedWidth) << c.what;
        EXPECT_EQ(client.bottom - client.top, c.fittedHeight) << c.what;
        const plat::RECT r = plat::headless::windowRect(window());
        // The corner counts only for pictures that had to be cut. The others need only stay inside
        // the right and bottom edges.
        if (c.movedToCorner) {
            EXPECT_EQ(r.left, c.workArea.left) << c.what;
            EXPECT_EQ(r.top, c.workArea.top) << c.what;
        }
        EXPECT_LE(r.bottom, c.workArea.bottom) << c.what;
        EXPECT_LE(r.right, c.workArea.right) << c.what;
        plat::DestroyWindow(window());
    }
}

TEST_F(MainWindow, StartUpCentresThePictureOnTheScreenItIsGiven) {
    // The corner follows from the picture's size alone: (1024 - 340) / 2 = 342 and (768 - 250) / 2
    // = 259, or 630 and 375 on the larger screen. It is compared with the outer window's corner,
    // not with the picture's.
    struct Case {
        int screenWidth, screenHeight;
        int left, top;
    };
    // The default picture is 340 x 250; the frame (4) lies outside it.
    for (const Case c : {Case{1024, 768, 342, 259}, Case{1600, 1000, 630, 375}}) {
        freshMachine();
        plat::headless::setScreenSize(c.screenWidth, c.screenHeight);
        ASSERT_TRUE(start());
        const plat::RECT r = plat::headless::windowRect(window());
        EXPECT_EQ(r.left, c.left) << c.screenWidth << " x " << c.screenHeight;
        EXPECT_EQ(r.top, c.top) << c.screenWidth << " x " << c.screenHeight;
        plat::DestroyWindow(window());
    }
}

}  // namespace
}  // namespace spiralux::testing

namespace spiralux::testing {
namespace {

// Start-up in a copy of this test program in a folder of its own (bin/ and
// lib/spiralux/ as in the build tree), with a generator library that is
// missing or lacks the entry: exit code 1.
TEST_F(MainWindow, StartUpWithoutAUsableGeneratorInner) {
    // The environment variable separates the two halves: this test runs only in the copy, and the
    // next one only outside it, so the copy cannot start further copies.
    if (!std::getenv("SPIRALUX_GENERATOR_CASE")) GTEST_SKIP() << "runs inside the copy started by the next test";
    PictureSettings s{};
    setStartupDefaults(s);
    EXPECT_FALSE(startProgram(plat::HINSTANCE{1}, plat::HINSTANCE{}, "", plat::SW_SHOWNORMAL, &s));
    EXPECT_FALSE(plat::IsWindow(p().mainWindow)) << "no window was created";
    EXPECT_TRUE(boxTexts().empty()) << "start-up ends without a message";
    // Goes through the real entry point as well, since startProgram() reports only failure and the
    // exit code is decided there.
    EXPECT_EQ(WinMain(plat::HINSTANCE{1}, plat::HINSTANCE{}, "", plat::SW_SHOWNORMAL), 1);
}

TEST_F(MainWindow, StartUpWithoutAUsableGeneratorEndsWithCodeOne) {
    if (std::getenv("SPIRALUX_GENERATOR_CASE")) GTEST_SKIP();
    namespace fs = std::filesystem;
    const fs::path libraries = plat::libraryFolder();
    for (const char* situation : {"missing", "no-entry"}) {
        const fs::path folder =
            fs::path(::testing::TempDir()) / ("generator_" + std::string(situation) + "_" + std::to_string(getpid()));
        const fs::path bin = folder / "bin", lib = folder / "lib" / "spiralux";
        fs::create_directories(bin);
        fs::create_directories(lib);
        // On Linux this link names the running executable. The copy finds its libraries relative
        // to its own folder, so moving it is enough to hide the real generator.
        fs::copy_file(fs::read_symlink("/proc/self/exe"), bin / "program_test", fs::copy_options::overwrite_existing);
        // The copy cannot start without the platform library, so it is supplied in both
        // situations. The generator is simply left out for "missing".
        fs::copy_file(libraries / "libspiralux-platform.so", lib / "libspiralux-platform.so",
                      fs::copy_options::overwrite_existing);
        // A library without the entry, under the generator's name.
        if (std::string(situation) == "no-entry")
            fs::copy_file(libraries / "libspiraluxprobe.so", lib / "libplexgn87.so",
                          fs::copy_options::overwrite_existing);
        const std::string command = "SPIRALUX_GENERATOR_CASE=1 '" + (bin / "program_test").string() +
                                    "' --gtest_filter=MainWindow.StartUpWithoutAUsableGeneratorInner > '" +
                                    (folder / "log").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream log(folder / "log");
        const std::string output((std::istreambuf_iterator<char>(log)), {});
        EXPECT_EQ(status, 0) << situation << "\n" << output;
        // A run in which the test was skipped or the filter matched nothing also exits with 0, so
        // the log has to show that one test really passed.
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << situation << "\n" << output;
        fs::remove_all(folder);
    }
}

}  // namespace
}  // namespace spiralux::testing
