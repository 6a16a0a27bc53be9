// Finding one's way: Back and Forward through the areas drawn, the mouse
// wheel, and the position in the title.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/core/messages.h"
#include "app/core/window_title.h"
#include "app/drawing/area_history.h"
#include "app/drawing/run_menus.h"
#include "platform/backend_view.h"
#include "platform/resources.h"
#include "tests/support/program_fixture.h"

namespace spiralux::testing {
namespace {

using plat::headless::menuItem;

// The tests play a user without a screen: they start the program through the fixture, feed it
// drags, wheel turns, menu picks and keys, and let run() work off what was posted. What they then
// compare is the drawn area, taken from the settings by areaOf, together with the area history,
// the bitmap, the menu state and the window title. Input and posted commands come first, run()
// second and the expectations last. A few tests set drawState or the settings by hand, to reach a
// state without a real run.
class Navigation : public ProgramTest {
protected:
    // Zooms stay in this window, and since Autostart draws at once, the history already holds one
    // area when this returns. A failed ASSERT_TRUE leaves only this helper, not the test that
    // called it.
    void startSameWindow() {
        ASSERT_TRUE(start([](PictureSettings& s) {
            s.zoomToNewWindow = 0;
            s.autoStart = 1;
            s.autoZoom = 1;
        }));
        run();  // Autostart draws the first picture
    }
    // A drag over the picture; Autozoom and Autostart draw the area at once.
    void dragZoom(int x0, int y0, int x1, int y1) {
        // The coordinates are pixels of the picture as it is now, so the same numbers in a second
        // drag select a different part of the plane.
        plat::headless::mouseDown(window(), x0, y0);
        plat::headless::mouseMove(window(), x1, y1);
        plat::headless::mouseUp(window(), x1, y1);
        run();
    }
    DrawnArea now() { return areaOf(p().settings); }
    bool backGrayed() { return menuItem(window(), commands::back).grayed; }
    bool forwardGrayed() { return menuItem(window(), commands::forward).grayed; }
    // The tests call this after the history has changed and before they read the grayed state, as
    // a user sees the items only once the menu opens.
    void openMenus() { plat::headless::pickMenu(window(), 0); }  // WM_INITMENU, no pick
};

TEST_F(Navigation, TheItemsCloseTheImageMenuAndTheToggleFollowsAutozoom) {
    ASSERT_TRUE(start());
    const std::vector<plat::view::MenuItemView> bar = plat::view::menuBar(window());
    // The bar is indexed by popup position below, so a shorter bar has to end the test here.
    ASSERT_GT(bar.size(), static_cast<std::size_t>(popups::options));
    const auto& image = bar[popups::image].popup;
    // size() is unsigned: with fewer than three items, size() - 3 would wrap round to a huge
    // index.
    ASSERT_GE(image.size(), 3u);
    EXPECT_TRUE(image[image.size() - 3].separator) << "a separator before Back";
    EXPECT_EQ(image[image.size() - 2].id, commands::back);
    EXPECT_EQ(image[image.size() - 2].text, "&Back\tAlt+Left");
    EXPECT_EQ(image[image.size() - 1].id, commands::forward);
    EXPECT_EQ(image[image.size() - 1].text, "F&orward\tAlt+Right");
    const auto& options = bar[popups::options].popup;
    bool found = false;
    // The bound i + 1 keeps options[i + 1] inside the popup. Were Autozoom the last item, the loop
    // would miss it and found would stay false, which fails the test below.
    for (std::size_t i = 0; i + 1 < options.size(); ++i)
        if (options[i].id == commands::autoZoom) {
            found = true;
            EXPECT_EQ(options[i + 1].id, commands::showPosition) << "Show Position after Autozoom";
        }
    EXPECT_TRUE(found);
    EXPECT_FALSE(menuItem(window(), commands::showPosition).checked) << "off at start";
}

TEST_F(Navigation, BackAndForwardThroughFiveAreas) {
    startSameWindow();
    // Index 0 is the autostarted picture, so the k-th drag fills index k in both vectors.
    std::vector<DrawnArea> drawn{now()};
    std::vector<std::vector<std::uint8_t>> pictures{bits()};
    openMenus();
    EXPECT_TRUE(backGrayed()) << "nowhere to go yet";
    EXPECT_TRUE(forwardGrayed());
    const int corners[4][4] = {{40, 30, 200, 150}, {100, 20, 300, 170}, {10, 60, 170, 180}, {150, 100, 310, 220}};
    for (const auto& c : corners) {
        dragZoom(c[0], c[1], c[2], c[3]);
        ASSERT_NE(now(), drawn.back()) << "the drag zoomed";
        drawn.push_back(now());
        pictures.push_back(bits());
    }
    // The first picture and the four drags make five entries.
    ASSERT_EQ(p().drawing.history.areas.size(), 5u);
    openMenus();
    EXPECT_FALSE(backGrayed());
    EXPECT_TRUE(forwardGrayed()) << "at the newest area";

    // Back four times, each drawing the area before, pixel for pixel.
    for (int k = 3; k >= 0; --k) {
        // The pick itself must succeed, which also shows that the item was enabled before each
        // step.
        ASSERT_TRUE(plat::headless::pickMenu(window(), commands::back)) << "back to area " << k;
        run();
        EXPECT_EQ(now(), drawn[static_cast<std::size_t>(k)]) << "area " << k;
        EXPECT_EQ(bits(), pictures[static_cast<std::size_t>(k)]) << "area " << k;
        openMenus();
        EXPECT_EQ(backGrayed(), k == 0) << "area " << k;
        EXPECT_FALSE(forwardGrayed()) << "area " << k;
    }
    EXPECT_FALSE(plat::headless::pickMenu(window(), commands::back)) << "grayed at the oldest";

    // Forward by the accelerator, twice; then a new zoom drops what lay ahead.
    for (std::size_t k = 1; k <= 2; ++k) {
        // The way back ended at area 0, so two steps forward lead to area 2, and Alt+Left below
        // returns to area 1.
        plat::headless::pressAltKey(window(), plat::VK_RIGHT);
        run();
        EXPECT_EQ(now(), drawn[k]) << "forward to area " << k;
    }
    plat::headless::pressAltKey(window(), plat::VK_LEFT);
    run();
    EXPECT_EQ(now(), drawn[1]) << "Alt+Left goes back";
    // From area 1 of 0 to 4 the new area takes index 2 and the old areas 2, 3 and 4 go, which
    // leaves three entries.
    dragZoom(20, 20, 120, 100);
    EXPECT_EQ(p().drawing.history.areas.size(), 3u);
    openMenus();
    EXPECT_TRUE(forwardGrayed()) << "a new area ends the way forward";
    EXPECT_FALSE(backGrayed());
}

TEST_F(Navigation, BackAndForwardAreGrayedAndRefusedDuringARun) {
    startSameWindow();
    dragZoom(40, 30, 200, 150);
    // There are two areas by now, so Back would be enabled if the run's menus did not gray it.
    setDrawingMenus(window());
    EXPECT_TRUE(backGrayed());
    EXPECT_TRUE(forwardGrayed());
    restoreMenus(window());
    EXPECT_FALSE(backGrayed()) << "after the run there is a way back";
    const DrawnArea before = now();
    p().drawState = Drawing;
    // Calling the handler directly goes round the grayed menu item, so this tests the handler's
    // own look at drawState.
    historyCommand(window(), commands::back);
    p().drawState = Animating;
    historyCommand(window(), commands::back);
    p().drawState = Idle;
    EXPECT_EQ(now(), before) << "neither in a run nor in a playback";
}

TEST_F(Navigation, WithoutAutostartBackRestoresTheAreaAndDrawsNothing) {
    startSameWindow();
    const DrawnArea first = now();
    dragZoom(40, 30, 200, 150);
    // From here on a zoom changes the settings but draws nothing, and so adds nothing to the
    // history.
    p().settings.autoStart = 0;
    // A zoom not drawn yet: Back returns to the area drawn last first.
    dragZoom(10, 10, 100, 80);
    // The history still ends with the area of the first drag, while the settings already show the
    // second one.
    const DrawnArea second = p().drawing.history.areas.back();
    ASSERT_NE(now(), second);
    // This step only gives up the undrawn zoom. The next Back is the one that moves from entry 1
    // to entry 0.
    post(commands::back);
    run();
    EXPECT_EQ(now(), second);
    post(commands::back);
    run();
    EXPECT_EQ(now(), first);
    EXPECT_EQ(p().drawing.history.current, 0u);
}

TEST_F(Navigation, TheHistoryHoldsAHundredAreasAndMore) {
    ASSERT_TRUE(start([](PictureSettings& s) { s.autoStart = 0; }));
    std::vector<DrawnArea> drawn;
    for (int i = 0; i < 120; ++i) {
        // Each centre lies 0.001 further right, from -0.75 to -0.631, so no two areas are equal
        // and a wrong step shows.
        p().settings.centreRe = -0.75 + i * 1e-3;
        // Recording directly fills the history without drawing 120 pictures.
        recordDrawnArea(p());
        drawn.push_back(now());
    }
    // Entry 119 is the current one, so the first step back must land on 118.
    for (int i = 118; i >= 0; --i) {
        historyCommand(window(), commands::back);
        ASSERT_EQ(now(), drawn[static_cast<std::size_t>(i)]) << "back to area " << i;
    }
}

// The point under the pointer stays under it: its place in the new picture
// maps to the same point of the plane.
TEST_F(Navigation, TheWheelZoomsByTwoAboutThePointUnderThePointer) {
    // The expected factor on the area's width is 0.5 to the power of notches: 1 gives 0.5, 2 gives
    // 0.25, and -1 gives 2.
    struct Case {
        int x, y, notches;
        double factor;
    };
    for (const Case c : {Case{60, 200, 1, 0.5}, Case{300, 20, -1, 2.0}, Case{170, 125, 2, 0.25}}) {
        SCOPED_TRACE(::testing::Message() << c.notches << " notches at " << c.x << ", " << c.y);
        // Every case needs a new program, as the check at the end counts exactly two areas in the
        // history.
        freshMachine();
        startSameWindow();
        // Maps a pixel to the plane with the settings of the moment, so the same call gives the
        // place before and after the zoom. Rows count downwards and the imaginary part upwards,
        // hence pictureHeight - y. For (60, 200) in the first picture: re = -2.2 + 60 * 3 / 340 =
        // -1.6706, im = -1.1029 + 50 * 2.2059 / 250 = -0.6618.
        auto pointAt = [this](int x, int y) {
            const PictureSettings& s = p().settings;
            // Without the cast 250 / 340 would be an integer division and give a height of 0.
            const double h = static_cast<double>(s.pictureHeight) / s.pictureWidth * s.areaWidth;
            return std::pair{s.centreRe - 0.5 * s.areaWidth + x * s.areaWidth / s.pictureWidth,
                             s.centreIm - 0.5 * h + (s.pictureHeight - y) * h / s.pictureHeight};
        };
        const auto [re, im] = pointAt(c.x, c.y);
        const double width = p().settings.areaWidth;
        plat::headless::turnWheel(window(), c.x, c.y, c.notches);
        run();
        EXPECT_DOUBLE_EQ(p().settings.areaWidth, width * c.factor);
        EXPECT_EQ(+p().settings.pictureWidth, 340);
        EXPECT_EQ(+p().settings.pictureHeight, 250);
        const auto [re2, im2] = pointAt(c.x, c.y);
        // The centre is recomputed from the pointer's place, so the two results may differ by
        // rounding.
        EXPECT_NEAR(re2, re, 1e-12);
        EXPECT_NEAR(im2, im, 1e-12);
        EXPECT_EQ(p().drawing.history.areas.size(), 2u) << "drawn at once with Autostart, and a way back";
        plat::DestroyWindow(window());
    }
}

TEST_F(Navigation, TheWheelZoomsIntoANewWindowWhenTheOptionsSaySo) {
    ASSERT_TRUE(start([](PictureSettings& s) { s.zoomToNewWindow = 1; }));
    post(commands::startDrawing);
    run();
    plat::headless::turnWheel(window(), 170, 125, 1);
    run();
    ASSERT_EQ(plat::headless::processesStarted().size(), 1u);
    // rfind with position 0 tests for a prefix. The line carries the new level 1 and the size in
    // hexadecimal: 154 is 340 and fa is 250. The wheel turned at the middle of the picture, so the
    // centre stays at -0.7.
    EXPECT_EQ(plat::headless::processesStarted()[0].rfind("spiralux 1 154 fa -0.7", 0), 0u)
        << plat::headless::processesStarted()[0];
    EXPECT_EQ(+p().settings.areaWidth, 3.0) << "this window keeps its area";
}

TEST_F(Navigation, TheWheelDoesNothingWhileDrawing) {
    startSameWindow();
    p().drawState = Drawing;
    plat::headless::turnWheel(window(), 170, 125, 1);
    run();
    // The state goes back to Idle only after run(), so that the wheel message is handled while the
    // program counts as drawing.
    p().drawState = Idle;
    EXPECT_EQ(+p().settings.areaWidth, 3.0);
}

TEST(PositionTitle, ShortFormOfTheCentreAndTheWidth) {
    struct Case {
        // The number of decimals follows from width / 1000: 0.0123 gives 1.23e-5 and so 5
        // decimals, 3 gives 0.003 and so 3, 1.2e-07 gives 10. The width itself is cut to two
        // significant digits, and a negative zero keeps its minus sign.
        double re, im, width;
        const char* text;
    };
    // The centre to a thousandth of the width: the digits a deep area needs, few for a wide one.
    for (const Case c :
         {Case{-0.74364391234, 0.13182590421, 1.2e-07, "-0.7436439123 +0.1318259042 i, width 1.2e-07"},
          Case{-0.7, 0.0, 3.0, "-0.700 +0.000 i, width 3"}, Case{0.25, -0.5, 0.0123, "0.25000 -0.50000 i, width 0.012"},
          Case{-1.25066, 0.02012, 0.001, "-1.250660 +0.020120 i, width 0.001"},
          Case{0.0, -0.0, 2.5e-12, "0.000000000000000 -0.000000000000000 i, width 2.5e-12"}}) {
        PictureSettings s{};
        s.centreRe = c.re;
        s.centreIm = c.im;
        s.areaWidth = c.width;
        EXPECT_EQ(positionText(s), c.text);
    }
}

TEST_F(Navigation, ShowPositionPutsThePositionInTheTitleWhileIdle) {
    startSameWindow();
    EXPECT_EQ(plat::headless::title(window()), "Spiralux") << "off by default";
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::showPosition));
    run();
    EXPECT_TRUE(menuItem(window(), commands::showPosition).checked);
    // The first dash separates the parts of the title and the second is the minus sign of the
    // centre.
    EXPECT_EQ(plat::headless::title(window()), "Spiralux - -0.700 +0.000 i, width 3");
    dragZoom(40, 30, 200, 150);
    EXPECT_EQ(plat::headless::title(window()), "Spiralux - " + positionText(p().settings)) << "after a zoom";
    // Guards the line above: had the drag not zoomed, the title would match there without having
    // changed.
    EXPECT_NE(positionText(p().settings), "-0.700 +0.000 i, width 3");
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::showPosition));
    run();
    EXPECT_EQ(plat::headless::title(window()), "Spiralux");
}

TEST_F(Navigation, ANewInstanceShowsItsZoomLevelAndThePosition) {
    ASSERT_TRUE(start());
    // Both fields are set by hand, so setRestingTitle alone is tested: the zoom level comes first,
    // then the position after a comma.
    p().zoomLevel = 2;
    p().showPosition = true;
    setRestingTitle(window());
    EXPECT_EQ(plat::headless::title(window()), "Spiralux - zoom 2, -0.700 +0.000 i, width 3");
}

}  // namespace
}  // namespace spiralux::testing
