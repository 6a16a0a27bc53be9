#include "app/colours/palette_build.h"

#include <algorithm>

namespace spiralux {

namespace {

struct Colour {
    int red, green, blue;
};

Colour keyColour(const PictureSettings& s, int i) {
    const KeyColour& k = s.keyColours[i];
    return Colour{static_cast<std::uint8_t>(k.red * s.intensityRed),
                  static_cast<std::uint8_t>(k.green * s.intensityGreen),
                  static_cast<std::uint8_t>(k.blue * s.intensityBlue)};
}

// The difference widened by one away from zero, so that a ramp's last entry
// comes within one step of the next key colour without reaching it.
int widened(int d) { return d > 0 ? d + 1 : (d < 0 ? d - 1 : 0); }

std::uint8_t rampValue(int start, double step, int j) {
    return static_cast<std::uint8_t>(start + static_cast<int>(j * step));
}

}  // namespace

void buildPalette(const PictureSettings& s, plat::PALETTEENTRY* entries, int entryCount) {
    const int p = s.paletteSize;
    const int n = keyColourCount;
    if (p <= 0 || entryCount <= 0) return;
    if (p < n) {
        for (int i = 0; i < std::min(p, entryCount); ++i) {
            const Colour k = keyColour(s, i);
            entries[i] = plat::PALETTEENTRY{static_cast<std::uint8_t>(k.red), static_cast<std::uint8_t>(k.green),
                                            static_cast<std::uint8_t>(k.blue), 0};
        }
        return;
    }
    const int rampLength = p / n;
    for (int i = 0; i < n; ++i) {
        const int c = (i == n - 1) ? p - i * rampLength : rampLength;
        const Colour from = keyColour(s, i);
        const Colour to = keyColour(s, (i + 1) % n);
        const double stepRed = static_cast<double>(widened(to.red - from.red)) / c;
        const double stepGreen = static_cast<double>(widened(to.green - from.green)) / c;
        const double stepBlue = static_cast<double>(widened(to.blue - from.blue)) / c;
        for (int j = 0; j < c; ++j) {
            const int e = i * rampLength + j;
            if (e >= entryCount) return;
            entries[e] = plat::PALETTEENTRY{rampValue(from.red, stepRed, j), rampValue(from.green, stepGreen, j),
                                            rampValue(from.blue, stepBlue, j), 0};
        }
    }
    // Behind the picture's entries: the system colours, hardware 0 to 9, then
    // each remaining entry its own hardware index.
    for (int e = p; e < entryCount; ++e) {
        const int hardware = e < p + 10 ? e - p : e;
        entries[e] = plat::PALETTEENTRY{static_cast<std::uint8_t>(hardware), 0, 0, plat::PC_EXPLICIT};
    }
}

}  // namespace spiralux
