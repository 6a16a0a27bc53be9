// What a desktop user expects beyond the menus: keys that pan and zoom,
// Colors > Undo, the status bar, Fit to Window and full screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/drawing/zoom_input.h"
#include "platform/resources.h"
#include "tests/support/program_fixture.h"

namespace spiralux::testing {
namespace {

using plat::headless::menuItem;

class DesktopFeatures : public ProgramTest {
protected:
    // The default picture (340 x 250, width 3 about -0.7), drawn in this window.
    void startDrawn(bool autoStart = true) {
        ASSERT_TRUE(start([](PictureSettings& s) { s.zoomToNewWindow = 0; }));
        p().settings.autoStart = autoStart ? 1 : 0;
        post(commands::startDrawing);
        run();
    }
};

// Each key moves the area as the wheel would: a quarter of the picture's
// width or height, or x2 about the centre, in the same window at the same
// size, drawn at once with Autostart and a step Back.
TEST_F(DesktopFeatures, ArrowsPanByAQuarterAndPlusMinusZoomAboutTheCentre) {
    struct Case {
        const char* name;
        plat::UINT key;
        double re, im, width;
    };
    const double h = 250.0 / 340 * 3.0;
    for (const Case c : {Case{"Left", plat::VK_LEFT, -0.7 - 0.75, 0, 3}, Case{"Right", plat::VK_RIGHT, -0.7 + 0.75, 0, 3},
                         Case{"Up", plat::VK_UP, -0.7, h / 4, 3}, Case{"Down", plat::VK_DOWN, -0.7, -h / 4, 3},
                         Case{"+", plat::VK_ADD, -0.7, 0, 1.5}, Case{"-", plat::VK_SUBTRACT, -0.7, 0, 6}}) {
        SCOPED_TRACE(c.name);
        freshMachine();
        startDrawn();
        const std::vector<std::uint8_t> before = bits();
        plat::headless::pressKey(window(), c.key);
        run();
        EXPECT_NEAR(p().settings.centreRe, c.re, 1e-12);
        EXPECT_NEAR(p().settings.centreIm, c.im, 1e-12);
        EXPECT_DOUBLE_EQ(p().settings.areaWidth, c.width);
        EXPECT_EQ(+p().settings.pictureWidth, 340);
        EXPECT_EQ(+p().settings.pictureHeight, 250);
        EXPECT_EQ(p().drawing.history.areas.size(), 2u) << "drawn at once with Autostart, and a way back";
        EXPECT_NE(bits(), before) << "the new area is drawn";
        EXPECT_TRUE(boxTexts().empty());
        plat::DestroyWindow(window());
    }
}

TEST_F(DesktopFeatures, KeysFollowZoomToNewWindowAndDoNothingWhileDrawing) {
    ASSERT_TRUE(start([](PictureSettings& s) { s.zoomToNewWindow = 1; }));
    post(commands::startDrawing);
    run();
    plat::headless::pressKey(window(), plat::VK_ADD);
    run();
    ASSERT_EQ(plat::headless::processesStarted().size(), 1u) << "+ zooms the way the wheel does";
    EXPECT_EQ(+p().settings.areaWidth, 3.0) << "this window keeps its area";
    p().settings.zoomToNewWindow = 0;
    p().drawState = Drawing;
    for (plat::UINT key : {plat::VK_LEFT, plat::VK_ADD, plat::VK_SUBTRACT}) navigationKey(window(), key);
    run();
    p().drawState = Idle;
    EXPECT_EQ(+p().settings.areaWidth, 3.0);
    EXPECT_EQ(+p().settings.centreRe, -0.7);
}

// Esc while drawing pauses the run as Pause drawing does; while idle it
// leaves the program idle.
TEST_F(DesktopFeatures, EscPausesADrawingAndOnlyADrawing) {
    startDrawn(false);
    plat::headless::pressKey(window(), plat::VK_ESCAPE);
    run();
    EXPECT_EQ(p().drawState, Idle) << "Esc while idle";
    EXPECT_EQ(plat::headless::title(window()), "Spiralux");
    // Esc pressed while the generator works arrives through its pump.
    post(commands::startDrawing);
    plat::headless::pressKey(window(), plat::VK_ESCAPE);
    run();
    EXPECT_EQ(p().drawState, Paused);
    EXPECT_EQ(plat::headless::title(window()), "Spiralux - paused");
}

}  // namespace
}  // namespace spiralux::testing
