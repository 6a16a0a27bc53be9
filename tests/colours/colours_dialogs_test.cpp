// The Colors menu's dialogs, worked through their controls by scripts.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/colours/colour_dialogs.h"
#include "app/colours/palette_build.h"
#include "app/colours/palette_model.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "tests/support/program_fixture.h"

namespace plat {
// The operator stands in the namespace of PALETTEENTRY because the comparison of two vectors finds
// it there by argument-dependent lookup; in the test's own namespace it would not be found.
bool operator==(const PALETTEENTRY& a, const PALETTEENTRY& b) {
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue && a.peFlags == b.peFlags;
}
}  // namespace plat

namespace spiralux::testing {
namespace {

using plat::headless::DialogDriver;
namespace pal = controls::palette;
namespace in = controls::intensity;

using Entries = std::vector<plat::PALETTEENTRY>;

// Packs the entry as 0xRRGGBB, the form in which pixel() returns a colour, and leaves out the
// flags: (255, 255, 0) becomes 0xFFFF00.
std::uint32_t rgb(const plat::PALETTEENTRY& e) {
    return static_cast<std::uint32_t>(e.peRed) << 16 | static_cast<std::uint32_t>(e.peGreen) << 8 | e.peBlue;
}

// The tests open a dialog through openWith, work its controls in the script, and compare three
// views of the colours: the picture palette, the working palette's record and the pixels on the
// dialog's strip. built() supplies the expected entries from the present settings.
class ColoursDialogs : public ProgramTest {
protected:
    // The program is started but nothing is drawn; tests that need a picture post startDrawing
    // themselves.
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(start());
        run();
    }
    // SetUp has already started the program on the default display, so that window is destroyed
    // before the machine is replaced and the program started again.
    void startOn(const plat::headless::DisplayModel& display) {
        plat::DestroyWindow(window());
        freshMachine(display);
        ASSERT_TRUE(start());
        run();
    }
    // The next dialog opened from inside the current one.
    static void thenScript(std::function<void(DialogDriver&)> script) {
        // The script has to be registered before the click that opens the inner dialog, since that
        // click returns only after the inner dialog has closed. It is captured by value, so it
        // outlives this call.
        plat::headless::scriptDialog([script](DialogDriver& d, const std::string&) { script(d); });
    }
    Entries pictureEntries(int count = -1) {
        // A negative count stands for all device colours. On the default display these go beyond
        // the 236 entries that the tests check as the picture's own.
        if (count < 0) count = p().settings.deviceColours;
        Entries e(static_cast<std::size_t>(count));
        plat::GetPaletteEntries(p().colours.picturePalette, 0, static_cast<plat::UINT>(count), e.data());
        return e;
    }
    Entries recordEntries() {
        WorkingPaletteLock record(p().colours.workingPalette);
        // The returned vector is built before the lock's destructor runs, so the entries are read
        // while the record is still locked.
        return Entries(record.entries(), record.entries() + p().settings.deviceColours);
    }
    // The palette built from these settings.
    Entries built(const PictureSettings& s) {
        // Uses the settings as they are at the moment of the call, so a call inside a script
        // follows each key colour just pressed.
        Entries e(static_cast<std::size_t>(s.deviceColours));
        buildPalette(s, e.data(), s.deviceColours);
        return e;
    }
    static KeyColour key(int r, int g, int b) {
        return KeyColour{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 0};
    }
    // Compares the three channels only; the fourth member of KeyColour does not count.
    static bool sameKey(const KeyColour& a, const KeyColour& b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
    static std::uint32_t pixel(const DialogDriver& d, int x, int y) {
        return plat::headless::surfacePixel(d.window(), x, y);
    }
    // Swatch i of the strip starts at trunc(w * i), w = (client width + 1) / paletteSize.
    void expectStripShows(const DialogDriver& d, const Entries& entries, const char* when) {
        plat::RECT client;
        plat::GetClientRect(d.window(), &client);
        const int count = p().settings.paletteSize;
        // The division is done in float and each start is cut to a whole pixel, as the rule above
        // says. With client.right = 471 and 236 colours, w is 2 and swatch 5 starts at x = 10.
        const float w = static_cast<float>(client.right + 1) / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            const int x = static_cast<int>(w * static_cast<float>(i));
            // The first column of a swatch is read, so a strip shifted right by one pixel fails
            // wherever neighbours differ. Rows 0 and 109 are the top and bottom of the strip.
            ASSERT_EQ(pixel(d, x, 0), rgb(entries[static_cast<std::size_t>(i)])) << when << ", swatch " << i;
            ASSERT_EQ(pixel(d, x, 109), rgb(entries[static_cast<std::size_t>(i)])) << when << ", swatch " << i;
        }
        // The last swatch must reach the right edge, leaving no gap from the rounding.
        EXPECT_EQ(pixel(d, client.right - 1, 50), rgb(entries[static_cast<std::size_t>(count - 1)])) << when;
    }
};

TEST_F(ColoursDialogs, PaletteSetNewLaysDownKeyColoursFromTheFirstShowingEachAtOnce) {
    // A drawn picture is needed here because the test ends by reading the bitmap's colour table
    // through header().
    post(commands::startDrawing);
    run();
    // Only four of the eight key colours are replaced below; this copy shows that positions 4 to 7
    // stay untouched.
    const std::array<KeyColour, 8> before = [&] {
        std::array<KeyColour, 8> k{};
        std::copy(std::begin(p().settings.keyColours), std::end(p().settings.keyColours), k.begin());
        return k;
    }();
    openWith(commands::palette, [&](DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Palette");
        EXPECT_FALSE(d.checked(pal::setNew));
        for (int id : pal::keyColourButtons) EXPECT_FALSE(d.enabled(id)) << id;
        EXPECT_EQ(plat::GetFocus(), plat::GetDlgItem(d.window(), plat::IDOK));
        expectStripShows(d, pictureEntries(), "at opening");
        EXPECT_EQ(pixel(d, 0, 110), 0xFFFFFFu) << "the strip is 110 pixels high";

        d.click(pal::setNew);
        for (int id : pal::keyColourButtons) EXPECT_TRUE(d.enabled(id)) << id;
        const struct {
            int button;
            int position;
            KeyColour colour;
        } presses[] = {{pal::red, 0, key(1, 0, 0)},
                       {pal::green, 1, key(0, 1, 0)},
                       {pal::blue, 2, key(0, 0, 1)},
                       {pal::white, 3, key(1, 1, 1)}};
        for (const auto& press : presses) {
            d.click(press.button);
            EXPECT_TRUE(sameKey(p().settings.keyColours[press.position], press.colour)) << press.position;
            // The position points at the next key colour to be replaced, so it is one past the one
            // just set. The unary plus makes a plain int of the field, which gtest prints as a
            // number.
            EXPECT_EQ(+p().colours.dialogs.setNewPosition, press.position + 1);
            // The palette is rebuilt from the key colours after every press, without waiting for
            // OK.
            expectStripShows(d, built(p().settings), "after a press");
        }
        for (int k = 4; k < 8; ++k) EXPECT_TRUE(sameKey(p().settings.keyColours[k], before[k])) << k;
        d.click(plat::IDOK);
    });
    EXPECT_EQ(pictureEntries(), built(p().settings));
    EXPECT_EQ(recordEntries(), built(p().settings));
    EXPECT_EQ(+p().colours.colourTableStale, 0) << "the main window was repainted with the new colour table";
    const auto h = header();
    const Entries expected = built(p().settings);
    for (int i = 0; i < 236; ++i) {
        const auto& e = expected[static_cast<std::size_t>(i)];
        // The colour table follows the 40-byte bitmap header with four bytes per entry in the
        // order blue, green, red, reserved. Red of entry i is therefore at 40 + 4*i + 2 and blue
        // at 40 + 4*i.
        ASSERT_EQ(h[40 + 4 * i + 2], e.peRed) << i;
        ASSERT_EQ(h[40 + 4 * i], e.peBlue) << i;
    }
    // The cycle goes on where it stopped; Set New starts it again.
    openWith(commands::palette, [&](DialogDriver& d) {
        EXPECT_EQ(+p().colours.dialogs.setNewPosition, 4);
        d.click(pal::setNew);
        EXPECT_EQ(+p().colours.dialogs.setNewPosition, 0);
        // A second click takes the check mark off again, which disables the colour buttons.
        d.click(pal::setNew);
        EXPECT_FALSE(d.enabled(pal::red));
        d.click(plat::IDCANCEL);
    });
}

TEST_F(ColoursDialogs, PaletteClearThenCancelRestoresTheColoursButKeepsTheWhiteKeyColours) {
    const Entries original = pictureEntries();
    openWith(commands::palette, [&](DialogDriver& d) {
        d.click(pal::clear);
        const Entries white = pictureEntries();
        for (int i = 0; i < 236; ++i) ASSERT_EQ(rgb(white[static_cast<std::size_t>(i)]), 0xFFFFFFu) << i;
        expectStripShows(d, white, "after Clear");
        d.click(plat::IDCANCEL);
    });
    EXPECT_EQ(pictureEntries(), original);
    EXPECT_EQ(recordEntries(), original);
    // Cancel puts back the palette entries but not the key colours, so the settings no longer
    // describe the palette on show. The second dialog below relies on this.
    for (const KeyColour& k : p().settings.keyColours) EXPECT_TRUE(sameKey(k, key(1, 1, 1)));
    EXPECT_EQ(+p().colours.colourTableStale, 1) << "Cancel repaints nothing";
    // The next press rebuilds from the white key colours.
    openWith(commands::palette, [&](DialogDriver& d) {
        d.click(pal::setNew);
        d.click(pal::black);
        const Entries e = pictureEntries();
        // Black replaces the first key colour and the other seven are white. Entry 29 is where the
        // second key colour stands; entry 235, the last, is near the end of the ramp from the
        // eighth key colour back to the first, so it is almost black.
        EXPECT_EQ(rgb(e[0]), 0x000000u);
        EXPECT_EQ(rgb(e[29]), 0xFFFFFFu);
        EXPECT_EQ(rgb(e[235]), 0x070707u);
        d.click(pal::original);
        // Cancel had restored the entries, so these are also the colours this second dialog opened
        // with.
        EXPECT_EQ(pictureEntries(), original);
        EXPECT_EQ(+p().colours.dialogs.setNewPosition, 1) << "Original leaves the cycle where it is";
        d.click(plat::IDOK);
    });
}

TEST_F(ColoursDialogs, PaletteOnATwoColourDisplayAlternatesBetweenTheFirstTwoKeyColours) {
    startOn(plat::headless::display2);
    ASSERT_EQ(+p().settings.deviceColours, 2);
    openWith(commands::palette, [&](DialogDriver& d) {
        d.click(pal::setNew);
        // The position wraps at two: red goes to 0, green to 1, then cyan replaces red and magenta
        // replaces green, which is what the two key colours show at the end.
        const int expected[] = {1, 0, 1, 0};
        const int buttons[] = {pal::red, pal::green, pal::cyan, pal::magenta};
        for (int i = 0; i < 4; ++i) {
            d.click(buttons[i]);
            EXPECT_EQ(+p().colours.dialogs.setNewPosition, expected[i]) << i;
        }
        EXPECT_TRUE(sameKey(p().settings.keyColours[0], key(0, 1, 1)));
        EXPECT_TRUE(sameKey(p().settings.keyColours[1], key(1, 0, 1)));
        d.click(plat::IDOK);
    });
}

TEST_F(ColoursDialogs, PaletteOkKeepsABackgroundInsideThePaletteElseTakesTheEntryNearestBlack) {
    struct Case {
        unsigned quantity;  // 0: none
        std::int16_t background, expected;
    };
    // A background counts as inside from 0 to paletteSize - 1. With 16 entries, 15 stays, while 16
    // and -1 both give way to entry 10.
    const Case cases[] = {
        {0, 145, 145},
        {0, 3, 3},
        {commands::sixteenColours, 145, 10},  // 16 entries: entry 10 is black
        {commands::sixteenColours, -1, 10},
        {commands::sixteenColours, 15, 15},  // the last entry is still inside
        {commands::sixteenColours, 16, 10},  // one past it is not
        {commands::twoColours, 1, 1},
        {commands::twoColours, 5, 0},  // blue is nearer black than yellow
    };
    for (const Case& c : cases) {
        startOn(plat::headless::trueColourDisplay);
        if (c.quantity != 0) {
            post(c.quantity);
            run();
        }
        // Set only after the quantity command has run, so whatever that command does to the
        // background cannot disturb the case.
        p().settings.backgroundIndex = c.background;
        openWith(commands::palette, [](DialogDriver& d) { d.click(plat::IDOK); });
        EXPECT_EQ(+p().settings.backgroundIndex, c.expected) << c.quantity << " " << c.background;
        // The same value is tried again with Cancel, which must leave even an index outside the
        // palette alone.
        p().settings.backgroundIndex = c.background;
        openWith(commands::palette, [](DialogDriver& d) { d.click(plat::IDCANCEL); });
        EXPECT_EQ(+p().settings.backgroundIndex, c.background) << "Cancel leaves it";
    }
}

TEST_F(ColoursDialogs, PaletteWithoutMemoryForItsCopyWarnsAndCloses) {
    plat::headless::failLocalAlloc(1);
    // The menu is picked directly, without a script, because the dialog closes before it is shown
    // and no script would get to run.
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::palette));
    run();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Not enough memory for palette"});
    EXPECT_TRUE(plat::headless::dialogsShown().empty()) << "closed before it was shown";
    // A modal dialog disables its owner; the main window must be usable again although the dialog
    // failed.
    EXPECT_TRUE(plat::IsWindowEnabled(window()));
}

