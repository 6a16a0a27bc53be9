#include "tools/render/render_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace spiralux::render {

const char* const renderUsage =
    "Usage: spiralux-render [options] -o FILE.bmp\n"
    "Renders one Mandelbrot picture into an 8-bit BMP file.\n"
    "\n"
    "  --example N             area and iterations of example N (1 to 8)\n"
    "  --centre RE IM          centre of the area\n"
    "  --width W               width of the area along the real axis\n"
    "  --size WxH              picture size in pixels (default 340x250)\n"
    "  --iterations N          iteration bound (1 to 32767)\n"
    "  --algorithm 0|1|2       0 exact, 1 interpolate the last two steps, 2 all steps\n"
    "  --colours N             palette entries (1 to 236, default 236)\n"
    "  --background I          palette index of the inside (default colours / 8 * 5)\n"
    "  --number-format F       auto, fixed or float (default auto)\n"
    "  --generator 87|86       hardware or software floating point (default 87)\n"
    "  -o FILE.bmp             the picture file to write\n"
    "  --help                  this text\n";

namespace {

bool toDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

bool toInt(const std::string& text, long lo, long hi, int& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

std::optional<RenderOptions> parseRenderOptions(const std::vector<std::string>& args, std::string& error) {
    RenderOptions o;
    setStartupDefaults(o.settings);
    o.settings.paletteSize = 236;
    o.settings.deviceColours = 256;
    o.settings.paletteDevice = 0;

    std::optional<int> example, colours, background, iterations, algorithm;
    std::optional<double> centreRe, centreIm, width;
    int pictureWidth = 340, pictureHeight = 250;

    auto fail = [&](const std::string& message) -> std::optional<RenderOptions> {
        error = message;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v, v2;
        int n = 0;
        double d = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--example") {
            if (!value(v) || !toInt(v, 1, 8, n)) return fail("--example needs a number from 1 to 8");
            example = n;
        } else if (a == "--centre") {
            if (!value(v) || !value(v2) || !toDouble(v, d)) return fail("--centre needs two numbers: RE IM");
            centreRe = d;
            if (!toDouble(v2, d)) return fail("--centre needs two numbers: RE IM");
            centreIm = d;
        } else if (a == "--width") {
            if (!value(v) || !toDouble(v, d) || !(d > 0)) return fail("--width needs a positive number");
            width = d;
        } else if (a == "--size") {
            if (!value(v)) return fail("--size needs WxH, for example 340x250");
            const auto x = v.find('x');
            if (x == std::string::npos || !toInt(v.substr(0, x), 1, 32767, pictureWidth) ||
                !toInt(v.substr(x + 1), 1, 32767, pictureHeight))
                return fail("--size needs WxH with each side from 1 to 32767, for example 340x250");
        } else if (a == "--iterations") {
            if (!value(v) || !toInt(v, 1, 32767, n)) return fail("--iterations needs a number from 1 to 32767");
            iterations = n;
        } else if (a == "--algorithm") {
            if (!value(v) || !toInt(v, 0, 2, n)) return fail("--algorithm needs 0, 1 or 2");
            algorithm = n;
        } else if (a == "--colours") {
            if (!value(v) || !toInt(v, 1, 236, n)) return fail("--colours needs a number from 1 to 236");
            colours = n;
        } else if (a == "--background") {
            if (!value(v) || !toInt(v, 0, 255, n)) return fail("--background needs a palette index from 0 to 255");
            background = n;
        } else if (a == "--number-format") {
            if (!value(v)) return fail("--number-format needs auto, fixed or float");
            if (v == "auto") o.numberFormat = NumberFormat::Auto;
            else if (v == "fixed") o.numberFormat = NumberFormat::Fixed;
            else if (v == "float") o.numberFormat = NumberFormat::Float;
            else return fail("--number-format needs auto, fixed or float");
        } else if (a == "--generator") {
            if (!value(v) || (v != "87" && v != "86")) return fail("--generator needs 87 or 86");
            o.generator = v == "87" ? 87 : 86;
        } else if (a == "-o" || a == "--output") {
            if (!value(v) || v.empty()) return fail("-o needs a file name");
            o.output = v;
        } else {
            return fail("unknown option: " + a);
        }
    }
    if (o.help) return o;
    if (o.output.empty()) return fail("no output file: give -o FILE.bmp");

    PictureSettings& s = o.settings;
    if (example) {
        const ExampleArea& e = exampleAreas[static_cast<std::size_t>(*example - 1)];
        s.centreRe = e.centreRe;
        s.centreIm = e.centreIm;
        s.areaWidth = e.areaWidth;
        s.iterations = e.iterations;
    }
    if (centreRe) s.centreRe = *centreRe;
    if (centreIm) s.centreIm = *centreIm;
    if (width) s.areaWidth = *width;
    if (iterations) s.iterations = static_cast<std::int16_t>(*iterations);
    if (algorithm) s.algorithm = static_cast<std::int16_t>(*algorithm);
    s.pictureWidth = static_cast<std::int16_t>(pictureWidth);
    s.pictureHeight = static_cast<std::int16_t>(pictureHeight);
    if (colours) s.paletteSize = static_cast<std::int16_t>(*colours);
    s.backgroundIndex = static_cast<std::int16_t>(background ? *background : (s.paletteSize / 8) * 5);
    return o;
}

}  // namespace spiralux::render
