/*
 * Carries a place between the program's state and a location record. Outwards, the settings become
 * a record, and with deep zoom on the big-number place and bound replace the rounded ones.
 * Inwards, the area is applied first, then the other values, and takeLocation adds the work on
 * palette, window and title around that. The kept decimal text links both directions: it is stored
 * together with the doubles it reads as, and is written out again only while the settings still
 * hold those doubles.
 */
#include "app/places/place.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "app/colours/colours_menu.h"
#include "app/colours/palette_model.h"
#include "app/core/decimal_text.h"
#include "app/core/deep_zoom.h"
#include "app/core/messages.h"
#include "app/core/place.h"
#include "app/core/resource_ids.h"
#include "app/drawing/painting.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

namespace {

double decimalValue(const std::string& text) {
    double value = 0;
    readDecimal(text, value);
    return value;
}

// The value must already fit 16 bits, as nothing is checked here: 40000 would come out as -25536.
std::int16_t narrow(int v) { return static_cast<std::int16_t>(v); }

// A message of the string table with a line number and a key filled in.
std::string withLine(unsigned id, int line) {
    // The string table entry is itself the format, so its conversions must match the arguments in
    // type and order: here an int, below an int then a string, or a string alone. A longer result
    // is cut to the buffer.
    char text[messageBufferSize];
    std::snprintf(text, sizeof text, loadMessage(id), line);
    return text;
}
std::string withLineAndKey(unsigned id, int line, const std::string& key) {
    char text[messageBufferSize];
    std::snprintf(text, sizeof text, loadMessage(id), line, key.c_str());
    return text;
}
std::string withKey(unsigned id, const std::string& key) {
    char text[messageBufferSize];
    std::snprintf(text, sizeof text, loadMessage(id), key.c_str());
    return text;
}

}  // namespace

std::string roundTripDecimal(double value) {
    char text[64];
    // Without a precision, to_chars gives the shortest digits that read back exactly, so 0.1
    // becomes "0.1" and not a long tail. That form needs far less than 64 characters and ignores
    // the locale.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc{} ? std::string(text, end) : std::string("0");
}

Location locationOfProgram(const Program& p) {
    Location l = locationOfSettings(p.settings, p.places);
    // The settings hold only doubles and a 16-bit iteration count, so the values that can exceed
    // them are overwritten from the deep-zoom state.
    if (p.deep.on) {
        // The place in full precision, the digits that read back to it, and the wide bound.
        const Place place = currentPlace(p);
        l.centreRe = shortestDecimalText(place.centreRe);
        l.centreIm = shortestDecimalText(place.centreIm);
        l.width = shortestDecimalText(place.width);
        l.iterations = iterationBound(p);
        l.deepZoom = true;
    }
    return l;
}

