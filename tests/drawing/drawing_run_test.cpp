// Drawing runs of the real program: start, pause, resume, films, refusals.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/drawing/drawing_run.h"
#include "app/drawing/frame_buffer.h"
#include "app/drawing/generator_arguments.h"
#include "app/film/film_store.h"
#include "generator/library_loader.h"
#include "tests/support/program_fixture.h"

namespace spiralux::testing {
namespace {

// Drives the program on a headless platform and checks what its drawing runs leave behind. A test
// sets the picture settings through the callback given to start, posts menu commands, and calls
// run, which works through the queued messages until the drawing ends or pauses. It then reads the
// picture's bytes, the recorded window titles, the message boxes, the draw state and the film
// store. Order matters: start comes before posting, and an allocation failure is armed before run.
// Tests that go through several cases begin each on a fresh machine and destroy its window
// afterwards.
class DrawingRun : public ProgramTest {};

// Compares the program's picture with one made by calling the generator directly, so a wrong
// argument or a lost row in the program's own path shows up as differing bytes.
TEST_F(DrawingRun, StartDrawingDrawsThePictureTheGeneratorDraws) {
    ASSERT_TRUE(start());
    post(commands::startDrawing);
    run();
    const PictureSettings& s = p().settings;
    // The unary plus hands EXPECT_EQ a temporary value instead of a reference to the struct's
    // field.
    EXPECT_EQ(+s.pictureWidth, 340);
    EXPECT_EQ(+s.pictureHeight, 250);

    gen::GeneratorLibrary library(87);
    ASSERT_NE(library.entry(), nullptr);
    // The arguments come from the same settings through the program's own conversion, so this test
    // checks how they are used in a run, not how they are derived.
    const GeneratorArguments a = generatorArguments(s, fixedPointTolerance);
    ASSERT_TRUE(a.fixedPoint) << "the default picture is drawn in fixed point";
    // The buffer starts out filled with 145, and the whole of it is compared, so bytes the
    // generator leaves alone must hold 145 in the program's picture too.
    std::vector<std::uint8_t> expected(static_cast<std::size_t>(rowStride(340)) * 250, 145);
    library.entry()(a.leftRe, a.bottomIm, a.pixelSize, s.iterations, s.paletteSize, 1, plat::HDC{}, 1, &s, 1,
                    expected.data());
    EXPECT_EQ(bits(), expected);

    const auto& titles = recorder->titles;
    // The drawing title is gone again by the time run returns, so it has to be looked up in the
    // recorded history; the last entry shows that the plain title came back.
    const auto drawing = std::find(titles.begin(), titles.end(), "Spiralux - drawing");
    ASSERT_NE(drawing, titles.end());
    EXPECT_EQ(titles.back(), "Spiralux");
    EXPECT_EQ(p().drawState, Idle);
    EXPECT_FALSE(menuItem(window(), commands::startDrawing).grayed);
    EXPECT_TRUE(menuItem(window(), commands::pauseDrawing).grayed);
}

// The uninterrupted picture serves as the reference: a paused run must differ from it, and the
// resumed run must match it byte for byte.
TEST_F(DrawingRun, PauseThenResumeCompletesThePicture) {
    ASSERT_TRUE(start([](PictureSettings& s) { s.algorithm = 0; }));
    post(commands::startDrawing);
    run();
    const auto whole = bits();

    // Both commands are queued before run, so Pause is already waiting when the generator first
    // looks at the messages.
    post(commands::startDrawing);
    post(commands::pauseDrawing);  // taken by the generator after its first row
    run();
    EXPECT_EQ(p().drawState, Paused);
    EXPECT_EQ(plat::headless::title(window()), "Spiralux - paused");
    EXPECT_FALSE(plat::headless::menuPopup(window(), popups::file).grayed) << "menus restored";
    EXPECT_FALSE(plat::headless::systemMenuClose(window()).grayed);
    // Windows sends WM_INITMENU when a menu is about to open; sending it here lets the program
    // bring its items up to date before they are read.
    plat::SendMessage(window(), plat::WM_INITMENU, 0, 0);
    EXPECT_FALSE(menuItem(window(), commands::resumeDrawing).grayed);
    EXPECT_TRUE(menuItem(window(), commands::pauseDrawing).grayed);
    EXPECT_NE(bits(), whole);

    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::resumeDrawing));
    run();
    EXPECT_EQ(p().drawState, Idle);
    EXPECT_EQ(bits(), whole);
    EXPECT_EQ(plat::headless::title(window()), "Spiralux");
}

