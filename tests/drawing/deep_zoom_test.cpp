// Deep Zoom in the real program: the toggle, the deep entry's call (through a
// recording stand-in for the library's entry), the place in full precision
// through zooms, the wheel, Back, the Area dialog, the title, a new instance
// and films, the wider bound, the orbit's progress, Pause and memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/deep_zoom.h"
#include "app/core/settings_line.h"
#include "app/drawing/drawing_run.h"
#include "app/drawing/frame_buffer.h"
#include "app/drawing/status_line.h"
#include "app/options/options_dialogs.h"
#include "platform/menu.h"
#include "tests/support/program_fixture.h"
#include "tools/render/film_range.h"

namespace spiralux::testing {
namespace {

// What the stand-in for the deep entry was given, and how it answers.
struct DeepCallSeen {
    // The texts are copied out of the call into strings, because the tests look at them after the
    // entry has returned, when the call's own pointers may no longer hold.
    std::string centreRe, centreIm, width;
    std::int32_t maxIterations = 0;
    std::int16_t colourCount = 0, newPicture = 0, drawState = 0;
    std::vector<std::string> titlesDuringOrbit;
    std::string orbitWidth;  // "" for none
    std::int32_t orbitIterations = 0;
};
struct DeepStandIn {
    std::vector<DeepCallSeen> calls;
    std::int16_t answer = deepDone;
    // This differs from the background index 145, so a painted picture can be told from an
    // untouched one.
    std::uint8_t paint = 7;
    bool pumpDuringOrbit = true;
};
// The entry is a plain function with no parameter for a test's own data, so the recorder and the
// tests meet in this one object. It outlives a single test, which is why SetUp assigns a fresh one
// and loops that count calls do so again for each case.
DeepStandIn& standIn() {
    static DeepStandIn s;
    return s;
}

// Reports the orbit at 0, 40 and 100 percent, taking one message from the
// queue at each as the library does (a Pause ends the call), then paints
// every pixel, or answers as told.
std::int16_t recordingDeepEntry(const DeepCall* call, plat::HDC, const PictureSettings* settings,
                                std::int16_t drawState, std::uint8_t* bits) {
    DeepStandIn& s = standIn();
    s.calls.push_back(DeepCallSeen{call->centreRe,
                                   call->centreIm,
                                   call->width,
                                   call->maxIterations,
                                   call->colourCount,
                                   call->newPicture,
                                   drawState,
                                   {},
                                   call->orbitWidth != nullptr ? call->orbitWidth : "",
                                   call->orbitIterations});
    for (const int percent : {0, 40, 100}) {
        if (call->orbitProgress) call->orbitProgress(percent, call->progressContext);
        // The title is read after the report, so it shows what the program made of that
        // percentage, and before a message is taken, so a Pause handled next does not change what
        // was recorded.
        s.calls.back().titlesDuringOrbit.push_back(plat::headless::title(program().mainWindow));
        if (!s.pumpDuringOrbit) continue;
        plat::MSG msg;
        if (plat::PeekMessage(&msg, plat::HWND{}, 0, 0, plat::PM_REMOVE)) {
            // The Pause is noted before the message is dispatched but acted on afterwards, since
            // the program has to handle it first. The call then ends as done with the pixels
            // unpainted. Other messages let the orbit go on.
            const bool pause = msg.message == plat::WM_COMMAND && msg.wParam == pauseDrawingCommand;
            plat::TranslateMessage(&msg);
            plat::DispatchMessage(&msg);
            if (pause) return deepDone;
        }
    }
    if (s.answer != deepDone) return s.answer;
    // Whole rows are filled, stride times height, so bytes that the stride may add beyond the
    // picture's width are painted too.
    std::fill(bits, bits + static_cast<std::size_t>(rowStride(settings->pictureWidth)) * settings->pictureHeight,
              s.paint);
    return deepDone;
}

BigReal number(const std::string& text) {
    const std::optional<BigReal> v = readBigDecimal(text);
    // An ASSERT cannot be used in a function that returns a value, so a bad text is reported here
    // and the test goes on with a default number.
    EXPECT_TRUE(v) << text;
    return v ? *v : BigReal();
}

// The text read at exactly `like`'s precision: a text written with as many
// digits as that precision holds reads back to the very value.
BigReal readLike(const std::string& text, const BigReal& like) {
    BigReal v(0.0, like.precision());
    mpfr_strtofr(v.get(), text.c_str(), nullptr, 10, MPFR_RNDN);
    return v;
}

// |a - b| / scale, in double.
double apart(const BigReal& a, const BigReal& b, const BigReal& scale) {
    // The subtraction is done with 64 bits more than the finer of the two numbers, and the result
    // becomes a double after the division. Centres that differ by 1e-49 would be equal as doubles;
    // divided by a width of 1e-40 they are a clear 1e-9 apart. The scale must not be zero.
    BigReal d(0.0, std::max(a.precision(), b.precision()) + 64);
    mpfr_sub(d.get(), a.get(), b.get(), MPFR_RNDN);
    mpfr_div(d.get(), d.get(), scale.get(), MPFR_RNDN);
    return std::abs(d.toDouble());
}

// A place near the boundary, 60 digits of centre.
const char* const deepRe = "-1.749000000000000000000000000123456789012345678901234567891";
// The centre has digits that a double drops: deepRe rounds to plain -1.749. At a width of 1e-40 a
// step that went through doubles would land many pictures away.
const char* const deepIm = "0.000000000000000000000000000000987654321098765432109876543210";

class DeepZoomTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        standIn() = DeepStandIn{};
    }
    // The program started with Deep Zoom on (when asked), the stand-in as its
    // deep entry, and the place given.
    void startAt(bool deep, const std::string& re, const std::string& im, const std::string& width,
                 void (*adjust)(PictureSettings&) = nullptr) {
        ASSERT_TRUE(start(adjust));
        p().deepEntry = recordingDeepEntry;
        if (deep) {
            ASSERT_TRUE(plat::headless::pickMenu(window(), commands::deepZoom));
        }
        run();
        place = Place{number(re), number(im), number(width)};
        if (deep)
            setPlace(p(), place);
        else
            place.storeIn(p().settings);
    }
    void drawAndWait() {
        post(commands::startDrawing);
        run();
    }
    Place place;
};

