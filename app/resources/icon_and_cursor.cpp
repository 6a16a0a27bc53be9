// The program's icon AppIcon (a small Mandelbrot figure) and cursor Appcur (a cross hair).
#include "app/resources/resource_parts.h"

#include <cmath>

namespace spiralux::resources {

plat::ImageResource appIcon() {
    plat::ImageResource icon;
    icon.width = icon.height = 32;
    icon.pixels.resize(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // One pixel is 2.8 / 32 = 0.0875 on both axes, so row 16 lies on the real axis.
            const double cr = -2.1 + x * 2.8 / 32, ci = -1.4 + y * 2.8 / 32;
            double zr = 0, zi = 0;
            int n = 0;
            while (n < 24 && zr * zr + zi * zi < 4) {
                // The new real part waits in t because the next line still needs the old zr.
                const double t = zr * zr - zi * zi + cr;
                zi = 2 * zr * zi + ci;
                zr = t;
                ++n;
            }
            const std::uint32_t blue = 0xFF0000FFu, yellow = 0xFFFFFF00u, black = 0xFF000000u;
            // A point that lasts 24 steps counts as inside. Column 28, row 16 is c = 0.35, which
            // passes radius 2 after 8 steps and turns yellow; the top left corner does so after 1
            // and is blue.
            icon.pixels[static_cast<std::size_t>(y * 32 + x)] = n == 24 ? black : (n > 4 ? yellow : blue);
        }
    return icon;
}

plat::ImageResource appCursor() {
    plat::ImageResource cursor;
    cursor.width = cursor.height = 32;
    cursor.hotX = cursor.hotY = 15;
    cursor.pixels.assign(32 * 32, 0x00000000u);
    for (int i = 4; i < 27; ++i) {
        // The gap leaves the hot spot's surroundings visible and keeps the two arms from writing
        // over each other.
        if (i >= 13 && i <= 17) continue;
        cursor.pixels[static_cast<std::size_t>(15 * 32 + i)] = 0xFF000000u;
        cursor.pixels[static_cast<std::size_t>(i * 32 + 15)] = 0xFF000000u;
        // White beside black keeps the cross visible on dark and bright pictures.
        cursor.pixels[static_cast<std::size_t>(14 * 32 + i)] = 0xFFFFFFFFu;
        cursor.pixels[static_cast<std::size_t>(i * 32 + 14)] = 0xFFFFFFFFu;
    }
    return cursor;
}

}  // namespace spiralux::resources
