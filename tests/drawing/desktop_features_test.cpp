// What a desktop user expects beyond the menus: keys that pan and zoom,
// Colors > Undo, the status bar, Fit to Window and full screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/colours/colour_dialogs.h"
#include "app/drawing/generator_arguments.h"
#include "app/drawing/status_line.h"
#include "app/drawing/zoom_input.h"
#include "app/options/window_modes.h"
#include "platform/backend_view.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/resources.h"
#include "tests/support/program_fixture.h"

namespace spiralux::testing {
namespace {

using plat::headless::menuItem;

// The base of the three fixtures below, ColourUndo, StatusBar and FitToWindow, which take
// startDrawn from it and add their own readers and helpers.
class DesktopFeatures : public ProgramTest {
protected:
    // The default picture (340 x 250, width 3 about -0.7), drawn in this window.
    void startDrawn(bool autoStart = true) {
        // With zoomToNewWindow at 0 a zoom or pan changes this window's settings, where the tests
        // can read them. A failed ASSERT here leaves startDrawn alone: the calling test still runs
        // on.
        ASSERT_TRUE(start([](PictureSettings& s) { s.zoomToNewWindow = 0; }));
        // Set before the drawing command is posted, so the value holds for the first picture and
        // for whatever the test does afterwards.
        p().settings.autoStart = autoStart ? 1 : 0;
        // The command waits in the queue until run() handles it; when startDrawn returns the
        // picture is finished and the history holds its area.
        post(commands::startDrawing);
        run();
    }
};

// Each key moves the area as the wheel would: a quarter of the picture's
// width or height, or x2 about the centre, in the same window at the same
// size, drawn at once with Autostart and a step Back.
TEST_F(DesktopFeatures, ArrowsPanByAQuarterAndPlusMinusZoomAboutTheCentre) {
    // The last three fields are the centre and width expected after the key, not the amount of the
    // move.
    struct Case {
        const char* name;
        plat::UINT key;
        double re, im, width;
    };
    // The height of the area follows from the picture's shape: 250 / 340 * 3 is about 2.206, so Up
    // and Down move the centre by about 0.551, while Left and Right move it by 3 / 4 = 0.75.
    const double h = 250.0 / 340 * 3.0;
    for (const Case c : {Case{"Left", plat::VK_LEFT, -0.7 - 0.75, 0, 3}, Case{"Right", plat::VK_RIGHT, -0.7 + 0.75, 0, 3},
                         Case{"Up", plat::VK_UP, -0.7, h / 4, 3}, Case{"Down", plat::VK_DOWN, -0.7, -h / 4, 3},
                         Case{"+", plat::VK_ADD, -0.7, 0, 1.5}, Case{"-", plat::VK_SUBTRACT, -0.7, 0, 6}}) {
        SCOPED_TRACE(c.name);
        // The cases share one test body, so each starts from a fresh machine and destroys its
        // window at the end; otherwise the second key would start from the area the first one
        // left.
        freshMachine();
        startDrawn();
        const std::vector<std::uint8_t> before = bits();
        plat::headless::pressKey(window(), c.key);
        run();
        EXPECT_NEAR(p().settings.centreRe, c.re, 1e-12);
        EXPECT_NEAR(p().settings.centreIm, c.im, 1e-12);
        EXPECT_DOUBLE_EQ(p().settings.areaWidth, c.width);
        // The unary plus passes EXPECT_EQ a temporary value instead of a reference to the settings
        // field itself.
        EXPECT_EQ(+p().settings.pictureWidth, 340);
        EXPECT_EQ(+p().settings.pictureHeight, 250);
        EXPECT_EQ(p().drawing.history.areas.size(), 2u) << "drawn at once with Autostart, and a way back";
        EXPECT_NE(bits(), before) << "the new area is drawn";
        EXPECT_TRUE(boxTexts().empty());
        plat::DestroyWindow(window());
    }
}

// Two rules in turn: with zoomToNewWindow at 1 a key starts another process and leaves this
// window's area alone, and while the state is Drawing a key changes nothing.
TEST_F(DesktopFeatures, KeysFollowZoomToNewWindowAndDoNothingWhileDrawing) {
    ASSERT_TRUE(start([](PictureSettings& s) { s.zoomToNewWindow = 1; }));
    post(commands::startDrawing);
    run();
    plat::headless::pressKey(window(), plat::VK_ADD);
    run();
    ASSERT_EQ(plat::headless::processesStarted().size(), 1u) << "+ zooms the way the wheel does";
    EXPECT_EQ(+p().settings.areaWidth, 3.0) << "this window keeps its area";
    // Back to 0, so that a key wrongly accepted below would change the width or centre of this
    // window, which is what the last two checks look at.
    p().settings.zoomToNewWindow = 0;
    // The state is set by hand and no generator runs. The keys go straight to navigationKey, and
    // Idle is restored once the queue is empty.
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
    // A finished picture with Autostart off: the program is idle, so the first Esc has no run to
    // pause and must change neither the state nor the title.
    startDrawn(false);
    plat::headless::pressKey(window(), plat::VK_ESCAPE);
    run();
    EXPECT_EQ(p().drawState, Idle) << "Esc while idle";
    EXPECT_EQ(plat::headless::title(window()), "Spiralux");
    // Esc pressed while the generator works arrives through its pump.
    post(commands::startDrawing);
    // The key has to follow the posted command with no run() between them. A run() there would
    // finish the drawing first, and Esc would meet an idle program as in the first half.
    plat::headless::pressKey(window(), plat::VK_ESCAPE);
    run();
    EXPECT_EQ(p().drawState, Paused);
    EXPECT_EQ(plat::headless::title(window()), "Spiralux - paused");
}

// What Undo must bring back: what the window shows, the pixels, both
// palettes' entries and the settings' colour fields.
struct Colours {
    // Kept apart from the bits because the same pixel bytes look different under another palette:
    // a command may change what is shown and leave the bits alone, or the other way round.
    std::vector<std::uint32_t> shown;
    std::vector<std::uint8_t> bits;
    std::vector<std::uint8_t> picture, record;
    std::int16_t paletteSize, backgroundIndex, greyScale;
    std::uint8_t red, green, blue;
    // The defaulted comparison takes in all members, so a field added to this struct is compared
    // as well, provided now() fills it.
    bool operator==(const Colours&) const = default;
};

// Takes a full copy of the colour state with now(), so a test can compare the state before a
// command with the state after its undo.
class ColourUndo : public DesktopFeatures {
protected:
    Colours now() {
        Colours c{};
        c.shown = plat::headless::surface(window());
        c.bits = bits();
        // The number of entries read comes from the settings at the time of the call. If it
        // differed between two snapshots, the vectors would differ in length and compare unequal.
        const int count = p().settings.deviceColours;
        // Four bytes for each PALETTEENTRY; the vector must have its full size before
        // GetPaletteEntries writes into it.
        c.picture.resize(static_cast<std::size_t>(count) * 4);
        plat::GetPaletteEntries(p().colours.picturePalette, 0, static_cast<plat::UINT>(count),
                                reinterpret_cast<plat::PALETTEENTRY*>(c.picture.data()));
        // The working palette is a memory block behind a handle, not a palette object like the one
        // above. Its bytes are copied while it is locked, because the pointer must not be used
        // after LocalUnlock.
        const auto* record = static_cast<const std::uint8_t*>(plat::LocalLock(p().colours.workingPalette));
        c.record.assign(record, record + plat::LocalSize(p().colours.workingPalette));
        plat::LocalUnlock(p().colours.workingPalette);
        const PictureSettings& s = p().settings;
        c.paletteSize = s.paletteSize;
        c.backgroundIndex = s.backgroundIndex;
        c.greyScale = s.greyScale;
        c.red = s.intensityRed;
        c.green = s.intensityGreen;
        c.blue = s.intensityBlue;
        return c;
    }
    void undo() {
        // The third argument holds Ctrl down, so this is the Ctrl+Z of the keyboard and not a
        // posted menu command.
        plat::headless::pressKey(window(), 'Z', true);
        run();
    }
    // Tells whether Undo is unavailable. The menu has to be opened first, because the gray mark is
    // brought up to date at that moment and could otherwise be left from an earlier state.
    bool undoGrayed() {
        plat::headless::pickMenu(window(), 0);  // the menu's marks as it opens
        return menuItem(window(), commands::undoColours).grayed;
    }
};

// A 16-entry palette on the clipboard, as another instance puts it there.
void paletteOnClipboard() {
    // The 16 here has to agree with the loop below, which appends sixteen entries of four bytes: 4
    // + 16 * 4 = 68 bytes in all.
    std::vector<std::uint8_t> record{0x00, 0x03, 16, 0};
    // The first byte of an entry climbs in steps of 16 up to 15 * 16 = 240, so it fits in a byte
    // and no two entries are alike.
    for (int i = 0; i < 16; ++i) record.insert(record.end(), {static_cast<std::uint8_t>(i * 16), 200, 0, 0});
    plat::ClipboardContents contents;
    contents.palette = record;
    plat::headless::setClipboardContents(contents);
}

using plat::headless::DialogDriver;

TEST_F(ColourUndo, CtrlZPutsBackThePaletteAndPixelsOfEachColourCommand) {
    struct Case {
        const char* name;
        // A std::function lets plain posted commands and commands that drive a dialog stand in one
        // table. The lambdas capture the fixture, so they are usable within this test body.
        std::function<void()> command;
    };
    const Case cases[] = {
        {"Quantity 16", [this] { post(commands::sixteenColours); }},
        {"Quantity 2", [this] { post(commands::twoColours); }},
        {"Grey scale", [this] { post(commands::greyScale); }},
        {"Palette",
         [this] {
             // openWith takes the command and a callback that works the dialog. The callback ends
             // with OK, since a cancelled dialog would leave no step to undo.
             openWith(commands::palette, [](DialogDriver& d) {
                 d.click(controls::palette::setNew);
                 d.click(controls::palette::red);
                 d.click(plat::IDOK);
             });
         }},
        {"Background",
         [this] {
             openWith(commands::background, [](DialogDriver& d) {
                 d.mouseDown(30, 25);
                 d.mouseUp(30, 25);
                 d.click(plat::IDOK);
             });
         }},
        {"Intensity",
         [this] {
             openWith(commands::intensity, [](DialogDriver& d) {
                 d.scroll(controls::intensity::greenBar, plat::SB_THUMBTRACK, 40);
                 d.click(plat::IDOK);
             });
         }},
        {"Paste palette",
         [this] {
             paletteOnClipboard();
             post(commands::pastePalette);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshMachine();
        startDrawn(false);
        EXPECT_TRUE(undoGrayed()) << "nothing to undo yet";
        const Colours before = now();
        c.command();
        run();
        // Without this guard a command that did nothing would pass the comparisons below, as the
        // state would equal the one before it anyway.
        ASSERT_FALSE(now() == before) << "the command changes the colours";
        EXPECT_FALSE(undoGrayed());
        undo();
        const Colours after = now();
        // The parts are compared one by one so that a failure names the part that was not
        // restored. The comparison of the whole further down also covers the settings fields,
        // which have no line of their own.
        EXPECT_TRUE(after.shown == before.shown) << "the window shows the picture as before";
        EXPECT_TRUE(after.bits == before.bits) << "the pixels";
        EXPECT_TRUE(after.picture == before.picture) << "the picture palette";
        EXPECT_TRUE(after.record == before.record) << "the working palette";
        EXPECT_TRUE(after == before) << "the colour settings";
        EXPECT_TRUE(undoGrayed()) << "one step, undone";
        plat::DestroyWindow(window());
    }
}

TEST_F(ColourUndo, StepsGoBackOneAtATimeAndANewPictureOrACancelLeavesNone) {
    startDrawn(false);
    // Holds the state before the first command and then the state after each one, four in all.
    std::vector<Colours> states{now()};
    for (unsigned command : {commands::sixteenColours, commands::greyScale, commands::twoColours}) {
        post(command);
        run();
        states.push_back(now());
    }
    // The last entry is the state now on screen, so it goes first. The three undos must then give
    // the states after greyScale, after sixteenColours and before any command, in that order.
    states.pop_back();
    while (!states.empty()) {
        SCOPED_TRACE(::testing::Message() << "back to state " << states.size() - 1);
        undo();
        EXPECT_TRUE(now() == states.back());
        states.pop_back();
    }
    EXPECT_TRUE(undoGrayed());

    // A dialog cancelled changed nothing: there is nothing to undo.
    openWith(commands::intensity, [](DialogDriver& d) {
        d.scroll(controls::intensity::redBar, plat::SB_THUMBTRACK, 40);
        d.click(plat::IDCANCEL);
    });
    EXPECT_TRUE(undoGrayed()) << "Cancel";

    // The steps belong to the picture they were made on.
    post(commands::sixteenColours);
    run();
    post(commands::startDrawing);
    run();
    EXPECT_TRUE(undoGrayed()) << "after a new picture";
    const Colours drawn = now();
    undo();
    EXPECT_TRUE(now() == drawn) << "Ctrl+Z changes nothing of a new picture";
}

// Makes more steps than are kept, then undoes until the menu grays the command and counts how many
// there were.
TEST_F(ColourUndo, KeepsTheLastEightSteps) {
    startDrawn(false);
    std::vector<Colours> states{now()};
    for (int i = 0; i < 12; ++i) {
        // The two commands alternate so that neighbouring states differ; the same command twice
        // running might change nothing and leave no step.
        post(i % 2 == 0 ? commands::sixteenColours : commands::manyColours);
        run();
        states.push_back(now());
    }
    int undone = 0;
    while (!undoGrayed()) {
        undo();
        ++undone;
        // Thirteen states were saved, the current one at index 12, so the first undo must give
        // index 11 and the eighth index 4.
        EXPECT_TRUE(now() == states[states.size() - 1 - static_cast<std::size_t>(undone)]) << "step " << undone;
    }
    // The limit has to stay below the twelve commands made above, or this test no longer shows
    // that older steps are dropped.
    EXPECT_EQ(undone, static_cast<int>(maxColourSteps));
}

TEST(StatusLine, AsManyDecimalsAsThePixelNeeds) {
    struct Case {
        double pixelSize;
        int decimals;
    };
    // The expected count is the smallest d for which 10^-d is not above the pixel size, from 0 up
    // to 17. For 3 / 340, about 0.0088, two decimals are too coarse and three will do; 0.01 needs
    // two, but 0.0099 already three. For 1e-30 the count stops at 17.
    for (const Case c : {Case{3.0 / 340, 3}, Case{0.01, 2}, Case{0.0099, 3}, Case{1.0, 0}, Case{2.5, 0},
                         Case{1.2e-7 / 340, 10}, Case{1.3e-15, 15}, Case{1e-30, 17}}) {
        EXPECT_EQ(pointDecimals(c.pixelSize), c.decimals) << "pixel size " << c.pixelSize;
    }
}

class StatusBar : public DesktopFeatures {
protected:
    // Reads the text afresh at each call, so it must follow the run() that handles the pointer's
    // move.
    std::string line() { return plat::view::windowInfo(window()).statusText; }
};

// The point the line shows for a pixel is the one the generator computes
// for it, to the pixel's digits; outside the picture it shows no point.
TEST_F(StatusBar, ShowsThePointUnderThePointerTheWidthAndTheIterations) {
    startDrawn(false);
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
    // The expected points are worked out from the generator's own arguments, so the line is held
    // against what is drawn and not against a second formula for the area.
    const GeneratorArguments a = generatorArguments(p().settings, fixedPointTolerance);
    for (const Case c : {Case{0, 0}, Case{339, 249}, Case{170, 125}, Case{17, 203}}) {
        SCOPED_TRACE(::testing::Message() << "pixel " << c.x << ", " << c.y);
        plat::headless::mouseMove(window(), c.x, c.y);
        run();
        const std::string text = line();
        double re = 0, im = 0, width = 0;
        int iterations = 0;
        // A result of 4 means that all the numbers were found with the words between them in
        // place; a change in the line's wording gives a smaller count and stops the test here.
        ASSERT_EQ(std::sscanf(text.c_str(), "%lf %lf i width %lf iterations %d", &re, &im, &width, &iterations), 4)
            << text;
        // Half a unit of the third decimal, the largest error that rounding to three decimals can
        // make.
        EXPECT_NEAR(re, a.leftRe + c.x * a.pixelSize, 0.0005) << text;
        // Rows count down from the top while the imaginary part grows upwards: row 0 lies 250
        // pixels above bottomIm and row 249 one pixel above it.
        EXPECT_NEAR(im, a.bottomIm + (250 - c.y) * a.pixelSize, 0.0005) << text;
        EXPECT_EQ(width, 3.0);
        EXPECT_EQ(iterations, p().settings.iterations);
        // The first number's length less the part before its point leaves the point and the
        // decimals: for "-0.700" that is 6 - 2 = 4.
        EXPECT_EQ(text.substr(0, text.find(' ')).size() - text.substr(0, text.find('.')).size(), 4u)
            << "three decimals for a pixel of 0.0088: " << text;
    }
    // The client area is now larger than the 340 x 250 picture, which leaves room at x = 370 for a
    // pointer inside the window but off the picture.
    plat::headless::resizeClient(window(), 400, 300);
    run();
    plat::headless::mouseMove(window(), 370, 100);  // beside the picture
    run();
    EXPECT_EQ(line(), "width 3    iterations " + std::to_string(p().settings.iterations));

    // A zoom follows: the line shows the new width with more digits.
    plat::headless::pressKey(window(), plat::VK_ADD);
    // Autostart is off here, so the zoomed area has to be drawn by command.
    post(commands::startDrawing);
    run();
    plat::headless::mouseMove(window(), 0, 0);
    run();
    EXPECT_NE(line().find("width 1.5 "), std::string::npos) << line();

    // Measured again because the client area was resized to 400 x 300 since the first measurement.
    const plat::RECT clientOn = plat::headless::clientRect(window());
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::statusBar));
    run();
    EXPECT_FALSE(plat::view::windowInfo(window()).statusLine);
    const plat::RECT clientOff = plat::headless::clientRect(window());
    EXPECT_EQ(clientOff.bottom - clientOff.top, clientOn.bottom - clientOn.top)
        << "off, the window shrinks and the picture keeps its size";
}

// Tests of drawing at the window's size. They move the headless clock themselves, so the fit timer
// runs out when wait() says so and not by real time.
class FitToWindow : public DesktopFeatures {
protected:
    // The user's hand rests: the fit timer's delay passes.
    void wait(plat::DWORD ms) {
        plat::headless::advanceClock(ms);
        run();
    }
};

TEST_F(FitToWindow, TheResizedWindowIsDrawnOnceTheSizeStaysPut) {
    startDrawn(false);
    plat::headless::resizeClient(window(), 500, 320);
    wait(fitDelayMs);
    EXPECT_EQ(+p().settings.pictureWidth, 340) << "off by default: a resize draws nothing";

    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::fitToWindow));
    run();
    EXPECT_TRUE(menuItem(window(), commands::fitToWindow).checked);
    // No resize comes after the command: the 500 x 320 given to the window earlier must be picked
    // up by turning the option on.
    wait(fitDelayMs);
    EXPECT_EQ(+p().settings.pictureWidth, 500) << "turned on, it fits the window as it is";
    EXPECT_EQ(+p().settings.pictureHeight, 320);
    const std::size_t drawn = p().drawing.history.areas.size();

