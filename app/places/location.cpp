/*
 * Reads and writes a place as text: a header line, then lines of the form "key = value".
 * readLocation takes the text line by line and hands each value to the reader that knownKeys lists
 * for its key; the reader checks it and stores it in a Location. The first fault ends the reading
 * and is returned with its line number. writeLocation writes the same keys back and leaves out
 * optional fields that are not set, so a new key needs both a table entry and a line there.
 */
#include "app/places/location.h"

#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include "app/core/decimal_text.h"
#include "app/core/place.h"
#include "app/places/text_lines.h"
#include "protocol/deep_call.h"

namespace spiralux {

namespace {

// A whole number of at most eight digits, no sign, within low..high.
std::optional<int> wholeNumber(std::string_view text, int low, int high) {
    // Eight digits reach 99,999,999 at most, which fits an int, so the conversion below cannot
    // overflow.
    if (text.empty() || text.size() > 8) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12x" is caught by comparing
    // end. It does accept a minus, and "-0" would pass a lower limit of 0, hence the test of the
    // first character.
    if (ec != std::errc{} || end != text.data() + text.size() || text[0] == '-' || value < low || value > high)
        return std::nullopt;
    return value;
}

// Only these lower-case spellings count; "On" or "1" is a bad value.
std::optional<bool> onOff(std::string_view text) {
    if (text == "on") return true;
    if (text == "off") return false;
    return std::nullopt;
}

// The words of a value, separated by blanks.
std::vector<std::string_view> words(std::string_view text) {
    // The pieces are views into the caller's text and must not outlive it.
    std::vector<std::string_view> out;
    while (true) {
        // Skipping the whole run of blanks first means that no empty word is ever returned.
        const auto first = text.find_first_not_of(lineBlanks);
        if (first == std::string_view::npos) return out;
        text.remove_prefix(first);
        // The last word has no blank after it; find_first_of then gives npos, which min turns into
        // the rest of the text.
        const auto end = std::min(text.find_first_of(lineBlanks), text.size());
        out.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
}

// A name's place in this array is the number stored in Location::algorithm, so the order matters.
// The reader's loop and the check in writeLocation both count on three entries.
constexpr const char* algorithmNames[] = {"exact", "last-two-steps", "all-steps"};

template <typename T>
bool set(std::optional<T>& field, const std::optional<T>& value) {
    // An empty value means that the text was refused; the field keeps what it had, and the false
    // makes readLocation report BadValue.
    if (!value) return false;
    field = value;
    return true;
}

// Each known key and how its value is taken into the record.
using ValueReader = std::function<bool(Location&, std::string_view)>;
// One row of the key table. read returns false to refuse the value, which ends the whole reading.
struct KnownKey {
    std::string_view name;
    ValueReader read;
};

// A centre coordinate a number a double holds (with every digit kept); a
// width above 0 and at least 1e-4000, finer than a double carries (which
// only Deep Zoom draws).
bool readNumberText(std::string& field, std::string_view text, bool width) {
    // The form is checked first, then the range. What is stored is the text itself, so digits
    // beyond a double's precision survive reading and writing.
    if (!isLocationNumber(text)) return false;
    if (width) {
        const std::optional<BigReal> value = readBigDecimal(text);
        if (!value || !isPlaceWidth(*value)) return false;
    } else {
        double value = 0;
        // Only the success counts and the converted value is dropped: "1e400" has the right form
        // but is refused as a centre, being beyond a double.
        if (!readDecimal(text, value)) return false;
    }
    field.assign(text);
    return true;
}

const std::vector<KnownKey>& knownKeys() {
    // Built once, on the first call, and searched from the top for each line. The readers capture
    // nothing and work only on the record they are given.
    static const std::vector<KnownKey> keys = {
        {"centre-re", [](Location& l, std::string_view v) { return readNumberText(l.centreRe, v, false); }},
        {"centre-im", [](Location& l, std::string_view v) { return readNumberText(l.centreIm, v, false); }},
        {"width", [](Location& l, std::string_view v) { return readNumberText(l.width, v, true); }},
        {"iterations",
         [](Location& l, std::string_view v) { return set(l.iterations, wholeNumber(v, 1, deepMaxIterations)); }},
        {"algorithm",
         [](Location& l, std::string_view v) {
             for (int i = 0; i < 3; ++i)
                 if (v == algorithmNames[i]) return set(l.algorithm, std::optional<int>(i));
             return false;
         }},
        {"deep-zoom", [](Location& l, std::string_view v) { return set(l.deepZoom, onOff(v)); }},
        {"colours",
         [](Location& l, std::string_view v) {
             const std::optional<int> n = wholeNumber(v, 2, 236);
             // The range alone would let through 3 or 100. An empty n passes this test and is
             // refused by set.
             if (n && *n != 2 && *n != 16 && *n != 236) return false;
             return set(l.colours, n);
         }},
        {"key-colours",
         [](Location& l, std::string_view v) {
             const auto w = words(v);
             if (w.size() != 8) return false;
             std::array<std::uint8_t, 8> k{};
             for (std::size_t i = 0; i < 8; ++i) {
                 const std::optional<int> d = wholeNumber(w[i], 0, 7);
                 // The length is checked as well because wholeNumber would read "07" as 7; each
                 // colour must be a single digit.
                 if (!d || w[i].size() != 1) return false;
                 k[i] = static_cast<std::uint8_t>(*d);
             }
             // Stored only once all eight have passed, so the field is never half filled.
             l.keyColours = k;
             return true;
         }},
        {"intensities",
         [](Location& l, std::string_view v) {
             const auto w = words(v);
             if (w.size() != 3) return false;
             std::array<std::uint8_t, 3> k{};
             for (std::size_t i = 0; i < 3; ++i) {
                 // Unlike the key colours, these may have leading zeros: "007" reads as 7.
                 const std::optional<int> d = wholeNumber(w[i], 0, 255);
                 if (!d) return false;
                 k[i] = static_cast<std::uint8_t>(*d);
             }
             l.intensities = k;
             return true;
         }},
        {"background", [](Location& l, std::string_view v) { return set(l.background, wholeNumber(v, 0, 255)); }},
        {"grey", [](Location& l, std::string_view v) { return set(l.grey, onOff(v)); }},
        {"size",
         [](Location& l, std::string_view v) {
             // "640x480" splits into 640 and 480. Blanks around the x are refused, since
             // wholeNumber takes digits only, and so is a second x, which would end up in the
             // height.
             const auto x = v.find('x');
             if (x == std::string_view::npos) return false;
             const std::optional<int> w = wholeNumber(v.substr(0, x), 1, 32767);
             const std::optional<int> h = wholeNumber(v.substr(x + 1), 1, 32767);
             if (!w || !h) return false;
             l.size = LocationSize{*w, *h};
             return true;
         }},
        {"film", [](Location& l, std::string_view v) { return set(l.film, onOff(v)); }},
        {"frames", [](Location& l, std::string_view v) { return set(l.frames, wholeNumber(v, 2, 500)); }},
        {"zoom-percent", [](Location& l, std::string_view v) { return set(l.zoomPercent, wholeNumber(v, 1, 99)); }},
        {"zoom",
         [](Location& l, std::string_view v) {
             if (v != "in" && v != "out") return false;
             l.zoomIn = v == "in";
             return true;
         }},
        {"keep-detail", [](Location& l, std::string_view v) { return set(l.keepDetail, onOff(v)); }},
        {"iteration-base", [](Location& l, std::string_view v) { return set(l.iterationBase, wholeNumber(v, 1, 999)); }},
        {"iteration-increase",
         [](Location& l, std::string_view v) { return set(l.iterationIncrease, wholeNumber(v, 1, 100)); }},
    };
    return keys;
}

// The result for a failed reading: fault, line and, where one is to blame, the key. The key is
// copied, so the result does not depend on the text that was read.
LocationReading refused(LocationFault fault, int line, std::string_view key = {}) {
    LocationReading r;
    r.fault = fault;
    r.line = line;
    r.key.assign(key);
    return r;
}

}  // namespace

// Checks the form only, without converting: "-0.75", ".5" and "5." pass, while ".", "1e" and
// "1e123456" do not. The point is always '.', whatever the locale.
bool isLocationNumber(std::string_view text) {
    if (text.empty() || text.size() > maxLocationNumberLength) return false;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    // Digits on both sides of the point are counted together, so one on either side is enough.
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponent;
        // An exponent mark needs one to five digits after it, which keeps the exponent within
        // 99999 either way.
        if (exponent == 0 || exponent > 5) return false;
    }
    // Anything left over refuses the text, where readAreaNumber would stop and use the part before
    // it.
    return i == text.size();
}

// Later lines win when a key is repeated, as each reader overwrites its field. A bad value is
// still a fault, even if a good one for the same key follows.
LocationReading readLocation(std::string_view text) {
    if (text.size() > maxLocationFileSize) return refused(LocationFault::NotALocation, 1);
    // A byte-order mark some editors put first.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Location l;
    int line = 0;
    int iterationsLine = 0;
    bool headerSeen = false;
    while (!text.empty()) {
        // Blank and comment lines are counted too, so the number reported matches what an editor
        // shows.
        ++line;
        const std::string_view raw = takeLine(text);
        if (raw.size() > maxLocationLineLength)
            return refused(headerSeen ? LocationFault::BadLine : LocationFault::NotALocation, line);
        const std::string_view content = withoutBlanks(raw);
        if (!headerSeen) {
            // The header must be the very first line; even a blank line or a comment above it
            // makes the text no location.
            if (content != locationFileHeader) return refused(LocationFault::NotALocation, line);
            headerSeen = true;
            continue;
        }
        if (content.empty() || content[0] == '#') continue;
        // The first equals sign divides the line; any further one belongs to the value.
        const auto equals = content.find('=');
        if (equals == std::string_view::npos) return refused(LocationFault::BadLine, line);
        const std::string_view key = withoutBlanks(content.substr(0, equals));
        const std::string_view value = withoutBlanks(content.substr(equals + 1));
        if (key.empty()) return refused(LocationFault::BadLine, line);
        // A key that matches no entry falls out of the loop without a fault, so lines with unknown
        // keys are skipped.
        for (const KnownKey& known : knownKeys()) {
            if (known.name != key) continue;
            if (!known.read(l, value)) return refused(LocationFault::BadValue, line, key);
            // Kept for the check after the loop: "iterations = 40000" may stand above "deep-zoom =
            // on", so it can be judged only when all lines are read, yet the fault should name its
            // own line.
            if (key == "iterations") iterationsLine = line;
            break;
        }
    }
    // Reached without a header only when there was no line at all: empty text, or just the
    // byte-order mark.
    if (!headerSeen) return refused(LocationFault::NotALocation, 1);
    // The readers refuse an empty number, so an empty field here means that its key never
    // appeared. The line reported is then the last one read.
    for (const auto& [name, field] :
         {std::pair{"centre-re", &l.centreRe}, std::pair{"centre-im", &l.centreIm}, std::pair{"width", &l.width}})
        if (field->empty()) return refused(LocationFault::Missing, line, name);
    // A bound above 16 bits is for a deep place only.
    if (l.iterations && *l.iterations > 32767 && !l.deepZoom.value_or(false))
        return refused(LocationFault::BadValue, iterationsLine, "iterations");
    LocationReading r;
    r.location = std::move(l);
    return r;
}

// Centre and width are written unconditionally and as the text they hold, so the caller must have
// filled them: readLocation refuses an empty value. Nothing is checked against the reader's ranges
// except the algorithm.
std::string writeLocation(const Location& l) {
    std::string out(locationFileHeader);
    out += "\n# A place in the Mandelbrot set as Spiralux keeps it (numbers with a decimal point)\n";
    auto line = [&out](std::string_view key, std::string_view value) {
        out.append(key);
        out += " = ";
        out.append(value);
        out += '\n';
    };
    auto onOffText = [](bool v) { return v ? "on" : "off"; };
    line("centre-re", l.centreRe);
    line("centre-im", l.centreIm);
    line("width", l.width);
    if (l.iterations) line("iterations", std::to_string(*l.iterations));
    // The range test protects the array lookup; a number without a name is left out.
    if (l.algorithm && *l.algorithm >= 0 && *l.algorithm < 3) line("algorithm", algorithmNames[*l.algorithm]);
    if (l.deepZoom) line("deep-zoom", onOffText(*l.deepZoom));
    if (l.colours) line("colours", std::to_string(*l.colours));
    if (l.keyColours) {
        out += "# key colours: red x 4 + green x 2 + blue (0 to 7) for each of the eight\n";
        std::string k;
        for (std::uint8_t d : *l.keyColours) {
            // The blank goes before each digit but the first, giving eight words as the reader
            // expects.
            if (!k.empty()) k += ' ';
            k += std::to_string(d);
        }
        line("key-colours", k);
    }
    if (l.intensities)
        line("intensities", std::to_string((*l.intensities)[0]) + " " + std::to_string((*l.intensities)[1]) + " " +
                                std::to_string((*l.intensities)[2]));
    if (l.background) line("background", std::to_string(*l.background));
    if (l.grey) line("grey", onOffText(*l.grey));
    // Written without blanks around the x, the only form the reader takes.
    if (l.size) line("size", std::to_string(l.size->width) + "x" + std::to_string(l.size->height));
    if (l.film) line("film", onOffText(*l.film));
    if (l.frames) line("frames", std::to_string(*l.frames));
    if (l.zoomPercent) line("zoom-percent", std::to_string(*l.zoomPercent));
    if (l.zoomIn) line("zoom", *l.zoomIn ? "in" : "out");
    if (l.keepDetail) line("keep-detail", onOffText(*l.keepDetail));
    if (l.iterationBase) line("iteration-base", std::to_string(*l.iterationBase));
    if (l.iterationIncrease) line("iteration-increase", std::to_string(*l.iterationIncrease));
    return out;
}

}  // namespace spiralux
