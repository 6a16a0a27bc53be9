// Dragging a zoom rectangle and zooming, in the same window and into a new instance.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/core/settings_line.h"
#include "app/drawing/zoom_input.h"
#include "app/drawing/zoom_instance.h"
#include "platform/clipboard.h"
#include "platform/system.h"
#include "tests/support/program_fixture.h"

namespace spiralux::testing {
namespace {

using plat::headless::mouseDown;
using plat::headless::mouseMove;
using plat::headless::mouseUp;

// The tests press, move and release the mouse over a drawn picture and follow the rectangle from
// the drag to the zoom. They look at the selection kept in the drawing state, at its inverted
// outline on the window surface, and then at either the changed settings of this window or the
// command line handed to the next instance. drawn() must come before a drag, since the rectangle
// is mapped onto the picture shown. With Autozoom off the selection stays for inspection until
// Zoom in is posted; with it on the release zooms.
class Zoom : public ProgramTest {
protected:
    // Passing no function keeps the fixture's settings. Posting Start drawing with Autostart on as
    // well would ask for the picture twice.
    void drawn(void (*adjust)(PictureSettings&) = nullptr) {
        ASSERT_TRUE(start(adjust));
        // With Autostart on, start-up has posted Start drawing itself.
        if (p().settings.autoStart == 0) post(commands::startDrawing);
        run();
    }
    // The move to the midpoint makes the outline appear and then change on the way, as in a real
    // drag. The corners may come in any order and may lie outside the picture.
    void drag(int x0, int y0, int x1, int y1) {
        mouseDown(window(), x0, y0);
        mouseMove(window(), (x0 + x1) / 2, (y0 + y1) / 2);
        mouseMove(window(), x1, y1);
        mouseUp(window(), x1, y1);
        run();
    }
    // Returns a copy, so a selection read earlier does not change with the next drag.
    ZoomSelection selection() { return p().drawing.zoomSelection; }
};

// Keeps the selection in place after the button is released; with Autozoom it would be used up at
// once.
void noAutoZoom(PictureSettings& s) { s.autoZoom = 0; }

// A press and release closer than the drag distance (4 pixels headless) in
// both directions is a click: no selection, no outline, no zoom.
TEST_F(Zoom, AClickWithoutADragSelectsNothingAndDoesNotZoom) {
    // One direction is enough to make a drag: (4, 1) and (1, 4) select, while (3, 3) does not. The
    // sign does not matter.
    struct Case {
        int dx, dy;
        bool selects;
    };
    for (const Case c : {Case{0, 0, false}, Case{1, 1, false}, Case{3, 2, false}, Case{3, 3, false}, Case{4, 4, true},
                         Case{4, 1, true}, Case{1, 4, true}, Case{-4, -4, true}}) {
        SCOPED_TRACE(::testing::Message() << "moved " << c.dx << ", " << c.dy);
        freshMachine();
        drawn();
        const std::vector<std::uint32_t> shown = plat::headless::surface(window());
        mouseDown(window(), 100, 80);
        // The first move goes half the way, so a click is checked for an outline during the
        // movement as well as after the release.
        if (c.dx != 0 || c.dy != 0) mouseMove(window(), 100 + c.dx / 2, 80 + c.dy / 2);
        run();
        if (!c.selects) {
            // Comparing inside EXPECT_TRUE keeps a failure from printing the whole surface.
            EXPECT_TRUE(plat::headless::surface(window()) == shown) << "no outline";
        }
        mouseMove(window(), 100 + c.dx, 80 + c.dy);
        run();
        EXPECT_EQ(selection().empty(), !c.selects);
        mouseUp(window(), 100 + c.dx, 80 + c.dy);
        run();
        // A zoom shows either as a changed area in this window or as a started process, so this
        // holds for both settings of zoomToNewWindow.
        const bool zoomed = p().settings.areaWidth != 3.0 || !plat::headless::processesStarted().empty();
        EXPECT_EQ(zoomed, c.selects) << "Autozoom zooms only a selection";
        if (!c.selects) {
            EXPECT_TRUE(plat::headless::surface(window()) == shown) << "no outline";
        }
        EXPECT_TRUE(boxTexts().empty());
        plat::DestroyWindow(window());
    }
}

// After the window was resized without a redraw the picture keeps its size
// at the client area's top-left: the zoom centres on the picture's point
// under the middle of the rectangle, and the width is the rectangle's part
// of the picture's.
TEST_F(Zoom, TheSelectionMapsOntoThePictureAsItIsShown) {
    // The client is as large as the picture, larger, or smaller. The expected values are the same
    // for all three, because they depend on the picture's 340 x 250 and not on the client.
    struct Case {
        int clientWidth, clientHeight;
    };
    const double h = 250.0 / 340.0 * 3.0;
    // -2.2 + 0.8824 = -1.3176. Scaling by a client 600 wide instead would give -2.2 + 0.5 = -1.7.
    const double centreRe = -0.7 - 1.5 + 100 * 3.0 / 340;          // column 100 of the picture
    // Row 60 from the top is 190 rows above the bottom edge: -1.1029 + 190 * 2.2059 / 250 =
    // 0.5735.
    const double centreIm = 0.0 - 0.5 * h + (250 - 60) * h / 250;  // row 60, counted from the bottom
    for (const Case c : {Case{340, 250}, Case{600, 400}, Case{300, 200}}) {
        SCOPED_TRACE(::testing::Message() << "client " << c.clientWidth << " x " << c.clientHeight);
        freshMachine();
        drawn([](PictureSettings& s) {
            s.autoZoom = 0;
            s.autoStart = 0;
        });
        plat::headless::resizeClient(window(), c.clientWidth, c.clientHeight);
        run();
        // The resize must not touch the picture's size, as the mapping rests on it.
        ASSERT_EQ(+p().settings.pictureWidth, 340);
        drag(80, 45, 120, 75);  // 40 x 30 around (100, 60)
        post(commands::zoomIn);
        run();
        const PictureSettings& s = p().settings;
        EXPECT_NEAR(s.centreRe, centreRe, 1e-15);
        EXPECT_NEAR(s.centreIm, centreIm, 1e-15);
        // 40 of 340 columns of an area 3 wide, about 0.3529.
        EXPECT_NEAR(s.areaWidth, 40.0 / 340 * 3.0, 1e-15);
        plat::DestroyWindow(window());
    }
}

// In a window made larger than the picture (340 x 250), a drag is clamped to
// the picture and one wholly in the empty part beside or below it selects nothing.
TEST_F(Zoom, ADragIsClampedToThePictureShown) {
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        ZoomSelection expected;
    };
    // The expected values are left, top, right, bottom. Each corner is clamped by itself to 0..340
    // and 0..250, so a drag wholly to the right, from 400 to 560, ends with left and right both
    // 340 and has no width.
    for (const Case c : {Case{"inside", 50, 60, 150, 120, {50, 60, 150, 120}},
                         Case{"out to the right and below", 300, 200, 500, 380, {300, 200, 340, 250}},
                         Case{"from the left above", -30, -20, 40, 30, {0, 0, 40, 30}},
                         Case{"wholly to the right", 400, 50, 560, 150, {340, 50, 340, 150}},
                         Case{"wholly below", 50, 300, 200, 380, {50, 250, 200, 250}},
                         Case{"wholly beyond the corner", 400, 300, 560, 380, {340, 250, 340, 250}}}) {
        SCOPED_TRACE(c.name);
        freshMachine();
        drawn(noAutoZoom);
        plat::headless::resizeClient(window(), 600, 400);
        run();
        drag(c.x0, c.y0, c.x1, c.y1);
        const ZoomSelection s = selection();
        EXPECT_EQ(s.left, c.expected.left);
        EXPECT_EQ(s.top, c.expected.top);
        EXPECT_EQ(s.right, c.expected.right);
        EXPECT_EQ(s.bottom, c.expected.bottom);
        EXPECT_EQ(s.empty(), c.expected.empty());
        plat::DestroyWindow(window());
    }
}

TEST_F(Zoom, DragsInAllFourDirectionsGiveTheSameRectangle) {
    drawn(noAutoZoom);
    // The same two corners in every order of press and release. The selection must come out with
    // left below right and top below bottom.
    const int corners[4][4] = {{50, 60, 150, 120}, {150, 120, 50, 60}, {150, 60, 50, 120}, {50, 120, 150, 60}};
    for (const auto& c : corners) {
        drag(c[0], c[1], c[2], c[3]);
        const ZoomSelection s = selection();
        EXPECT_EQ(s.left, 50);
        EXPECT_EQ(s.top, 60);
        EXPECT_EQ(s.right, 150);
        EXPECT_EQ(s.bottom, 120);
    }
}

TEST_F(Zoom, TheOutlineIsAnInversionThatASecondDrawingRemoves) {
    drawn(noAutoZoom);
    const std::vector<std::uint32_t> before = plat::headless::surface(window());
    drag(40, 30, 100, 70);
    const std::vector<std::uint32_t> shown = plat::headless::surface(window());
    const int width = plat::headless::surfaceWidth(window());
    // The outline of a 60 x 40 rectangle has about 200 pixels. The count below allows 8 fewer, for
    // the corners where the strips may overlap and invert a pixel back.
    int changed = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == before[i]) continue;
        ++changed;
        // An exclusive or with all colour bits undoes itself: 0x123456 becomes 0xEDCBA9 and then
        // 0x123456 again. That is why the outline can be removed without redrawing the picture.
        EXPECT_EQ(shown[i], before[i] ^ 0xFFFFFFu) << "inverted";
        // The surface is stored row by row, so the index splits into column and row by its width.
        const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
        // The bands lie around the edges x = 40 and 100 and y = 30 and 70, with a little room on
        // both sides for where the strips are placed.
        const bool onOutline = (x >= 39 && x <= 101 && ((y >= 29 && y <= 31) || (y >= 68 && y <= 71))) ||
                               (y >= 29 && y <= 71 && ((x >= 39 && x <= 41) || (x >= 98 && x <= 101)));
        EXPECT_TRUE(onOutline) << x << "," << y;
    }
    // The four strips meet at the corners, where the drawing system's rules decide.
    EXPECT_GE(changed, 2 * (60 + 40) - 8);
    // A repaint draws the picture and the outline again; a new press erases it.
    plat::InvalidateRect(window(), nullptr, plat::TRUE);
    // The repaint has to put down the picture before it inverts the outline. Inverting over the
    // outline still on the surface would wipe it out.
    run();
    EXPECT_EQ(plat::headless::surface(window()), shown);
    // Press and release at the same point are a click, so the old outline goes and no new one
    // takes its place.
    mouseDown(window(), 10, 10);
    mouseUp(window(), 10, 10);
    run();
    EXPECT_EQ(plat::headless::surface(window()), before);
}

