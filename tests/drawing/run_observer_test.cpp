// A drawing run tells its observer which picture or film frame each generator
// call draws, and when the call returned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/drawing/run_observer.h"
#include "tests/support/program_fixture.h"

namespace spiralux::testing {
namespace {

// Records what a drawing run reports to its observer as one list of strings, so that a single
// comparison checks the calls, their values and their order. The tests start the program, hang the
// log into the drawing state and only then post Start drawing, so no call is missed. Each call of
// the generator must leave a pair: the frame line, then "returned".
class CallLog : public RunObserver {
public:
    std::vector<std::string> calls;
    void generatorCalled(int frame, int frames, int height, bool newPicture) override {
        calls.push_back("frame " + std::to_string(frame) + " of " + std::to_string(frames) + ", " +
                        std::to_string(height) + " rows" + (newPicture ? "" : ", resumed"));
    }
    void generatorReturned() override { calls.push_back("returned"); }
};

class RunObserved : public ProgramTest {
protected:
    CallLog log;
};

TEST_F(RunObserved, APictureIsOneCallWithItsHeight) {
    ASSERT_TRUE(start([](PictureSettings& s) {
        s.pictureWidth = 120;
        s.pictureHeight = 90;
    }));
    p().drawing.runObserver = &log;
    post(commands::startDrawing);
    run();
    // A single picture is reported as frame 0 of 0, whereas the frames of a film count from 1.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"frame 0 of 0, 90 rows", "returned"}));
}

TEST_F(RunObserved, AFilmIsOneCallPerFrame) {
    ASSERT_TRUE(start([](PictureSettings& s) {
        s.generateFilm = 1;
        s.frameCount = 3;
        s.pictureWidth = 120;
        s.pictureHeight = 90;
    }));
    p().drawing.runObserver = &log;
    post(commands::startDrawing);
    run();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"frame 1 of 3, 90 rows", "returned", "frame 2 of 3, 90 rows",
                                                   "returned", "frame 3 of 3, 90 rows", "returned"}));
}

TEST_F(RunObserved, AResumeContinuesThePicture) {
    ASSERT_TRUE(start([](PictureSettings& s) { s.algorithm = 0; }));
    p().drawing.runObserver = &log;
    post(commands::startDrawing);
    // Both commands are queued before run(), so the pause is already waiting when the drawing
    // begins.
    post(commands::pauseDrawing);
    run();
    ASSERT_EQ(p().drawState, Paused);
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::resumeDrawing));
    run();
    // The resumed call reports the full 250 rows again, not the rest, and only newPicture tells it
    // apart.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"frame 0 of 0, 250 rows", "returned",
                                                   "frame 0 of 0, 250 rows, resumed", "returned"}));
}

}  // namespace
}  // namespace spiralux::testing
