// Drawing on a surface: pattern fills and inversion with signed extents,
// rectangles with and without a pen, clipping and the window origin.
#include <string>

#include "tests/support/surface_fixture.h"

namespace plat::test {
namespace {

// The pixels of [left, right) x [top, bottom) on the test surface.
bool inside(int x, int y, const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

class Drawing : public SurfaceTest {
protected:
    // Each pixel is `in` inside the rectangle and `out` elsewhere.
    void expectRect(const RECT& r, std::uint32_t in, std::uint32_t out, const std::string& what) {
        // The assertion ends this helper at the first wrong pixel, so a failure reports one
        // position instead of a screenful; the calling test carries on. An empty r demands `out`
        // everywhere.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(pixel(x, y), inside(x, y, r) ? in : out) << what << " at " << x << "," << y;
    }
};

// x and y are in window coordinates and w and h may be negative, while covered is in surface
// coordinates, after the origin is subtracted and the result clipped.
struct InvertCase {
    std::string what;
    POINT origin;  // window origin of the context
    int x, y, w, h;
    RECT covered;  // surface pixels that change
};

// A negative extent covers the pixels before the start point: x 4 with width -3 gives columns 1 to
// 3, and x itself stays out. Clipping follows, so x 2 with width -9 spans -7 to 2 and leaves
// columns 0 and 1. With origin (10, 20), the point (11, 22) lands on (1, 2).
TEST_F(Drawing, DstInvertCoversTheSignedExtentAndUndoesItself) {
    for (const InvertCase& c : {
             InvertCase{"positive extents", {0, 0}, 1, 1, 3, 2, {1, 1, 4, 3}},
             InvertCase{"negative width: left of x", {0, 0}, 4, 1, -3, 2, {1, 1, 4, 3}},
             InvertCase{"negative height: above y", {0, 0}, 1, 3, 3, -2, {1, 1, 4, 3}},
             InvertCase{"both negative", {0, 0}, 4, 3, -3, -2, {1, 1, 4, 3}},
             InvertCase{"one pixel wide, upward", {0, 0}, 2, 5, 1, -4, {2, 1, 3, 5}},
             InvertCase{"clipped at the top left", {0, 0}, -2, -1, 4, 3, {0, 0, 2, 2}},
             InvertCase{"clipped at the bottom right", {0, 0}, 6, 4, 10, 10, {6, 4, 8, 6}},
             InvertCase{"negative extent reaching past the left edge", {0, 0}, 2, 2, -9, 1, {0, 2, 2, 3}},
             InvertCase{"zero width draws nothing", {0, 0}, 3, 3, 0, 2, {0, 0, 0, 0}},
             InvertCase{"window origin moves the drawing", {10, 20}, 11, 22, 2, 2, {1, 2, 3, 4}},
         }) {
        paintPattern();
        SetWindowOrg(dc, c.origin.x, c.origin.y);
        // A snapshot in row order, y * width + x, against which both the inverted and the restored
        // surface are compared.
        const std::vector<std::uint32_t> before = pixels();
        ASSERT_TRUE(PatBlt(dc, c.x, c.y, c.w, c.h, DSTINVERT)) << c.what;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t was = before[static_cast<std::size_t>(y * width + x)];
                // The mask keeps the complement to the 24 colour bits, because ~ also sets the top
                // byte, which a surface pixel leaves clear.
                ASSERT_EQ(pixel(x, y), inside(x, y, c.covered) ? (~was & 0xFFFFFF) : was)
                    << c.what << " at " << x << "," << y;
            }
        PatBlt(dc, c.x, c.y, c.w, c.h, DSTINVERT);
        EXPECT_EQ(pixels(), before) << c.what << ": inverting twice restores";
        // The next pass calls paintPattern before it sets its own origin, so this one must not
        // linger.
        SetWindowOrg(dc, 0, 0);
    }
}

// The strips overlap at the corners: (1, 1) belongs to both the top and the left strip, is
// inverted twice and so looks untouched after one outline. The second outline still restores
// everything, since it repeats the same inversions.
TEST_F(Drawing, SelectionOutlineOfFourStripsUndoesItself) {
    // The outline strips of a selection from (1, 1) to (6, 5): top, left edge
    // upward, right edge, bottom edge leftward.
    const int left = 1, top = 1, right = 6, bottom = 5;
    auto outline = [&] {
        PatBlt(dc, left, top, right - left, 1, DSTINVERT);
        // Starting at bottom 5 with height 1 - 5 = -4, this covers rows 1 to 4, the same rows as
        // the right edge drawn downward.
        PatBlt(dc, left, bottom, 1, top - bottom, DSTINVERT);
        PatBlt(dc, right - 1, top, 1, bottom - top, DSTINVERT);
        PatBlt(dc, right, bottom - 1, left - right, 1, DSTINVERT);
    };
    paintPattern();
    const std::vector<std::uint32_t> before = pixels();
    outline();
    EXPECT_NE(pixels(), before);
    // (3, 3) lies within columns 2 to 4 and rows 2 to 3, which no strip touches.
    EXPECT_EQ(pixel(3, 3), before[3 * width + 3]) << "the inside stays";
    outline();
    EXPECT_EQ(pixels(), before);
}

TEST_F(Drawing, PatCopyFillsWithTheSelectedBrush) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    EXPECT_EQ(SelectObject(dc, red), GetStockBrush(WHITE_BRUSH)) << "a fresh context has the white brush";
    // From (5, 4) with extents -3 and -2 the fill covers columns 2 to 4 and rows 2 to 3, so
    // PATCOPY follows the same signed-extent rule as DSTINVERT.
    ASSERT_TRUE(PatBlt(dc, 5, 4, -3, -2, PATCOPY));
    expectRect({2, 2, 5, 4}, px(255, 0, 0), white, "PATCOPY");
    EXPECT_FALSE(PatBlt(dc, 0, 0, 2, 2, 0x00CC0020)) << "other raster operations are not offered";
}

// The brush is made and selected before the palette, and the entry changes between two fills
// without anything being selected again. Both fills must look the index up at drawing time.
TEST_F(Drawing, PaletteIndexBrushResolvesThroughThePaletteWhenDrawing) {
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(1));
    SelectObject(dc, brush);
    HPALETTE palette = makePalette({{0, 0, 0, 0}, {12, 34, 56, 0}});
    SelectPalette(dc, palette, FALSE);
    PatBlt(dc, 0, 0, 2, 1, PATCOPY);
    EXPECT_EQ(pixel(1, 0), px(12, 34, 56));
    const PALETTEENTRY changed{99, 88, 77, 0};
    SetPaletteEntries(palette, 1, 1, &changed);
    PatBlt(dc, 0, 0, 2, 1, PATCOPY);
    EXPECT_EQ(pixel(1, 0), px(99, 88, 77)) << "the brush keeps the index, not the colour";
}