TEST_F(Zoom, ZoomInTheSameWindowTakesTheSelectionsAspect) {
    drawn([](PictureSettings& s) {
        s.autoZoom = 0;
        s.autoStart = 0;
    });
    drag(10, 20, 180, 70);  // 170 x 50 in a 340 x 250 client
    const double h = 250.0 / 340.0 * 3.0;
    // The middle column is (10 + 180) / 2 = 95, which gives about -1.3618. The centre is compared
    // for exact equality below, so the order of the operations matters: another order could round
    // differently in the last bit.
    const double centreRe = 95 * 3.0 / 340 - 0.5 * 3.0 + -0.7;
    // The middle row is (20 + 70) / 2 = 45. Both differences are negative, so the quotient is the
    // height above the bottom edge: 205 / 250 * h - h / 2, about 0.7059.
    const double centreIm = (45 - 250) * h / (0 - 250) - 0.5 * h + 0.0;
    const std::vector<std::uint8_t> oldBits = bits();
    post(commands::zoomIn);
    run();
    const PictureSettings& s = p().settings;
    EXPECT_EQ(+s.pictureWidth, 340);
    // The scale is the smaller of 340 / 170 = 2 and 250 / 50 = 5, so 170 x 50 becomes 340 x 100.
    EXPECT_EQ(+s.pictureHeight, 100);
    EXPECT_EQ(+s.centreRe, centreRe);
    EXPECT_EQ(+s.centreIm, centreIm);
    EXPECT_EQ(+s.areaWidth, 170.0 / 340 * 3.0);
    const plat::RECT client = plat::headless::clientRect(window());
    EXPECT_EQ(client.bottom - client.top, 100);
    // Without Autostart the old picture is not painted at the new size.
    EXPECT_EQ(bits(), oldBits);
    // The corner serves as the reference for the empty background. The loop then samples ten
    // columns of row 50, which must all have its colour after a full repaint.
    const std::uint32_t corner = plat::headless::surfacePixel(window(), 0, 0);
    plat::InvalidateRect(window(), nullptr, plat::TRUE);
    run();
    for (int x = 0; x < 340; x += 37) EXPECT_EQ(plat::headless::surfacePixel(window(), x, 50), corner);
    post(commands::startDrawing);
    run();
    // One byte per pixel; 340 is a multiple of 4, so the bitmap's rows need no padding.
    EXPECT_EQ(bits().size(), 340u * 100u);
}

