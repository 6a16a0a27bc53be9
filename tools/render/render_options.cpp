/*
 * Turns the command line into RenderOptions in two passes. The loop over the arguments checks each
 * option by itself and either writes it straight into the result or keeps it in an optional local.
 * Once every option is known, the code after the loop checks what depends on several of them and
 * applies the locals in a fixed order: settings line, example, centre and width, iterations, the
 * Deep Zoom place, then algorithm, size and colours. The first check that fails ends the parse
 * with one message in error, so that order also decides which complaint the user sees.
 */
#include "tools/render/render_options.h"

#include "app/core/decimal_text.h"
#include "app/core/program_state.h"
#include "app/core/settings_line.h"
#include "app/export/export_state.h"
#include "app/film/frame_file_name.h"
#include "app/places/location.h"
#include "app/places/place.h"
#include "app/places/places_commands.h"
#include "app/resources/program_resources.h"
#include "generator/thread_count.h"
#include "platform/resources.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>

namespace spiralux::render {

// The ranges and defaults quoted here are plain text. The checks in parseRenderOptions carry their
// own numbers, so a limit changed there has to be changed here as well.
const char* const renderUsage =
    "Usage: spiralux-render [options] -o FILE.bmp\n"
    "Draws a Mandelbrot picture or film with Spiralux's own code, without a window,\n"
    "and writes 8-bit BMP or PNG files (the same bytes as Save as in the desktop program).\n"
    "\n"
    "Picture:\n"
    "  --example N              area and iterations of example N (1 to 8)\n"
    "  --centre RE IM           centre of the area (with --deep-zoom on, any number of digits)\n"
    "  --width W                width of the area along the real axis (with --deep-zoom on, down to 1e-4000)\n"
    "  --size WxH               picture size in pixels, 1x1 to 32767x32767 (default 340x250)\n"
    "  --iterations N           iteration bound (1 to 32767; with --deep-zoom on, to 10000000)\n"
    "  --deep-zoom on|off       draw pictures finer than a pixel of 1.3e-15 (default off)\n"
    "  --algorithm 0|1|2        0 exact, 1 interpolate the last two steps, 2 all steps\n"
    "  --number-format F        auto (as the program chooses), fixed or float\n"
    "  --location FILE.sxloc    the values of a location file (Save Location); options after it\n"
    "                           override them, options before it are overridden\n"
    "  --save-location FILE     write the location of the picture (of a film: its first frame)\n"
    "  --settings-line LINE     the settings of a new instance's command line (its palette\n"
    "                           built from them, grey when the line says so)\n"
    "  --generator 87|86        hardware or software floating point (default 87)\n"
    "  --threads N              threads that draw (1 to 256, default every hardware thread)\n"
    "Colours:\n"
    "  --colours N              palette entries (1 to 236, default 236)\n"
    "  --background I           palette index of the inside (default colours / 8 * 5)\n"
    "  --key-colours DDDDDDDD   eight digits 0 to 7 (4 red + 2 green + 1 blue)\n"
    "  --intensity R,G,B        channel intensities 0 to 255 (default 255,255,255)\n"
    "  --grey                   grey-scale palette\n"
    "  --palette FILE.gpl       the colours of a GIMP palette file (1 to 236, as Load Palette takes them)\n"
    "Film:\n"
    "  --film N                 draw a film of N frames (1 to 500)\n"
    "  --zoom P                 width change per frame in percent (1 to 99, default 10)\n"
    "  --direction in|out       zoom in (default) or out\n"
    "  --keep-detail on|off     iterations follow the width (default on)\n"
    "  --iteration-base B       iterations at width 1 (1 to 999, default 94)\n"
    "  --iteration-increase I   iterations added per tenfold zoom (1 to 100, default 29)\n"
    "  --frames DIR/NAME.BMP    also write every frame as DIR/NAMEnnn.BMP (name cut to 5 characters;\n"
    "                           PNG files when the name ends in .PNG)\n"
    "  --save-film FILE.flm     save the film drawn as a film file (as Film > Save Film As)\n"
    "  --load-film FILE.flm     draw nothing: load a film file (as Film > Load Film); --frames\n"
    "                           writes its frames, -o its first frame or the one --frame names\n"
    "  --frame K                with --load-film: -o writes frame K (0 is the first)\n"
    "  --frame-range A-B        draw only frames A to B of the film, each as the whole film draws it\n"
    "  --keep-going             go on drawing the film after a frame file that cannot be written\n"
    "                           (the run still fails; it stops at the first such file otherwise)\n"
    "  --join-frames DIR/NAME.BMP  draw nothing: take the frame files DIR/NAMEnnn.BMP (the --film N\n"
    "                           first, or all) as the film, for --save-film or --export-film; each\n"
    "                           must have the film's --size and colour options\n"
    "  --export-film FILE       write the film as an animated GIF (FILE.gif) or an H.264 video (FILE.mp4)\n"
    "  --mp4-quality Q          the video's constant rate factor, 0 (best) to 51 (default 12)\n"
    "  --pong on|off            export back and forth, looping (default on)\n"
    "  --reverse on|off         export from the last frame to the first (default off)\n"
    "  --continuous on|off      export looping (default off)\n"
    "  --speed S                animation speed 0 to 15: the time a frame is shown (default 15, the fastest)\n"
    "Output:\n"
    "  -o FILE.bmp              the picture file (for a film: its last frame); PNG when FILE ends in .png\n"
    "Every file is written at exactly the path given: a PNG file where the name ends in .png,\n"
    "an MP4 video where it ends in .mp4, else BMP (pictures) or GIF (--export-film). A run that\n"
    "fails replaces none of -o, --save-film and --export-film; frame files stay as written.\n"
    "  --help                   this text\n";

namespace {

bool toDouble(const std::string& text, double& out) { return readDecimal(text, out); }

// The value of an optional number, made 0 first when it has none.
double& d0(std::optional<double>& v) {
    // Gives the reading function a double to write into. The optional stays filled even if that
    // reading fails, but the callers then end the parse, so the 0 is not used.
    if (!v) v = 0.0;
    return *v;
}

// Takes the whole text as a decimal number within lo to hi. On failure out keeps its old value,
// and a leading zero does not mean octal: "010" is 10.
bool toInt(const std::string& text, long lo, long hi, int& out) {
    // Digits only (with a sign): blanks before a number are refused as blanks after it are.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    // strtol reports overflow through errno and does not clear it on success, so a value left by
    // an earlier call would make a good number look bad.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // The end pointer must have reached the terminator: "12x" stops at the x, and a lone "+"
    // converts nothing and stops at its start. The range is tested on the long, before the
    // narrowing to int.
    if (errno != 0 || !end || *end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

// A refused file is told in the program's words, from its string table:
// start-up registers it, and the options are read before the program starts.
void takeProgramsStrings() { plat::registerResources(programResources()); }

}  // namespace

// GCC 12 at -O3 takes the payload of an empty std::optional<int> read only
// behind its has_value() test for uninitialised (a known false alarm).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
std::optional<RenderOptions> parseRenderOptions(const std::vector<std::string>& args, std::string& error) {
    RenderOptions o;
    // An alias into o: what the loop writes through s is already part of the result, and a failed
    // parse drops it together with o.
    PictureSettings& s = o.settings;
    setStartupDefaults(s);
    s.autoStart = 0;  // the renderer starts the drawing itself, once the colours are set

    // Empty means not given, which must stay distinct from any value so that a default or an
    // example's value can stand. Because these are applied after the loop, "--width 0.5 --example
    // 3" and the reverse order both give the example's area with the width 0.5.
    std::optional<int> example, colours, iterations, algorithm;
    std::optional<double> centreRe, centreIm, width;
    // The texts as given, read in full precision when Deep Zoom is on.
    std::optional<std::string> centreReText, centreImText, widthText;
    // Empty differs from off: a settings line that turns Deep Zoom on keeps it on when nothing was
    // said, and loses it to an explicit off.
    std::optional<bool> deepZoom;
    // Kept as int because toInt writes an int; the settings hold sixteen bits, and the upper limit
    // of 32767 for each side is the largest value that fits them.
    int pictureWidth = 340, pictureHeight = 250;
    bool areaFromLocation = false;
    // An option whose setting a settings line carries too: the two contradict each other.
    static const std::set<std::string> carriedByLine = {"--size",
                                                        "--film",
                                                        "--zoom",
                                                        "--direction",
                                                        "--keep-detail",
                                                        "--iteration-base",
                                                        "--iteration-increase",
                                                        "--background",
                                                        "--key-colours",
                                                        "--intensity",
                                                        "--grey",
                                                        "--pong",
                                                        "--reverse",
                                                        "--speed"};
    // Only the first such option is remembered, for the message. The conflict is judged after the
    // loop because the settings line may come before or after it.
    std::string alsoInLine;
    // The first option that sets the picture drawn: a loaded film brings its own.
    static const std::set<std::string> drawingOptions = {"--example",
                                                         "--centre",
                                                         "--width",
                                                         "--size",
                                                         "--iterations",
                                                         "--algorithm",
                                                         "--number-format",
                                                         "--colours",
                                                         "--background",
                                                         "--key-colours",
                                                         "--intensity",
                                                         "--grey",
                                                         "--zoom",
                                                         "--direction",
                                                         "--keep-detail",
                                                         "--iteration-base",
                                                         "--iteration-increase",
                                                         "--settings-line",
                                                         "--generator",
                                                         "--threads",
                                                         "--keep-going"};
    // Also judged after the loop, since --load-film may follow the option it conflicts with.
    std::string drawingOption;

    // Sets the message and yields the empty result in one expression, so that a check can end the
    // parse with a single return.
    auto fail = [&](const std::string& message) -> std::optional<RenderOptions> {
        error = message;
        return std::nullopt;
    };
    // Counted by index because value() below moves i on over the arguments it consumes.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so that "--centre -0.5 0" works; it
        // follows that "--frames --film" takes "--film" as the path. The reference a stays bound
        // to the option's own name after i has moved, and messages can still use it.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        // Only option names get here, because values were consumed with their option: a file
        // called "--size" after -o does not count as the option.
        if (alsoInLine.empty() && carriedByLine.count(a)) alsoInLine = a;
        if (drawingOption.empty() && drawingOptions.count(a)) drawingOption = a;
        std::string v, v2;
        int n = 0;
        if (a == "--help" || a == "-h") {
            // Does not end the loop, so a faulty option elsewhere on the line is still reported
            // instead of the help.
            o.help = true;
        } else if (a == "--example") {
            if (!value(v) || !toInt(v, 1, 8, n)) return fail("--example needs a number from 1 to 8");
            example = n;
            // An example after a location takes the place of the location's area.
            if (areaFromLocation) {
                // The texts must go along with the numbers: they are read again after the loop and
                // would put the location's area back over the example. The iterations go too, as
                // they would be applied after the example's. What else the location set stays.
                centreRe.reset();
                centreIm.reset();
                width.reset();
                centreReText.reset();
                centreImText.reset();
                widthText.reset();
                iterations.reset();
                areaFromLocation = false;
            }
        } else if (a == "--centre") {
            // Numbers of any length now; whether a double holds them once --deep-zoom is known.
            if (!value(v) || !value(v2) || !readBigDecimal(v) || !readBigDecimal(v2))
                return fail("--centre needs two numbers: RE IM");
            // Both texts are set together here and by --location, and cleared together by
            // --example. The code after the loop relies on this when it tests only the first
            // before using both.
            centreReText = v;
            centreImText = v2;
        } else if (a == "--width") {
            // Only the form is tested here. "--width -1" passes and is refused after the loop,
            // where it is known which range applies.
            if (!value(v) || !readBigDecimal(v)) return fail("--width needs a positive number");
            widthText = v;
        } else if (a == "--deep-zoom") {
            if (!value(v) || (v != "on" && v != "off")) return fail("--deep-zoom needs on or off");
            deepZoom = v == "on";
        } else if (a == "--size") {
            if (!value(v)) return fail("--size needs WxH, for example 340x250");
            const auto x = v.find('x');
            // For "340x250" the x is at 3, giving "340" and "250". A missing side is an empty text
            // and "3x4x5" leaves "4x5", and toInt refuses both.
            if (x == std::string::npos || !toInt(v.substr(0, x), 1, 32767, pictureWidth) ||
                !toInt(v.substr(x + 1), 1, 32767, pictureHeight))
                return fail("--size needs WxH with each side from 1 to 32767, for example 340x250");
        } else if (a == "--iterations") {
            // Allows the larger Deep Zoom limit for now, because --deep-zoom may still follow; the
            // smaller limit is enforced after the loop.
            if (!value(v) || !toInt(v, 1, deepIterationLimit, n))
                return fail(deepZoom.value_or(false) ? "--iterations needs a number from 1 to 10000000"
                                                     : "--iterations needs a number from 1 to 32767");
            iterations = n;
        } else if (a == "--algorithm") {
            if (!value(v) || !toInt(v, 0, 2, n)) return fail("--algorithm needs 0, 1 or 2");
            algorithm = n;
        } else if (a == "--colours") {
            if (!value(v) || !toInt(v, 1, 236, n)) return fail("--colours needs a number from 1 to 236");
            colours = n;
        } else if (a == "--background") {
            if (!value(v) || !toInt(v, 0, 255, n)) return fail("--background needs a palette index from 0 to 255");
            o.background = n;
        } else if (a == "--key-colours") {
            // Length and digits are both checked before the loop below indexes the text and
            // subtracts '0' from each character.
            if (!value(v) || v.size() != 8 || v.find_first_not_of("01234567") != std::string::npos)
                return fail("--key-colours needs eight digits from 0 to 7");
            for (int k = 0; k < keyColourCount; ++k) {
                const int digit = v[static_cast<std::size_t>(k)] - '0';
                // Each digit holds three bits, red highest. 6 is binary 110, so red is 1, green 1
                // and blue 0, which is yellow; the intensities are separate settings.
                s.keyColours[k] =
                    KeyColour{static_cast<std::uint8_t>((digit >> 2) & 1), static_cast<std::uint8_t>((digit >> 1) & 1),
                              static_cast<std::uint8_t>(digit & 1), 0};
            }
            o.paletteChanged = true;
        } else if (a == "--intensity") {
            int r = 0, g = 0, b = 0;
            // A missing value and a missing comma both end as npos in c2, so one test covers them.
            // For "255,128,0" the commas are at 3 and 7 and the parts are "255", "128" and "0"; a
            // third comma would be left in the last part and refused by toInt.
            const auto c1 = value(v) ? v.find(',') : std::string::npos;
            const auto c2 = c1 == std::string::npos ? c1 : v.find(',', c1 + 1);
            if (c2 == std::string::npos || !toInt(v.substr(0, c1), 0, 255, r) ||
                !toInt(v.substr(c1 + 1, c2 - c1 - 1), 0, 255, g) || !toInt(v.substr(c2 + 1), 0, 255, b))
                return fail("--intensity needs R,G,B with each from 0 to 255");
            s.intensityRed = static_cast<std::uint8_t>(r);
            s.intensityGreen = static_cast<std::uint8_t>(g);
            s.intensityBlue = static_cast<std::uint8_t>(b);
            o.paletteChanged = true;
        } else if (a == "--grey") {
            o.grey = true;
        } else if (a == "--film") {
            if (!value(v) || !toInt(v, 1, maxFilmFrames, n))
                return fail("--film needs a number of frames from 1 to " + std::to_string(maxFilmFrames));
            // The checks after the loop recognise a film run by this flag, which a settings line
            // can set as well.
            s.generateFilm = 1;
            s.frameCount = static_cast<std::int16_t>(n);
        } else if (a == "--zoom") {
            if (!value(v) || !toInt(v, 1, 99, n)) return fail("--zoom needs a percentage from 1 to 99");
            s.zoomPercent = static_cast<std::int16_t>(n);
        } else if (a == "--direction") {
            if (!value(v) || (v != "in" && v != "out")) return fail("--direction needs in or out");
            // The sign is the direction: 1 zooms in, -1 zooms out.
            s.zoomDirection = v == "in" ? 1 : -1;
        } else if (a == "--keep-detail") {
            if (!value(v) || (v != "on" && v != "off")) return fail("--keep-detail needs on or off");
            s.keepDetail = v == "on" ? 1 : 0;
        } else if (a == "--iteration-base") {
            if (!value(v) || !toInt(v, 1, 999, n)) return fail("--iteration-base needs a number from 1 to 999");
            s.iterationBase = static_cast<std::int16_t>(n);
        } else if (a == "--iteration-increase") {
            if (!value(v) || !toInt(v, 1, 100, n)) return fail("--iteration-increase needs a number from 1 to 100");
            s.iterationIncrease = static_cast<std::int16_t>(n);
        } else if (a == "--frames") {
            if (!value(v) || v.empty()) return fail("--frames needs a path such as frames/FILM.BMP");
            // Formed whole now, or refused: the drawing must not find out at its first frame.
            if (FrameFileName name{}; !splitFrameFileName(name, v.c_str(), 5))
                return fail(
                    "--frames needs DIR/NAME.EXT with a name before the first dot, for example frames/FILM.BMP");
            // The name split off above served only as a test; the path is kept as it was given.
            o.frames = v;
            s.saveFrames = 1;
        } else if (a == "--save-film") {
            if (!value(v) || v.empty()) return fail("--save-film needs a file name such as zoom.flm");
            o.saveFilm = v;
        } else if (a == "--load-film") {
            if (!value(v) || v.empty()) return fail("--load-film needs a file name such as zoom.flm");
            o.loadFilm = v;
        } else if (a == "--frame") {
            // Counts from 0, unlike --frame-range and the numbers in frame file names, which count
            // from 1. Whether the film has that frame is known only once it is loaded, so
            // writeChosenFrame checks it.
            if (!value(v) || !toInt(v, 0, 499, n)) return fail("--frame needs a frame number from 0 to 499");
            o.frame = n;
        } else if (a == "--frame-range") {
            // The assignment inside the test stores the range, and an empty result means the text
            // had the wrong form. The upper end is compared with the film's length after the loop,
            // as --film may come later.
            if (!value(v) || !(o.frameRange = parseFrameRange(v)))
                return fail("--frame-range needs A-B, two frame numbers with 1 <= A <= B");
        } else if (a == "--join-frames") {
            if (!value(v) || v.empty()) return fail("--join-frames needs a path such as frames/FILM.BMP");
            if (FrameFileName name{}; !splitFrameFileName(name, v.c_str(), 5))
                return fail(
                    "--join-frames needs DIR/NAME.EXT with a name before the first dot, for example frames/FILM.BMP");
            o.joinFrames = v;
        } else if (a == "--export-film") {
            if (!value(v) || v.empty()) return fail("--export-film needs a file name such as zoom.gif or zoom.mp4");
            o.exportFilm = v;
        } else if (a == "--mp4-quality") {
            if (!value(v) || !toInt(v, bestMp4Quality, worstMp4Quality, n))
                return fail("--mp4-quality needs a number from 0 (best) to 51");
            o.mp4Quality = n;
        } else if (a == "--pong" || a == "--reverse" || a == "--continuous") {
            // The choice below yields a reference to one of three settings, so one assignment
            // serves all three options. This works only while the three fields have the same type.
            if (!value(v) || (v != "on" && v != "off")) return fail(a + " needs on or off");
            (a == "--pong" ? s.pong : a == "--reverse" ? s.reverse : s.continuous) = v == "on" ? 1 : 0;
        } else if (a == "--speed") {
            if (!value(v) || !toInt(v, 0, 15, n)) return fail("--speed needs a number from 0 to 15");
            s.animSpeed = static_cast<std::int16_t>(n);
        } else if (a == "--keep-going") {
            o.keepGoing = true;
        } else if (a == "--location") {
            if (!value(v) || v.empty()) return fail("--location needs a file name such as place.sxloc");
            const std::optional<std::string> text = readTextFile(v.c_str(), maxLocationFileSize);
            if (!text) return fail("--location: cannot open " + v);
            const LocationReading reading = readLocation(*text);
            if (!reading.location) {
                takeProgramsStrings();
                return fail("--location " + v + ": " + locationRefusalMessage(reading));
            }
            const Location& l = *reading.location;
            // The file's values stand where it is given: later options override them.
            double re = 0, im = 0, w = 0;
            // These results are not tested here. Without Deep Zoom the same texts are read again
            // after the loop, and a reading that fails there ends the parse.
            readDecimal(l.centreRe, re);
            readDecimal(l.centreIm, im);
            readDecimal(l.width, w);
            centreRe = re;
            centreIm = im;
            width = w;
            // The texts too, every digit: a deep place is read from them once --deep-zoom is known.
            centreReText = l.centreRe;
            centreImText = l.centreIm;
            widthText = l.width;
            // A file that does not mention Deep Zoom leaves an earlier --deep-zoom as it was.
            if (l.deepZoom) deepZoom = *l.deepZoom;
            // The counterpart of --example after a location: whichever of the two comes last
            // supplies the area.
            example.reset();
            areaFromLocation = true;
            keepPlaceText(o.place, l);
            applyLocationValues(s, l);
            // Values that wait in locals or in o must be replaced here as well, or an option given
            // before the file would win over it after the loop. A value the file lacks leaves the
            // earlier one standing.
            if (l.iterations) iterations = *l.iterations;
            if (l.algorithm) algorithm = *l.algorithm;
            if (l.colours) colours = *l.colours;
            if (l.background) o.background = *l.background;
            if (l.grey) o.grey = *l.grey;
            if (l.size) {
                pictureWidth = l.size->width;
                pictureHeight = l.size->height;
            }
            // A palette size from the file needs no mention here: a filled colours raises the same
            // flag after the loop.
            if (l.keyColours || l.intensities) o.paletteChanged = true;
        } else if (a == "--save-location") {
            if (!value(v) || v.empty()) return fail("--save-location needs a file name such as place.sxloc");
            o.saveLocation = v;
        } else if (a == "--palette") {
            if (!value(v) || v.empty()) return fail("--palette needs a file name such as colours.gpl");
            const std::optional<std::string> text = readTextFile(v.c_str(), maxPaletteFileSize);
            if (!text) return fail("--palette: cannot open " + v);
            PaletteReading reading = readPaletteFile(*text);
            if (!reading.colours) {
                takeProgramsStrings();
                return fail("--palette " + v + ": " + paletteRefusalMessage(reading));
            }
            // Moved out of the reading, which is why the reading is not const. The refusal message
            // above needs it whole, so the move comes last.
            o.palette = std::move(reading.colours);
        } else if (a == "--settings-line") {
            if (!value(v) || v.empty()) return fail("--settings-line needs the line as one argument");
            // Only stored here and parsed after the loop, so its place among the options makes no
            // difference.
            o.settingsLine = v;
        } else if (a == "--number-format") {
            if (!value(v)) return fail("--number-format needs auto, fixed or float");
            if (v == "auto")
                o.numberFormat = NumberFormat::Auto;
            else if (v == "fixed")
                o.numberFormat = NumberFormat::Fixed;
            else if (v == "float")
                o.numberFormat = NumberFormat::Float;
            else
                return fail("--number-format needs auto, fixed or float");
        } else if (a == "--generator") {
            if (!value(v) || (v != "87" && v != "86")) return fail("--generator needs 87 or 86");
            o.generator = v == "87" ? 87 : 86;
        } else if (a == "--threads") {
            // The range starts at 1, which leaves 0 in o.threads to mean that the option was not
            // given; the check of SPIRALUX_THREADS below depends on that.
            if (!value(v) || !toInt(v, 1, gen::maxThreads, n)) return fail("--threads needs a number from 1 to 256");
            o.threads = n;
        } else if (a == "-o" || a == "--output") {
            if (!value(v) || v.empty()) return fail("-o needs a file name");
            o.output = v;
        } else {
            // A bare file name ends here too, since the picture file is accepted only after -o or
            // --output.
            return fail("unknown option: " + a);
        }
    }
    // Returns before the checks on combinations, so that --help alone is not refused for having no
    // output.
    if (o.help) return o;
    // The numbers whose range Deep Zoom widens are read once every option is known.
    const bool deep = deepZoom.value_or(false);
    // Each stays empty unless Deep Zoom is asked for and its number was given; the place built
    // below then keeps its own value for it.
    std::optional<BigReal> deepRe, deepIm, deepWidth;
    if (centreReText) {
        // Both branches are true on failure. With Deep Zoom the texts go to the full-precision
        // numbers, otherwise to the doubles, and a location's texts take this path as well.
        if (deep ? !(deepRe = readBigDecimal(*centreReText)) || !(deepIm = readBigDecimal(*centreImText))
                 : !toDouble(*centreReText, d0(centreRe)) || !toDouble(*centreImText, d0(centreIm)))
            return fail("--centre needs two numbers: RE IM");
    }
    if (widthText) {
        if (deep) {
            if (!(deepWidth = readBigDecimal(*widthText)) || !isPlaceWidth(*deepWidth))
                return fail("--width needs a positive number, at least 1e-4000");
        } else if (!toDouble(*widthText, d0(width)) || !(*width > 0)) {
            // The test is written as not greater than zero, so that zero, negative numbers and a
            // NaN are all refused.
            return fail("--width needs a positive number");
        }
    }
    // Covers a count from a location file too, which did not pass through the option's own check.
    if (iterations && !deep && *iterations > shallowIterationLimit)
        return fail("--iterations needs a number from 1 to 32767");
    // Options outside that set may accompany a line and override it: --iterations, --centre and
    // --colours are applied further down, after the line has been parsed.
    if (!o.settingsLine.empty() && !alsoInLine.empty())
        return fail(alsoInLine + " contradicts --settings-line, which carries that setting");
    if (!o.settingsLine.empty()) {
        // The line as a new instance receives it; its program name may lead.
        std::string line = o.settingsLine;
        // rfind from position 0 matches only at the start of the line, and the name with its blank
        // is nine characters long.
        if (line.rfind("spiralux ", 0) == 0) line.erase(0, 9);
        // Writes over the settings gathered so far, so it must run before the example, the area
        // and the other locals are applied.
        if (parseSettingsLine(line.c_str(), s, &o.deep) == 0) return fail("--settings-line: not a settings line");
        // Cleared a second time because the parsed line may have set it again.
        s.autoStart = 0;
        o.background = s.backgroundIndex;
        o.grey = s.greyScale != 0;
        o.paletteChanged = true;
        // The locals are written back to the settings near the end; without this copy the default
        // 340 x 250 would replace the size the line carries.
        pictureWidth = s.pictureWidth;
        pictureHeight = s.pictureHeight;
        // The line's values within the ranges the options take, with their messages.
        // (A line with the Deep Zoom group carries a place's width, which may be below a double's.)
        if (!o.deep.on && !(s.areaWidth > 0)) return fail("--settings-line: --width needs a positive number");
    }
    // A saved location counts as an output by itself, but "--film 20" with nothing to write is
    // refused before any drawing is done.
    if (o.output.empty() && o.frames.empty() && o.saveFilm.empty() && o.exportFilm.empty() && o.saveLocation.empty())
        return fail("no output: give -o FILE.bmp (or --frames or --save-film for a film)");
    // There are three kinds of run: joining frame files, loading a film and drawing. Joining is
    // tested first, so it also has to refuse --load-film itself.
    if (!o.joinFrames.empty()) {
        if (o.saveFilm.empty() && o.exportFilm.empty()) return fail("--join-frames needs --save-film or --export-film");
        if (!o.loadFilm.empty() || !o.frames.empty() || o.frameRange || !o.output.empty())
            return fail("--join-frames draws nothing: it takes only --save-film, --export-film and the film's options");
    } else if (!o.loadFilm.empty()) {
        // Tests the flag and not the option's name, since --film is not among the drawing options
        // collected above.
        if (s.generateFilm != 0) return fail("--load-film draws nothing: it cannot be combined with --film");
        if (!drawingOption.empty())
            return fail("--load-film draws nothing: it cannot be combined with " + drawingOption +
                        " (the film brings its own size and colours)");
        if (o.frame && o.output.empty()) return fail("--frame needs -o FILE.bmp");
    } else {
        // In a drawing run these outputs exist only for a film, while -o and --save-location also
        // work for a single picture.
        if (!o.frames.empty() && s.generateFilm == 0) return fail("--frames needs --film N (or --load-film)");
        if (!o.saveFilm.empty() && s.generateFilm == 0) return fail("--save-film needs --film N (or --load-film)");
        if (!o.exportFilm.empty() && s.generateFilm == 0) return fail("--export-film needs --film N (or --load-film)");
        if (o.frame) return fail("--frame needs --load-film");
    }

    // Examples are numbered from 1 and the array from 0, so --example 8 takes index 7. The area
    // goes in first, and the numbers given explicitly then replace parts of it.
    if (example) useExampleArea(s, exampleAreas[static_cast<std::size_t>(*example - 1)]);
    if (centreRe) s.centreRe = *centreRe;
    if (centreIm) s.centreIm = *centreIm;
    if (width) s.areaWidth = *width;
    // The setting has sixteen bits, so a deep count such as 50000 is capped before the cast; the
    // whole count goes to o.deep.iterations below.
    if (iterations) s.iterations = static_cast<std::int16_t>(std::min(*iterations, shallowIterationLimit));
    // A line with the Deep Zoom group turns it on unless --deep-zoom says otherwise.
    if (deepZoom) o.deep.on = *deepZoom;
    if (o.deep.on) {
        // The line's place has more digits than the doubles in s, but it may be used only while it
        // still rounds to them. After an example, or a --width that changed s, the place starts
        // from the settings instead.
        const bool fromLine = o.deep.place.roundsTo(s) && !o.settingsLine.empty() && !example;
        Place place = fromLine ? o.deep.place : Place::ofSettings(s);
        // Each number given replaces only its own part of the place, here with all the digits of
        // its text.
        if (deepRe) place.centreRe = *deepRe;
        if (deepIm) place.centreIm = *deepIm;
        if (deepWidth) place.width = *deepWidth;
        // Done after the replacements, so that the doubles in s are the rounding of the final
        // place and the two do not drift apart.
        place.storeIn(s);
        o.deep.place = place;
        // A count given by option or location wins. Otherwise the line's deep count stays if its
        // place was used and the count is positive; in the remaining cases the ordinary setting is
        // taken, which may be an example's.
        if (iterations || !fromLine || o.deep.iterations <= 0) o.deep.iterations = iterations.value_or(s.iterations);
    }
    if (algorithm) s.algorithm = static_cast<std::int16_t>(*algorithm);
    // By now the two locals hold the default, --size, a location's size or the line's, and this is
    // where they reach the settings.
    s.pictureWidth = static_cast<std::int16_t>(pictureWidth);
    s.pictureHeight = static_cast<std::int16_t>(pictureHeight);
    if (colours) {
        s.paletteSize = static_cast<std::int16_t>(*colours);
        o.paletteChanged = true;
    }
    // Waits until the line is parsed, as the frame count may come from it. "--film 50
    // --frame-range 40-60" is refused; the first frame needs no test because parseFrameRange
    // ensures that it is not above the last.
    if (o.frameRange && (s.generateFilm == 0 || o.frameRange->last > s.frameCount))
        return fail("--frame-range needs --film N with its last frame at most N");
    // Only receives what toInt reads from the variable; the number is checked and then dropped,
    // not stored in o.threads. A variable that is set but empty is refused, and runs that load or
    // join a film skip the check.
    int n = 0;
    // The environment is read as the options are: a thread count that the
    // generator would pass over is refused, unless --threads sets it.
    if (const char* threads = std::getenv("SPIRALUX_THREADS");
        threads && o.threads == 0 && o.loadFilm.empty() && o.joinFrames.empty() && !toInt(threads, 1, gen::maxThreads, n))
        return fail("SPIRALUX_THREADS needs a number from 1 to " + std::to_string(gen::maxThreads) +
                    " (or give --threads N)");
    return o;
}
#pragma GCC diagnostic pop

}  // namespace spiralux::render
