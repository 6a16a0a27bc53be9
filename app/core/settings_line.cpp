/*
 * Writes the settings as one line of blank-separated fields and reads such a line back. The writer
 * packs the switches into one 16-bit word and appends optional tokens for awkward intensities and
 * for Deep Zoom. The parser moves a Reader along the text in the same field order, gathers
 * everything in locals, checks it, and only then stores into the caller's objects. The field order
 * and the bit layout are each spelled out twice, once per direction, so a change on one side needs
 * the matching change on the other.
 */
#include "app/core/settings_line.h"

#include "app/core/decimal_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace spiralux {

namespace {

// Intensities that a single character cannot carry: 0 ends the text, and the
// reader skips white space before each character. When one occurs, the field
// holds a stand-in and a trailing token "=rrggbb" (hexadecimal) after the
// key-colour digits gives all three values.
bool carriesAsCharacter(std::uint8_t v) { return v != 0 && v != ' ' && !(v >= 9 && v <= 13); }
// An intensity of 63 is itself written as '?', so the character alone does not show that a value
// was replaced; only the "=rrggbb" token does.
constexpr char intensityStandIn = '?';

// Bits 0 to 3 hold the speed, bits 4 to 13 one switch each, bits 14 and 15 the algorithm. Speed 5
// with autoStart 1, zoomDirection 1, algorithm 2 and the rest 0 gives 5 + 16 + 128 + 32768 =
// 0x8095.
std::uint16_t flagsWord(const PictureSettings& s) {
    std::uint16_t f = static_cast<std::uint16_t>(s.animSpeed & 0x0F);
    f |= static_cast<std::uint16_t>((s.autoStart & 1) << 4);
    f |= static_cast<std::uint16_t>((s.autoZoom & 1) << 5);
    f |= static_cast<std::uint16_t>((s.keepDetail & 1) << 6);
    // The direction has two states in the line: 1 sets the bit, and anything else clears it and
    // comes back as -1.
    f |= static_cast<std::uint16_t>((s.zoomDirection == 1 ? 1 : 0) << 7);
    f |= static_cast<std::uint16_t>((s.generateFilm & 1) << 8);
    f |= static_cast<std::uint16_t>((s.saveFrames & 1) << 9);
    f |= static_cast<std::uint16_t>((s.greyScale & 1) << 10);
    f |= static_cast<std::uint16_t>((s.pong & 1) << 11);
    f |= static_cast<std::uint16_t>((s.reverse & 1) << 12);
    f |= static_cast<std::uint16_t>((s.showMode & 1) << 13);
    f |= static_cast<std::uint16_t>((s.algorithm & 3) << 14);
    return f;
}

// The inverse of flagsWord, bit for bit. The two algorithm bits could yield 3, so the parser calls
// this only after withinProgramRanges has refused that value.
void unpackFlags(std::uint16_t f, PictureSettings& s) {
    s.animSpeed = static_cast<std::int16_t>(f & 0x0F);
    s.autoStart = static_cast<std::int16_t>((f >> 4) & 1);
    s.autoZoom = static_cast<std::int16_t>((f >> 5) & 1);
    s.keepDetail = static_cast<std::int16_t>((f >> 6) & 1);
    s.zoomDirection = static_cast<std::int16_t>(((f >> 7) & 1) ? 1 : -1);
    s.generateFilm = static_cast<std::int16_t>((f >> 8) & 1);
    s.saveFrames = static_cast<std::int16_t>((f >> 9) & 1);
    s.greyScale = static_cast<std::int16_t>((f >> 10) & 1);
    s.pong = static_cast<std::int16_t>((f >> 11) & 1);
    s.reverse = static_cast<std::int16_t>((f >> 12) & 1);
    s.showMode = static_cast<std::int16_t>((f >> 13) & 1);
    s.algorithm = static_cast<std::int16_t>((f >> 14) & 3);
}

// The step through 16 unsigned bits keeps a negative value to four digits: -1 becomes "ffff".
// Widened directly it would be "ffffffff", too long for the buffer and for Reader::hex16.
std::string hex(std::int16_t v) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%x", static_cast<unsigned>(static_cast<std::uint16_t>(v)));
    return buffer;
}