// The new size is the selection times the scale that fits it into the client:
// width trunc(scale × sw) in double, height trunc(s1 × sh) with s1 the scale
// rounded to single precision and the product taken exactly. Worked by hand for
// a 340 × 250 client:
//   15 × 3:   scale = min(340/15, 250/3) = 22.666…; width trunc(22.666…·15) = 340;
//             s1 = 11883861·2^-19 = 22.66666603…; 3·s1 = 67.9999981 → 67
//             (a single product rounds to 68.0 first; the double scale gives 68).
//   20 × 30:  scale = min(17, 8.333…) = 8.333…; width trunc(166.67) = 166;
//             s1 = 8738133·2^-20 = 8.33333301…; 30·s1 = 249.9999905 → 249
//             (the double scale gives 250.000000000000003 → 250).
//   170 × 50: scale = min(2, 5) = 2; 340 × 100.
//   7 × 9:    scale = min(48.57, 27.777…) = 27.777…; width trunc(194.44) = 194;
//             s1 = 14563556·2^-19 = 27.7777786…; 9·s1 = 250.0000076 → 250.
//   33 × 7:   scale = min(10.3030…, 35.71) = 10.3030…; width trunc(340.0) = 340;
//             s1 = 10.30303001…; 7·s1 = 72.1212 → 72.
//   100 × 100: scale = min(3.4, 2.5) = 2.5; 250 × 250.
TEST_F(Zoom, TheNewSizeTruncatesTheSingleScaleTimesTheSelection) {
    // sw and sh are the sides of the selection, width and height the picture size expected after
    // the zoom.
    struct Case {
        int sw, sh, width, height;
    };
    for (const Case c : {Case{15, 3, 340, 67}, Case{20, 30, 166, 249}, Case{170, 50, 340, 100}, Case{7, 9, 194, 250},
                         Case{33, 7, 340, 72}, Case{100, 100, 250, 250}}) {
        // A zoom changes the picture's size, and the cases are worked out for 340 x 250, so each
        // one starts afresh.
        freshMachine();
        drawn([](PictureSettings& s) {
            s.autoZoom = 0;
            s.autoStart = 0;
        });
        // From (10, 10) even the largest selection stays inside the picture, so clamping does not
        // alter the sides. The 15 x 3 selection still counts as a drag because its width passes
        // the drag distance.
        drag(10, 10, 10 + c.sw, 10 + c.sh);
        post(commands::zoomIn);
        run();
        EXPECT_EQ(+p().settings.pictureWidth, c.width) << c.sw << " x " << c.sh << " selection";
        EXPECT_EQ(+p().settings.pictureHeight, c.height) << c.sw << " x " << c.sh << " selection";
        plat::DestroyWindow(window());
    }
}

