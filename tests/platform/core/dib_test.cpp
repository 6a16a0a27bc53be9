// SetDIBitsToDevice: bottom-up rows, both colour uses, clipping at every
// edge of the surface, pictures wider than the surface, and never a byte
// read beyond the band of bits and the colour table the header describes
// (the buffers are exactly that long, so the sanitizer sees any overread).
#include <stdexcept>
#include <string>

#include "platform/backend_view.h"
#include "platform/core/state.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/surface_fixture.h"

namespace plat::test {
namespace {

// An 8-bit DIB: pixel (x, y), y counted from the top, holds value(x, y).
// Its colour table has `colours` entries (biClrUsed), entry k the colour
// tableColour(k); the bits are exactly stride x lines bytes.
class Dib {
public:
    Dib(int width, int lines, int colours, UINT use) : width_(width), lines_(lines), stride_((width + 3) / 4 * 4) {
        BITMAPINFOHEADER h{};
        h.biSize = sizeof h;
        h.biWidth = width;
        h.biHeight = lines;
        h.biPlanes = 1;
        h.biBitCount = 8;
        h.biSizeImage = static_cast<DWORD>(stride_ * lines);
        h.biClrUsed = static_cast<DWORD>(colours);
        info_.resize(sizeof h + static_cast<std::size_t>(colours) * (use == DIB_PAL_COLORS ? 2 : 4));
        std::memcpy(info_.data(), &h, sizeof h);
        for (int k = 0; k < colours; ++k) {
            if (use == DIB_PAL_COLORS) {
                const WORD index = static_cast<WORD>(colours - 1 - k);  // reversed, so that the table matters
                std::memcpy(info_.data() + sizeof h + 2 * k, &index, 2);
            } else {
                const std::uint32_t c = tableColour(k);
                const BYTE quad[4] = {static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0};
                std::memcpy(info_.data() + sizeof h + 4 * k, quad, 4);
            }
        }
        bits_.assign(static_cast<std::size_t>(stride_ * lines), 0xEE);  // padding: a value beyond the table
        for (int y = 0; y < lines; ++y)
            for (int x = 0; x < width; ++x)
                bits_[static_cast<std::size_t>((lines - 1 - y) * stride_ + x)] = value(x, y);
    }

    static BYTE value(int x, int y) { return static_cast<BYTE>((x + 3 * y) % 8); }
    static std::uint32_t tableColour(int k) { return px(10 * k + 5, 200 - 10 * k, 3 * k); }

    int draw(HDC dc, int x, int y, UINT use) const {
        return SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(width_), static_cast<DWORD>(lines_), 0, 0, 0,
                                 static_cast<UINT>(lines_), bits_.data(), info_.data(), use);
    }
    std::vector<std::uint8_t>& header() { return info_; }
    const std::vector<std::uint8_t>& header() const { return info_; }
    const std::vector<std::uint8_t>& bits() const { return bits_; }
    // The band of lines [first, first + count) counted from the bottom, alone in a buffer of its own.
    std::vector<std::uint8_t> band(int first, int count) const {
        return std::vector<std::uint8_t>(bits_.begin() + first * stride_, bits_.begin() + (first + count) * stride_);
    }
    void setSizeImage(DWORD size) { std::memcpy(info_.data() + 20, &size, 4); }

private:
    int width_, lines_, stride_;
    std::vector<std::uint8_t> info_;
    std::vector<std::uint8_t> bits_;
};

class Dibs : public SurfaceTest {
protected:
    // The surface shows the DIB's pixel (x - dx, y - dy) wherever that lies
    // inside the DIB (and the surface), colour(value), and white elsewhere.
    template <class Colour>
    void expectPicture(int dibWidth, int dibLines, int dx, int dy, Colour colour, const std::string& what) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int sx = x - dx, sy = y - dy;
                const bool covered = sx >= 0 && sx < dibWidth && sy >= 0 && sy < dibLines;
                ASSERT_EQ(pixel(x, y), covered ? colour(Dib::value(sx, sy)) : white) << what << " at " << x << "," << y;
            }
    }
};

struct PlaceCase {
    std::string what;
    int dibWidth, dibLines;  // the surface is 8 x 6
    int x, y;
    int linesReported;
};