// A strict reader over the line: each field must be there and complete.
class Reader {
public:
    // Keeps only a pointer into the text, which must end in a zero byte and outlive the reader.
    explicit Reader(const char* text) : p_(text) {}
    void skipSpace() {
        while (*p_ == ' ' || (*p_ >= 9 && *p_ <= 13)) ++p_;
    }
    // Takes one to four hexadecimal digits of either case and fails on a fifth. It stops at the
    // first other character without asking for a blank, leaving that character to the next read.
    // "ffff" comes back as -1, undoing hex().
    bool hex16(std::int16_t& out) {
        skipSpace();
        unsigned value = 0;
        int digits = 0;
        for (; std::isxdigit(static_cast<unsigned char>(*p_)); ++p_) {
            if (++digits > 4) return false;
            const char c = *p_;
            // Setting bit 0x20 folds a capital letter to lower case, so for "1F" the value goes
            // from 1 to 1 * 16 + 15 = 31.
            value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        }
        if (digits == 0) return false;
        out = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
        return true;
    }
    // A blank-free text of at most `room` characters.
    bool word(std::string& out, std::size_t room) {
        skipSpace();
        const char* start = p_;
        while (*p_ && !(*p_ == ' ' || (*p_ >= 9 && *p_ <= 13))) ++p_;
        // The whole run is taken before its length is checked, so an overlong field fails instead
        // of being split in two. The cursor has moved by then, and a caller must give up on
        // failure.
        out.assign(start, p_);
        return !out.empty() && out.size() <= room;
    }
    bool number(double& out) {
        std::string text;
        if (!word(text, 29)) return false;
        // The writer only writes finite decimals.
        return readDecimal(text, out);
    }
    // The number must fill the whole word, so "12x" fails although from_chars reads 12 from it.
    // The output may already be changed when the result is false.
    bool decimal(std::int32_t& out, std::int32_t low, std::int32_t high) {
        std::string text;
        if (!word(text, 8)) return false;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc{} && end == text.data() + text.size() && out >= low && out <= high;
    }
    // A number of a place, read at `bits` so that it is the value written.
    bool placeNumber(BigReal& out, mpfr_prec_t bits) {
        std::string text;
        if (!word(text, maxPlaceTextLength)) return false;
        // This value serves only as a check of the text. The result is converted again below, so
        // that it is rounded once, straight to the requested precision.
        const std::optional<BigReal> value = readBigDecimal(text);
        if (!value) return false;
        // Sets the precision first, because mpfr_strtofr rounds to the precision its target
        // already has.
        out = BigReal(0.0, bits);
        mpfr_strtofr(out.get(), text.c_str(), nullptr, 10, MPFR_RNDN);
        return true;
    }
    // Takes one raw byte, whatever its value. At the end of the text the cursor stays put, so it
    // cannot run past the zero byte.
    bool character(std::uint8_t& out) {
        skipSpace();
        if (*p_ == '\0') return false;
        out = static_cast<std::uint8_t>(*p_++);
        return true;
    }
    bool atEnd() {
        skipSpace();
        return *p_ == '\0';
    }

private:
    const char* p_;
};

// Lower case only, as the writer's "%02x" produces: a token "=FF0000" is refused, although hex16
// takes capitals.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The values the program's own dialogs and menus can give a field: a line
// carrying any other value was not written by the program.
struct FieldRange {
    int low, high;
    bool holds(std::int16_t v) const { return v >= low && v <= high; }
};
constexpr FieldRange zoomLevelRange{1, 32767}, pictureSizeRange{1, 32767}, iterationsRange{1, 32767},
    iterationBaseRange{1, 999}, iterationIncreaseRange{1, 100}, frameCountRange{2, 500}, zoomPercentRange{1, 99},
    backgroundRange{0, 255}, showIntervalRange{100, 10000};
// The two bits in the flags word can also hold 3, which this limit excludes.
constexpr int highestAlgorithm = 2;
constexpr const char* deepGroupWord = "deep";
// The precisions a place can need, from a double's 53 bits to a width of 1e-4000 and more digits.
constexpr std::int32_t lowestPlaceBits = 53, highestPlaceBits = 16 * static_cast<std::int32_t>(maxPlaceDigits);

// The Deep Zoom group: its word, the precision, the three numbers, the bound.
std::string deepGroup(const DeepZoom& deep) {
    const Place& place = deep.place;
    // The group names one precision for all three numbers, so it must be the largest of theirs, or
    // the finer ones would lose bits.
    const mpfr_prec_t bits = std::max({place.centreRe.precision(), place.centreIm.precision(), place.width.precision()});
    // As many digits as read back to the same value at that precision.
    const std::size_t digits = mpfr_get_str_ndigits(10, bits);
    return std::string(" ") + deepGroupWord + " " + std::to_string(bits) + " " +
           bigDecimalText(place.centreRe, digits) + " " + bigDecimalText(place.centreIm, digits) + " " +
           bigDecimalText(place.width, digits) + " " + std::to_string(deep.iterations);
}