// right and bottom are coordinates as Rectangle takes them, not extents as in InvertCase.
struct RectangleCase {
    std::string what;
    int left, top, right, bottom;
    RECT covered;
};

// With no pen there is no outline, so the brush reaches the boundary: (1, 1, 4, 3) fills columns 1
// to 3 and rows 1 to 2. Swapped corners describe the same area, and equal left and right leave
// nothing to fill.
TEST_F(Drawing, RectangleWithTheNullPenIsTheBrushAloneRightAndBottomExclusive) {
    SelectObject(dc, CreateSolidBrush(RGB(0, 0, 255)));
    SelectObject(dc, GetStockPen(NULL_PEN));
    for (const RectangleCase& c : {
             RectangleCase{"inside", 1, 1, 4, 3, {1, 1, 4, 3}},
             RectangleCase{"corners given the other way round", 4, 3, 1, 1, {1, 1, 4, 3}},
             RectangleCase{"one pixel", 2, 2, 3, 3, {2, 2, 3, 3}},
             RectangleCase{"beyond the surface", -5, 4, 20, 30, {0, 4, 8, 6}},
             RectangleCase{"empty", 3, 3, 3, 5, {0, 0, 0, 0}},
         }) {
        FillRect(dc, nullptr, GetStockBrush(WHITE_BRUSH));  // refused: no rectangle
        RECT all{0, 0, width, height};
        // Wipes the previous case, so that white is the right colour outside covered. FillRect
        // takes its brush as an argument and leaves the blue one selected.
        FillRect(dc, &all, GetStockBrush(WHITE_BRUSH));
        // Success is expected even when the rectangle is empty or partly off the surface.
        ASSERT_TRUE(Rectangle(dc, c.left, c.top, c.right, c.bottom)) << c.what;
        expectRect(c.covered, px(0, 0, 255), white, c.what);
    }
}

