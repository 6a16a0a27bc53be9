// A headless model with one small popup window (all of it client area, white
// at the start) and a device context on it, for the drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/window.h"

namespace plat::test {

// A surface pixel, 0x00RRGGBB.
constexpr std::uint32_t px(int r, int g, int b) {
    return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}
constexpr std::uint32_t white = px(255, 255, 255);
// The COLORREF of a surface pixel.
constexpr COLORREF colourOf(std::uint32_t pixel) {
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
}

inline LRESULT plainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A palette record in LOGPALETTE layout.
class PaletteRecord {
public:
    explicit PaletteRecord(const std::vector<PALETTEENTRY>& entries) : bytes_(4 + 4 * entries.size()) {
        const WORD header[2] = {0x300, static_cast<WORD>(entries.size())};
        std::memcpy(bytes_.data(), header, sizeof header);
        if (!entries.empty()) std::memcpy(bytes_.data() + 4, entries.data(), 4 * entries.size());
    }
    const LOGPALETTE* get() const { return reinterpret_cast<const LOGPALETTE*>(bytes_.data()); }
    void setVersion(WORD version) { std::memcpy(bytes_.data(), &version, 2); }

private:
    std::vector<std::uint8_t> bytes_;
};

inline HPALETTE makePalette(const std::vector<PALETTEENTRY>& entries) {
    return CreatePalette(PaletteRecord(entries).get());
}

class SurfaceTest : public ::testing::Test {
protected:
    static constexpr int width = 8;
    static constexpr int height = 6;

    void SetUp() override { open(headless::trueColourDisplay); }

    void open(const headless::DisplayModel& display) {
        headless::reset();
        headless::setDisplay(display);
        WNDCLASS wc{};
        wc.lpfnWndProc = plainProc;
        wc.lpszClassName = "Surface";
        ASSERT_NE(RegisterClass(&wc), 0);
        window = CreateWindow("Surface", "", WS_POPUP, 0, 0, width, height, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
        ASSERT_FALSE(isNull(window));
        ASSERT_EQ(headless::surfaceWidth(window), width);
        ASSERT_EQ(headless::surfaceHeight(window), height);
        dc = GetDC(window);
        ASSERT_FALSE(isNull(dc));
    }

    std::uint32_t pixel(int x, int y) const { return headless::surfacePixel(window, x, y); }
    std::vector<std::uint32_t> pixels() const { return headless::surface(window); }

    // Every pixel a different colour, so that a misplaced copy shows.
    void paintPattern() {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                SetPixel(dc, x, y,
                         RGB(static_cast<BYTE>(20 * x), static_cast<BYTE>(30 * y), static_cast<BYTE>(7 * x + y)));
    }

    HWND window{};
    HDC dc{};
};

}  // namespace plat::test
