/*
 * Paints picture palette entries as rectangles and turns a point back into an entry's index. A
 * message reaches paintSwatchesOn, which gets a context and hands it to the painter it was given.
 * Both painters select the picture palette before drawing, because the brushes name colours by
 * palette index. The grid's painter takes its layout from backgroundGrid, and gridIndexAt expects
 * a grid of that same layout.
 */
#include "app/colours/swatches.h"

#include <algorithm>

#include "app/colours/palette_model.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

namespace {

// One swatch: the rectangle filled with the palette entry's colour, no outline.
void paintSwatch(plat::HDC dc, int index, int left, int top, int right, int bottom) {
    // The index is looked up in the palette selected into dc, so the caller must have selected the
    // picture palette first.
    plat::HBRUSH brush = plat::CreateSolidBrush(plat::PALETTEINDEX(static_cast<plat::WORD>(index)));
    plat::HBRUSH old = plat::SelectObject(dc, brush);
    plat::Rectangle(dc, left, top, right, bottom);
    // A brush must be out of the context before it is deleted.
    plat::SelectObject(dc, old);
    plat::DeleteObject(brush);
}

}  // namespace

void paintPaletteStrip(Program& p, plat::HWND dialog, plat::HDC dc) {
    const int count = p.settings.paletteSize;
    if (count <= 0) return;
    selectPicturePalette(p, dc);
    plat::RECT client;
    plat::GetClientRect(dialog, &client);
    // Each swatch overlaps the next by two pixels, so that none leaves a gap.
    const float width = static_cast<float>(client.right + 1) / static_cast<float>(count);
    // Each left edge comes from the fractional width, so rounding does not add up along the strip.
    // With client.right 499 and 236 entries the width is about 2.119: swatch 100 starts at 211 and
    // ends at 215, swatch 101 starts at 213.
    const int whole = static_cast<int>(width);
    plat::HPEN oldPen = plat::SelectObject(dc, plat::GetStockPen(plat::NULL_PEN));
    for (int i = 0; i < count; ++i) {
        const int left = static_cast<int>(width * static_cast<float>(i));
        paintSwatch(dc, i, left, 0, left + whole + 2, stripHeight);
    }
    plat::SelectObject(dc, oldPen);
}

SwatchGrid backgroundGrid(int paletteSize, plat::HWND dialog) {
    SwatchGrid grid;
    if (paletteSize <= 0) return grid;
    // The divisor is at least 1 and at most paletteSize, so there is at least one column and the
    // next division is defined. 64 entries give 8 columns and 8 rows, 5 entries give 1 column and
    // 5 rows.
    grid.columns = paletteSize / std::min(paletteSize, 8);
    grid.rows = paletteSize / grid.columns;
    plat::RECT client;
    plat::GetClientRect(dialog, &client);
    grid.width = client.right;
    grid.height = client.bottom - gridMargin;
    return grid;
}

void paintBackgroundGrid(Program& p, plat::HWND dialog, plat::HDC dc) {
    const SwatchGrid grid = backgroundGrid(p.settings.paletteSize, dialog);
    if (grid.columns <= 0) return;
    selectPicturePalette(p, dc);
    plat::HPEN oldPen = plat::SelectObject(dc, plat::GetStockPen(plat::NULL_PEN));
    const std::int32_t w = grid.width, h = grid.height, c = grid.columns, r = grid.rows;
    // Multiplying before dividing spreads the leftover pixels over the cells. The extra 1 on the
    // right and bottom makes up for the pixel Rectangle leaves out with a null pen.
    for (std::int32_t row = 0; row < r; ++row)
        for (std::int32_t col = 0; col < c; ++col)
            paintSwatch(dc, row * c + col, w * col / c, h * row / r, w * (col + 1) / c + 1, h * (row + 1) / r + 1);
    plat::SelectObject(dc, oldPen);
}

int gridIndexAt(const SwatchGrid& grid, int x, int y, bool& onGrid) {
    onGrid = grid.columns > 0 && x >= 0 && y >= 0 && x <= grid.width && y <= grid.height;
    if (!onGrid) return 0;
    // Dividing by height + 1 keeps the bottom edge in the last row: for height 300 and 8 rows, y =
    // 300 gives 7.97, so row 7. Columns work the same way.
    const int row = static_cast<int>(static_cast<double>(y) * grid.rows / (grid.height + 1));
    const int col = static_cast<int>(static_cast<double>(grid.columns) / (grid.width + 1) * x);
    return row * grid.columns + col;
}

bool paintSwatchesOn(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam,
                     void (*paint)(Program&, plat::HWND, plat::HDC)) {
    Program& p = program();
    if (message == plat::WM_PAINT) {
        plat::PAINTSTRUCT ps;
        plat::HDC dc = plat::BeginPaint(dialog, &ps);
        paint(p, dialog, dc);
        plat::EndPaint(dialog, &ps);
        return true;
    }
    if (message == plat::WM_ACTIVATE) {
        // Activation comes outside a paint request, so BeginPaint does not fit here and the
        // context is fetched and released directly.
        plat::HDC dc = plat::GetDC(dialog);
        if (!plat::isNull(dc)) {
            paint(p, dialog, dc);
            plat::ReleaseDC(dialog, dc);
        }
        if (wParam != plat::WA_INACTIVE) plat::InvalidateRect(dialog, nullptr, plat::FALSE);
        return true;
    }
    return false;
}

}  // namespace spiralux