// A paused picture may only be continued with the settings it was begun with. The reference is a
// complete drawing at -0.5; resuming a run paused at -0.7 after moving to -0.5 must give that same
// picture, with no rows left over from the old area.
TEST_F(DrawingRun, ResumeAfterTheAreaChangedStartsANewPicture) {
    ASSERT_TRUE(start([](PictureSettings& s) { s.algorithm = 0; }));
    post(commands::startDrawing);
    post(commands::pauseDrawing);
    run();
    ASSERT_EQ(p().drawState, Paused);
    p().settings.centreRe = -0.5;
    post(commands::startDrawing);
    run();
    const auto expected = bits();
    p().settings.centreRe = -0.7;
    post(commands::startDrawing);
    post(commands::pauseDrawing);
    run();
    p().settings.centreRe = -0.5;
    post(commands::resumeDrawing);
    run();
    EXPECT_EQ(bits(), expected);
}

// One zoom direction for the parameterized film test: 1 narrows the area by 10 % a frame (factor
// 0.9), -1 widens it (factor 1.1). The text becomes the suffix of the test's name.
struct FilmCase {
    const char* what;
    std::int16_t direction;
};

// Joins the program fixture with GetParam, so that a TEST_P body can use both.
class FilmRun : public DrawingRun, public ::testing::WithParamInterface<FilmCase> {};

// The bound follows the width for any width, within 50 and 32767, with no
// conversion of a number that has no 32-bit value.
TEST(FilmIterations, AnyWidthGivesABoundTheProgramCanUse) {
    // The two limits at work: 5e-324 has a logarithm of about -323.3, so 999 + 32330 = 33329 is
    // cut to 32767, and the largest double gives 999 - 30825, raised to 50. Zero counts as
    // endlessly deep and gets the upper limit; infinity, NaN and negative widths get the lower
    // one.
    const struct {
        double width;
        std::int16_t base, increase;
        std::int32_t bound;
    } cases[] = {
        {3.0, 94, 29, 81},
        {0.001, 94, 29, 181},
        {1e-300, 999, 100, 30999},
        {5e-324, 999, 100, 32767},
        {1.7976931348623157e308, 999, 100, 50},
        {INFINITY, 94, 29, 50},
        {0.0, 94, 29, 32767},
        {NAN, 94, 29, 50},
        {-1.0, 94, 29, 50},
    };
    for (const auto& c : cases) EXPECT_EQ(filmIterations(c.width, c.base, c.increase), c.bound) << c.width;
}

TEST_F(DrawingRun, AFilmZoomingOutPastEveryNumberStopsWithTheWarning) {
    ASSERT_TRUE(start([](PictureSettings& s) {
        s.generateFilm = 1;
        s.zoomDirection = -1;
        s.zoomPercent = 99;
        s.frameCount = 20;
        s.areaWidth = 1e307;
        s.pictureWidth = 16;
        s.pictureHeight = 8;
    }));
    post(commands::startDrawing);
    run();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Sorry, cannot zoom so deep"});
    EXPECT_LT(p().film.store.count, 20);
    EXPECT_EQ(p().drawState, Idle);
}

