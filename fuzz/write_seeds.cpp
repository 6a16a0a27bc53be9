// Writes the first inputs of each fuzz target's corpus with the program's own
// writers: fuzz_write_seeds FOLDER makes FOLDER/<target>/seed-*.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/colours/palette_build.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/core/settings_line.h"
#include "app/places/location.h"
#include "app/places/palette_file.h"
#include "app/places/place.h"
#include "app/shell/startup.h"
#include "platform/headless.h"
#include "platform/headless_input.h"
#include "platform/headless_system.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "tools/render/render_options.h"
#include "tools/render/render_session.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Makes the missing parent folders first, so callers can name a new target's folder directly. A
// file already there is overwritten.
void put(const fs::path& file, const Bytes& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The characters go out one for one, with no newline or closing 0 added.
void put(const fs::path& file, const std::string& text) { put(file, Bytes(text.begin(), text.end())); }

// A file that cannot be opened gives an empty vector, not an error.
Bytes read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The newline goes between arguments and not after the last, because the render_options target
// starts a new argument at each one. {"-o", "a.bmp"} becomes two lines, with no empty third
// argument.
std::string join(const std::vector<std::string>& args) {
    std::string text;
    for (const auto& a : args) text += (text.empty() ? "" : "\n") + a;
    return text;
}

// The clipboard target's input: formats, DIB length, DIB, palette.
Bytes clipboardInput(const Bytes* dib, const Bytes* palette) {
    const std::size_t n = dib ? dib->size() : 0;
    // The length is stored low byte first: a DIB of 1000 bytes gives 232 and 3, as 3 * 256 + 232 =
    // 1000. Only 16 bits are kept, so a DIB must stay below 65536 bytes for the target to split
    // the input where the palette begins.
    Bytes b{static_cast<std::uint8_t>((dib ? 1 : 0) | (palette ? 2 : 0)), static_cast<std::uint8_t>(n & 0xFF),
            static_cast<std::uint8_t>((n >> 8) & 0xFF)};
    if (dib) b.insert(b.end(), dib->begin(), dib->end());
    if (palette) b.insert(b.end(), palette->begin(), palette->end());
    return b;
}

// Returns false both for refused options and for a render that ends with a nonzero exit code; the
// error text is dropped.
bool renderFiles(const std::vector<std::string>& args) {
    std::string error;
    const auto options = spiralux::render::parseRenderOptions(args, error);
    return options && spiralux::render::renderWithProgram(*options, false).exitCode == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Wrong usage exits with 2, while a failure in making the seeds exits with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_write_seeds FOLDER\n");
        return 2;
    }
    const fs::path out = argv[1];
    using namespace spiralux;

    // Settings lines as Zoom to New Window writes them (without the program name).
    PictureSettings s{};
    setStartupDefaults(s);
    s.backgroundIndex = 145;
    auto line = [](const PictureSettings& v, std::int16_t level, std::int16_t w, std::int16_t h, double re, double im,
                   double width) {
        // Cuts the program name off through the first space. If there were no space, find would
        // give npos, npos + 1 wraps to 0, and the whole line would be kept.
        const std::string full = writeSettingsLine(v, level, w, h, re, im, width);
        return full.substr(full.find(' ') + 1);
    };
    put(out / "settings_line/seed-default", line(s, 0, 340, 100, -0.7, 0.0, 3.0));
    PictureSettings film = s;
    film.generateFilm = 1;
    // 500 frames and algorithm 2 are the highest values the settings_line target allows, and a
    // showInterval of 0 is its one exception to the range 100 to 10000.
    film.frameCount = 500;
    film.zoomDirection = -1;
    film.algorithm = 2;
    film.animSpeed = 15;
    film.showInterval = 0;
    put(out / "settings_line/seed-film", line(film, 9, 1920, 1080, -0.743643887037151, 0.131825904205330, 1.194e-11));
    PictureSettings awkward = s;
    awkward.intensityRed = 0;
    awkward.intensityGreen = ' ';
    // A width of 1 and a height of 32767 are the smallest valid size and the largest a signed
    // 16-bit value holds.
    put(out / "settings_line/seed-intensities", line(awkward, 1, 1, 32767, 0.25, -0.5, 1e-3));
    // With the Deep Zoom group: a place of 1e-300 and a bound above 16 bits.
    PictureSettings deepest = awkward;
    // The settings_line target demands that the line's own bound be the deep bound cut at the
    // shallow limit, so 32767 here goes with the 250000 in the Deep Zoom group.
    deepest.iterations = 32767;
    const DeepZoom deep{true,
                        Place{*readBigDecimal("-1.74900000000000000000000000000000000000000000000000001234567"),
                              *readBigDecimal("0.0000000000000000000000000000000000000000000000000000000765"),
                              *readBigDecimal("1e-300")},
                        250000};
    const std::string deepLine = writeSettingsLine(deepest, 2, 640, 480, -1.749, 0.0, 1e-300, &deep);
    put(out / "settings_line/seed-deep", deepLine.substr(deepLine.find(' ') + 1));

    // Location files as Save Location writes them: the start-up place, a film,
    // and a place with a thousand-digit centre.
    program().settings = s;
    // locationOfProgram reads the shared program state, so the settings have to be stored there
    // before each call.
    put(out / "location_file/seed-default.sxloc", writeLocation(locationOfProgram(program())));
    program().settings = film;
    put(out / "location_file/seed-film.sxloc", writeLocation(locationOfProgram(program())));
    Location deepPlace;
    deepPlace.centreRe = "-1." + std::string(1000, '7');
    // 999 threes and a closing 1 make 1000 digits after the point, so losing the last digit would
    // change the value.
    deepPlace.centreIm = "0." + std::string(999, '3') + "1";
    deepPlace.width = "2.5e-300";
    deepPlace.deepZoom = true;
    put(out / "location_file/seed-deep.sxloc", writeLocation(deepPlace));
    // Clears the film settings out of the shared state before the later steps use it.
    resetProgram();

    // Palette files as Save Palette writes them, at each quantity.
    for (int quantity : {2, 16, 236}) {
        PictureSettings p = s;
        p.paletteSize = static_cast<std::int16_t>(quantity);
        std::vector<plat::PALETTEENTRY> entries(256);
        // The buffer has room for 256 entries, but only the first quantity of them go into the
        // file; 236 is the most colours the palette_file target accepts.
        buildPalette(p, entries.data(), 256);
        std::vector<PaletteColour> colours;
        for (int i = 0; i < quantity; ++i)
            colours.push_back({entries[static_cast<std::size_t>(i)].peRed, entries[static_cast<std::size_t>(i)].peGreen,
                               entries[static_cast<std::size_t>(i)].peBlue});
        put(out / ("palette_file/seed-" + std::to_string(quantity) + ".gpl"), writePaletteFile(colours, "Spiralux"));
    }

    // Command lines of spiralux-render, one argument per line.
    const std::vector<std::vector<std::string>> commandLines = {
        {"--example", "1", "--size", "1920x1080", "-o", "example1.bmp"},
        {"--example", "7", "--generator", "86", "-o", "deep.bmp"},
        {"--film", "20", "--size", "320x200", "--frames", "films/ZOOM.BMP", "-o", "last.bmp"},
        {"--centre",  "-0.5",      "0",  "--width",      "3", "--iterations",  "500",      "--algorithm",
         "0",         "--colours", "16", "--background", "3", "--key-colours", "01234567", "--intensity",
         "255,128,0", "--grey",    "-o", "a.bmp"},
        {"--settings-line", "spiralux " + line(s, 0, 340, 100, -0.7, 0.0, 3.0), "-o", "line.bmp"},
        {"--load-film", "a.flm", "--frame", "2", "-o", "frame.bmp"},
    };
    int n = 0;
    // These command lines are only written out as text, not run, so the files they name need not
    // exist. The counter rises before use, giving seed-1 to seed-6.
    for (const auto& args : commandLines) put(out / ("render_options/seed-" + std::to_string(++n)), join(args));

    // A picture file and a film file as the program writes them.
    const fs::path scratch = fs::temp_directory_path() / ("spiralux_seeds_" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    if (!renderFiles({"--size", "24x16", "-o", (scratch / "picture.bmp").string()}) ||
        !renderFiles({"--size", "16x8", "--film", "3", "--zoom", "30", "--save-film", (scratch / "film.flm").string()})) {
        std::fprintf(stderr, "fuzz_write_seeds: spiralux-render's code failed\n");
        return 1;
    }
    // This target and bmp_file both take a whole BMP file as their input, so one picture seeds
    // both without a prefix.
    put(out / "bmp_framing/seed-picture.bmp", read(scratch / "picture.bmp"));
    put(out / "bmp_file/seed-picture.bmp", read(scratch / "picture.bmp"));
    put(out / "film_file/seed-film.flm", read(scratch / "film.flm"));
    // A frame file as the join takes it: one copy, three copies counted by --film.
    if (!renderFiles({"--size", "16x8", "-o", (scratch / "frame.bmp").string()})) return 1;
    // The 16x8 frame matches the --size that the join_frames target puts on its command line.
    Bytes frame = read(scratch / "frame.bmp");
    // The target takes the first byte as control and the rest as the file. A 0 means 1 + 0 % 3 = 1
    // copy and no --film.
    frame.insert(frame.begin(), std::uint8_t{0});
    put(out / "join_frames/seed-one-frame", frame);
    frame[0] = 5;  // 1 + 5 % 3 copies, and bit 4: --film 3
    put(out / "join_frames/seed-three-frames-counted", frame);
    // The scratch folder goes only after the last file in it has been read into memory.
    fs::remove_all(scratch);

    // What Copy puts on the clipboard.
    plat::headless::reset();
    resetProgram();
    PictureSettings small = s;
    // With autoStart off, the drawing is started by the command posted below.
    small.autoStart = 0;
    small.pictureWidth = 24;
    small.pictureHeight = 16;
    if (!startProgram(plat::HINSTANCE{1}, plat::HINSTANCE{}, "", plat::SW_SHOWNORMAL, &small)) return 1;
    Program& p = program();
    plat::PostMessage(p.mainWindow, plat::WM_COMMAND, commands::startDrawing, 0);
    // PostMessage only queues the command. Running until idle lets the drawing finish before Copy
    // is posted, so that Copy finds a finished picture.
    plat::headless::runUntilIdle(p.mainWindow, p.accelerators);
    plat::PostMessage(p.mainWindow, plat::WM_COMMAND, commands::copy, 0);
    plat::headless::runUntilIdle(p.mainWindow, p.accelerators);
    const plat::ClipboardContents copied = plat::headless::clipboardContents();
    // Both formats must be present, because the lines below dereference them without another
    // check.
    if (!copied.dib || !copied.palette) return 1;
    put(out / "clipboard/seed-dib-and-palette", clipboardInput(&*copied.dib, &*copied.palette));
    // Without a DIB the format byte is 2 and the length 0, so the palette starts right after the
    // three leading bytes.
    put(out / "clipboard/seed-palette", clipboardInput(nullptr, &*copied.palette));
    put(out / "clipboard/seed-dib", clipboardInput(&*copied.dib, nullptr));
    // The raw DIB gets no prefix here, since the bmp_framing target hands its whole input to
    // bmpFileFromDib.
    put(out / "bmp_framing/seed-clipboard-dib", *copied.dib);
    plat::DestroyWindow(p.mainWindow);
    // Handles the messages still queued after the window is destroyed, before the program ends.
    plat::headless::runUntilIdle();
    return 0;
}
