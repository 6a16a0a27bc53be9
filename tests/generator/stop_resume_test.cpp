// The library's entry, message pump, stop and resume, through the headless platform.
#include <gtest/gtest.h>

#include <vector>

#include "app/drawing/frame_buffer.h"
#include "generator/generator_state.h"
#include "generator/mand_main.h"
#include "platform/headless.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux::gen {
namespace {

// Filled by the window procedure: one entry in messages for each WM_USER, and the wParam of each
// WM_COMMAND. Messages of other kinds are left out, so those sent while the window is created
// don't disturb the counts.
struct Received {
    std::vector<plat::UINT> messages;
    std::vector<plat::WPARAM> commands;
};
// A window procedure gets no pointer to the fixture, so the running test's log is reached through
// this. It is null outside SetUp and TearDown, and recordingProc then records nothing.
Received* received = nullptr;

plat::LRESULT recordingProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    if (received && message == plat::WM_USER) received->messages.push_back(message);
    if (received && message == plat::WM_COMMAND) received->commands.push_back(wParam);
    return plat::DefWindowProc(hwnd, message, wParam, lParam);
}

class GeneratorEntry : public ::testing::Test {
protected:
    Received log;
    plat::HWND window{};
    PictureSettings settings{};
    int width = 45, height = 64;

    void SetUp() override {
        plat::headless::reset();
        received = &log;
        plat::WNDCLASS wc;
        wc.lpfnWndProc = recordingProc;
        wc.lpszClassName = "GeneratorTest";
        ASSERT_NE(plat::RegisterClass(&wc), 0);
        window = plat::CreateWindow("GeneratorTest", "", plat::WS_POPUP, 0, 0, width, height, plat::HWND{},
                                    plat::HMENU{}, plat::HINSTANCE{}, nullptr);
        setStartupDefaults(settings);
        settings.pictureWidth = static_cast<std::int16_t>(width);
        settings.pictureHeight = static_cast<std::int16_t>(height);
        settings.backgroundIndex = 145;
        settings.algorithm = 0;
    }
    void TearDown() override { received = nullptr; }

    // The 0xEE fill makes bytes that a run left untouched recognizable, and equal in two buffers
    // being compared. The size follows the current height, so a test that changes height must do
    // so before calling this.
    std::vector<std::uint8_t> blank() const {
        return std::vector<std::uint8_t>(static_cast<std::size_t>(rowStride(width)) * height, 0xEE);
    }
    // The view and settings are the same on each call, so two finished buffers can be compared
    // byte for byte. With newPicture false the generator continues the scan it saved for that
    // number format.
    void call(std::vector<std::uint8_t>& bits, bool fixedPoint, bool newPicture, std::int16_t state = Drawing) {
        MAND_MAIN(-2.1, -1.05, 3.0 / width, 80, 236, newPicture ? 1 : 0, plat::HDC{}, fixedPoint ? 1 : 0, &settings,
                  state, bits.data());
    }
    // Gives the reference picture. Call it before posting messages, since the run would pump them
    // itself. It also leaves the chosen format's scan finished, with nothing to resume.
    std::vector<std::uint8_t> uninterrupted(bool fixedPoint) {
        auto bits = blank();
        call(bits, fixedPoint, true);
        return bits;
    }
    void post(int count, plat::UINT message = plat::WM_USER, plat::WPARAM wParam = 0) {
        for (int i = 0; i < count; ++i) plat::PostMessage(window, message, wParam, 0);
    }
};

TEST_F(GeneratorEntry, PumpsOneMessageAfterEveryRowOfEveryPass) {
    for (int h : {64, 37, 1}) {
        height = h;
        settings.pictureHeight = static_cast<std::int16_t>(h);
        log.messages.clear();
        post(500);
        auto bits = blank();
        call(bits, true, true);
        const int expected = (h + 7) / 8 + (h + 3) / 4 + (h + 1) / 2 + h;
        EXPECT_EQ(static_cast<int>(log.messages.size()), expected) << "height " << h;
        // Drain what is left for the next height.
        plat::MSG msg;
        while (plat::PeekMessage(&msg, plat::HWND{}, 0, 0, plat::PM_REMOVE)) {}
    }
}

TEST_F(GeneratorEntry, PauseStopsAtTheStartOfTheNextRowAndResumeCompletes) {
    for (bool fixedPoint : {true, false}) {
        const auto whole = uninterrupted(fixedPoint);
        // 9 messages, then Pause: taken after the 10th row, row 4 of the step-4 pass.
        post(9);
        post(1, plat::WM_COMMAND, pauseDrawingCommand);
        auto bits = blank();
        call(bits, fixedPoint, true);
        const GeneratorState& st = generatorState();
        // The step-8 pass covers 64 rows in 8 messages, the ninth follows row 0 of the next pass
        // and Pause follows row 4. The saved row is the next one to draw, 4 + 4 = 8.
        EXPECT_EQ(fixedPoint ? st.fixedRow : st.floatRow, 8);
        EXPECT_EQ(fixedPoint ? st.fixedStep : st.floatStep, 4);
        EXPECT_EQ(st.drawState, Paused);
        ASSERT_EQ(log.commands.size(), 1u) << "the command still reaches the window";
        EXPECT_EQ(log.commands[0], pauseDrawingCommand);
        // Shows that the pause really cut the picture short; otherwise the comparison after the
        // resume would prove nothing.
        EXPECT_NE(bits, whole);
        call(bits, fixedPoint, false);
        EXPECT_EQ(bits, whole) << (fixedPoint ? "fixed" : "float") << ": resumed picture equals the uninterrupted one";
        // The log lives as long as the fixture, and the second format again expects exactly one
        // command.
        log.commands.clear();
    }
}