TEST_P(FilmRun, TwentyFramesWithTheirWidthsIterationsAndTitles) {
    // The settings callback captures nothing, so the parameter reaches it through a static. It is
    // assigned in a separate statement because a static's initializer runs only once, while this
    // body runs for both directions.
    static std::int16_t direction;
    direction = GetParam().direction;
    ASSERT_TRUE(start([](PictureSettings& s) {
        s.generateFilm = 1;
        s.zoomDirection = direction;
        s.pictureWidth = 120;
        s.pictureHeight = 80;
    }));
    post(commands::startDrawing);
    run();
    EXPECT_EQ(p().film.store.count, 20);
    double width = 3.0;
    std::int32_t lastIterations = 0;
    // Replays the film's arithmetic. The bound is taken before the width is stepped, so it belongs
    // to frame 20: zooming in, 3 * 0.9^19 = 0.405 gives 94 + 11 = 105; zooming out, 3 * 1.1^19 =
    // 18.3 gives 94 - 36 = 58.
    for (int i = 0; i < 20; ++i) {
        lastIterations = filmIterations(width, 94, 29);
        // Written in this exact order of operations because the result is compared for equality,
        // without a tolerance; an algebraically equal form could differ in the last bit.
        width = (direction * 10 * (-0.01) + 1.0) * width;
    }
    // The width has been stepped once more after the last frame, to about 0.365 or 20.2, while the
    // iteration bound is still the one frame 20 was drawn with.
    EXPECT_EQ(+p().settings.areaWidth, width);
    EXPECT_EQ(+p().settings.iterations, lastIterations);
    EXPECT_EQ(headerWidth(p().film.store.header.data()), 120);
    // Frames are titled Frame 1 to Frame 20 while they are drawn.
    std::vector<std::string> frames;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    for (const auto& t : recorder->titles)
        if (t.rfind("Spiralux - Frame ", 0) == 0) frames.push_back(t);
    ASSERT_EQ(frames.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(frames[static_cast<std::size_t>(i)], "Spiralux - Frame " + std::to_string(i + 1));
    EXPECT_EQ(recorder->titles.back(), "Spiralux");
    EXPECT_TRUE(boxTexts().empty());
}

// The generator's result ends up in the test name, where GoogleTest accepts only letters, digits
// and underscores and needs each name to be unique.
INSTANTIATE_TEST_SUITE_P(Directions, FilmRun, ::testing::Values(FilmCase{"in", 1}, FilmCase{"out", -1}),
                         [](const auto& info) { return std::string(info.param.what); });

// Keeps what the window shows when each film frame after the first begins.
class FrameStartRecorder : public TitleRecorder {
public:
    std::vector<std::vector<std::uint32_t>> shownAtStart;  // at frame 2, 3, ...
    // The base class appends to titles, so a grown list tells a new title from other window
    // changes. Without that check, each later change under the same frame title would add another
    // surface and shift the indices the test relies on. Frame 1 is left out because no frame
    // precedes it.
    void windowChanged(plat::HWND hwnd) override {
        const std::size_t before = titles.size();
        TitleRecorder::windowChanged(hwnd);
        if (titles.size() != before && titles.back().rfind("Spiralux - Frame ", 0) == 0 &&
            titles.back() != "Spiralux - Frame 1")
            shownAtStart.push_back(plat::headless::surface(hwnd));
    }
};

// Inputs of smallFilm, which takes nothing but the settings; both must be set before start calls
// it.
std::int16_t filmShowMode, filmFrames;
void smallFilm(PictureSettings& s) {
    s.generateFilm = 1;
    s.frameCount = filmFrames;
    s.zoomPercent = 30;
    s.showMode = filmShowMode;
    s.pictureWidth = 96;
    s.pictureHeight = 64;
}

// First collects the final view of films with one, two and three frames, then watches a film of
// four and expects the same views at the moments frames 2, 3 and 4 begin. This holds in both show
// modes.
TEST_F(DrawingRun, EachFilmFrameIsShownWholeWhileTheNextIsDrawn) {
    for (const std::int16_t mode : {0, 1}) {
        filmShowMode = mode;
        SCOPED_TRACE(mode == 0 ? "shown at the end" : "every pixel shown");
        // What a film of k frames shows when it has ended: frame k, whole.
        std::vector<std::vector<std::uint32_t>> frameShown;
        // The global itself is the loop counter, so smallFilm sees the current film length at each
        // start.
        for (filmFrames = 1; filmFrames <= 3; ++filmFrames) {
            freshMachine();
            ASSERT_TRUE(start(smallFilm));
            post(commands::startDrawing);
            run();
            frameShown.push_back(plat::headless::surface(window()));
            plat::DestroyWindow(window());
        }
        // If neighbouring frames looked alike, the comparison below could not tell a frame shown
        // too early or too late.
        ASSERT_NE(frameShown[0], frameShown[1]) << "the frames differ";
        freshMachine();
        auto backend = std::make_unique<FrameStartRecorder>();
        FrameStartRecorder& watch = *backend;
        // The raw pointers are taken before the move. Moving the unique_ptr hands over ownership
        // but leaves the object where it is, so recorder and watch stay usable while the backend
        // is installed.
        recorder = backend.get();
        plat::setBackend(std::move(backend));
        filmFrames = 4;
        ASSERT_TRUE(start(smallFilm));
        post(commands::startDrawing);
        run();
        ASSERT_EQ(watch.shownAtStart.size(), 3u);
        // Entry k of shownAtStart was taken as frame k + 2 began, and entry k of frameShown is the
        // finished frame k + 1.
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_TRUE(watch.shownAtStart[k] == frameShown[k])
                << "frame " << k + 1 << " was not in view when frame " << k + 2 << " began";
        plat::DestroyWindow(window());
    }
}

// Film iteration bounds, base - trunc(log10(width) * increase) and at least
// 50, worked by hand (log10 to eight places):
//   3.0:       0.47712125 * 29 = 13.836   -> 94 - 13 = 81 (rounding: 80)
//   2.7:       0.43136376 * 29 = 12.510   -> 94 - 12 = 82 (rounding: 81)
//   1.0:       0                          -> 94
//   0.5:      -0.30103000 * 29 = -8.730   -> 94 + 8 = 102 (toward zero, not down)
//   0.001:    -3 * 29 = -87               -> 181
//   0.0006417 (Example 3): -3.19266796 * 29 = -92.587 -> 186
//   2.24e-8 (Example 6):   -7.64975198 * 29 = -221.843 -> 315
//   1.194e-11 (Example 7): -10.92299567 * 29 = -316.767 -> 410
//   50:        1.69897000 * 29 = 49.270   -> 45, raised to 50
//   1000:      3 * 29 = 87                -> 7, raised to 50
//   0.01 with base 200, increase 100: -2 * 100 -> 400
TEST(FilmIterations, FollowTheWidthByTheTruncatedLogarithm) {
    struct Case {
        double width;
        std::int16_t base, increase;
        std::int32_t iterations;
    };
    for (const Case c :
         {Case{3.0, 94, 29, 81}, Case{2.7, 94, 29, 82}, Case{1.0, 94, 29, 94}, Case{0.5, 94, 29, 102},
          Case{0.001, 94, 29, 181}, Case{0.0006417, 94, 29, 186}, Case{2.24e-8, 94, 29, 315},
          Case{1.194e-11, 94, 29, 410}, Case{50.0, 94, 29, 50}, Case{1000.0, 94, 29, 50}, Case{0.01, 200, 100, 400}})
        EXPECT_EQ(filmIterations(c.width, c.base, c.increase), c.iterations)
            << "width " << c.width << ", base " << c.base << ", increase " << c.increase;
}

// A film of two frames zooming in by 10 % from width 3: the frames are drawn
// with 81 and 82 iterations (the table above), and the second bound stays.
TEST_F(DrawingRun, AFilmsFramesTakeTheirIterationBoundsFromTheWidth) {
    ASSERT_TRUE(start([](PictureSettings& s) {
        s.generateFilm = 1;
        s.frameCount = 2;
        s.pictureWidth = 64;
        s.pictureHeight = 48;
    }));
    post(commands::startDrawing);
    run();
    ASSERT_EQ(p().film.store.count, 2);
    // After frame 2 the width steps on to 2.43, whose bound would be 94 - 11 = 83; finding 82
    // shows that the settings keep the bound of the last frame drawn.
    EXPECT_EQ(+p().settings.iterations, 82);
    EXPECT_EQ(p().drawing.run.lastCall.iterations, 82);
}

// Running out of memory for a frame pauses the film instead of ending it: the two frames already
// stored stay, and the state and title are those of a pause.
TEST_F(DrawingRun, AFrameWithoutMemoryPausesTheFilmWithOneWarning) {
    ASSERT_TRUE(start([](PictureSettings& s) {
        s.generateFilm = 1;
        s.pictureWidth = 104;
        s.pictureHeight = 40;
    }));
    post(commands::startDrawing);
    // The run allocates the picture's bits, then one block per stored frame: frame 3 is the 4th.
    plat::headless::failGlobalAlloc(4);
    run();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Not enough memory to complete the operation (1)"});
    EXPECT_EQ(p().drawState, Paused);
    EXPECT_EQ(p().film.store.count, 2);
    EXPECT_EQ(plat::headless::title(window()), "Spiralux - paused");
}

// The store holds at most 500 frames, and the film runs past that without a warning. The 1 % zoom
// matters: 3 * 0.99^500 is still about 0.02, whereas 10 % steps would reach the smallest allowed
// pixel before frame 300 and bring up a warning.
TEST_F(DrawingRun, Frame501IsDrawnButNotKept) {
    ASSERT_TRUE(start([](PictureSettings& s) {
        s.generateFilm = 1;
        s.frameCount = 501;
        s.zoomPercent = 1;
        s.pictureWidth = 104;
        s.pictureHeight = 4;
        s.showInterval = 0;
    }));
    post(commands::startDrawing);
    run();
    EXPECT_EQ(p().film.store.count, 500);
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(p().drawState, Idle);
}

TEST_F(DrawingRun, FrameFilesAreNamedWithThreeDigits) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::string folder = ::testing::TempDir() + "frames_" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(startFilmWithFrameFiles(3, folder, "MANDE", ".BMP"));
    post(commands::startDrawing);
    run();
    // The size is 1078 bytes ahead of the pixels plus 30 rows of 112 bytes. file_size throws when
    // the file is missing, which also fails the test.
    for (const char* name : {"MANDE001.BMP", "MANDE002.BMP", "MANDE003.BMP"})
        EXPECT_EQ(std::filesystem::file_size(folder + name), 1078u + 112u * 30u) << name;
    EXPECT_FALSE(std::filesystem::exists(folder + "MANDE004.BMP"));
    std::filesystem::remove_all(folder);
}

