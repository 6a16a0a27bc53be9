// Fit to Window and Full Screen: the picture follows the window's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/options/window_modes.h"
#include "platform/backend_view.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tests/support/program_fixture.h"

namespace spiralux::testing {
namespace {

using plat::headless::menuItem;

using DesktopFeatures = ProgramTest;

class FitToWindow : public DesktopFeatures {
protected:
    // The user's hand rests: the fit timer's delay passes.
    void wait(plat::DWORD ms) {
        plat::headless::advanceClock(ms);
        run();
    }
};

TEST_F(FitToWindow, TheResizedWindowIsDrawnOnceTheSizeStaysPut) {
    startDrawnInThisWindow(false);
    // On with the window at the picture's size: nothing to draw.
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::fitToWindow));
    run();
    wait(fitDelayMs);
    EXPECT_EQ(std::count(recorder->titles.begin(), recorder->titles.end(), "Spiralux - drawing"), 1)
        << "the picture fits already: not drawn again";
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::fitToWindow));
    run();
    plat::headless::resizeClient(window(), 500, 320);
    wait(fitDelayMs);
    EXPECT_EQ(+p().settings.pictureWidth, 340) << "off by default: a resize draws nothing";

    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::fitToWindow));
    run();
    EXPECT_TRUE(menuItem(window(), commands::fitToWindow).checked);
    wait(fitDelayMs);
    EXPECT_EQ(+p().settings.pictureWidth, 500) << "turned on, it fits the window as it is";
    EXPECT_EQ(+p().settings.pictureHeight, 320);
    const std::size_t drawn = p().drawing.history.areas.size();

    // A resize by hand: many sizes, only the last one drawn, once it stays put.
    for (int w = 510; w <= 600; w += 10) {
        plat::headless::resizeClient(window(), w, 330);
        wait(fitDelayMs / 3);
    }
    EXPECT_EQ(+p().settings.pictureWidth, 500) << "not while the size moves";
    wait(fitDelayMs);
    EXPECT_EQ(+p().settings.pictureWidth, 600);
    EXPECT_EQ(+p().settings.pictureHeight, 330);
    EXPECT_EQ(p().drawing.history.areas.size(), drawn + 1) << "drawn once";
    EXPECT_EQ(bits().size(), static_cast<std::size_t>(600 * 330));
}

TEST_F(FitToWindow, APausedPictureStaysAndADrawingIsFittedWhenItEnds) {
    ASSERT_TRUE(start([](PictureSettings& s) { s.zoomToNewWindow = 0; }));
    p().fitToWindow = true;
    // Paused: the resize leaves the picture to resume.
    post(commands::startDrawing);
    plat::headless::pressKey(window(), plat::VK_ESCAPE);
    run();
    ASSERT_EQ(p().drawState, Paused);
    plat::headless::resizeClient(window(), 300, 200);
    wait(fitDelayMs);
    EXPECT_EQ(p().drawState, Paused);
    EXPECT_EQ(+p().settings.pictureWidth, 340);
    // While drawing the timer waits for the end of the run.
    p().drawState = Drawing;
    plat::headless::resizeClient(window(), 320, 210);
    wait(fitDelayMs);
    EXPECT_EQ(+p().settings.pictureWidth, 340);
    p().drawState = Idle;
    wait(fitDelayMs);
    EXPECT_EQ(+p().settings.pictureWidth, 320);
    EXPECT_EQ(+p().settings.pictureHeight, 210);
}

// F11 fills the screen with the picture; F11 or Esc return to the window as
// it was, drawn at its size again.
TEST_F(FitToWindow, FullScreenDrawsAtTheScreensSizeAndF11OrEscLeaves) {
    struct Case {
        const char* name;
        plat::UINT key;
    };
    for (const Case c : {Case{"F11", plat::VK_F11}, Case{"Esc", plat::VK_ESCAPE}}) {
        SCOPED_TRACE(c.name);
        freshMachine();
        startDrawnInThisWindow(false);
        const plat::RECT before = plat::headless::windowRect(window());
        plat::headless::pressKey(window(), plat::VK_F11);
        run();
        EXPECT_TRUE(plat::view::windowInfo(window()).fullScreen);
        EXPECT_TRUE(menuItem(window(), commands::fullScreen).checked);
        const plat::RECT screen = plat::headless::windowRect(window());
        const plat::RECT client = plat::headless::clientRect(window());
        EXPECT_EQ(screen.right - screen.left, plat::GetSystemMetrics(plat::SM_CXSCREEN));
        EXPECT_EQ(client.bottom - client.top, plat::GetSystemMetrics(plat::SM_CYSCREEN)) << "no caption or menu";
        wait(fitDelayMs);
        EXPECT_EQ(+p().settings.pictureWidth, plat::GetSystemMetrics(plat::SM_CXSCREEN));
        EXPECT_EQ(+p().settings.pictureHeight, plat::GetSystemMetrics(plat::SM_CYSCREEN));
        plat::headless::pressKey(window(), c.key);
        run();
        EXPECT_FALSE(plat::view::windowInfo(window()).fullScreen);
        const plat::RECT after = plat::headless::windowRect(window());
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        EXPECT_EQ(after.right, before.right);
        EXPECT_EQ(after.bottom, before.bottom);
        wait(fitDelayMs);
        EXPECT_EQ(+p().settings.pictureWidth, 340) << "drawn at the window's size again";
        EXPECT_EQ(+p().settings.pictureHeight, 250);
        EXPECT_EQ(p().drawState, Idle);
        // Without Fit to Window, a later resize draws nothing.
        plat::headless::resizeClient(window(), 200, 150);
        wait(fitDelayMs);
        EXPECT_EQ(+p().settings.pictureWidth, 340);
        plat::DestroyWindow(window());
    }
}

}  // namespace
}  // namespace spiralux::testing