TEST_F(Zoom, AutozoomAndAutostartDrawTheZoomedArea) {
    drawn([](PictureSettings& s) { s.autoStart = 1; });
    // No command is posted after this: the release of the button alone has to bring about the zoom
    // and the drawing.
    drag(10, 20, 180, 70);
    run();
    EXPECT_EQ(+p().settings.pictureHeight, 100);
    EXPECT_EQ(bits().size(), 340u * 100u);
    EXPECT_EQ(plat::headless::title(window()), "Spiralux");
    EXPECT_TRUE(selection().empty()) << "the run clears the selection";
}

TEST_F(Zoom, ZoomInWithoutASelectionWarns) {
    drawn();
    post(commands::zoomIn);
    run();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"You must select a zoom area first!"});
}

TEST_F(Zoom, SelectionsWhilePausedOrAnimatingButNotWhileDrawing) {
    drawn(noAutoZoom);
    post(commands::startDrawing);
    // Queued behind Start drawing before anything runs, so the pause catches the picture
    // unfinished.
    post(commands::pauseDrawing);
    run();
    ASSERT_EQ(p().drawState, Paused);
    drag(20, 20, 60, 60);
    EXPECT_FALSE(selection().empty()) << "while paused";
    EXPECT_EQ(p().drawState, Paused) << "a selection does not end the paused run";
    // The state is set by hand, as only the mouse handling is tested and no film is needed.
    p().drawState = Animating;
    drag(30, 30, 90, 70);
    EXPECT_EQ(selection().right, 90) << "while animating";
    p().drawState = Drawing;
    // Had this press been accepted, the selection's right edge would be 50 and no longer 90.
    mouseDown(window(), 5, 5);
    mouseMove(window(), 50, 50);
    mouseUp(window(), 50, 50);
    run();
    EXPECT_EQ(selection().right, 90) << "a press while drawing starts nothing";
    // The run begun above is in truth still paused, so the state is put back to match it.
    p().drawState = Paused;
}

