/*
 * Turns palette text into a list of colours and a list of colours into text. Reading goes line by
 * line through the header, the optional fields and the colours, and the first line that does not
 * fit ends it with a fault and a line number, without a partial list. Writing produces the same
 * layout, with a numbered entry for each colour.
 */
#include "app/places/palette_file.h"

#include <charconv>
#include <cstdio>

#include "app/places/text_lines.h"

namespace spiralux {

namespace {

constexpr std::string_view header = "GIMP Palette";

// A component 0..255 at the start of the text; the text after it.
bool component(std::string_view& text, std::uint8_t& out) {
    // An all-blank rest gives npos, which min turns into the size, because substr throws for a
    // start past the end.
    text = text.substr(std::min(text.find_first_not_of(lineBlanks), text.size()));
    int value = 0;
    const char* const first = text.data();
    // Four characters are enough to catch a number that is too long: "2555" fails the range test,
    // and "00255" is read as "0025" and then fails the blank test on its last digit.
    const char* const last = first + std::min<std::size_t>(text.size(), 4);
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc{} || value < 0 || value > 255) return false;
    // The number must end at a blank or at the end of the line.
    const std::size_t used = static_cast<std::size_t>(end - first);
    if (used < text.size() && lineBlanks.find(text[used]) == std::string_view::npos) return false;
    out = static_cast<std::uint8_t>(value);
    text.remove_prefix(used);
    return true;
}

PaletteReading refused(PaletteFileFault fault, int line) {
    PaletteReading r;
    r.fault = fault;
    r.line = line;
    return r;
}

}  // namespace

PaletteReading readPaletteFile(std::string_view text) {
    if (text.size() > maxPaletteFileSize) return refused(PaletteFileFault::BadLine, 1);
    std::vector<PaletteColour> colours;
    int line = 0;
    while (!text.empty() || line == 0) {
        ++line;
        std::string_view content = takeLine(text);
        if (line == 1) {
            // GIMP takes any first line that begins with the header.
            if (content.substr(0, header.size()) != header) return refused(PaletteFileFault::BadLine, 1);
            continue;
        }
        const std::string_view bare = withoutBlanks(content);
        if (bare.empty() || bare[0] == '#') continue;
        // These fields are known only before the first colour; after it, a "Name:" line is parsed
        // as a colour and refused.
        if (colours.empty() && bare.substr(0, 5) == "Name:") continue;
        if (colours.empty() && bare.substr(0, 8) == "Columns:") {
            const std::string_view number = withoutBlanks(bare.substr(8));
            int columns = 0;
            const auto [at, ec] = std::from_chars(number.data(), number.data() + number.size(), columns);
            if (ec != std::errc{} || at != number.data() + number.size() || columns < 0 || columns > 256)
                return refused(PaletteFileFault::BadLine, line);
            continue;
        }
        PaletteColour c;
        // Each call moves content past the number it read, so the calls must run in this order.
        // What is left, the colour's name, is ignored.
        if (!component(content, c.red) || !component(content, c.green) || !component(content, c.blue))
            return refused(PaletteFileFault::BadLine, line);
        // Tested before adding, so 236 colours pass and the line of the 237th is the one reported.
        if (colours.size() == maxPaletteFileColours) return refused(PaletteFileFault::TooManyColours, line);
        colours.push_back(c);
    }
    if (colours.empty()) return refused(PaletteFileFault::BadLine, line);
    PaletteReading r;
    r.colours = std::move(colours);
    return r;
}

std::string writePaletteFile(const std::vector<PaletteColour>& colours, std::string_view name) {
    std::string out(header);
    out += "\nName: ";
    out.append(name);
    out += "\nColumns: 16\n#\n";
    int index = 0;
    for (const PaletteColour& c : colours) {
        char line[48];
        // With three-digit components and a ten-digit index the line has 29 characters, which fits
        // the buffer.
        std::snprintf(line, sizeof line, "%3d %3d %3d\tIndex %d\n", c.red, c.green, c.blue, index++);
        out += line;
    }
    return out;
}

}  // namespace spiralux