Location locationOfSettings(const PictureSettings& s, const PlacesState& kept) {
    Location l;
    // The comparison is exact on purpose: once any of the three doubles has changed, the kept
    // digits describe another area, and all three texts are made from the settings instead.
    const bool sameArea =
        kept.holdsText && kept.takenRe == s.centreRe && kept.takenIm == s.centreIm && kept.takenWidth == s.areaWidth;
    l.centreRe = sameArea ? kept.centreRe : roundTripDecimal(s.centreRe);
    l.centreIm = sameArea ? kept.centreIm : roundTripDecimal(s.centreIm);
    l.width = sameArea ? kept.width : roundTripDecimal(s.areaWidth);
    l.iterations = int{s.iterations};
    l.algorithm = int{s.algorithm};
    l.deepZoom = false;
    // Before the window exists the quantity is not set yet.
    if (s.paletteSize == 2 || s.paletteSize == 16 || s.paletteSize == 236) l.colours = int{s.paletteSize};
    std::array<std::uint8_t, 8> keys{};
    // Three bits make one digit: red and blue without green is 4 + 0 + 1 = 5, which
    // applyLocationValues splits back into 1, 0, 1. The masks keep each digit within 0..7.
    for (int k = 0; k < keyColourCount; ++k)
        keys[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(
            4 * (s.keyColours[k].red & 1) + 2 * (s.keyColours[k].green & 1) + (s.keyColours[k].blue & 1));
    l.keyColours = keys;
    // Fields of the packed record are copied, never bound to a reference.
    l.intensities = std::array<std::uint8_t, 3>{s.intensityRed, s.intensityGreen, s.intensityBlue};
    l.background = int{s.backgroundIndex};
    l.grey = s.greyScale != 0;
    l.size = LocationSize{s.pictureWidth, s.pictureHeight};
    l.film = s.generateFilm != 0;
    l.frames = int{s.frameCount};
    l.zoomPercent = int{s.zoomPercent};
    l.zoomIn = s.zoomDirection == 1;
    l.keepDetail = s.keepDetail != 0;
    l.iterationBase = int{s.iterationBase};
    l.iterationIncrease = int{s.iterationIncrease};
    return l;
}

void keepPlaceText(PlacesState& kept, const Location& l) {
    kept.centreRe = l.centreRe;
    kept.centreIm = l.centreIm;
    kept.width = l.width;
    // These doubles are what locationOfSettings compares with the settings later, so they must
    // come from the same conversion of the same text.
    kept.takenRe = decimalValue(l.centreRe);
    kept.takenIm = decimalValue(l.centreIm);
    kept.takenWidth = decimalValue(l.width);
    kept.holdsText = true;
}

void applyPlace(Program& p, const Location& l) {
    // The mode is switched first because it decides which branch below takes the area. A record
    // without the key leaves the program's mode as it is.
    if (l.deepZoom) setDeepZoom(p, *l.deepZoom);
    if (p.deep.on) {
        // Deep Zoom keeps the place as read, every digit; the settings get its rounding.
        std::optional<BigReal> re = readBigDecimal(l.centreRe), im = readBigDecimal(l.centreIm),
                               width = readBigDecimal(l.width);
        // All three numbers must parse before any is used, so the deep place is never set from a
        // mixture. Otherwise the doubles below are used.
        if (re && im && width) {
            setPlace(p, Place{std::move(*re), std::move(*im), std::move(*width)});
            keepPlaceText(p.places, l);
            return;
        }
    }
    PictureSettings& s = p.settings;
    s.centreRe = decimalValue(l.centreRe);
    s.centreIm = decimalValue(l.centreIm);
    s.areaWidth = decimalValue(l.width);
    keepPlaceText(p.places, l);
}

void applyLocationSettings(Program& p, const Location& l) {
    applyPlace(p, l);
    applyLocationValues(p.settings, l);
    // Comes after applyLocationValues, which caps the count at 32767: a bound of 100000 leaves
    // 32767 in the settings and passes 100000 to the deep-zoom state.
    if (l.iterations && p.deep.on) setIterationBound(p, *l.iterations);
}

void applyLocationValues(PictureSettings& s, const Location& l) {
    // A record may hold up to 10,000,000 iterations, so the count is capped before it is narrowed.
    if (l.iterations) s.iterations = narrow(std::min(*l.iterations, 32767));
    if (l.algorithm) s.algorithm = narrow(*l.algorithm);
    if (l.colours) s.paletteSize = narrow(*l.colours);
    if (l.grey) s.greyScale = *l.grey ? 1 : 0;
    if (l.keyColours)
        for (int k = 0; k < keyColourCount; ++k) {
            const int d = (*l.keyColours)[static_cast<std::size_t>(k)];
            s.keyColours[k].red = static_cast<std::uint8_t>((d >> 2) & 1);
            s.keyColours[k].green = static_cast<std::uint8_t>((d >> 1) & 1);
            s.keyColours[k].blue = static_cast<std::uint8_t>(d & 1);
        }
    if (l.intensities) {
        s.intensityRed = (*l.intensities)[0];
        s.intensityGreen = (*l.intensities)[1];
        s.intensityBlue = (*l.intensities)[2];
    }
    if (l.background) s.backgroundIndex = narrow(*l.background);
    if (l.size) {
        s.pictureWidth = narrow(l.size->width);
        s.pictureHeight = narrow(l.size->height);
    }
    if (l.film) s.generateFilm = *l.film ? 1 : 0;
    if (l.frames) s.frameCount = narrow(*l.frames);
    if (l.zoomPercent) s.zoomPercent = narrow(*l.zoomPercent);
    // The direction is stored as 1 or -1, not as a flag; locationOfSettings reads only 1 as
    // zooming in.
    if (l.zoomIn) s.zoomDirection = *l.zoomIn ? 1 : -1;
    if (l.keepDetail) s.keepDetail = *l.keepDetail ? 1 : 0;
    if (l.iterationBase) s.iterationBase = narrow(*l.iterationBase);
    if (l.iterationIncrease) s.iterationIncrease = narrow(*l.iterationIncrease);
}

bool takeLocation(plat::HWND window, const Location& l) {
    Program& p = program();
    // Tested before anything is touched, so a refusal leaves settings, palette and window
    // unchanged.
    if (p.drawState == Drawing || p.drawState == Animating) return false;
    // The quantity first: it resizes the palette object the rebuilt entries go into.
    if (l.colours && *l.colours != p.settings.paletteSize) setColourQuantity(window, *l.colours);
    const std::int16_t quantity = p.settings.paletteSize;
    applyLocationSettings(p, l);
    // Applying the record also writes its colour count, so the quantity in force after
    // setColourQuantity is put back to keep the settings in step with the palette object.
    p.settings.paletteSize = quantity;
    const bool grey = l.grey ? *l.grey : p.settings.greyScale != 0;
    // The wanted grey state is saved and the flag cleared, so that the entries are built in colour
    // and the toggle below starts from off. Leaving the flag set would make the toggle start from
    // on.
    p.settings.greyScale = 0;
    buildPalette(p);
    setPictureEntriesFromRecord(p);
    if (grey) toggleGreyScale(window);
    p.colours.colourTableStale = 1;
    // Local copies stand in for the packed fields during the call and are written back, so a size
    // changed by fitWindow reaches the settings.
    std::int16_t width = p.settings.pictureWidth, height = p.settings.pictureHeight;
    fitWindow(window, width, height);
    p.settings.pictureWidth = width;
    p.settings.pictureHeight = height;
    plat::InvalidateRect(window, nullptr, plat::TRUE);
    if (p.drawState == Idle) setRestingTitle(window);
    // Posted, not sent, so drawing starts from the message loop after this function has finished
    // its changes.
    if (p.settings.autoStart != 0) plat::PostMessage(window, plat::WM_COMMAND, commands::startDrawing, 0);
    return true;
}

std::string locationRefusalMessage(const LocationReading& r) {
    switch (r.fault) {
        case LocationFault::None:
            return {};
        case LocationFault::NotALocation:
            return loadMessage(strings::notALocation);
        case LocationFault::BadLine:
            return withLine(strings::locationBadLine, r.line);
        case LocationFault::BadValue:
            return withLineAndKey(strings::locationBadValue, r.line, r.key);
        case LocationFault::Missing:
            return withKey(strings::locationKeyMissing, r.key);
    }
    // Reached only for a value outside the enumerators, since each of them returns above.
    return {};
}

bool takeLocationText(plat::HWND window, std::string_view text) {
    const LocationReading reading = readLocation(text);
    if (!reading.location) {
        showWarning(locationRefusalMessage(reading).c_str());
        return false;
    }
    // False can also mean that the program was busy drawing or animating; in that case no message
    // is shown here.
    return takeLocation(window, *reading.location);
}

}  // namespace spiralux