// A hexadecimal field above 7fff arrives here negative and falls below the lower bound of its
// range. The interval may also be 0, outside its range, since a run then sets no show timer.
bool withinProgramRanges(std::int16_t zoomLevel, std::int16_t width, std::int16_t height, std::int16_t iterations,
                         std::int16_t base, std::int16_t increase, std::int16_t frames, std::int16_t percent,
                         std::int16_t background, std::int16_t interval, std::int16_t flags) {
    return zoomLevelRange.holds(zoomLevel) && pictureSizeRange.holds(width) && pictureSizeRange.holds(height) &&
           iterationsRange.holds(iterations) && iterationBaseRange.holds(base) &&
           iterationIncreaseRange.holds(increase) && frameCountRange.holds(frames) && zoomPercentRange.holds(percent) &&
           backgroundRange.holds(background) && (interval == 0 || showIntervalRange.holds(interval)) &&
           ((static_cast<std::uint16_t>(flags) >> 14) & 3) <= highestAlgorithm;
}

}  // namespace

// 0.25 has 2 places and gets 16 zeros; 3 has no point and gets one with 18 zeros; 1e-20 needs 20
// places and goes to fixedDecimals.
std::string eighteenDecimals(double value) {
    char shortest[400];
    const auto [end, ec] = std::to_chars(shortest, shortest + sizeof shortest - 1, value, std::chars_format::fixed);
    std::string text(shortest, ec == std::errc{} ? end : shortest);
    const auto point = text.find('.');
    const std::size_t places = point == std::string::npos ? 0 : text.size() - point - 1;
    if (ec != std::errc{} || places > 18) return fixedDecimals(value, 18);
    if (point == std::string::npos) text += '.';
    text.append(18 - places, '0');
    return text;
}

std::string writeSettingsLine(const PictureSettings& s, std::int16_t zoomLevel, std::int16_t width, std::int16_t height,
                              double centreRe, double centreIm, double areaWidth, const DeepZoom* deep) {
    const std::uint8_t intensities[3] = {s.intensityRed, s.intensityGreen, s.intensityBlue};
    bool standIn = false;
    // The level is written one higher than given, so level 0 goes out as 1 and a read level of 0
    // can mean refusal.
    std::string line = "spiralux " + hex(static_cast<std::int16_t>(zoomLevel + 1)) + " " + hex(width) + " " +
                       hex(height) + " " + eighteenDecimals(centreRe) + " " + eighteenDecimals(centreIm) + " " +
                       eighteenDecimals(areaWidth);
    // Appended piece by piece: each piece is added to the line, never a line to a piece.
    for (std::int16_t v :
         {s.iterations, s.iterationBase, s.iterationIncrease, s.frameCount, s.zoomPercent, s.backgroundIndex}) {
        line += ' ';
        line += hex(v);
    }
    for (std::uint8_t v : intensities) {
        line += ' ';
        if (carriesAsCharacter(v)) {
            line += static_cast<char>(v);
        } else {
            line += intensityStandIn;
            standIn = true;
        }
    }
    line += ' ';
    line += hex(s.showInterval);
    line += ' ';
    line += hex(static_cast<std::int16_t>(flagsWord(s)));
    line += ' ';
    // Red counts 4, green 2 and blue 1, so red with blue is '5'. The digits follow one another
    // without blanks and are read back as one word.
    for (const KeyColour& k : s.keyColours) line += static_cast<char>('0' + 4 * k.red + 2 * k.green + k.blue);
    if (standIn) {
        char tail[16];
        std::snprintf(tail, sizeof tail, " =%02x%02x%02x", intensities[0], intensities[1], intensities[2]);
        line += tail;
    }
    // The group must come after the colour token, because the parser looks for the two in that
    // order.
    if (deep && deep->on) line += deepGroup(*deep);
    return line;
}