// The line of a zoom into a new instance, as WinExec receives it.
class ZoomToNewWindow : public Zoom {};

TEST_F(ZoomToNewWindow, StartsTheNextInstanceWithTheLineAndPutsThePaletteOnTheClipboard) {
    drawn([](PictureSettings& s) {
        s.zoomToNewWindow = 1;
        s.autoZoom = 1;
    });
    drag(10, 20, 180, 70);
    run();
    const auto started = plat::headless::processesStarted();
    ASSERT_EQ(started.size(), 1u);
    const std::string& line = started[0];
    // Level 1, then the new size in hexadecimal: 154 is 340 and 64 is 100, from the 170 x 50
    // selection doubled.
    EXPECT_EQ(line.rfind("spiralux 1 154 64 ", 0), 0u) << line;
    PictureSettings child{};
    // The 9 skips "spiralux " with its space, as a program receives its command line without its
    // own name. The result 1 is the zoom level of the new instance.
    EXPECT_EQ(parseSettingsLine(line.c_str() + 9, child), 1);
    EXPECT_EQ(+child.areaWidth, 1.5);
    EXPECT_EQ(+p().settings.areaWidth, 3.0) << "this window keeps its area";
    EXPECT_TRUE(plat::headless::clipboardContents().palette.has_value());
}