// A store that keeps no pixels (the render tool's when it writes no film)
// takes its blocks at the same points: the same frames, frame files, picture
// and warnings, with and without memory for every frame; only the bytes are
// not copied into the frames.
TEST_F(DrawingRun, AStoreKeepingNoPixelsDrawsAndWarnsAsOneThatKeepsThem) {
    using Bytes = std::vector<std::uint8_t>;
    // What one film run leaves behind, copied out so that it can be compared after the window and
    // its blocks are gone.
    struct Outcome {
        std::vector<std::string> boxes;
        DrawState state = Idle;
        Bytes picture;
        std::vector<Bytes> files, frames;
    };
    const std::string folder = ::testing::TempDir() + "unkept_" + std::to_string(getpid()) + "/";
    // Runs a film of three frames from a clean start and returns its outcome. Emptying the folder
    // first keeps files of an earlier run from being counted as this one's.
    auto film = [&](bool keepsPixels, int failingAllocation) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        freshMachine();
        Outcome o;
        EXPECT_TRUE(startFilmWithFrameFiles(3, folder, "UNKEP", ".BMP"));
        // Set after the start and before run, so that it holds from the first stored frame.
        p().film.store.keepsPixels = keepsPixels;
        post(commands::startDrawing);
        if (failingAllocation != 0) plat::headless::failGlobalAlloc(failingAllocation);
        run();
        o.boxes = boxTexts();
        o.state = p().drawState;
        o.picture = bits();
        for (int k = 1; k <= 3; ++k) {
            std::ifstream in(folder + "UNKEP00" + std::to_string(k) + ".BMP", std::ios::binary);
            // A file that was not written is skipped, so the length of files tells how many exist.
            if (in) o.files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        for (int i = 0; i < p().film.store.count; ++i) {
            // The lock lasts for one pass of the loop, while the block's bytes are copied.
            LockedBlock frame(p().film.store.frames[static_cast<std::size_t>(i)]);
            o.frames.emplace_back(frame.get(),
                                  frame.get() + plat::GlobalSize(p().film.store.frames[static_cast<std::size_t>(i)]));
        }
        plat::DestroyWindow(window());
        run();
        return o;
    };
    // The picture's bits are the first block, the frames' blocks follow: 4 is frame 3's.
    for (const int failing : {0, 4}) {
        SCOPED_TRACE(failing == 0 ? "memory for every frame" : "no memory for frame 3");
        const Outcome kept = film(true, failing);
        const Outcome unkept = film(false, failing);
        EXPECT_EQ(unkept.boxes, kept.boxes);
        EXPECT_EQ(unkept.state, kept.state);
        EXPECT_EQ(unkept.picture, kept.picture);
        EXPECT_EQ(unkept.files, kept.files);
        ASSERT_EQ(unkept.frames.size(), kept.frames.size());
        // Three files are expected even when frame 3 gets no block: its file is still written, and
        // only the store ends up one frame short.
        ASSERT_EQ(kept.files.size(), 3u);
        ASSERT_EQ(kept.frames.size(), failing == 0 ? 3u : 2u);
        for (std::size_t i = 0; i < kept.frames.size(); ++i) {
            // Past its first 1078 bytes, a frame file holds the same bytes as the stored frame.
            EXPECT_EQ(kept.frames[i], Bytes(kept.files[i].begin() + 1078, kept.files[i].end())) << "frame " << i;
            // The block has its full size either way; without kept pixels it holds only zeros.
            EXPECT_EQ(unkept.frames[i], Bytes(kept.frames[i].size(), 0)) << "frame " << i;
        }
    }
    std::filesystem::remove_all(folder);
}