std::int16_t parseSettingsLine(const char* line, PictureSettings& settings, DeepZoom* deep) {
    if (!line || *line == '\0') return 0;
    // Starting from the caller's settings keeps the fields that the line does not carry, such as
    // paletteSize.
    PictureSettings s = settings;
    Reader r(line);
    // Fields of the packed record are read into locals: no reference may bind to them.
    std::int16_t zoomLevel = 0, flags = 0, width = 0, height = 0, iterations = 0, base = 0, increase = 0, frames = 0,
                 percent = 0, background = 0, interval = 0;
    double centreRe = 0, centreIm = 0, areaWidth = 0;
    std::uint8_t intensities[3] = {};
    std::string keys;
    // The chain stops at the first field that fails, so no later field is read from a wrong
    // position. Its order is the writer's order.
    const bool ok = r.hex16(zoomLevel) && r.hex16(width) && r.hex16(height) && r.number(centreRe) &&
                    r.number(centreIm) && r.number(areaWidth) && r.hex16(iterations) && r.hex16(base) &&
                    r.hex16(increase) && r.hex16(frames) && r.hex16(percent) && r.hex16(background) &&
                    r.character(intensities[0]) && r.character(intensities[1]) && r.character(intensities[2]) &&
                    r.hex16(interval) && r.hex16(flags) && r.word(keys, 19);
    // Checking for the digits 0 to 7 here is what lets the key-colour loop below subtract '0'
    // without a test.
    if (!ok || zoomLevel == 0 || keys.size() != keyColourCount || keys.find_first_not_of("01234567") != std::string::npos)
        return 0;
    if (!withinProgramRanges(zoomLevel, width, height, iterations, base, increase, frames, percent, background,
                             interval, flags))
        return 0;
    std::string tail;
    // At the end of the line the tail stays empty, which is valid. Seven characters are room for
    // "=rrggbb" or the group word.
    if (!r.atEnd() && !r.word(tail, 7)) return 0;
    if (!tail.empty() && tail != deepGroupWord) {
        if (tail.size() != 7 || tail[0] != '=') return 0;
        for (int i = 0; i < 3; ++i) {
            // The digit pairs sit behind the '=': positions 1 and 2 for red, 3 and 4 for green, 5
            // and 6 for blue.
            const int hi = hexDigit(tail[static_cast<std::size_t>(1 + 2 * i)]);
            const int lo = hexDigit(tail[static_cast<std::size_t>(2 + 2 * i)]);
            if (hi < 0 || lo < 0) return 0;
            intensities[i] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        // After a colour token the next word, if there is one, can only be the Deep Zoom group; a
        // second colour token fails below.
        tail.clear();
        if (!r.atEnd() && !r.word(tail, 7)) return 0;
    }
    DeepZoom deepRead;
    if (!tail.empty()) {
        std::int32_t bits = 0;
        Place& place = deepRead.place;
        // The precision has to be read before the three numbers that are rounded to it. The final
        // atEnd refuses a line with anything after the bound.
        if (tail != deepGroupWord || !r.decimal(bits, lowestPlaceBits, highestPlaceBits) ||
            !r.placeNumber(place.centreRe, bits) || !r.placeNumber(place.centreIm, bits) ||
            !r.placeNumber(place.width, bits) || !r.decimal(deepRead.iterations, 1, deepIterationLimit) || !r.atEnd())
            return 0;
        // The group belongs to the line before it: its bound cut to 16 bits is the line's; its width is a place's.
        if (std::min(deepRead.iterations, shallowIterationLimit) != iterations || !isPlaceWidth(place.width)) return 0;
        deepRead.on = true;
    }
    // Nothing below returns early, so a refused line never leaves the settings half changed.
    s.pictureWidth = width;
    s.pictureHeight = height;
    s.centreRe = centreRe;
    s.centreIm = centreIm;
    s.areaWidth = areaWidth;
    s.iterations = iterations;
    s.iterationBase = base;
    s.iterationIncrease = increase;
    s.frameCount = frames;
    s.zoomPercent = percent;
    s.backgroundIndex = background;
    s.showInterval = interval;
    s.intensityRed = intensities[0];
    s.intensityGreen = intensities[1];
    s.intensityBlue = intensities[2];
    for (int k = 0; k < keyColourCount; ++k) {
        // '6' is binary 110: red 1, green 1, blue 0.
        const int d = keys[static_cast<std::size_t>(k)] - '0';
        s.keyColours[k].red = static_cast<std::uint8_t>((d >> 2) & 1);
        s.keyColours[k].green = static_cast<std::uint8_t>((d >> 1) & 1);
        s.keyColours[k].blue = static_cast<std::uint8_t>(d & 1);
    }
    unpackFlags(static_cast<std::uint16_t>(flags), s);
    s.zoomToNewWindow = 1;
    // Must follow the assignments of centre and width above, which would otherwise overwrite what
    // the place stores.
    if (deepRead.on) deepRead.place.storeIn(s);
    // Assigned for a plain line too, so that a toggle and place left from earlier are replaced by
    // the off state.
    if (deep) *deep = deepRead;
    settings = s;
    return zoomLevel;
}

}  // namespace spiralux
