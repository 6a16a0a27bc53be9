// The deep entry's pump, Pause and Resume, during the reference orbit and
// during the scan, through the headless platform.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/drawing/frame_buffer.h"
#include "generator/generator_state.h"
#include "platform/headless.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "protocol/deep_call.h"

extern "C" std::int16_t mand_deep(const spiralux::DeepCall* call, plat::HDC hdc,
                                  const spiralux::PictureSettings* settings, std::int16_t drawState, std::uint8_t* bits);

namespace spiralux::gen {
namespace {

int messagesSeen = 0;

plat::LRESULT countingProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    if (message == plat::WM_USER) ++messagesSeen;
    return plat::DefWindowProc(hwnd, message, wParam, lParam);
}

void recordProgress(int percent, void* context) { static_cast<std::vector<int>*>(context)->push_back(percent); }

class DeepEntry : public ::testing::Test {
protected:
    plat::HWND window{};
    PictureSettings settings{};
    int width = 45, height = 37;
    std::vector<int> progress;
    // A deep place whose orbit takes many pieces: 20,000 steps at about 1,070 bits.
    std::string re = "0", im = "1", pictureWidth = "1e-300";
    int bound = 20000;

    void SetUp() override {
        plat::headless::reset();
        messagesSeen = 0;
        plat::WNDCLASS wc;
        wc.lpfnWndProc = countingProc;
        wc.lpszClassName = "DeepTest";
        ASSERT_NE(plat::RegisterClass(&wc), 0);
        window = plat::CreateWindow("DeepTest", "", plat::WS_POPUP, 0, 0, width, height, plat::HWND{}, plat::HMENU{},
                                    plat::HINSTANCE{}, nullptr);
        settings.pictureWidth = static_cast<std::int16_t>(width);
        settings.pictureHeight = static_cast<std::int16_t>(height);
        settings.backgroundIndex = 145;
        settings.algorithm = 1;
        generatorState().deep.reset();  // every test computes its own orbit
    }
    std::vector<std::uint8_t> blank() const {
        return std::vector<std::uint8_t>(static_cast<std::size_t>(rowStride(width)) * height, 0xEE);
    }
    std::int16_t call(std::vector<std::uint8_t>& bits, bool newPicture) {
        DeepCall c;
        c.centreRe = re.c_str();
        c.centreIm = im.c_str();
        c.width = pictureWidth.c_str();
        c.maxIterations = bound;
        c.colourCount = 236;
        c.newPicture = newPicture ? 1 : 0;
        c.orbitProgress = recordProgress;
        c.progressContext = &progress;
        return mand_deep(&c, plat::HDC{}, &settings, Drawing, bits.data());
    }
    std::vector<std::uint8_t> uninterrupted() {
        auto bits = blank();
        EXPECT_EQ(call(bits, true), deepDone);
        return bits;
    }
    void post(int count, plat::UINT message = plat::WM_USER, plat::WPARAM wParam = 0) {
        for (int i = 0; i < count; ++i) plat::PostMessage(window, message, wParam, 0);
    }
    void drain() {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, plat::HWND{}, 0, 0, plat::PM_REMOVE)) {}
    }
};

TEST_F(DeepEntry, TheOrbitReportsItsProgressInPiecesAndIsKeptForTheNextPicture) {
    uninterrupted();
    ASSERT_GE(progress.size(), 3u) << "the orbit is computed in pieces";
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]) << "piece " << i;
    EXPECT_EQ(progress.back(), 100);
    progress.clear();
    settings.algorithm = 2;  // another picture of the same place and bound
    uninterrupted();
    EXPECT_EQ(progress, std::vector<int>{100}) << "the kept orbit is not computed again";
    progress.clear();
    bound = 20001;
    uninterrupted();
    EXPECT_GT(progress.size(), 1u) << "a new bound computes a new orbit";
}

TEST_F(DeepEntry, PumpsOneMessageAfterEveryRowOfEveryPassAndAfterEveryPieceOfTheOrbit) {
    bound = 200;  // the orbit in one piece: only the rows pump
    post(500);
    auto bits = blank();
    call(bits, true);
    EXPECT_EQ(messagesSeen, (height + 7) / 8 + (height + 3) / 4 + (height + 1) / 2 + height);
    drain();
    messagesSeen = 0;
    bound = 20000;
    progress.clear();
    post(1000);
    call(bits, true);
    const int pieces = static_cast<int>(progress.size()) - 1;  // the last call reports 100 after the last piece
    EXPECT_EQ(messagesSeen, pieces + (height + 7) / 8 + (height + 3) / 4 + (height + 1) / 2 + height);
    drain();
}

TEST_F(DeepEntry, PauseDuringTheOrbitStopsItAndResumeFinishesTheSamePicture) {
    const auto whole = uninterrupted();
    generatorState().deep.reset();
    progress.clear();
    post(2);
    post(1, plat::WM_COMMAND, pauseDrawingCommand);
    auto bits = blank();
    EXPECT_EQ(call(bits, true), deepDone);
    EXPECT_EQ(generatorState().drawState, Paused);
    ASSERT_EQ(progress.size(), 3u) << "three pieces, then the Pause";
    EXPECT_LT(progress.back(), 100);
    EXPECT_EQ(bits, blank()) << "nothing drawn yet";
    call(bits, false);
    EXPECT_EQ(bits, whole) << "the resumed orbit and picture equal the uninterrupted ones";
}

TEST_F(DeepEntry, PauseDuringTheScanStopsAtARowAndResumeCompletes) {
    const auto whole = uninterrupted();
    // 9 messages, then Pause: taken after the 10th row (the orbit is kept, so
    // no piece pumps), the 5th of the step-4 pass: the next row is 20.
    post(9);
    post(1, plat::WM_COMMAND, pauseDrawingCommand);
    auto bits = blank();
    call(bits, true);
    EXPECT_EQ(generatorState().deepRow, 20);
    EXPECT_EQ(generatorState().deepStep, 4);
    EXPECT_NE(bits, whole);
    call(bits, false);
    EXPECT_EQ(bits, whole);
}

TEST_F(DeepEntry, AnOrbitAndTableBeyondTheProcesssMemoryAreRefused) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' allocators need more memory than this limit leaves";
#endif
    // About 1 GB for 10,000,000 steps, under a data limit of 256 MB: refused
    // before anything is taken; a bound of 20,000 still draws there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the row pool has threads by now
    auto limitedRun = [this] {
        const rlimit limit{256u << 20, 256u << 20};
        setrlimit(RLIMIT_DATA, &limit);
        bound = deepMaxIterations;
        auto bits = blank();
        const std::int16_t big = call(bits, true);
        bound = 20000;
        const std::int16_t small = call(bits, true);
        std::exit(big == deepOutOfMemory && small == deepDone ? 0 : 10 + big * 3 + small);
    };
    EXPECT_EXIT(limitedRun(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace spiralux::gen
