// Drawing with several threads gives the pixels, the pump and the resume
// state of one thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/drawing/frame_buffer.h"
#include "app/drawing/generator_arguments.h"
#include "generator/generator_state.h"
#include "generator/library_loader.h"
#include "generator/mand_main.h"
#include "generator/thread_count.h"
#include "platform/headless.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux::gen {
namespace {

// Sets SPIRALUX_THREADS for the calls made while it lives.
class Threads {
public:
    // The destructor removes the variable instead of restoring an earlier value, so two of these
    // must not overlap: the inner one would leave the outer scope without its setting. Copying is
    // deleted for the same reason, as a copy's destructor would clear the variable early.
    explicit Threads(int n) { setenv("SPIRALUX_THREADS", std::to_string(n).c_str(), 1); }
    ~Threads() { unsetenv("SPIRALUX_THREADS"); }
    Threads(const Threads&) = delete;
    Threads& operator=(const Threads&) = delete;
};

struct Size {
    int width, height;
};

PictureSettings exampleSettings(int example, int algorithm, Size size) {
    PictureSettings s{};
    setStartupDefaults(s);
    useExampleArea(s, exampleAreas[static_cast<std::size_t>(example - 1)]);
    s.pictureWidth = static_cast<std::int16_t>(size.width);
    s.pictureHeight = static_cast<std::int16_t>(size.height);
    s.paletteSize = 236;
    s.backgroundIndex = 145;
    s.algorithm = static_cast<std::int16_t>(algorithm);
    return s;
}

// The Threads object has to be built before mandMain is called and live until it returns. The
// buffer starts at 0xEE, so a pixel written in one run but missed in the other shows up as a
// difference unless its value happens to be 238.
std::vector<std::uint8_t> draw(MandMainFunction mandMain, const PictureSettings& s, bool fixedPoint, int threads) {
    const Threads use(threads);
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(rowStride(s.pictureWidth)) * s.pictureHeight, 0xEE);
    const GeneratorArguments a = generatorArguments(s, fixedPointTolerance);
    mandMain(a.leftRe, a.bottomIm, a.pixelSize, s.iterations, s.paletteSize, 1, plat::HDC{}, fixedPoint ? 1 : 0, &s,
             Drawing, bits.data());
    return bits;
}

// The accepted range is 1 to 256 in digits alone, and 0 is the answer for unusable text. Leading
// zeros pass ("0004" gives 4), while a sign, a space, a trailing letter, empty text, a null
// pointer or a number too large for an int must all give 0.
TEST(ThreadCount, TakesAPlainNumberInRangeOnly) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"1", 1},  {"15", 15}, {"256", 256}, {"0", 0},     {"257", 0},  {"-3", 0},         {"+3", 0},
                 {"3x", 0}, {" 3", 0},  {"", 0},      {nullptr, 0}, {"0004", 4}, {"99999999999", 0}};
    for (const auto& c : cases) EXPECT_EQ(parseThreadCount(c.text), c.expected) << (c.text ? c.text : "(none)");
}

// The hardware thread count differs between machines, so the default can only be checked as at
// least 1. The last line removes the variable so that later tests start without it.
TEST(ThreadCount, DefaultsToEveryHardwareThread) {
    unsetenv("SPIRALUX_THREADS");
    EXPECT_GE(threadCount(), 1);
    setenv("SPIRALUX_THREADS", "junk", 1);
    EXPECT_GE(threadCount(), 1) << "an unusable value is ignored";
    setenv("SPIRALUX_THREADS", "3", 1);
    EXPECT_EQ(threadCount(), 3);
    unsetenv("SPIRALUX_THREADS");
}

class BothLibrariesOnThreads : public ::testing::Test {
protected:
    GeneratorLibrary hardware{87};
    GeneratorLibrary software{86};
    void SetUp() override {
        ASSERT_NE(hardware.entry(), nullptr) << "libplexgn87.so in lib/spiralux";
        ASSERT_NE(software.entry(), nullptr) << "libplexgn86.so in lib/spiralux";
    }
};