const PlaceCase placements[] = {
    {"at the origin, wider than the surface", 11, 3, 0, 0, 3},
    {"cut at the left and the top", 7, 4, -2, -1, 4},
    {"cut at the right and the bottom", 5, 5, 5, 3, 5},
    {"taller and wider than the surface", 13, 9, -1, -2, 9},
    {"entirely off the surface", 4, 2, 20, 0, 2},
};

TEST_F(Dibs, RgbColoursCopyBottomUpRowsClippedToTheSurface) {
    for (const PlaceCase& c : placements) {
        RECT all{0, 0, width, height};
        FillRect(dc, &all, GetStockBrush(WHITE_BRUSH));
        const Dib dib(c.dibWidth, c.dibLines, 8, DIB_RGB_COLORS);
        EXPECT_EQ(dib.draw(dc, c.x, c.y, DIB_RGB_COLORS), c.linesReported) << c.what;
        expectPicture(
            c.dibWidth, c.dibLines, c.x, c.y, [](BYTE v) { return Dib::tableColour(v); }, c.what);
    }
}

TEST_F(Dibs, PaletteColoursIndexTheSelectedPalette) {
    std::vector<PALETTEENTRY> entries;
    for (int i = 0; i < 8; ++i)
        entries.push_back(PALETTEENTRY{static_cast<BYTE>(30 * i), 7, static_cast<BYTE>(255 - i), 0});
    SelectPalette(dc, makePalette(entries), FALSE);
    const auto shown = [](BYTE v) { return px(30 * (7 - v), 7, 255 - (7 - v)); };  // the table reverses the indices
    for (const PlaceCase& c : placements) {
        RECT all{0, 0, width, height};
        FillRect(dc, &all, GetStockBrush(WHITE_BRUSH));
        const Dib dib(c.dibWidth, c.dibLines, 8, DIB_PAL_COLORS);
        EXPECT_EQ(dib.draw(dc, c.x, c.y, DIB_PAL_COLORS), c.linesReported) << c.what;
        expectPicture(c.dibWidth, c.dibLines, c.x, c.y, shown, c.what);
    }
}

TEST_F(Dibs, PaletteColoursOnAPaletteDisplayShowTheRealisedEntries) {
    open(headless::paletteDisplay256);
    std::vector<PALETTEENTRY> entries;
    for (int i = 0; i < 7; ++i) entries.push_back(PALETTEENTRY{static_cast<BYTE>(30 * i + 1), 7, 9, 0});
    entries.push_back(PALETTEENTRY{5, 0, 0, PC_EXPLICIT});  // static colour 5
    SelectPalette(dc, makePalette(entries), FALSE);
    RealizePalette(dc);
    const Dib dib(8, 6, 8, DIB_PAL_COLORS);
    dib.draw(dc, 0, 0, DIB_PAL_COLORS);
    expectPicture(
        8, 6, 0, 0, [](BYTE v) { return v == 0 ? px(128, 0, 128) : px(30 * (7 - v) + 1, 7, 9); }, "palette display");
}

TEST_F(Dibs, ValuesBeyondTheColourTableShowBlack) {
    const Dib dib(8, 6, 5, DIB_RGB_COLORS);  // values 5 to 7 have no entry
    dib.draw(dc, 0, 0, DIB_RGB_COLORS);
    expectPicture(
        8, 6, 0, 0, [](BYTE v) { return v < 5 ? Dib::tableColour(v) : px(0, 0, 0); }, "short table");
}

TEST_F(Dibs, ABandOfLinesLandsWhereItsLinesBelong) {
    // Lines 2 and 3 of a 6-line picture (counted from the bottom) are image
    // rows 3 and 2: only they are drawn, from a buffer holding only them.
    const Dib dib(8, 6, 8, DIB_RGB_COLORS);
    const std::vector<std::uint8_t> band = dib.band(2, 2);
    EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 8, 6, 0, 0, 2, 2, band.data(), dib.header().data(), DIB_RGB_COLORS), 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(pixel(x, y), (y == 2 || y == 3) ? Dib::tableColour(Dib::value(x, y)) : white) << x << "," << y;
}