TEST_F(DeepZoomTest, TheToggleHasItsOwnCheckMarkAndStartsOff) {
    ASSERT_TRUE(start());
    // The program brings its check marks up to date when a menu is about to open, so this message
    // has to be sent before a mark is read, and again after each toggle.
    plat::SendMessage(window(), plat::WM_INITMENU, 0, 0);
    EXPECT_FALSE(menuItem(window(), commands::deepZoom).checked);
    EXPECT_FALSE(p().deep.on);
    for (const bool on : {true, false}) {
        ASSERT_TRUE(plat::headless::pickMenu(window(), commands::deepZoom));
        run();
        EXPECT_EQ(p().deep.on, on);
        plat::SendMessage(window(), plat::WM_INITMENU, 0, 0);
        EXPECT_EQ(menuItem(window(), commands::deepZoom).checked, on);
        EXPECT_FALSE(menuItem(window(), commands::showPosition).checked) << "a mark of its own";
    }
}

TEST_F(DeepZoomTest, BelowTheLimitTheToggleDecidesBetweenTheWarningAndTheDeepEntry) {
    struct Case {
        const char* name;
        bool deep;
        bool entry;
        const char* width;
    };
    for (const Case c :
         {Case{"off, 1e-20", false, true, "1e-20"}, Case{"on, 1e-20", true, true, "1e-20"},
          Case{"on, 1e-1500", true, true, "1e-1500"}, Case{"on, library without the entry", true, false, "1e-20"},
          Case{"on, below 1e-4000", true, true, "1e-4001"}}) {
        SCOPED_TRACE(c.name);
        freshMachine();
        standIn() = DeepStandIn{};
        const bool acceptable = std::string(c.width) != "1e-4001";
        startAt(c.deep, deepRe, deepIm, acceptable ? c.width : "1e-3990");
        // The width 1e-4001 is not handed to startAt, which gets 1e-3990 in its place. The real
        // one is then written into the deep place directly, and storeIn brings the doubles into
        // line with it.
        if (!acceptable) {
            // Only a film or a line could get there; the run refuses it as too deep.
            p().deep.place.width = number(c.width);
            p().deep.place.storeIn(p().settings);
        }
        if (!c.entry) p().deepEntry = nullptr;
        drawAndWait();
        // Three things have to meet for a picture: the toggle on, an entry to call and a width
        // that a place can have. Lacking one of them leads to the same warning, no call, and a
        // buffer still filled with the background 145.
        const bool drawn = c.deep && c.entry && acceptable;
        ASSERT_EQ(standIn().calls.size(), drawn ? 1u : 0u);
        EXPECT_EQ(p().drawState, Idle);
        EXPECT_EQ(plat::headless::title(window()), "Spiralux");
        const auto picture = bits();
        if (!drawn) {
            EXPECT_EQ(boxTexts(), std::vector<std::string>{"Sorry, cannot zoom so deep"});
            EXPECT_TRUE(std::all_of(picture.begin(), picture.end(), [](std::uint8_t b) { return b == 145; }));
            plat::DestroyWindow(window());
            continue;
        }
        EXPECT_TRUE(boxTexts().empty());
        const DeepCallSeen& call = standIn().calls[0];
        // Each text reads back, at its number's precision, to the place itself.
        EXPECT_EQ(readLike(call.centreRe, place.centreRe), place.centreRe);
        EXPECT_EQ(readLike(call.centreIm, place.centreIm), place.centreIm);
        EXPECT_EQ(readLike(call.width, place.width), place.width);
        EXPECT_EQ(call.maxIterations, 120);
        EXPECT_EQ(call.newPicture, 1);
        EXPECT_EQ(call.colourCount, p().settings.paletteSize);
        EXPECT_EQ(call.drawState, Drawing);
        EXPECT_TRUE(std::all_of(picture.begin(), picture.end(), [](std::uint8_t b) { return b == 7; }));
        plat::DestroyWindow(window());
    }
}