TEST_F(DrawingRun, PixelSizesBelowTheLimitAreRefused) {
    struct Case {
        const char* what;
        bool refused;
    };
    for (const Case c : {Case{"exactly the limit", false}, Case{"just below", true}}) {
        freshMachine();
        // A static, since the settings callback captures nothing; assigned anew for each case.
        static bool refuse;
        refuse = c.refused;
        ASSERT_TRUE(start([](PictureSettings& s) {
            // The product, about 4.4e-13, may round so that dividing by 340 falls just short of
            // the limit. The loop climbs one representable double at a time until the quotient
            // reaches it, giving the smallest such width from there on.
            double w = minimumPixelSize * 340;
            while (w / 340 < minimumPixelSize) w = std::nextafter(w, 1.0);
            if (refuse) w = std::nextafter(w, 0.0);
            s.areaWidth = w;
            s.iterations = 60;
            s.centreRe = 0.3;  // outside the set: every pixel escapes
        }));
        post(commands::startDrawing);
        run();
        const auto picture = bits();
        // 145 is the background, so a picture of nothing else means that no pixel was drawn.
        const bool allBackground = std::all_of(picture.begin(), picture.end(), [](std::uint8_t b) { return b == 145; });
        if (c.refused) {
            EXPECT_EQ(boxTexts(), std::vector<std::string>{"Sorry, cannot zoom so deep"}) << c.what;
            EXPECT_TRUE(allBackground) << c.what;
        } else {
            EXPECT_TRUE(boxTexts().empty()) << c.what;
            EXPECT_FALSE(allBackground) << c.what;
        }
        EXPECT_EQ(p().drawState, Idle) << c.what;
        plat::DestroyWindow(window());
    }
}

