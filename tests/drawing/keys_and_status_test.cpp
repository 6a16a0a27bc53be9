// Keys that pan and zoom, Esc that pauses, and the status line below the picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/drawing/generator_arguments.h"
#include "app/drawing/status_line.h"
#include "app/drawing/zoom_input.h"
#include "platform/backend_view.h"
#include "platform/resources.h"
#include "tests/support/program_fixture.h"

namespace spiralux::testing {
namespace {

using plat::headless::menuItem;

using DesktopFeatures = ProgramTest;
using Keys = DesktopFeatures;

// Each key moves the area as the wheel would: a quarter of the picture's
// width or height, or x2 about the centre, in the same window at the same
// size, drawn at once with Autostart and a step Back.
TEST_F(Keys, ArrowsPanByAQuarterAndPlusMinusZoomAboutTheCentre) {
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
        startDrawnInThisWindow();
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

TEST_F(Keys, KeysFollowZoomToNewWindowAndDoNothingWhileDrawing) {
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
TEST_F(Keys, EscPausesADrawingAndOnlyADrawing) {
    startDrawnInThisWindow(false);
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

TEST(StatusLine, AsManyDecimalsAsThePixelNeeds) {
    struct Case {
        double pixelSize;
        int decimals;
    };
    for (const Case c : {Case{3.0 / 340, 3}, Case{0.01, 2}, Case{0.0099, 3}, Case{1.0, 0}, Case{2.5, 0},
                         Case{1.2e-7 / 340, 10}, Case{1.3e-15, 15}, Case{1e-30, 17}}) {
        EXPECT_EQ(pointDecimals(c.pixelSize), c.decimals) << "pixel size " << c.pixelSize;
    }
}

class StatusBar : public DesktopFeatures {
protected:
    std::string line() { return plat::view::windowInfo(window()).statusText; }
};

// The point the line shows for a pixel is the one the generator computes
// for it, to the pixel's digits; outside the picture it shows no point.
TEST_F(StatusBar, ShowsThePointUnderThePointerTheWidthAndTheIterations) {
    startDrawnInThisWindow(false);
    const plat::RECT windowBefore = plat::headless::windowRect(window());
    const plat::RECT clientBefore = plat::headless::clientRect(window());
    EXPECT_FALSE(plat::view::windowInfo(window()).statusLine) << "off by default";
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::statusBar));
    run();
    EXPECT_TRUE(menuItem(window(), commands::statusBar).checked);
    EXPECT_TRUE(plat::view::windowInfo(window()).statusLine);
    const plat::RECT windowAfter = plat::headless::windowRect(window());
    const plat::RECT clientAfter = plat::headless::clientRect(window());
    EXPECT_EQ(clientAfter.bottom - clientAfter.top, clientBefore.bottom - clientBefore.top)
        << "the picture keeps its size";
    EXPECT_GT(windowAfter.bottom - windowAfter.top, windowBefore.bottom - windowBefore.top) << "the window grows";

    struct Case {
        int x, y;
    };
    const GeneratorArguments a = generatorArguments(p().settings, fixedPointTolerance);
    for (const Case c : {Case{0, 0}, Case{339, 249}, Case{170, 125}, Case{17, 203}}) {
        SCOPED_TRACE(::testing::Message() << "pixel " << c.x << ", " << c.y);
        plat::headless::mouseMove(window(), c.x, c.y);
        run();
        const std::string text = line();
        double re = 0, im = 0, width = 0;
        int iterations = 0;
        ASSERT_EQ(std::sscanf(text.c_str(), "%lf %lf i width %lf iterations %d", &re, &im, &width, &iterations), 4)
            << text;
        EXPECT_NEAR(re, a.leftRe + c.x * a.pixelSize, 0.0005) << text;
        EXPECT_NEAR(im, a.bottomIm + (250 - c.y) * a.pixelSize, 0.0005) << text;
        EXPECT_EQ(width, 3.0);
        EXPECT_EQ(iterations, p().settings.iterations);
        EXPECT_EQ(text.substr(0, text.find(' ')).size() - text.substr(0, text.find('.')).size(), 4u)
            << "three decimals for a pixel of 0.0088: " << text;
    }
    plat::headless::resizeClient(window(), 400, 300);
    run();
    plat::headless::mouseMove(window(), 370, 100);  // beside the picture
    run();
    EXPECT_EQ(line(), "width 3    iterations " + std::to_string(p().settings.iterations));

    // A zoom follows: the line shows the new width with more digits.
    plat::headless::pressKey(window(), plat::VK_ADD);
    post(commands::startDrawing);
    run();
    plat::headless::mouseMove(window(), 0, 0);
    run();
    EXPECT_NE(line().find("width 1.5 "), std::string::npos) << line();

    const plat::RECT clientOn = plat::headless::clientRect(window());
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::statusBar));
    run();
    EXPECT_FALSE(plat::view::windowInfo(window()).statusLine);
    const plat::RECT clientOff = plat::headless::clientRect(window());
    EXPECT_EQ(clientOff.bottom - clientOff.top, clientOn.bottom - clientOn.top)
        << "off, the window shrinks and the picture keeps its size";
}

// While a picture is drawn, and when it is paused, the line also says how far
// the generator has come: the pass and the share of all the passes' rows.
TEST_F(StatusBar, ShowsThePassAndTheShareDoneWhileDrawing) {
    startDrawnInThisWindow(false);
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::statusBar));
    run();
    EXPECT_EQ(line().find("pass"), std::string::npos) << "idle: " << line();
    // 250 rows: passes of 32, 63, 125 and 250 rows, 470 in all. Forty
    // messages, then Pause: taken after the 41st row, in the second pass.
    post(commands::startDrawing);
    for (int i = 0; i < 39; ++i) plat::PostMessage(window(), plat::WM_NULL, 0, 0);
    post(commands::pauseDrawing);
    run();
    ASSERT_EQ(p().drawState, Paused);
    EXPECT_NE(line().find("pass 2 of 4, 8 %"), std::string::npos) << line();
    post(commands::resumeDrawing);
    run();
    EXPECT_EQ(line().find("pass"), std::string::npos) << "done: " << line();
}

}  // namespace
}  // namespace spiralux::testing