TEST_F(DeepZoomTest, AboveTheLimitTodaysEntryDrawsWhateverTheToggle) {
    std::vector<std::vector<std::uint8_t>> pictures;
    for (const bool deep : {false, true}) {
        freshMachine();
        startAt(deep, "-0.7436", "0.1318", "0.01");
        drawAndWait();
        EXPECT_TRUE(standIn().calls.empty());
        EXPECT_TRUE(boxTexts().empty());
        pictures.push_back(bits());
        plat::DestroyWindow(window());
    }
    EXPECT_EQ(pictures[0], pictures[1]);
}

TEST_F(DeepZoomTest, TheTitleFollowsTheOrbitAndPauseActsDuringIt) {
    startAt(true, deepRe, deepIm, "1e-30", [](PictureSettings& s) { s.algorithm = 0; });
    drawAndWait();
    ASSERT_EQ(standIn().calls.size(), 1u);
    // The report of 100 percent shows no percentage, since the orbit is then complete and the
    // title has gone over to the drawing.
    EXPECT_EQ(standIn().calls[0].titlesDuringOrbit,
              (std::vector<std::string>{"Spiralux - reference orbit 0 %", "Spiralux - reference orbit 40 %",
                                        "Spiralux - drawing"}));

    post(commands::startDrawing);
    post(commands::pauseDrawing);  // taken during the orbit
    run();
    ASSERT_EQ(standIn().calls.size(), 2u);
    EXPECT_EQ(standIn().calls[1].titlesDuringOrbit.size(), 1u) << "the call ended at the Pause";
    EXPECT_EQ(p().drawState, Paused);
    EXPECT_EQ(plat::headless::title(window()), "Spiralux - paused");

    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::resumeDrawing));
    run();
    ASSERT_EQ(standIn().calls.size(), 3u);
    EXPECT_EQ(standIn().calls[2].newPicture, 0) << "the paused picture goes on";
    EXPECT_EQ(standIn().calls[2].centreRe, standIn().calls[1].centreRe);
    EXPECT_EQ(p().drawState, Idle);
}

TEST_F(DeepZoomTest, CloseDuringTheOrbitIsTakenAndRefusedAsDuringAnyRun) {
    startAt(true, deepRe, deepIm, "1e-30");
    post(commands::startDrawing);
    plat::PostMessage(window(), plat::WM_SYSCOMMAND, plat::SC_CLOSE, 0);
    run();
    ASSERT_EQ(standIn().calls.size(), 1u);
    EXPECT_TRUE(plat::IsWindow(window())) << "a run in progress is not closed";
    EXPECT_EQ(p().drawState, Idle);
    EXPECT_EQ(plat::headless::title(window()), "Spiralux");
}