// The limit as a number: pixels of 1.29e-15 are refused, 1.31e-15 drawn.
TEST_F(DrawingRun, TheSmallestPixelDrawnIs1Point3TimesTenToTheMinus15) {
    struct Case {
        double pixel;
        bool refused;
    };
    for (const Case c : {Case{1.29e-15, true}, Case{1.31e-15, false}, Case{1e-16, true}}) {
        freshMachine();
        static double width;
        // The default picture is 340 pixels wide, so the program's division by 340 leads back to
        // the pixel size of the case.
        width = c.pixel * 340;
        ASSERT_TRUE(start([](PictureSettings& s) {
            s.areaWidth = width;
            s.iterations = 60;
            s.centreRe = 0.3;
        }));
        post(commands::startDrawing);
        run();
        EXPECT_EQ(boxTexts().size(), c.refused ? 1u : 0u) << "pixel " << c.pixel;
        plat::DestroyWindow(window());
    }
}

// A film's colour table takes the form the display paints with: palette
// indices on a palette display, RGB colours otherwise; and a stored frame
// comes back into the picture only when it exists.
TEST_F(DrawingRun, AFilmKeepsItsFramesWithTheColourTableOfTheDisplay) {
    // A display model with the table bytes expected on it. The colour table follows a 40-byte
    // header, so byte 44 begins entry 1 of four-byte colours but entry 2 of two-byte indices.
    struct Display {
        const char* name;
        plat::headless::DisplayModel model;
        std::vector<std::uint8_t> table;  // bytes 4 to 7 of the colour table of the film's header
    };
    const Display displays[] = {
        {"true colour", plat::headless::trueColourDisplay, {247, 8, 8, 0}},       // entry 1: blue, green, red, 0
        {"256-colour palette", plat::headless::paletteDisplay256, {2, 0, 3, 0}},  // indices 2 and 3, 16 bits each
    };
    for (const Display& d : displays) {
        freshMachine(d.model);
        ASSERT_TRUE(start([](PictureSettings& s) {
            s.generateFilm = 1;
            s.frameCount = 2;
            s.pictureWidth = 64;
            s.pictureHeight = 48;
        })) << d.name;
        post(commands::startDrawing);
        run();
        const FilmStore& film = p().film.store;
        ASSERT_EQ(film.count, 2) << d.name;
        EXPECT_EQ(std::vector<std::uint8_t>(film.header.begin() + 44, film.header.begin() + 48), d.table) << d.name;

        std::vector<std::uint8_t> first;
        {
            // The lock sits in its own scope so that it is released before copyFrameToPicture
            // works with the same store.
            LockedBlock frame(film.frames[0]);
            ASSERT_TRUE(frame) << d.name;
            first.assign(frame.get(), frame.get() + plat::GlobalSize(film.frames[0]));
        }
        const std::vector<std::uint8_t> second = bits();  // the picture is the last frame
        ASSERT_NE(first, second) << d.name << ": the two frames show different widths";
        // Frames count from 0 and two are stored, so 2 is the first index past the end. These
        // calls come before the valid one because they are checked against the picture still
        // showing the last frame.
        for (int missing : {-1, 2, 3}) {
            copyFrameToPicture(p(), missing);
            EXPECT_EQ(bits(), second) << d.name << ": frame " << missing << " does not exist";
        }
        copyFrameToPicture(p(), 0);
        EXPECT_EQ(bits(), first) << d.name << ": frame 0";
        plat::DestroyWindow(window());
    }
}

