// How drawn colours reach the surface on each display model: PALETTEINDEX
// through the selected palette, explicit entries, realisation on a palette
// display, nearest colours on 16- and 2-colour displays.
#include <optional>
#include <string>

#include "platform/core/gdi_state.h"
#include "tests/support/surface_fixture.h"

namespace plat::test {
namespace {

constexpr PALETTEENTRY entry(BYTE r, BYTE g, BYTE b, BYTE flags = 0) { return PALETTEENTRY{r, g, b, flags}; }
// The 16-bit index is split over two colour bytes, the low one in red and the high one in green.
// For 250 + 256 = 506 that gives red 250 and green 1, so code that looked at red alone would take
// it for entry 250.
constexpr PALETTEENTRY hardware(WORD index) { return PALETTEENTRY{LOBYTE(index), HIBYTE(index), 0, PC_EXPLICIT}; }

// Two colours, then explicit references to hardware entries 3, 11 and 250,
// and one whose green byte makes its index 250 + 256.
const std::vector<PALETTEENTRY> sample = {
    entry(10, 20, 30), entry(200, 100, 50), hardware(3), hardware(11), hardware(250), hardware(250 + 256),
};

// Each pass starts from a reset and picks the display before the window and its context exist, so
// the capabilities asked for are those of that model. The same class name is registered in each
// pass and must succeed each time.
TEST(DeviceCaps, ReportTheDisplayModel) {
    struct Case {
        headless::DisplayModel display;
        // numColors is -1 where the colours are too many to count and 20 on the palette display,
        // which counts the static colours and not the 256 hardware entries.
        int sizePalette, numColors, rasterCaps;
    };
    for (const Case& c :
         {Case{headless::trueColourDisplay, 0, -1, 0}, Case{headless::paletteDisplay256, 256, 20, RC_PALETTE},
          Case{headless::display16, 0, 16, 0}, Case{headless::display2, 0, 2, 0}}) {
        headless::reset();
        headless::setDisplay(c.display);
        WNDCLASS wc{};
        wc.lpfnWndProc = plainProc;
        wc.lpszClassName = "Caps";
        ASSERT_NE(RegisterClass(&wc), 0);
        HWND w = CreateWindow("Caps", "", WS_POPUP, 0, 0, 4, 4, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
        HDC dc = GetDC(w);
        EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), c.sizePalette);
        EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), c.numColors);
        // Masked with RC_PALETTE, so the other raster capability bits a display may report don't
        // affect the comparison.
        EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, c.rasterCaps);
        ReleaseDC(w, dc);
        EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 0) << "a released context reports nothing";
    }
}

// index is wrapped in PALETTEINDEX when drawing, while expected is a surface pixel as px builds
// it, not a COLORREF. A comparison with what SetPixel returns therefore has to go through
// colourOf.
struct IndexCase {
    std::string what;
    WORD index;
    std::uint32_t expected;
};

// Keeps the display that SurfaceTest sets up, unlike PaletteDisplay below, which opens another.
class TrueColourPalette : public SurfaceTest {};

// Without a hardware palette an explicit entry can only name a static colour; other hardware
// numbers show black. Entry 5 holds 506, and its black result proves that the green byte counts,
// as 250 alone would show green. The sample has six entries, so index 6 is the first one beyond it
// and falls back to entry 0.
TEST_F(TrueColourPalette, PaletteIndexShowsTheSelectedPalettesEntry) {
    HPALETTE palette = makePalette(sample);
    ASSERT_FALSE(isNull(palette));
    SelectPalette(dc, palette, FALSE);
    for (const IndexCase& c : {
             IndexCase{"plain entry", 0, px(10, 20, 30)},
             IndexCase{"plain entry", 1, px(200, 100, 50)},
             IndexCase{"explicit: static colour 3", 2, px(128, 128, 0)},
             IndexCase{"explicit: hardware 11 is no static colour", 3, px(0, 0, 0)},
             IndexCase{"explicit: static colour 250", 4, px(0, 255, 0)},
             IndexCase{"explicit: green is the high byte", 5, px(0, 0, 0)},
             IndexCase{"beyond the palette: entry 0", 6, px(10, 20, 30)},
         }) {
        // SetPixel returns the colour that was shown, already resolved through the palette, not
        // the PALETTEINDEX value passed in.
        EXPECT_EQ(SetPixel(dc, 3, 2, PALETTEINDEX(c.index)), colourOf(c.expected)) << c.what;
        EXPECT_EQ(pixel(3, 2), c.expected) << c.what;
    }
    EXPECT_EQ(RealizePalette(dc), 0u) << "a true-colour display has no hardware palette";
}