TEST_F(DeepZoomTest, AnAnswerOfNoMemoryOrNoPlaceIsReportedAndTheProgramCarriesOn) {
    struct Case {
        std::int16_t answer;
        const char* message;
    };
    for (const Case c : {Case{deepOutOfMemory, "Not enough memory to complete the operation"},
                         Case{deepBadPlace, "Sorry, cannot zoom so deep"}}) {
        SCOPED_TRACE(c.message);
        freshMachine();
        standIn() = DeepStandIn{};
        startAt(true, deepRe, deepIm, "1e-30");
        standIn().answer = c.answer;
        drawAndWait();
        EXPECT_EQ(boxTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(p().drawState, Idle);
        // After the message the program has to be ready for another drawing: the state is Idle,
        // the command is not grey and the title is plain again.
        EXPECT_FALSE(menuItem(window(), commands::startDrawing).grayed);
        EXPECT_EQ(plat::headless::title(window()), "Spiralux");
        plat::DestroyWindow(window());
    }
}

// The zoom rectangle and the wheel map the picture's pixels onto the plane
// in full precision: a rectangle's centre pixel is the new centre.
TEST_F(DeepZoomTest, ZoomsAndTheWheelKeepThePlaceInFullPrecision) {
    // The second centre is short on purpose: its text needs few digits, yet the zoomed centre lies
    // a fraction of 1e-40 away from it. The new place therefore needs more precision than the old
    // centre was read with.
    for (const auto& [re, im] : {std::pair{deepRe, deepIm}, std::pair{"-1.75", "0.001"}}) {
        SCOPED_TRACE(re);
        freshMachine();
        startAt(true, re, im, "1e-40", [](PictureSettings& s) {
            s.autoZoom = 1;
            s.autoStart = 0;
        });
        const PictureSettings& s = p().settings;
        // The point of pixel (x, y) of the picture as drawn, worked out apart at 2000 bits:
        // centre + width * ((2x - W) / 2W, (2(H - y) - H) / 2W).
        auto pointAt = [](const Place& at, const PictureSettings& s, int x, int y) {
            // In a picture of 340 by 250, pixel (170, 125) gives 0 on both axes and so the centre
            // itself. Pixel (150, 100) gives -40 and 50, that is 40/680 of the width to the left
            // and 50/680 upwards. H - y turns the axis round, since rows count downwards and the
            // imaginary part grows upwards.
            const long w = s.pictureWidth, h = s.pictureHeight;
            auto along = [&](const BigReal& centre, long num) {
                BigReal v(0.0, 2000);
                mpfr_mul_si(v.get(), at.width.get(), num, MPFR_RNDN);
                mpfr_div_si(v.get(), v.get(), 2 * w, MPFR_RNDN);
                mpfr_add(v.get(), v.get(), centre.get(), MPFR_RNDN);
                return v;
            };
            return Place{along(at.centreRe, 2L * x - w), along(at.centreIm, 2L * (h - y) - h), at.width};
        };
        drawAndWait();
        const Place before = currentPlace(p());
        // s refers to the program's live settings, which the zoom is about to change. The point
        // expected has to be worked out with the sizes the picture was drawn with, so they are
        // copied first.
        const PictureSettings sizes = s;
        // The drag runs from (100, 60) to (200, 140), so its middle is pixel (150, 100), which has
        // to become the centre. It is 100 pixels wide, and the new width is therefore 100/340 of
        // the old one.
        plat::headless::mouseDown(window(), 100, 60);
        plat::headless::mouseMove(window(), 200, 140);
        plat::headless::mouseUp(window(), 200, 140);
        run();
        const Place zoomed = currentPlace(p());
        const Place expected = pointAt(before, sizes, 150, 100);
        EXPECT_LT(apart(zoomed.centreRe, expected.centreRe, zoomed.width), 1e-9);
        EXPECT_LT(apart(zoomed.centreIm, expected.centreIm, zoomed.width), 1e-9);
        BigReal ratio(0.0, 64);
        mpfr_div(ratio.get(), zoomed.width.get(), before.width.get(), MPFR_RNDN);
        EXPECT_DOUBLE_EQ(ratio.toDouble(), 100.0 / 340);
        EXPECT_TRUE(zoomed.roundsTo(s)) << "the doubles are the place's rounding";

        // The point under the pointer stays under it through two notches.
        drawAndWait();
        const PictureSettings sizes2 = s;
        const Place under = pointAt(zoomed, sizes2, 60, 30);
        // Each notch halves the width, so two of them make it a quarter. The ratio is a power of
        // two, which binary numbers hold exactly, so it is compared without a tolerance. The
        // centre has to shift as well, or the point at (60, 30) would wander.
        plat::headless::turnWheel(window(), 60, 30, 2);
        run();
        const Place wheeled = currentPlace(p());
        const Place stays = pointAt(wheeled, s, 60, 30);
        EXPECT_LT(apart(stays.centreRe, under.centreRe, wheeled.width), 1e-9);
        EXPECT_LT(apart(stays.centreIm, under.centreIm, wheeled.width), 1e-9);
        mpfr_div(ratio.get(), wheeled.width.get(), zoomed.width.get(), MPFR_RNDN);
        EXPECT_EQ(ratio.toDouble(), 0.25);

        // Back and Forward bring each place back exactly.
        drawAndWait();
        // Three places have been visited by now: the first, the zoomed one and the wheeled one.
        // Two steps back and one forward end at the middle one. The comparison is for equality, so
        // a place rebuilt from its doubles would fail.
        ASSERT_TRUE(plat::headless::pickMenu(window(), commands::back));
        run();
        EXPECT_EQ(currentPlace(p()), zoomed);
        ASSERT_TRUE(plat::headless::pickMenu(window(), commands::back));
        run();
        EXPECT_EQ(currentPlace(p()), before);
        ASSERT_TRUE(plat::headless::pickMenu(window(), commands::forward));
        run();
        EXPECT_EQ(currentPlace(p()), zoomed);
        plat::DestroyWindow(window());
    }
}

TEST_F(DeepZoomTest, TheAreaDialogTakesAndShowsAsManyDigitsAsThePlaceNeeds) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::deepZoom));
    run();
    const std::string re = std::string(deepRe) + "0123456789012345678901234567890123456789";
    openWith(commands::area, [&](plat::headless::DialogDriver& d) {
        EXPECT_EQ(d.text(controls::area::width), "3.000000000000000000") << "a place of doubles shown as before";
        d.type(controls::area::centreRe, re);
        d.type(controls::area::centreIm, deepIm);
        d.type(controls::area::width, "1e-1500");
        d.pressEnter();
    });
    EXPECT_TRUE(boxTexts().empty());
    const Place typed = currentPlace(p());
    EXPECT_EQ(typed, (Place{number(re), number(deepIm), number("1e-1500")}));
    EXPECT_EQ(+p().settings.areaWidth, 0.0) << "the double is the rounding";
    openWith(commands::area, [&](plat::headless::DialogDriver& d) {
        EXPECT_EQ(d.text(controls::area::width), "1e-1500");
        const std::string shown = d.text(controls::area::centreRe);
        // The distance is measured in widths of 1e-1500, so a single wrong digit among those typed
        // for the centre would give an enormous number here.
        EXPECT_LT(apart(number(shown), typed.centreRe, typed.width), 1e-9);
        d.pressEnter();
    });
    EXPECT_EQ(currentPlace(p()), typed) << "fields left as shown keep the place exactly";

    // Widths a place cannot have are refused with the field's warning.
    for (const char* width : {"0", "-1e-20", "1e-4001", "1e-20x"}) {
        // A refused width keeps the dialog open, so each case has to leave it by Escape, and the
        // place typed before must still be there at the end.
        openWith(commands::area, [&](plat::headless::DialogDriver& d) {
            d.type(controls::area::width, width);
            d.pressEnter();
            EXPECT_FALSE(d.ended()) << width;
            d.pressEscape();
        });
    }
    EXPECT_EQ(currentPlace(p()), typed);
}

