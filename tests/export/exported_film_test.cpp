// The order, looping and frame time of an exported film, from the playback settings.
#include <gtest/gtest.h>

#include "app/core/picture_settings.h"
#include "app/export/exported_film.h"

namespace spiralux::testing {
namespace {

// Checks how playback settings become the frame order, the loop flag and the frame time of an
// exported film. The functions under test take a settings record, and the order also takes the
// frame count, so no program has to run.
TEST(ExportedFilm, WritesTheFramesAPlaybackShowsAsOnePass) {
    struct Case {
        const char* name;
        int count;
        std::int16_t pong, reverse, continuous;
        std::vector<int> order;
        bool loops;
    };
    // Pong goes up and comes back without repeating the ends, because the loop itself returns to
    // the first frame: 4 frames give 2 × 4 - 2 = 6 entries. With two frames nothing lies between
    // the ends, so 0, 1 is the whole pass. Pong loops even when continuous is 0.
    const Case cases[] = {
        {"once", 4, 0, 0, 0, {0, 1, 2, 3}, false},        {"reverse", 4, 0, 1, 0, {3, 2, 1, 0}, false},
        {"continuous", 4, 0, 0, 1, {0, 1, 2, 3}, true},   {"reverse continuous", 3, 0, 1, 1, {2, 1, 0}, true},
        {"pong", 4, 1, 0, 0, {0, 1, 2, 3, 2, 1}, true},   {"pong reverse", 4, 1, 1, 0, {3, 2, 1, 0, 1, 2}, true},
        {"pong of two frames", 2, 1, 0, 1, {0, 1}, true}, {"no frames", 0, 1, 0, 0, {}, true},
    };
    for (const Case& c : cases) {
        PictureSettings s{};
        s.pong = c.pong;
        s.reverse = c.reverse;
        s.continuous = c.continuous;
        EXPECT_EQ(exportOrder(c.count, s), c.order) << c.name;
        EXPECT_EQ(exportLoops(s), c.loops) << c.name;
    }
}

// The expected times fit 200 - speed × 40 / 3, rounded: speed 7 gives 106.7, so 107. Speed 14
// would give 13.3 and is held at 20.
TEST(ExportedFilm, FrameTimeFollowsTheAnimationSpeed) {
    // The playback's delays, with 20 ms as the shortest.
    const std::pair<std::int16_t, int> cases[] = {{0, 200}, {1, 187}, {7, 107}, {10, 67},
                                                  {12, 40}, {13, 27}, {14, 20}, {15, 20}};
    for (auto [speed, milliseconds] : cases) {
        PictureSettings s{};
        s.animSpeed = speed;
        EXPECT_EQ(exportFrameMilliseconds(s), milliseconds) << "speed " << speed;
    }
}

}  // namespace
}  // namespace spiralux::testing