// With no pixels to draw, Start and Resume both do nothing: no message box, no changed title and
// no state left at Drawing or Paused.
TEST_F(DrawingRun, AnEmptyClientAreaDrawsNothing) {
    ASSERT_TRUE(start());
    plat::headless::resizeClient(window(), 0, 0);
    // Lets the program take in the new size before the drawing command is posted.
    run();
    post(commands::startDrawing);
    run();
    EXPECT_TRUE(bits().empty());
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(p().drawState, Idle);
    EXPECT_EQ(plat::headless::title(window()), "Spiralux");
    post(commands::resumeDrawing);
    run();
    EXPECT_EQ(p().drawState, Idle);
}

TEST_F(DrawingRun, NoMemoryForThePictureIsReportedAndTheMenusComeBack) {
    ASSERT_TRUE(start());
    // The first allocation of a run is the picture's own bits. Failing there leaves nothing to
    // resume, so the state is Idle, not Paused as when a film frame gets no memory, and the
    // message lacks the "(1)".
    plat::headless::failGlobalAlloc(1);
    post(commands::startDrawing);
    run();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Not enough memory to complete the operation"});
    EXPECT_EQ(p().drawState, Idle);
    EXPECT_FALSE(menuItem(window(), commands::startDrawing).grayed);
    EXPECT_EQ(plat::headless::title(window()), "Spiralux");
}

TEST_F(DrawingRun, GenerateFilmToggles) {
    ASSERT_TRUE(start());
    // The pair 5 to 1 sets the rule: only 1 counts as on, and other values switch to 1. A plain
    // logical negation would turn 5 into 0.
    for (auto [before, after] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{5, 1}}) {
        p().settings.generateFilm = static_cast<std::int16_t>(before);
        post(commands::generateFilm);
        run();
        EXPECT_EQ(+p().settings.generateFilm, after);
        EXPECT_EQ(menuItem(window(), commands::generateFilm).checked, after == 1);
    }
}

}  // namespace
}  // namespace spiralux::testing