TEST_F(DeepZoomTest, WithTheToggleOffTheAreaDialogReadsDoublesAsBefore) {
    startAt(false, "-0.7", "0", "3");
    openWith(commands::area, [&](plat::headless::DialogDriver& d) {
        // As a double 1e-1500 is 0, which is no width, so the same text that the deep dialog
        // accepts is refused here. The dialog stays open, and the second width is typed into it.
        // The long centre is accepted but cut to the nearest double, -1.749.
        d.type(controls::area::width, "1e-1500");
        d.pressEnter();
        EXPECT_FALSE(d.ended()) << "a width that reads as 0 is refused";
        d.type(controls::area::width, "1e-20");
        d.type(controls::area::centreRe, deepRe);
        d.pressEnter();
    });
    EXPECT_EQ(+p().settings.centreRe, -1.749);
    EXPECT_EQ(+p().settings.areaWidth, 1e-20);
}

TEST_F(DeepZoomTest, ShowPositionGivesTheDigitsThatTellThePlaceFromItsNeighbours) {
    struct Case {
        const char* width;
        std::size_t decimals;  // about -log10(pixel) + 3
    };
    // For 1e-30 a pixel is 1e-30 / 340, about 2.9e-33. Its -log10 is 32.5, and with 3 added that
    // makes 35.5, hence 36 decimals. For 1e-200 the sum is 205.5, hence 206.
    for (const Case c : {Case{"1e-30", 36}, Case{"1e-200", 206}}) {
        SCOPED_TRACE(c.width);
        freshMachine();
        startAt(true, deepRe, deepIm, c.width);
        ASSERT_TRUE(plat::headless::pickMenu(window(), commands::showPosition));
        run();
        const std::string title = plat::headless::title(window());
        const std::string prefix = "Spiralux - -1.749";
        ASSERT_EQ(title.rfind(prefix, 0), 0u) << title;
        // The first point in the title is the one in the real part, and the first blank after the
        // prefix ends that number. What lies between the two are its decimals.
        const std::size_t point = title.find('.'), blank = title.find(' ', prefix.size());
        EXPECT_EQ(blank - point - 1, c.decimals) << title;
        EXPECT_NE(title.find(" i, width " + std::string(c.width)), std::string::npos) << title;
        plat::DestroyWindow(window());
    }
}