TEST_F(Dibs, AnImageSizeSmallerThanTheLinesLimitsWhatIsRead) {
    // The header says one line of bits; the caller asks for all six.
    Dib dib(8, 6, 8, DIB_RGB_COLORS);
    dib.setSizeImage(8);
    const std::vector<std::uint8_t> oneLine = dib.band(0, 1);
    EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 8, 6, 0, 0, 0, 6, oneLine.data(), dib.header().data(), DIB_RGB_COLORS), 1);
    for (int x = 0; x < width; ++x) EXPECT_EQ(pixel(x, 5), Dib::tableColour(Dib::value(x, 5)));
    EXPECT_EQ(pixel(0, 4), white);
}

TEST_F(Dibs, UnsupportedHeadersDrawNothing) {
    struct Case {
        std::string what;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    };
    for (const Case& c : {
             Case{"header size 12", 0, {12, 0, 0, 0}},
             Case{"top-down (negative height)", 8, {0xFA, 0xFF, 0xFF, 0xFF}},
             Case{"width 0", 4, {0, 0, 0, 0}},
             Case{"24 bits per pixel", 14, {24, 0}},
             Case{"compressed", 16, {1, 0, 0, 0}},
             Case{"more than 256 colours", 32, {0x01, 0x01, 0, 0}},
         }) {
        Dib dib(8, 6, 8, DIB_RGB_COLORS);
        std::copy(c.bytes.begin(), c.bytes.end(), dib.header().begin() + static_cast<std::ptrdiff_t>(c.offset));
        EXPECT_EQ(dib.draw(dc, 0, 0, DIB_RGB_COLORS), 0) << c.what;
        expectPicture(
            0, 0, 0, 0, [](BYTE) { return white; }, c.what);
    }
    const Dib dib(8, 6, 8, DIB_RGB_COLORS);
    EXPECT_EQ(dib.draw(dc, 0, 0, 2), 0) << "an unknown colour use";
}

// A batch run's backend keeps no surfaces: a window has its client size,
// so that painting and clipping work as ever, but no pixels, and drawing on
// it (fills, inversion, pixels, DIBs, the erase of a paint) touches nothing.
TEST(NoSurfaces, AWindowKeepsItsSizeAndDrawingTouchesNoPixel) {
    headless::reset();
    auto* backend = dynamic_cast<headless::HeadlessBackend*>(core::state().backend.get());
    ASSERT_NE(backend, nullptr);
    backend->keepNoSurfaces();
    WNDCLASS wc{};
    wc.lpfnWndProc = plainProc;
    wc.lpszClassName = "Bare";
    wc.hbrBackground = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_NE(RegisterClass(&wc), 0);
    const HWND window = CreateWindow("Bare", "", WS_POPUP, 0, 0, 40, 30, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    ASSERT_FALSE(isNull(window));
    MoveWindow(window, 0, 0, 640, 480, TRUE);
    EXPECT_EQ(headless::surfaceWidth(window), 640);
    EXPECT_EQ(headless::surfaceHeight(window), 480);
    EXPECT_TRUE(headless::surface(window).empty()) << "no pixels are kept";
    int w = -1, h = -1;
    EXPECT_TRUE(view::surfacePixels(window, w, h).empty());
    EXPECT_EQ(w, 0) << "a backend reading the surface sees none";

    PAINTSTRUCT paint;
    const HDC painting = BeginPaint(window, &paint);
    EXPECT_EQ(paint.fErase, TRUE) << "the whole client area waits to be erased";
    EXPECT_EQ(paint.rcPaint.right, 640);
    EndPaint(window, &paint);
    (void)painting;
    const HDC dc = GetDC(window);
    const RECT all{0, 0, 640, 480};
    EXPECT_EQ(FillRect(dc, &all, CreateSolidBrush(RGB(9, 9, 9))), 1);
    EXPECT_TRUE(PatBlt(dc, 0, 0, 640, 480, DSTINVERT));
    EXPECT_TRUE(Rectangle(dc, 1, 1, 600, 400));
    EXPECT_EQ(SetPixel(dc, 5, 5, RGB(1, 2, 3)), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 5, 5), CLR_INVALID);
    const Dib dib(300, 200, 8, DIB_RGB_COLORS);
    EXPECT_EQ(dib.draw(dc, 0, 0, DIB_RGB_COLORS), 200) << "the lines are taken, as on a surface";
    EXPECT_THROW(headless::surfacePixel(window, 5, 5), std::out_of_range);
    EXPECT_TRUE(headless::surface(window).empty());
    ReleaseDC(window, dc);
    DestroyWindow(window);
    headless::reset();
}

}  // namespace
}  // namespace plat::test