TEST_F(ZoomToNewWindow, TheLineLimitIs132Characters) {
    ASSERT_TRUE(start());
    // The length with a centre of 0.0, which takes up a single digit, is the base for reaching the
    // limit exactly.
    const std::size_t base = writeSettingsLine(p().settings, 0, 340, 100, 0.0, 0.0, 1.0).size();
    // Also keeps the unsigned 132 - base below from wrapping round.
    ASSERT_LT(base, 132u);
    // 10 to the power n has n + 1 digits, n more than the single 0, so n = 132 - base fills the
    // line to 132 characters. The next assertion confirms that the number is written out that way.
    const double at132 = std::pow(10.0, static_cast<double>(132 - base));
    ASSERT_EQ(writeSettingsLine(p().settings, 0, 340, 100, at132, 0.0, 1.0).size(), 132u);
    plat::ClipboardContents kept;
    kept.palette = std::vector<std::uint8_t>{0x00, 0x03, 0x01, 0x00, 1, 2, 3, 0};
    // A known palette on the clipboard would show any overwriting by the refused start.
    plat::headless::setClipboardContents(kept);
    // Ten times the value has one digit more, which makes 133 characters. The length must be
    // checked before the palette is put on the clipboard.
    launchZoomInstance(window(), 340, 100, at132 * 10, 0.0, 1.0);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Command line for next instance longer than 132 characters"});
    EXPECT_TRUE(plat::headless::processesStarted().empty());
    EXPECT_EQ(*plat::headless::clipboardContents().palette, *kept.palette) << "clipboard untouched";
    // The limit itself is still allowed: the same call with exactly 132 characters starts the
    // process.
    launchZoomInstance(window(), 340, 100, at132, 0.0, 1.0);
    EXPECT_EQ(plat::headless::processesStarted().size(), 1u);
    EXPECT_EQ(plat::headless::processesStarted()[0].size(), 132u);
}

TEST_F(ZoomToNewWindow, AFailedStartIsReportedAndThisWindowCarriesOn) {
    struct Case {
        plat::UINT result;
        const char* message;
    };
    // Result 8 has a text of its own; the other results appear as a number in the message.
    for (const Case c : {Case{8, "Could not create new instance (not enough memory)"},
                         Case{2, "Could not create new instance (2)"}, Case{5, "Could not create new instance (5)"}}) {
        freshMachine();
        ASSERT_TRUE(start());
        // Makes the next start fail with this result, so no real process is involved.
        plat::headless::failWinExec(c.result);
        launchZoomInstance(window(), 340, 100, -0.5, 0.1, 1.0);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(+p().settings.areaWidth, 3.0);
        plat::DestroyWindow(window());
    }
}

TEST_F(ZoomToNewWindow, ANewInstanceTakesItsSettingsAndThePaletteFromItsParent) {
    // The parent's palette on the clipboard: a grey ramp of 16 entries.
    std::vector<std::uint8_t> record{0x00, 0x03, 16, 0};
    // Entry i has the grey value i * 16, from 0 to 240, so every value fits a byte and entry 5 can
    // be recognised by its 80.
    for (int i = 0; i < 16; ++i)
        record.insert(record.end(), {static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(i * 16),
                                     static_cast<std::uint8_t>(i * 16), 0});
    plat::ClipboardContents parent;
    parent.palette = record;
    // The clipboard must be filled before the program starts, because the new instance takes over
    // the palette during start-up.
    plat::headless::setClipboardContents(parent);
    PictureSettings s{};
    setStartupDefaults(s);
    s.backgroundIndex = 3;
    // Level 0 is the parent's; the line carries the level of the child, which is why zoomLevel is
    // 1 below.
    const std::string line = writeSettingsLine(s, 0, 340, 100, -0.75, 0.1, 0.5);
    ASSERT_TRUE(startProgram(plat::HINSTANCE{1}, plat::HINSTANCE{}, line.c_str() + 9, plat::SW_SHOWNORMAL));
    run();
    EXPECT_EQ(p().zoomLevel, 1);
    // 16 can only come from the clipboard record, whose ramp has 16 entries.
    EXPECT_EQ(+p().settings.paletteSize, 16);
    EXPECT_EQ(+p().settings.backgroundIndex, 3) << "taken from the line, not recomputed";
    EXPECT_EQ(+p().settings.zoomToNewWindow, 1);
    EXPECT_EQ(plat::headless::title(window()), "Spiralux - zoom 1");
    ASSERT_EQ(bits().size(), 340u * 100u) << "Autostart drew the zoomed area at once";
    const auto h = header();
    // The colour table follows the 40-byte bitmap header with 4 bytes per entry, so byte 60 is the
    // first one of entry 5: 5 * 16 = 80.
    EXPECT_EQ(h[40 + 4 * 5 + 0], 80) << "colour table from the inherited palette";
}