TEST_F(DeepZoomTest, ANewInstanceInheritsTheToggleThePlaceAndTheBound) {
    startAt(true, deepRe, deepIm, "1e-40", [](PictureSettings& s) {
        s.autoZoom = 1;
        s.zoomToNewWindow = 1;
    });
    // A bound of 250000 does not fit the line's 16-bit field, so the child can have it from the
    // deep group alone.
    setIterationBound(p(), 250000);
    drawAndWait();
    plat::headless::mouseDown(window(), 100, 60);
    plat::headless::mouseMove(window(), 200, 140);
    plat::headless::mouseUp(window(), 200, 140);
    run();
    const auto started = plat::headless::processesStarted();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_GT(started[0].size(), maxSettingsLineLength) << "the whole place travels";
    EXPECT_NE(started[0].find(" deep "), std::string::npos);
    const Place parent = currentPlace(p());

    // The line as the new instance receives it.
    const std::string line = started[0].substr(9);
    // The parent is closed and the machine reset before the line is used, so what the child knows
    // can come from the line alone. The line and the parent's place were copied beforehand for
    // that reason.
    plat::DestroyWindow(window());
    run();
    freshMachine();
    ASSERT_TRUE(startProgram(plat::HINSTANCE{1}, plat::HINSTANCE{}, line.c_str(), plat::SW_SHOWNORMAL));
    p().deepEntry = recordingDeepEntry;
    standIn() = DeepStandIn{};
    run();
    EXPECT_TRUE(p().deep.on);
    EXPECT_EQ(iterationBound(p()), 250000);
    const Place child = currentPlace(p());
    // The parent keeps its own place when it zooms into a new window. The child's has to differ
    // from it and be narrower by 100/340, the share of the picture that was dragged over.
    EXPECT_FALSE(child == parent) << "the zoomed place, not the parent's";
    BigReal ratio(0.0, 64);
    mpfr_div(ratio.get(), child.width.get(), parent.width.get(), MPFR_RNDN);
    EXPECT_DOUBLE_EQ(ratio.toDouble(), 100.0 / 340);
    plat::SendMessage(window(), plat::WM_INITMENU, 0, 0);
    EXPECT_TRUE(menuItem(window(), commands::deepZoom).checked);
}

TEST_F(DeepZoomTest, TheIterationsDialogTakesTenMillionWithTheToggleOn) {
    struct Case {
        bool deep;
        const char* typed;
        bool accepted;
        const char* range;
    };
    // The highest bound depends on the toggle: 10000000 with it on and 999 with it off. The last
    // digit tells the first two cases apart, and 40000 is there because it exceeds what 16 bits
    // can hold.
    for (const Case c : {Case{true, "10000000", true, ""}, Case{true, "10000001", false, "50 - 10000000."},
                         Case{true, "40000", true, ""}, Case{false, "1000", false, "50 - 999."}}) {
        SCOPED_TRACE(c.typed);
        freshMachine();
        standIn() = DeepStandIn{};
        startAt(c.deep, deepRe, deepIm, "1e-30");
        openWith(commands::iterations, [&](plat::headless::DialogDriver& d) {
            d.type(controls::iterations::value, c.typed);
            d.pressEnter();
            EXPECT_EQ(d.ended(), c.accepted);
            if (!d.ended()) d.pressEscape();
        });
        if (c.accepted) {
            EXPECT_EQ(iterationBound(p()), std::stoi(c.typed));
            // The settings field has 16 bits and stops at 32767, while iterationBound gives the
            // whole number. For 40000 the two are 32767 and 40000, and the deep entry has to be
            // given the second.
            EXPECT_EQ(+p().settings.iterations, std::min(std::stoi(c.typed), 32767));
            drawAndWait();
            ASSERT_EQ(standIn().calls.size(), 1u);
            EXPECT_EQ(standIn().calls[0].maxIterations, std::stoi(c.typed));
        } else {
            ASSERT_EQ(boxTexts().size(), 1u) << ::testing::PrintToString(boxTexts());
            const std::string box = boxTexts()[0];
            // The end of the message is compared, so the case depends on the range it names and
            // not on the wording before it.
            EXPECT_EQ(box.substr(box.size() - std::string(c.range).size()), c.range) << box;
        }
        plat::DestroyWindow(window());
    }
}

// A film below the limit: each frame's width is the last one's times 0.9 in
// full precision, and with the detail kept the bound goes on past 32767.
TEST_F(DeepZoomTest, FilmFramesGoOnBelowTheLimitWithTheirBounds) {
    startAt(true, deepRe, deepIm, "1e-1200", [](PictureSettings& s) {
        s.generateFilm = 1;
        s.frameCount = 3;
        s.keepDetail = 1;
        s.pictureWidth = 110;
        s.pictureHeight = 30;
    });
    drawAndWait();
    EXPECT_TRUE(boxTexts().empty());
    ASSERT_EQ(standIn().calls.size(), 3u);
    // The expected widths are worked out at 4500 bits, so rounding over the frames stays far below
    // the 1e-300 allowed. The first frame has a wider tolerance because a width read at 64 bits is
    // good to about 5e-20 of itself.
    BigReal width = place.width.atPrecision(4500);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const DeepCallSeen& call = standIn().calls[k];
        // The first width is as given (64 bits); the next ones carry the precision of the place.
        EXPECT_LT(apart(number(call.width), width, width), k == 0 ? 1e-19 : 1e-300);
        EXPECT_EQ(call.centreRe, standIn().calls[0].centreRe) << "one centre, one text, for the whole film";
        EXPECT_EQ(call.centreIm, standIn().calls[0].centreIm);
        const double log10Width = Place{BigReal(), BigReal(), number(call.width)}.log10Width();
        // With the detail kept, the bound follows from the width: 94, and 29 more for each power
        // of ten below 1. At 1e-1200 this is 94 + 29 * 1200 = 34894, which is beyond 32767 and so
        // needs the deep limit.
        EXPECT_EQ(call.maxIterations, filmIterationsAt(log10Width, 94, 29, deepIterationLimit));
        EXPECT_GT(call.maxIterations, 32767);
        // Multiplying by 9 and dividing by 10 keeps both factors whole numbers. 0.9 has no exact
        // binary form, and as a double it would bring in an error of about 1e-17, far above the
        // tolerance.
        mpfr_mul_ui(width.get(), width.get(), 9, MPFR_RNDN);
        mpfr_div_ui(width.get(), width.get(), 10, MPFR_RNDN);
    }
    EXPECT_EQ(standIn().calls[0].maxIterations, 94 + 29 * 1200);
    EXPECT_EQ(p().film.store.count, 3);
}