// No palette is selected here, so the indices resolve through the default one. It has twenty
// entries, 0 to 19, and index 145 falls back to entry 0 just as with a selected palette.
TEST_F(TrueColourPalette, AFreshContextHasTheStaticColoursAsItsPalette) {
    for (const IndexCase& c :
         {IndexCase{"first", 0, px(0, 0, 0)}, IndexCase{"second", 1, px(128, 0, 0)},
          IndexCase{"last static", 19, px(255, 255, 255)}, IndexCase{"beyond the twenty: entry 0", 145, px(0, 0, 0)}}) {
        SetPixel(dc, 0, 0, PALETTEINDEX(c.index));
        EXPECT_EQ(pixel(0, 0), c.expected) << c.what;
    }
}

// The entry is changed after the palette was selected, and the palette is neither selected again
// nor realised, so drawing has to read the entries afresh instead of using a copy made at
// selection.
TEST_F(TrueColourPalette, ChangedEntriesShowAtTheNextDrawing) {
    HPALETTE palette = makePalette(sample);
    SelectPalette(dc, palette, FALSE);
    const PALETTEENTRY grey = entry(90, 90, 90);
    ASSERT_EQ(SetPaletteEntries(palette, 1, 1, &grey), 1u);
    SetPixel(dc, 0, 0, PALETTEINDEX(1));
    EXPECT_EQ(pixel(0, 0), px(90, 90, 90));
}

class PaletteDisplay : public SurfaceTest {
protected:
    // Replaces the base set-up, so the surface is opened directly on the 256-colour display.
    void SetUp() override { open(headless::paletteDisplay256); }
};

// RealizePalette is deliberately not called, so only static colours are available. For (200, 100,
// 50) the summed squared differences are 5184 + 784 + 2500 = 8468 to dark yellow, against 12052 to
// the grey (128, 128, 128).
TEST_F(PaletteDisplay, UnrealisedEntriesShowAsTheNearestHardwareColour) {
    HPALETTE palette = makePalette(sample);
    SelectPalette(dc, palette, FALSE);
    SetPixel(dc, 0, 0, PALETTEINDEX(0));  // (10, 20, 30): nearest static colour is black
    SetPixel(dc, 1, 0, PALETTEINDEX(1));  // (200, 100, 50): nearest is dark yellow
    EXPECT_EQ(pixel(0, 0), px(0, 0, 0));
    EXPECT_EQ(pixel(1, 0), px(128, 128, 0));
}

// Hardware entries 0 to 9 are static, so the two plain entries take 10 and 11 in palette order;
// explicit entries claim none. That is why index 3, which refers to hardware 11, shows entry 1
// here but black on a true-colour display.
TEST_F(PaletteDisplay, RealisingGivesEntriesHardwareEntriesInOrder) {
    HPALETTE palette = makePalette(sample);
    SelectPalette(dc, palette, FALSE);
    EXPECT_EQ(RealizePalette(dc), 2u) << "the two entries that are not explicit";
    for (const IndexCase& c : {
             IndexCase{"plain entry, hardware 10", 0, px(10, 20, 30)},
             IndexCase{"plain entry, hardware 11", 1, px(200, 100, 50)},
             IndexCase{"explicit: static colour 3", 2, px(128, 128, 0)},
             IndexCase{"explicit: hardware 11 holds entry 1", 3, px(200, 100, 50)},
             IndexCase{"explicit: static colour 250", 4, px(0, 255, 0)},
             IndexCase{"explicit beyond the hardware: its entry 0", 5, px(0, 0, 0)},
         }) {
        SetPixel(dc, 2, 1, PALETTEINDEX(c.index));
        EXPECT_EQ(pixel(2, 1), c.expected) << c.what;
    }
}

// The cream differs from the first colour by 0, 1 and 2, white by 0, 5 and 17. After realisation
// (12, 20, 30) is 2 away from hardware entry 10; before it, black would have been the nearest, as
// in the unrealised case above.
TEST_F(PaletteDisplay, PlainColoursShowAsTheNearestHardwareColour) {
    SetPixel(dc, 0, 0, RGB(255, 250, 238));
    EXPECT_EQ(pixel(0, 0), px(255, 251, 240)) << "the static cream is nearer than white";
    HPALETTE palette = makePalette(sample);
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    SetPixel(dc, 1, 0, RGB(12, 20, 30));
    EXPECT_EQ(pixel(1, 0), px(10, 20, 30)) << "the realised entry is now a hardware colour";
}