TEST_F(ZoomToNewWindow, ZoomLevelTenTravelsAsAAndIsShownInTheTitle) {
    PictureSettings s{};
    setStartupDefaults(s);
    // A parent at level 9 starts a child at level 10. The line writes that as the hexadecimal
    // digit a, which keeps it to one character, while the title shows it in decimal.
    const std::string line = writeSettingsLine(s, 9, 200, 120, -0.75, 0.1, 0.5);
    ASSERT_EQ(line.substr(0, 11), "spiralux a ");
    ASSERT_TRUE(startProgram(plat::HINSTANCE{1}, plat::HINSTANCE{}, line.c_str() + 9, plat::SW_SHOWNORMAL));
    run();
    EXPECT_EQ(p().zoomLevel, 10);
    EXPECT_EQ(plat::headless::title(window()), "Spiralux - zoom 10");
}

}  // namespace
}  // namespace spiralux::testing

namespace spiralux::testing {
namespace {

// Run in a copy of this test program that has made itself unreachable: the
// new instance cannot be started, the user is told, and this window goes on.
TEST_F(ZoomToNewWindow, UnreachableExecutableInner) {
    // The variable is set only for the copy. Without this check the chmod below would take the
    // execute permission from the real test program.
    if (!std::getenv("SPIRALUX_UNREACHABLE_COPY")) GTEST_SKIP() << "runs inside the copy started by the next test";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    // Mode 0644 leaves nobody the right to execute the file. The process already running from it
    // goes on.
    ASSERT_EQ(chmod(self.c_str(), 0644), 0);
    ASSERT_TRUE(start());
    // From here WinExec really tries to start a process instead of only recording the line, so the
    // error comes from the system.
    plat::headless::startRealProcesses(true);
    launchZoomInstance(window(), 340, 100, -0.5, 0.1, 1.0);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Could not create new instance (5)"});
    EXPECT_TRUE(plat::IsWindow(window()));
    EXPECT_EQ(+p().settings.areaWidth, 3.0);
}

TEST_F(ZoomToNewWindow, AnUnreachableExecutableCannotStartTheNextInstance) {
    // Keeps a copy from making and starting further copies.
    if (std::getenv("SPIRALUX_UNREACHABLE_COPY")) GTEST_SKIP();
    // The process id in the name keeps test programs running at the same time from using each
    // other's copy.
    const std::string copy =
        std::string(plat::executableFolder()) + "program_test_unreachable_" + std::to_string(getpid());
    // The copy takes over the permissions of the original, so it can be executed until it removes
    // that right itself.
    std::filesystem::copy_file(std::filesystem::read_symlink("/proc/self/exe"), copy,
                               std::filesystem::copy_options::overwrite_existing);
    // The quotes protect a path with spaces. Both output streams go to the log, so a failure
    // inside the copy can be shown here.
    const std::string command = "SPIRALUX_UNREACHABLE_COPY=1 '" + copy +
                                "' --gtest_filter=ZoomToNewWindow.UnreachableExecutableInner > '" + copy + ".log' 2>&1";
    // Waits until the copy has ended, so its log is complete when it is read.
    const int status = std::system(command.c_str());
    std::ifstream log(copy + ".log");
    const std::string output((std::istreambuf_iterator<char>(log)), {});
    EXPECT_EQ(status, 0) << output;
    // The exit status alone is not enough: a copy that skipped the test or matched none would also
    // end with 0, but would not report one test passed.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    // The checks above are EXPECTs, which do not end the test, so the copy and its log are removed
    // after a failure too.
    std::filesystem::remove(copy);
    std::filesystem::remove(copy + ".log");
}

}  // namespace
}  // namespace spiralux::testing