// One reference orbit for a whole film: every frame drawn deep gets the width
// of the film's deepest frame drawn deep (the last zooming in, the first
// zooming out, the last before the deepest place) and the highest bound of
// those frames; a picture that is no film gets none.
TEST_F(DeepZoomTest, EveryFrameOfAFilmGetsTheOrbitOfItsDeepestFrame) {
    struct Case {
        const char* name;
        const char* width;
        std::int16_t direction, percent, frames, keepDetail;
        std::size_t calls, deepest;  // the deep entry's calls, and which of them is the deepest frame
        std::int32_t iterations;     // the orbit's bound; 0: the deepest frame's
    };
    // Not all frames go to the deep entry. From 1e-12, halved each time, the fourth frame at
    // 1.25e-13 is the first drawn deep, so five frames make two calls. From 1.2e-3999 the fourth
    // is 1.5e-4000 and the fifth would be 7.5e-4001, below the smallest width, so the film stops
    // after four calls.
    for (const Case c :
         {Case{"zoom in", "1e-300", 1, 10, 5, 1, 5, 4, 0}, Case{"zoom out", "1e-300", -1, 10, 5, 1, 5, 0, 0},
          Case{"detail not kept", "1e-300", 1, 10, 5, 0, 5, 4, 500},
          Case{"from above the limit", "1e-12", 1, 50, 5, 1, 2, 1, 0},
          Case{"to the deepest place", "1.2e-3999", 1, 50, 6, 1, 4, 3, 0},
          Case{"a picture", "1e-300", 1, 10, 0, 1, 1, 0, -1}}) {
        SCOPED_TRACE(c.name);
        freshMachine();
        standIn() = DeepStandIn{};
        // startAt takes a plain function pointer, and a lambda converts to one when it captures
        // nothing. The case is therefore passed through a static variable, which the lambda can
        // use without a capture.
        static Case current;
        current = c;
        startAt(true, deepRe, deepIm, c.width, [](PictureSettings& s) {
            s.generateFilm = current.frames > 0 ? 1 : 0;
            // The case without a film gives 0 frames, which switches the film off above. The count
            // itself is held at 1 or more.
            s.frameCount = std::max<std::int16_t>(current.frames, 1);
            s.zoomDirection = current.direction;
            s.zoomPercent = current.percent;
            s.keepDetail = current.keepDetail;
            s.iterations = 500;
            s.pictureWidth = 110;
            s.pictureHeight = 30;
        });
        drawAndWait();
        const auto& calls = standIn().calls;
        ASSERT_EQ(calls.size(), c.calls);
        // The highest bound is worked out from the calls apart from the deepest frame's own. Both
        // are compared with the orbit's, which shows that the deepest frame is also the one with
        // the most iterations.
        std::int32_t highest = 0;
        for (const DeepCallSeen& call : calls) highest = std::max(highest, call.maxIterations);
        for (std::size_t k = 0; k < calls.size(); ++k) {
            SCOPED_TRACE(k);
            if (c.iterations < 0) {
                EXPECT_EQ(calls[k].orbitWidth, "");
                EXPECT_EQ(calls[k].orbitIterations, 0);
                continue;
            }
            EXPECT_EQ(calls[k].orbitWidth, calls[c.deepest].width);
            EXPECT_EQ(calls[k].orbitIterations, c.iterations > 0 ? c.iterations : highest);
            EXPECT_EQ(calls[k].orbitIterations, c.iterations > 0 ? c.iterations : calls[c.deepest].maxIterations);
        }
        plat::DestroyWindow(window());
    }
}