TEST_F(ColoursDialogs, BackgroundPicksTheIndexUnderTheMouse) {
    struct Case {
        const plat::headless::DisplayModel* display;
        unsigned quantity;
        const char* where;
        int x, y;  // negative: from the right or bottom edge of the client area
        int picked;
    };
    // With 236 entries the grid has 8 rows of 29 cells, so it ends at entry 231. It stops 40
    // pixels above the client area's bottom: -41 is its last pixel row, -40 its edge and still the
    // last cell, and the band below picks 0. With 16 entries there are 8 rows of 2 cells, the last
    // being 7*2 + 1 = 15.
    const Case cases[] = {
        {&plat::headless::trueColourDisplay, 0, "top left cell", 2, 2, 0},
        {&plat::headless::trueColourDisplay, 0, "bottom right cell", -1, -41, 231},
        {&plat::headless::trueColourDisplay, 0, "grid's bottom edge", -1, -40, 231},
        {&plat::headless::trueColourDisplay, 0, "second row, third column", 30, 25, 31},
        {&plat::headless::trueColourDisplay, 0, "bottom band", 100, -20, 0},
        {&plat::headless::trueColourDisplay, commands::sixteenColours, "16: second column, last row", -5, -45, 15},
        {&plat::headless::display2, 0, "2 colours: lower half", 50, -50, 1},
        {&plat::headless::display2, 0, "2 colours: upper half", 50, 10, 0},
    };
    for (const Case& c : cases) {
        startOn(*c.display);
        if (c.quantity != 0) {
            post(c.quantity);
            run();
        }
        // No case expects 99, so a click that picked nothing cannot pass by chance.
        p().settings.backgroundIndex = 99;
        openWith(commands::background, [&](DialogDriver& d) {
            EXPECT_EQ(d.caption(), "Background");
            plat::RECT client;
            plat::GetClientRect(d.window(), &client);
            // A negative offset counts from the client size, so -1 is the last column inside.
            const int x = c.x < 0 ? client.right + c.x : c.x;
            const int y = c.y < 0 ? client.bottom + c.y : c.y;
            d.mouseDown(x, y);
            d.mouseUp(x, y);
            d.click(plat::IDOK);
        });
        EXPECT_EQ(+p().settings.backgroundIndex, c.picked) << c.where;
    }
}