// The progress read-out counts the rows finished in all four passes: paused
// after each number of rows, it names the pass the scan is in and the share
// done, a resume goes on from there, and a complete picture reads 100 %.
TEST_F(GeneratorEntry, ProgressCountsTheRowsOfEveryPass) {
    struct Case {
        int rows;  // finished when the pause is taken
        std::int16_t pass, percent;
    };
    // 64 rows high: passes of 8, 16, 32 and 64 rows, 120 in all.
    for (const Case c : {Case{1, 1, 0}, Case{7, 1, 5}, Case{8, 2, 6}, Case{10, 2, 8}, Case{24, 3, 20}, Case{56, 4, 46},
                         Case{119, 4, 99}})
        for (bool fixedPoint : {true, false}) {
            const std::string what = std::to_string(c.rows) + " rows, " + (fixedPoint ? "fixed" : "float");
            post(c.rows - 1);
            post(1, plat::WM_COMMAND, pauseDrawingCommand);
            auto bits = blank();
            call(bits, fixedPoint, true);
            DrawProgress progress = mand_progress();
            EXPECT_EQ(progress.pass, c.pass) << what;
            EXPECT_EQ(progress.percent, c.percent) << what;
            // A resume that is paused again at once keeps the count.
            call(bits, fixedPoint, false, Paused);
            progress = mand_progress();
            EXPECT_EQ(progress.pass, c.pass) << what << ", resumed";
            EXPECT_EQ(progress.percent, c.percent) << what << ", resumed";
            call(bits, fixedPoint, false);
            progress = mand_progress();
            EXPECT_EQ(progress.pass, 4) << what << ", complete";
            EXPECT_EQ(progress.percent, 100) << what << ", complete";
            log.commands.clear();
        }
}

TEST_F(GeneratorEntry, OtherCommandsAreDispatchedWithoutStopping) {
    const auto whole = uninterrupted(true);
    post(3);
    post(1, plat::WM_COMMAND, 514);
    auto bits = blank();
    call(bits, true, true);
    EXPECT_EQ(bits, whole);
    EXPECT_EQ(log.commands, std::vector<plat::WPARAM>{514});
    // A step of 0 marks a finished scan, so the command left nothing to resume.
    EXPECT_EQ(generatorState().fixedStep, 0);
}

TEST_F(GeneratorEntry, PausedCallWritesNothingAndAResumeDrawsTheWholePicture) {
    const auto whole = uninterrupted(true);
    auto bits = blank();
    // A new picture resets the scan to row 0, step 8 even when the state passed in is Paused. That
    // saved start is what the next call resumes from.
    call(bits, true, true, Paused);
    EXPECT_EQ(bits, blank()) << "nothing written";
    EXPECT_EQ(generatorState().fixedRow, 0);
    EXPECT_EQ(generatorState().fixedStep, 8);
    call(bits, true, false);
    EXPECT_EQ(bits, whole);
}

TEST_F(GeneratorEntry, ResumeWithoutAnInterruptedRunStartsANewPicture) {
    const auto whole = uninterrupted(false);
    auto bits = blank();
    call(bits, false, false);  // the float scan's last run is complete
    EXPECT_EQ(bits, whole);
}

TEST_F(GeneratorEntry, TheTwoFormatsKeepSeparateResumeState) {
    const auto wholeFixed = uninterrupted(true);
    // Pause is the sixth message, and the first pass has eight rows, so the fixed-point scan stops
    // while its step is still 8.
    post(5);
    post(1, plat::WM_COMMAND, pauseDrawingCommand);
    auto bits = blank();
    call(bits, true, true);
    ASSERT_EQ(generatorState().fixedStep, 8);
    uninterrupted(false);  // a complete floating-point picture in between
    call(bits, true, false);
    EXPECT_EQ(bits, wholeFixed);
}

TEST_F(GeneratorEntry, WithoutShowModeNothingIsPainted) {
    // A copy of the window's pixels taken before the run, to compare with the surface afterwards.
    const std::vector<std::uint32_t> before = plat::headless::surface(window);
    plat::HDC dc = plat::GetDC(window);
    auto bits = blank();
    // Called directly because call() passes a null device context, with which there would be
    // nothing to paint on.
    MAND_MAIN(-2.1, -1.05, 3.0 / width, 80, 236, 1, dc, 1, &settings, Drawing, bits.data());
    EXPECT_EQ(plat::headless::surface(window), before);
    plat::ReleaseDC(window, dc);
}

TEST_F(GeneratorEntry, CopiesTheSettingsAtEveryCall) {
    auto bits = blank();
    settings.backgroundIndex = 0x1234;  // only the low byte is written
    call(bits, true, true);
    EXPECT_EQ(+generatorState().settingsCopy.backgroundIndex, 0x1234);
    // 0x34 differs from the 0xEE fill, so a byte with this value must have been written by the
    // run.
    EXPECT_EQ(std::count(bits.begin(), bits.end(), 0x34) > 0, true);
}

}  // namespace
}  // namespace spiralux::gen