    // A resize by hand: many sizes, only the last one drawn, once it stays put.
    for (int w = 510; w <= 600; w += 10) {
        plat::headless::resizeClient(window(), w, 330);
        // Ten sizes a third of the delay apart take more than three delays together, so a timer
        // not restarted by each resize would run out on the way and draw a size in between.
        wait(fitDelayMs / 3);
    }
    EXPECT_EQ(+p().settings.pictureWidth, 500) << "not while the size moves";
    wait(fitDelayMs);
    EXPECT_EQ(+p().settings.pictureWidth, 600);
    EXPECT_EQ(+p().settings.pictureHeight, 330);
    // One more area in the history than before the resizing: none of the nine sizes passed through
    // was drawn.
    EXPECT_EQ(p().drawing.history.areas.size(), drawn + 1) << "drawn once";
    // One byte a pixel, 198000 in all, so the bitmap itself has the new size and not just the
    // settings.
    EXPECT_EQ(bits().size(), static_cast<std::size_t>(600 * 330));
}

TEST_F(FitToWindow, APausedPictureStaysAndADrawingIsFittedWhenItEnds) {
    ASSERT_TRUE(start([](PictureSettings& s) { s.zoomToNewWindow = 0; }));
    // Set directly instead of through the menu, before any picture is drawn.
    p().fitToWindow = true;
    // Paused: the resize leaves the picture to resume.
    post(commands::startDrawing);
    // Queued behind the drawing command, so it reaches the run while it works and leaves it
    // paused.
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
    // No resize follows, so the fit to 320 x 210 has to come from the one that was put off while
    // drawing.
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
        startDrawn(false);
        // The rectangle to return to, compared edge by edge after full screen is left.
        const plat::RECT before = plat::headless::windowRect(window());
        plat::headless::pressKey(window(), plat::VK_F11);
        run();
        EXPECT_TRUE(plat::view::windowInfo(window()).fullScreen);
        EXPECT_TRUE(menuItem(window(), commands::fullScreen).checked);
        const plat::RECT screen = plat::headless::windowRect(window());
        const plat::RECT client = plat::headless::clientRect(window());
        EXPECT_EQ(screen.right - screen.left, plat::GetSystemMetrics(plat::SM_CXSCREEN));
        EXPECT_EQ(client.bottom - client.top, plat::GetSystemMetrics(plat::SM_CYSCREEN)) << "no caption or menu";
        // Full screen waits for the same delay before drawing, although Fit to Window was not
        // turned on in this test.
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
        // The return is a change of size too, so the picture is back at 340 x 250 after another
        // delay and not at once.
        wait(fitDelayMs);
        EXPECT_EQ(+p().settings.pictureWidth, 340) << "drawn at the window's size again";
        EXPECT_EQ(+p().settings.pictureHeight, 250);
        // Esc has left full screen without also pausing the program, and the redrawing has ended.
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