TEST_F(ColoursDialogs, BackgroundShowsThePickedColourInItsCaptionWhileDragging) {
    openWith(commands::background, [&](DialogDriver& d) {
        plat::RECT client;
        plat::GetClientRect(d.window(), &client);
        // The grid: 8 rows of 29 cells over the client area less the bottom 40 pixels.
        const int w = client.right, h = client.bottom - 40;
        const Entries e = pictureEntries();
        // The corners of the layout: both ends of the first row, the start of the second, the
        // start of row 5 (5*29 = 145) and the last cell.
        for (int index : {0, 28, 29, 145, 231}) {
            const int row = index / 29, col = index % 29;
            // Takes the middle between the cell's two edges, each cut to a whole pixel, so the
            // sample stays clear of the borders with neighbouring cells.
            const int x = (w * col / 29 + w * (col + 1) / 29) / 2, y = (h * row / 8 + h * (row + 1) / 8) / 2;
            ASSERT_EQ(pixel(d, x, y), rgb(e[static_cast<std::size_t>(index)])) << index;
        }
        d.mouseDown(2, 2);
        EXPECT_EQ(d.caption(), "R 0   G 0   B 255");
        // The capture makes mouse moves outside the dialog reach it too, which the move to (-30,
        // 20) depends on.
        EXPECT_EQ(plat::GetCapture(), d.window());
        d.mouseMove(w - 1, h - 1);
        EXPECT_EQ(d.caption(), "R 0   G 38   B 255");  // entry 231, on the ramp from cyan to blue
        d.mouseMove(-30, 20);                          // beyond the dialog, still captured: 0, caption kept
        EXPECT_EQ(d.caption(), "R 0   G 38   B 255");
        d.mouseMove((w * 5 / 29 + w * 6 / 29) / 2, (h * 5 / 8 + h * 6 / 8) / 2);  // row 5, column 5: entry 150
        // Point (0, 0) lies in cell 0, so the 150 checked at the end proves that letting go does
        // not pick again.
        d.mouseUp(0, 0);  // the button is let go anywhere: the last pick counts
        EXPECT_EQ(plat::GetCapture(), plat::HWND{});
        d.mouseMove(2, 2);
        EXPECT_EQ(d.caption(), "R " + std::to_string(e[150].peRed) + "   G " + std::to_string(e[150].peGreen) +
                                   "   B " + std::to_string(e[150].peBlue))
            << "no pick without the button";
        d.click(plat::IDOK);
    });
    EXPECT_EQ(+p().settings.backgroundIndex, 150);
}