// The outline is one pixel wide and lies inside the exclusive bounds: columns 1 and 5, rows 1 and
// 4. The brush fills what remains, columns 2 to 4 and rows 2 to 3.
TEST_F(Drawing, RectangleWithAPenOutlinesItsEdgePixels) {
    SelectObject(dc, CreateSolidBrush(RGB(0, 0, 255)));  // the black pen is the default
    Rectangle(dc, 1, 1, 6, 5);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool edge = inside(x, y, {1, 1, 6, 5}) && !inside(x, y, {2, 2, 5, 4});
            const std::uint32_t expected = edge ? px(0, 0, 0) : inside(x, y, {2, 2, 5, 4}) ? px(0, 0, 255) : white;
            ASSERT_EQ(pixel(x, y), expected) << x << "," << y;
        }
    // The second rectangle goes over the first without a wipe, so the blue at (3, 3) is left from
    // the first one, while the white pen must replace the black outline.
    SelectObject(dc, GetStockBrush(NULL_BRUSH));
    SelectObject(dc, GetStockPen(WHITE_PEN));
    Rectangle(dc, 1, 1, 6, 5);
    EXPECT_EQ(pixel(3, 3), px(0, 0, 255)) << "the null brush leaves the inside";
    EXPECT_EQ(pixel(1, 1), white);
}

TEST_F(Drawing, FillRectUsesTheBrushGivenNotTheSelectedOne) {
    // A different brush is selected so that using it by mistake would show as blue.
    SelectObject(dc, CreateSolidBrush(RGB(0, 0, 255)));
    const RECT r{2, 1, 5, 4};
    EXPECT_EQ(FillRect(dc, &r, CreateSolidBrush(RGB(0, 128, 0))), 1);
    expectRect(r, px(0, 128, 0), white, "FillRect");
}

TEST_F(Drawing, PixelsOutsideTheSurfaceAreRefused) {
    // One step beyond each edge: -1 on either axis, and width or height itself, as valid
    // coordinates end at width - 1 and height - 1.
    for (POINT p : {POINT{-1, 0}, POINT{0, -1}, POINT{width, 0}, POINT{0, height}}) {
        EXPECT_EQ(SetPixel(dc, p.x, p.y, RGB(1, 2, 3)), CLR_INVALID);
        EXPECT_EQ(GetPixel(dc, p.x, p.y), CLR_INVALID);
    }
    EXPECT_EQ(SetPixel(dc, width - 1, height - 1, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dc, width - 1, height - 1), RGB(1, 2, 3));
    EXPECT_EQ(pixel(width - 1, height - 1), px(1, 2, 3));
    EXPECT_EQ(SetPixel(HDC{}, 0, 0, RGB(1, 2, 3)), CLR_INVALID);
}

// Each setter is called twice, so that the second call returns a value the test set itself, not
// just the default of a fresh context.
TEST_F(Drawing, StateSettersReturnWhatWasSetBefore) {
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    POINT old = SetWindowOrg(dc, 3, 4);
    EXPECT_EQ(old.x, 0);
    EXPECT_EQ(old.y, 0);
    old = SetWindowOrg(dc, 0, 0);
    EXPECT_EQ(old.x, 3);
    EXPECT_EQ(old.y, 4);
    EXPECT_EQ(SelectObject(dc, GetStockPen(NULL_PEN)), GetStockPen(BLACK_PEN)) << "a fresh context has the black pen";
}

TEST_F(Drawing, DeletingSelectedObjectsGivesTheContextItsStockOnesBack) {
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(dc, brush);
    // The null pen keeps the default black outline off (0, 0), so the pixel checked below shows
    // the brush.
    SelectObject(dc, GetStockPen(NULL_PEN));
    // The brush is still selected when it is deleted. Deletion succeeds and the context goes back
    // to the stock brush instead of holding a dead handle.
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush)) << "already gone";
    Rectangle(dc, 0, 0, 2, 2);
    EXPECT_EQ(pixel(0, 0), white) << "the white stock brush again";
    // Stock objects and the window colour's brush are shared, so deleting them is refused with
    // FALSE.
    for (HBRUSH stock : {GetStockBrush(WHITE_BRUSH), GetStockBrush(BLACK_BRUSH), GetStockBrush(NULL_BRUSH),
                         GetSysColorBrush(COLOR_WINDOW)})
        EXPECT_FALSE(DeleteObject(stock));
    for (HPEN stock : {GetStockPen(WHITE_PEN), GetStockPen(BLACK_PEN), GetStockPen(NULL_PEN)})
        EXPECT_FALSE(DeleteObject(stock));
}

}  // namespace
}  // namespace plat::test