// The keys pan by a quarter of the width or height and zoom by 2 in full
// precision; the status line shows the pixel's point and the place's width.
TEST_F(DeepZoomTest, KeysAndTheStatusLineKeepThePlaceInFullPrecision) {
    struct Case {
        const char* name;
        plat::UINT key;
        long reNum, imNum;  // quarters of the width, along each axis (the height is 250/340 of it)
        double widthRatio;
    };
    for (const Case c : {Case{"Right", plat::VK_RIGHT, 1, 0, 1}, Case{"Down", plat::VK_DOWN, 0, -250, 1},
                         Case{"+", plat::VK_ADD, 0, 0, 0.5}, Case{"-", plat::VK_SUBTRACT, 0, 0, 2}}) {
        SCOPED_TRACE(c.name);
        freshMachine();
        standIn() = DeepStandIn{};
        startAt(true, "-1.75", "0.001", "1e-40");
        const Place before = currentPlace(p());
        plat::headless::pressKey(window(), c.key);
        run();
        const Place after = currentPlace(p());
        BigReal expected(0.0, 2000);
        // Right moves by a quarter of the width. Down moves by -250 / (4 * 340) of the width,
        // which is a quarter of the height, as the picture is 340 by 250. For the two zoom keys
        // both numbers are 0, so the centre has to stay.
        mpfr_mul_si(expected.get(), before.width.get(), c.imNum != 0 ? c.imNum : c.reNum, MPFR_RNDN);
        mpfr_div_si(expected.get(), expected.get(), c.imNum != 0 ? 4 * 340 : 4, MPFR_RNDN);
        BigReal re(0.0, 2000), im(0.0, 2000);
        // The axis that does not move gets a default BigReal added in place of the offset. That
        // temporary lives until the call is over, so its pointer is good for as long as it is
        // used.
        mpfr_add(re.get(), before.centreRe.get(), c.imNum == 0 ? expected.get() : BigReal().get(), MPFR_RNDN);
        mpfr_add(im.get(), before.centreIm.get(), c.imNum != 0 ? expected.get() : BigReal().get(), MPFR_RNDN);
        EXPECT_LT(apart(after.centreRe, re, after.width), 1e-9);
        EXPECT_LT(apart(after.centreIm, im, after.width), 1e-9);
        BigReal ratio(0.0, 64);
        mpfr_div(ratio.get(), after.width.get(), before.width.get(), MPFR_RNDN);
        EXPECT_EQ(ratio.toDouble(), c.widthRatio);
        plat::DestroyWindow(window());
    }
    freshMachine();
    startAt(true, "-1.75", "0.001", "1e-40");
    // Pixel (170, 125) is the middle of the 340 by 250 picture, so the point shown has to start
    // with the centre's -1.75.
    const std::string text = statusLineText(p(), 170, 125);
    EXPECT_EQ(text.rfind("-1.75", 0), 0u) << text;
    EXPECT_NE(text.find("width 1e-40    iterations 120"), std::string::npos) << text;
    EXPECT_GT(text.find(' '), 40u) << "the point with the digits a pixel of 3e-43 needs: " << text;
}

// A film drawn in pieces: each piece starts at the place the whole run reaches
// at its first frame, to the last digit.
TEST_F(DeepZoomTest, APieceOfAFilmStartsWhereTheWholeRunIs) {
    startAt(true, deepRe, deepIm, "1e-300", [](PictureSettings& s) {
        s.generateFilm = 1;
        s.frameCount = 5;
        s.pictureWidth = 110;
        s.pictureHeight = 30;
    });
    // The settings and the deep place are copied before the film is drawn, because drawing it
    // moves the program on from its first frame, and the pieces have to be worked out from the
    // start.
    const PictureSettings film = p().settings;
    const DeepZoom start = p().deep;
    drawAndWait();
    ASSERT_EQ(standIn().calls.size(), 5u);
    // What the render tool gives each piece as the whole film's orbit.
    const FilmOrbit wholeOrbit = filmOrbitOf(film, start);
    // filmOrbitOf works from the starting place and settings alone, without drawing. It has to
    // give the same text and bound that the run handed to the entry, or a piece would be drawn
    // with another orbit than the whole film.
    EXPECT_EQ(wholeOrbit.width, standIn().calls[0].orbitWidth);
    EXPECT_EQ(wholeOrbit.iterations, standIn().calls[0].orbitIterations);
    for (const int first : {2, 4}) {
        DeepZoom piece = start;
        // piece goes in as the start of the whole film and comes out as the place of the frame
        // asked for. Frames count from 1, so frame 2 is compared with calls[1], and the frames
        // from 2 to 5 make 6 - 2 = 4.
        const PictureSettings part = render::settingsForFrames(film, render::FrameRange{first, 5}, piece);
        const DeepCallSeen& whole = standIn().calls[static_cast<std::size_t>(first - 1)];
        // The texts are compared and not the values within a tolerance, so one step rounded
        // differently on the way to this frame would show.
        EXPECT_EQ(bigDecimalText(piece.place.width), whole.width) << "frame " << first;
        EXPECT_EQ(bigDecimalText(piece.place.centreRe), whole.centreRe) << "frame " << first;
        EXPECT_TRUE(piece.place.roundsTo(part));
        EXPECT_EQ(+part.frameCount, 6 - first);
    }
}

}  // namespace
}  // namespace spiralux::testing