TEST_F(ColoursDialogs, BackgroundCancelOrOkWithoutAPickLeavesTheIndex) {
    openWith(commands::background, [](DialogDriver& d) {
        d.mouseDown(2, 2);
        d.mouseUp(2, 2);
        d.click(plat::IDCANCEL);
    });
    EXPECT_EQ(+p().settings.backgroundIndex, 145);
    openWith(commands::background, [](DialogDriver& d) { d.click(plat::IDOK); });
    EXPECT_EQ(+p().settings.backgroundIndex, 145);
    openWith(commands::background, [](DialogDriver& d) {
        // Enter closes the dialog while the button is still down. The index must stay, and the
        // mouse capture must be given up, as the last check shows.
        d.mouseDown(2, 2);  // pressed, never let go: no completed pick
        d.pressEnter();
    });
    EXPECT_EQ(+p().settings.backgroundIndex, 145);
    EXPECT_EQ(plat::GetCapture(), plat::HWND{});
}

TEST_F(ColoursDialogs, IntensityRescalesEachChannelFromItsValueAtOpening) {
    post(commands::startDrawing);
    run();
    const Entries original = pictureEntries();
    openWith(commands::intensity, [&](DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Color Intensity");
        EXPECT_EQ(plat::GetFocus(), plat::GetDlgItem(d.window(), in::redBar));
        for (int id : {in::redValue, in::greenValue, in::blueValue}) EXPECT_EQ(d.text(id), "255");
        d.scroll(in::redBar, plat::SB_THUMBTRACK, 128);
        EXPECT_EQ(d.text(in::redValue), "128");
        const Entries e = pictureEntries();
        for (int i = 0; i < 236; ++i) {
            const auto& o = original[static_cast<std::size_t>(i)];
            // Each value is worked out from the palette at opening, with integer division by the
            // opening intensity of 255: 255 gives 128, and 8 gives 1024 / 255 = 4.
            ASSERT_EQ(e[static_cast<std::size_t>(i)].peRed, o.peRed * 128 / 255) << i;
            ASSERT_EQ(e[static_cast<std::size_t>(i)].peGreen, o.peGreen) << i;
        }
        EXPECT_EQ(e[0x1D].peRed, 128);  // entry 29 was (255, 255, 0)
        EXPECT_EQ(e[1].peRed, 4);       // entry 1 was (8, 8, 247)
        EXPECT_EQ(e[236], original[236]) << "the system entries stay";
        d.click(plat::IDOK);
    });
    EXPECT_EQ(+p().settings.intensityRed, 128);
    // The working palette's record has to follow the palette object, or later work from the record
    // would bring back the old reds.
    EXPECT_EQ(recordEntries(), pictureEntries());
    EXPECT_EQ(+p().colours.colourTableStale, 0) << "OK repaints the picture";
}