TEST_F(PaletteDisplay, TheProgramsPaletteLayoutShowsEveryEntry) {
    // 236 colours of their own, then explicit references to the static colours.
    std::vector<PALETTEENTRY> entries;
    // 236 is 256 less the twenty static colours, so the plain entries exactly fill the free
    // hardware entries. The colours differ from each other, which lets the loop below notice an
    // entry that shares or approximates another.
    for (int i = 0; i < 236; ++i) entries.push_back(entry(static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 7));
    for (WORD h = 0; h < 10; ++h) entries.push_back(hardware(h));
    for (WORD h = 246; h < 256; ++h) entries.push_back(hardware(h));
    HPALETTE palette = makePalette(entries);
    SelectPalette(dc, palette, FALSE);
    EXPECT_EQ(RealizePalette(dc), 236u);
    for (int i = 0; i < 236; ++i) {
        SetPixel(dc, 0, 0, PALETTEINDEX(static_cast<WORD>(i)));
        ASSERT_EQ(pixel(0, 0), px(i, 255 - i, 7)) << "entry " << i;
    }
    // The explicit entries start at index 236 with hardware 0, so 237 is hardware 1, dark red.
    // Index 246 starts the upper ten with hardware 246, so 255 is hardware 255, white.
    SetPixel(dc, 0, 0, PALETTEINDEX(237));
    EXPECT_EQ(pixel(0, 0), px(128, 0, 0));
    SetPixel(dc, 0, 0, PALETTEINDEX(255));
    EXPECT_EQ(pixel(0, 0), px(255, 255, 255));
}

// name becomes part of the generated test's name, so it must be unique and contain only letters,
// digits or underscores.
struct NearestCase {
    std::string name;
    headless::DisplayModel display;
    COLORREF colour;
    std::uint32_t expected;
};

class FixedColourDisplays : public SurfaceTest, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(FixedColourDisplays, ShowTheNearestDisplayColour) {
    const NearestCase& c = GetParam();
    // The display comes from the parameter, which is why the surface is opened in the test body,
    // before dc is used.
    open(c.display);
    SetPixel(dc, 0, 0, c.colour);
    EXPECT_EQ(pixel(0, 0), c.expected);
    // A one-entry palette holding the same colour; it isn't realised, and index 0 must end at the
    // same display colour as the direct RGB value.
    HPALETTE palette = makePalette({entry(GetRValue(c.colour), GetGValue(c.colour), GetBValue(c.colour))});
    SelectPalette(dc, palette, FALSE);
    SetPixel(dc, 1, 0, PALETTEINDEX(0));
    EXPECT_EQ(pixel(1, 0), c.expected) << "the same through a palette";
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FixedColourDisplays,
    ::testing::Values(NearestCase{"SixteenRed", headless::display16, RGB(200, 30, 30), px(255, 0, 0)},
                      NearestCase{"SixteenGrey", headless::display16, RGB(100, 100, 100), px(128, 128, 128)},
                      NearestCase{"SixteenCyan", headless::display16, RGB(0, 100, 120), px(0, 128, 128)},
                      NearestCase{"TwoBlack", headless::display2, RGB(100, 100, 100), px(0, 0, 0)},
                      NearestCase{"TwoWhite", headless::display2, RGB(200, 180, 190), px(255, 255, 255)},
                      NearestCase{"TrueColourAsIs", headless::trueColourDisplay, RGB(100, 101, 102), px(100, 101, 102)}),
    [](const ::testing::TestParamInfo<NearestCase>& info) { return info.param.name; });

// The answer is optional because a null brush or a missing one paints nothing, which differs from
// painting black. With no context to supply a palette, an index resolves through the default one:
// 1 is dark red, and 145 falls back to entry 0, black.
TEST(BrushColour, IsWhatABrushPaintsWithoutAPalette) {
    headless::reset();
    struct Case {
        std::string what;
        HBRUSH brush;
        std::optional<COLORREF> expected;
    };
    for (const Case& c : {
             Case{"a plain colour", CreateSolidBrush(RGB(1, 2, 3)), RGB(1, 2, 3)},
             Case{"a static colour by index", CreateSolidBrush(PALETTEINDEX(1)), RGB(128, 0, 0)},
             Case{"an index beyond the default palette", CreateSolidBrush(PALETTEINDEX(145)), RGB(0, 0, 0)},
             Case{"the window colour", GetSysColorBrush(COLOR_WINDOW), RGB(255, 255, 255)},
             Case{"the black stock brush", GetStockBrush(BLACK_BRUSH), RGB(0, 0, 0)},
             Case{"the null brush", GetStockBrush(NULL_BRUSH), std::nullopt},
             Case{"no brush", HBRUSH{}, std::nullopt},
         })
        EXPECT_EQ(core::brushColour(c.brush), c.expected) << c.what;
    EXPECT_TRUE(isNull(GetSysColorBrush(COLOR_WINDOW + 1))) << "only the window colour is known";
}

}  // namespace
}  // namespace plat::test