// The one-thread picture of each combination is the reference for 2, 3 and 15 threads. The sizes
// cover an even picture, one with odd sides, and a narrow one with 1000 short rows. ASSERT_EQ ends
// the test at the first mismatch, so only one combination is reported.
TEST_F(BothLibrariesOnThreads, EveryThreadCountDrawsTheOneThreadBits) {
    for (const Size size : {Size{320, 200}, Size{341, 251}, Size{7, 1000}})
        for (int example = 1; example <= 8; ++example)
            for (int algorithm : {0, 1, 2})
                for (bool fixedPoint : {true, false})
                    for (int variant : {87, 86}) {
                        const MandMainFunction entry = variant == 87 ? hardware.entry() : software.entry();
                        const PictureSettings s = exampleSettings(example, algorithm, size);
                        const auto one = draw(entry, s, fixedPoint, 1);
                        for (int threads : {2, 3, 15})
                            ASSERT_EQ(draw(entry, s, fixedPoint, threads), one)
                                << "example " << example << " algorithm " << algorithm
                                << (fixedPoint ? " fixed" : " float") << " plexgn" << variant << " " << size.width
                                << "x" << size.height << " on " << threads << " threads";
                    }
}

// The library linked in, through the headless platform: the pump, Pause and
// show mode with several threads.
int userMessages = 0;
// Counts WM_USER messages as they are dispatched, then passes everything on to the default
// handling. The counter is a global because a window procedure is a plain function pointer and
// carries no state of its own.
plat::LRESULT countingProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    if (message == plat::WM_USER) ++userMessages;
    return plat::DefWindowProc(hwnd, message, wParam, lParam);
}

class ThreadedEntry : public ::testing::Test {
protected:
    plat::HWND window{};
    PictureSettings settings{};
    Size size{341, 251};

    // The headless platform is reset before the class is registered and the window created, since
    // each test repeats both under the same names. The window has the size of the picture, 341 x
    // 251.
    void SetUp() override {
        plat::headless::reset();
        plat::WNDCLASS wc;
        wc.lpfnWndProc = countingProc;
        wc.lpszClassName = "ThreadedGeneratorTest";
        ASSERT_NE(plat::RegisterClass(&wc), 0);
        window = plat::CreateWindow("ThreadedGeneratorTest", "", plat::WS_POPUP, 0, 0, size.width, size.height,
                                    plat::HWND{}, plat::HMENU{}, plat::HINSTANCE{}, nullptr);
    }
    // Takes messages off the queue without dispatching them, so they reach neither countingProc
    // nor the generator. Leftovers of one drawing thus cannot be counted in the next or pause it.
    void drain() {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, plat::HWND{}, 0, 0, plat::PM_REMOVE)) {}
    }
    void post(int count, plat::UINT message = plat::WM_USER, plat::WPARAM wParam = 0) {
        for (int i = 0; i < count; ++i) plat::PostMessage(window, message, wParam, 0);
    }
    // Draws with `threads` threads; pauseAfter >= 0 posts a Pause drawing
    // command after that many messages and resumes once the call returns.
    std::vector<std::uint8_t> draw(bool fixedPoint, int threads, int pauseAfter, plat::HDC dc = plat::HDC{}) {
        const Threads use(threads);
        drain();
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(rowStride(size.width)) * size.height, 0xEE);
        const GeneratorArguments a = generatorArguments(settings, fixedPointTolerance);
        // Both calls of a paused drawing go through this lambda with the same arguments and the
        // same buffer. Only newPicture differs: 1 starts the picture and 0 resumes it, adding the
        // remaining rows to those already in bits.
        auto call = [&](int newPicture) {
            MAND_MAIN(a.leftRe, a.bottomIm, a.pixelSize, settings.iterations, settings.paletteSize,
                      static_cast<std::int16_t>(newPicture), dc, fixedPoint ? 1 : 0, &settings, Drawing, bits.data());
        };
        if (pauseAfter >= 0) {
            post(pauseAfter);
            // The queue is read in order, so the command comes up after exactly pauseAfter WM_USER
            // messages. With pauseAfter at 0 it is the first message the generator finds.
            post(1, plat::WM_COMMAND, pauseDrawingCommand);
            call(1);
            // The state has to be copied here, before the resuming call below moves it on.
            paused = generatorState();
            drain();
        }
        call(pauseAfter >= 0 ? 0 : 1);
        return bits;
    }
    // Holds the state at the last pause. Only a draw with pauseAfter of 0 or more sets it, and the
    // next such draw overwrites it.
    GeneratorState paused{};
};