TEST_F(ColoursDialogs, IntensityScrollCodes) {
    struct Case {
        const char* name;
        plat::WORD code;
        int thumb;
        int from, to;
    };
    // A line moves by 1 and a page by 25, held within 0 to 255: a page left from 10 stops at 0,
    // not -15. The last case passes thumb 0 and still stays at 100, so the thumb value is ignored
    // for that code.
    const Case cases[] = {
        {"line left", plat::SB_LINEUP, 0, 100, 99},         {"line right", plat::SB_LINEDOWN, 0, 100, 101},
        {"page left", plat::SB_PAGEUP, 0, 100, 75},         {"page right", plat::SB_PAGEDOWN, 0, 100, 125},
        {"page left held at 0", plat::SB_PAGEUP, 0, 10, 0}, {"line right held at 255", plat::SB_LINEDOWN, 0, 255, 255},
        {"thumb", plat::SB_THUMBPOSITION, 0, 100, 0},       {"other codes", plat::SB_ENDSCROLL, 0, 100, 100},
    };
    for (const Case& c : cases) {
        // Written straight into the settings; the dialog takes its scroll position from there when
        // it opens.
        p().settings.intensityGreen = static_cast<std::uint8_t>(c.from);
        openWith(commands::intensity, [&](DialogDriver& d) {
            EXPECT_EQ(d.scrollPosition(in::greenBar), c.from);
            d.scroll(in::greenBar, c.code, c.thumb);
            EXPECT_EQ(d.scrollPosition(in::greenBar), c.to) << c.name;
            EXPECT_EQ(d.text(in::greenValue), std::to_string(c.to)) << c.name;
            EXPECT_EQ(+p().settings.intensityGreen, c.to) << c.name;
            d.click(plat::IDCANCEL);
        });
        EXPECT_EQ(+p().settings.intensityGreen, c.from) << c.name << ": Cancel puts it back";
    }
}

