// A film of 500 frames zooming 10 % a frame from width 3 to about 4e-23 at
// a boundary point: with Deep Zoom every frame is drawn and the frames past
// the extended-precision limit have the exact counts of the MPFR reference;
// without it the film ends at the limit with the warning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/core/place.h"
#include "app/core/program_state.h"
#include "app/drawing/drawing_run.h"
#include "app/drawing/generator_arguments.h"
#include "tests/support/mpfr_reference.h"
#include "tools/render/render_options.h"
#include "tools/render/render_session.h"

namespace spiralux::render {
namespace {

namespace fs = std::filesystem;
using gen::testing::DeepPlaceText;
using gen::testing::exactCount;
using gen::testing::PixelPoint;

constexpr int pictureWidth = 48, pictureHeight = 36, frames = 500;
// The tool's palette: 236 entries, the inside at 236 / 8 * 5.
constexpr int colours = 236, background = 145;

std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

fs::path frameFile(const fs::path& folder, int k) {
    char name[16];
    std::snprintf(name, sizeof name, "F%03d.BMP", k);
    return folder / name;
}

class RenderDeepFilm : public ::testing::Test {
protected:
    fs::path dir;
    DeepPlaceText point = gen::testing::misiurewiczPoint();
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("render_deep_film_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<std::string> film(const char* deepZoom) {
        return {"--deep-zoom",
                deepZoom,
                "--centre",
                point.re,
                point.im,
                "--width",
                "3",
                "--film",
                std::to_string(frames),
                "--zoom",
                "10",
                "--size",
                std::to_string(pictureWidth) + "x" + std::to_string(pictureHeight),
                "--algorithm",
                "0",
                "--frames",
                (dir / "F.BMP").string()};
    }
};

TEST_F(RenderDeepFilm, AllFramesAreDrawnAndThoseBelowTheLimitHaveTheExactCounts) {
    std::string error;
    const auto o = parseRenderOptions(film("on"), error);
    ASSERT_TRUE(o) << error;
    const RenderResult result = renderWithProgram(*o, false);
    ASSERT_EQ(result.exitCode, 0) << result.message;
    EXPECT_EQ(result.framesDrawn, frames);
    EXPECT_TRUE(fs::exists(frameFile(dir, frames)));
    EXPECT_FALSE(fs::exists(frameFile(dir, frames + 1)));

    // Each frame's place as the film steps to it; frames below the limit are
    // checked, the first of them, every 20th and the last.
    const PictureSettings& s = o->settings;
    Place place = o->deep.place;
    int firstDeep = 0, checked = 0, frameChecks = 0;
    for (int k = 1; k <= frames; ++k, place = nextFilmPlace(s, place)) {
        const double width = place.width.toDouble();
        if (width / pictureWidth >= minimumPixelSize) continue;
        if (firstDeep == 0) firstDeep = k;
        if (k != firstDeep && (k - firstDeep) % 20 != 0 && k != frames) continue;
        SCOPED_TRACE("frame " + std::to_string(k) + ", width " + bigDecimalText(place.width, 6));
        if (k == frames) {
            EXPECT_NEAR(std::log10(width), std::log10(4.4e-23), 0.01);
        }
        const std::vector<std::uint8_t> bmp = readFile(frameFile(dir, k));
        ASSERT_GE(bmp.size(), 54u);
        ASSERT_EQ(le32(bmp, 18), static_cast<std::uint32_t>(pictureWidth));
        const std::uint32_t offset = le32(bmp, 10);
        const std::size_t stride = (pictureWidth + 3) / 4 * 4;
        // The frame's bound: the detail kept from its width.
        const int bound = s.iterationBase - static_cast<int>(std::trunc(std::log10(width) * s.iterationIncrease));
        const DeepPlaceText at{point.re, point.im, bigDecimalText(place.width)};
        const long bits = static_cast<long>((-std::log10(width / pictureWidth)) * 3.33 * 1.25) + 192;
        ++frameChecks;
        for (int y = 1; y < pictureHeight; y += 4) {
            for (int x = 2; x < pictureWidth; x += 5) {
                const PixelPoint c(at, pictureWidth, pictureHeight, x, y, 0, 0, bits);
                const int exact = exactCount(c.re.get(), c.im.get(), bound, bits);
                bool stable = true;
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const PixelPoint moved(at, pictureWidth, pictureHeight, x, y, dx, dy, bits);
                    stable = stable && exactCount(moved.re.get(), moved.im.get(), bound, bits) == exact;
                }
                if (!stable) continue;
                ++checked;
                const int expected = exact < 0 ? background : exact % colours;
                const std::size_t byte = offset + static_cast<std::size_t>(pictureHeight - 1 - y) * stride + x;
                ASSERT_LT(byte, bmp.size());
                EXPECT_EQ(bmp[byte], expected) << "pixel " << x << "," << y << ": count " << exact << " of " << bound;
            }
        }
    }
    std::printf("%d frames below the limit from frame %d; %d of them sampled, %d stable pixels checked\n",
                frames - firstDeep + 1, firstDeep, frameChecks, checked);
    EXPECT_GT(firstDeep, 250);
    EXPECT_GE(frameChecks, 10);
    EXPECT_GE(checked, 500) << "too few stable pixels";
}

// Part of the film drawn on its own computes the orbit of the whole film's
// deepest frame, the last one, not that of its own last frame. (Frames drawn
// with either orbit came out the same bits at these sizes: this is where the
// difference shows.)
TEST_F(RenderDeepFilm, APieceComputesTheOrbitOfTheWholeFilm) {
    std::vector<std::string> args = film("on");
    args.insert(args.end(), {"--frame-range", "301-305"});
    std::string error;
    const auto o = parseRenderOptions(args, error);
    ASSERT_TRUE(o) << error;
    const RenderResult result = renderWithProgram(*o, false);
    ASSERT_EQ(result.exitCode, 0) << result.message;
    EXPECT_EQ(result.framesDrawn, 5);
    const FilmOrbit& orbit = program().drawing.run.filmOrbit;
    const FilmOrbit whole = filmOrbitOf(o->settings, o->deep);
    EXPECT_EQ(orbit.width, whole.width);
    EXPECT_EQ(orbit.iterations, whole.iterations);
    const std::optional<BigReal> width = readBigDecimal(orbit.width);
    ASSERT_TRUE(width) << orbit.width;
    EXPECT_NEAR(std::log10(width->toDouble()), std::log10(4.4e-23), 0.01) << orbit.width;
    EXPECT_EQ(orbit.iterations, 742) << "94 - trunc(log10(4.4e-23) * 29)";
}

// Without Deep Zoom the film ends at its first frame whose pixel is below
// 1.3e-15 (the width multiplied by 0.9 in double once per frame): that frame
// is refused with the warning, and the frame step still keeps it, the
// picture's background alone.
TEST_F(RenderDeepFilm, WithoutDeepZoomTheFilmEndsAtTheLimitWithTheWarning) {
    int drawable = 0;
    for (double width = 3; width / pictureWidth >= 1.3e-15; width *= 1 + 1 * 10 * -0.01) ++drawable;
    std::string error;
    const auto o = parseRenderOptions(film("off"), error);
    ASSERT_TRUE(o) << error;
    const RenderResult result = renderWithProgram(*o, false);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.message.find("Sorry, cannot zoom so deep"), std::string::npos) << result.message;
    EXPECT_EQ(result.framesDrawn, drawable + 1);
    const std::vector<std::uint8_t> refused = readFile(frameFile(dir, drawable + 1));
    ASSERT_GE(refused.size(), 54u);
    const std::uint32_t offset = le32(refused, 10);
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x)
            ASSERT_EQ(refused[offset + static_cast<std::size_t>(y) * ((pictureWidth + 3) / 4 * 4) + x], background)
                << "frame " << drawable + 1 << " pixel " << x << "," << y;
    EXPECT_FALSE(fs::exists(frameFile(dir, drawable + 2)));
}

}  // namespace
}  // namespace spiralux::render