TEST_F(ThreadedEntry, PauseAtARowAndResumeGiveTheOneThreadPicture) {
    // Rows of the step-8 pass, of the later passes and the last row of a pass.
    const int pauses[] = {0, 1, 17, 31, 32, 40, 100, 157, 158, 300, 450};
    for (int example : {1, 3, 6})
        for (int algorithm : {0, 1, 2})
            for (bool fixedPoint : {true, false}) {
                settings = exampleSettings(example, algorithm, size);
                const auto whole = draw(fixedPoint, 1, -1);
                for (int pauseAfter : pauses) {
                    const auto one = draw(fixedPoint, 1, pauseAfter);
                    // Copied now because the 15-thread draw that follows overwrites the member.
                    const GeneratorState onePaused = paused;
                    const auto many = draw(fixedPoint, 15, pauseAfter);
                    const std::string what = "example " + std::to_string(example) + " algorithm " +
                                             std::to_string(algorithm) + (fixedPoint ? " fixed" : " float") +
                                             " paused after " + std::to_string(pauseAfter) + " messages";
                    EXPECT_EQ(many, one) << what;
                    EXPECT_EQ(paused.drawState, Paused) << what;
                    EXPECT_EQ(fixedPoint ? paused.fixedRow : paused.floatRow,
                              fixedPoint ? onePaused.fixedRow : onePaused.floatRow)
                        << what << ": the resume state names the same row";
                    EXPECT_EQ(fixedPoint ? paused.fixedStep : paused.floatStep,
                              fixedPoint ? onePaused.fixedStep : onePaused.floatStep)
                        << what;
                    // Row and step can agree while the coordinate is off, and then the resumed
                    // rows would be computed in the wrong place. The two formats keep it in
                    // separate fields, so the one in use is compared.
                    if (fixedPoint ? paused.fixedIm != onePaused.fixedIm : paused.floatIm != onePaused.floatIm)
                        ADD_FAILURE() << what << ": the saved row coordinate differs";
                    // A pause inside the first pass, or in an exact fixed-point picture,
                    // resumes to the uninterrupted picture.
                    if ((algorithm == 0 && fixedPoint) || pauseAfter + 1 < (size.height + 7) / 8) {
                        // The first pass has (251 + 7) / 8 = 32 rows, so the listed pauses 0, 1
                        // and 17 count as inside it, while 31 does not because 31 + 1 is not below
                        // 32. In the remaining cases the picture is only required to match the
                        // one-thread run paused at the same point.
                        EXPECT_EQ(many, whole) << what;
                    }
                }
            }
}

TEST_F(ThreadedEntry, PumpsOneMessagePerRowAsOneThreadDoes) {
    settings = exampleSettings(1, 1, size);
    // The passes step by 8, 4, 2 and 1 rows, each count rounded up: 32 + 63 + 126 + 251 = 472 for
    // a height of 251.
    const int rows = (size.height + 7) / 8 + (size.height + 3) / 4 + (size.height + 1) / 2 + size.height;
    for (int threads : {1, 15}) {
        drain();
        userMessages = 0;
        // The 50 extra messages reveal a pump that takes more than one per row. With exactly as
        // many messages as rows, the queue would run dry and hide the surplus. The drain at the
        // top of the loop removes them before the second run.
        post(rows + 50);
        const Threads use(threads);
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(rowStride(size.width)) * size.height);
        const GeneratorArguments a = generatorArguments(settings, fixedPointTolerance);
        MAND_MAIN(a.leftRe, a.bottomIm, a.pixelSize, settings.iterations, settings.paletteSize, 1, plat::HDC{}, 1,
                  &settings, Drawing, bits.data());
        EXPECT_EQ(userMessages, rows) << threads << " threads";
    }
}

TEST_F(ThreadedEntry, ShowModePaintsTheOneThreadWindow) {
    for (int algorithm : {0, 1, 2})
        for (bool fixedPoint : {true, false}) {
            settings = exampleSettings(8, algorithm, size);
            settings.showMode = 1;
            std::vector<std::uint32_t> surfaces[2];
            std::vector<std::uint8_t> bits[2];
            for (int i = 0; i < 2; ++i) {
                plat::HDC dc = plat::GetDC(window);
                plat::HBRUSH brush = plat::CreateSolidBrush(plat::RGB(1, 2, 3));
                plat::RECT all{0, 0, size.width, size.height};
                // Both runs start from the same solid colour. Without this fill, the second run
                // could leave a pixel unpainted and still match, because the first run's pixel
                // would remain in the window.
                plat::FillRect(dc, &all, brush);
                plat::DeleteObject(brush);
                bits[i] = draw(fixedPoint, i == 0 ? 1 : 15, -1, dc);
                // The surface is copied while it holds this run's painting, before the next round
                // fills the window again.
                surfaces[i] = plat::headless::surface(window);
                plat::ReleaseDC(window, dc);
            }
            const std::string what = "algorithm " + std::to_string(algorithm) + (fixedPoint ? " fixed" : " float");
            EXPECT_EQ(bits[1], bits[0]) << what;
            EXPECT_TRUE(surfaces[1] == surfaces[0]) << what << ": the window shows what one thread painted";
        }
}

}  // namespace
}  // namespace spiralux::gen