TEST_F(ColoursDialogs, IntensityOpenedAtZeroDividesByOneAndHoldsComponentsAt255) {
    // Red at 0 with a palette that still has its reds (built at 255): the divisor is 1.
    p().settings.intensityRed = 0;
    const Entries original = pictureEntries();
    openWith(commands::intensity, [&](DialogDriver& d) {
        EXPECT_EQ(d.text(in::redValue), "0");
        // Two steps bring red from 0 to 2. Both are computed from the entries at opening, so 8
        // becomes 8*2/1 = 16, and 247 would become 494 and is held at 255.
        d.scroll(in::redBar, plat::SB_LINEDOWN);
        d.scroll(in::redBar, plat::SB_LINEDOWN);
        const Entries e = pictureEntries();
        for (int i = 0; i < 236; ++i) {
            const int o = original[static_cast<std::size_t>(i)].peRed;
            ASSERT_EQ(e[static_cast<std::size_t>(i)].peRed, std::min(o * 2, 255)) << i;
        }
        d.click(plat::IDCANCEL);
    });
    EXPECT_EQ(+p().settings.intensityRed, 0);
    EXPECT_EQ(pictureEntries(), original);
    EXPECT_EQ(recordEntries(), original);
}

TEST_F(ColoursDialogs, IntensityFromThePaletteDialogRepaintsItsStripAndOpensAtItsPlace) {
    const Entries original = pictureEntries();
    openWith(commands::palette, [&](DialogDriver& palette) {
        // The outer driver is captured by reference, which works because the Palette dialog stays
        // open for as long as the inner script runs.
        thenScript([&](DialogDriver& d) {
            // Not centred: at the template's place in the Palette dialog's client area.
            const plat::RECT r = d.windowRect();
            const plat::RECT owner = palette.windowRect();
            plat::RECT client;
            plat::GetClientRect(palette.window(), &client);
            // The window is wider than its client area by a border on each side, so half the
            // difference is one border.
            const int border = (owner.right - owner.left - client.right) / 2;
            // A dialog template counts in quarters of the base width and eighths of the base
            // height. With base units of 6 by 13 pixels, 40 across is 60 pixels and 24 down is 39.
            EXPECT_EQ(r.left, owner.left + border + 40 * 6 / 4);
            // Measured up from the bottom edge: less the border and the client height, this is the
            // top of the client area, with no need to know the caption's height.
            EXPECT_EQ(r.top, owner.bottom - border - client.bottom + 24 * 13 / 8);
            d.scroll(in::blueBar, plat::SB_THUMBTRACK, 0);
            Entries e = pictureEntries();
            for (int i = 0; i < 236; ++i) ASSERT_EQ(e[static_cast<std::size_t>(i)].peBlue, 0) << i;
            // The strip belongs to the dialog underneath, which must repaint while the Intensity
            // dialog is still open.
            expectStripShows(palette, e, "blue at 0");
            d.click(plat::IDCANCEL);
        });
        palette.click(pal::colourIntensity);
        // By now the inner dialog has closed, so its Cancel must have repainted the strip with the
        // restored colours.
        expectStripShows(palette, original, "after Cancel");
        EXPECT_EQ(plat::headless::dialogsShown(), (std::vector<std::string>{"PALETTE", "INTENSITA"}));
        palette.click(plat::IDOK);
    });
    EXPECT_EQ(pictureEntries(), original);
    EXPECT_EQ(+p().settings.intensityBlue, 255);
}

TEST_F(ColoursDialogs, IntensityWithoutMemoryForItsCopyWarnsAndCloses) {
    openWith(commands::palette, [&](DialogDriver& palette) {
        // Set only once the Palette dialog is open, so that the allocation that fails is the
        // Intensity dialog's copy and not the Palette dialog's own.
        plat::headless::failLocalAlloc(1);
        palette.click(pal::colourIntensity);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"Not enough memory for palette"});
        const plat::HWND focus = plat::GetFocus();
        // The focus must return to the Palette dialog; it may rest on the dialog itself or on one
        // of its controls, so both are accepted.
        EXPECT_TRUE(focus == palette.window() || plat::GetParent(focus) == palette.window());
        palette.click(plat::IDOK);
    });
    EXPECT_EQ(plat::headless::dialogsShown(), std::vector<std::string>{"PALETTE"});
}

}  // namespace
}  // namespace spiralux::testing
