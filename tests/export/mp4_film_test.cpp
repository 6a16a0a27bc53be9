// MP4 films probed and decoded with ffprobe and ffmpeg.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include "app/export/mp4_film.h"
#include "tests/support/format_fixture.h"

namespace spiralux::testing {
namespace {

// Encodes films to H.264 in MP4, writes them to a temporary file and lets ffprobe and ffmpeg judge
// the result. One test checks the stream's properties as ffprobe prints them; two others decode
// the file to raw RGB and compare it with the palette colours the frames stand for. The fixture
// skips these when the tools are not installed. The failure test needs neither tool nor file, so
// it stands outside the fixture and runs everywhere.
std::string run(const std::string& command) {
    std::string out;
    // If the pipe cannot be opened the result is empty, and the exit status is not looked at.
    // Callers notice a failed command by missing fields or a wrong size.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // Appends by length, since raw video contains zero bytes that would end a C string early.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

bool haveTool(const char* name) {
    // The shell's command -v exits with 0 when it finds the name; its output is thrown away.
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// key=value lines of ffprobe's default output.
std::map<std::string, std::string> probe(const std::string& path) {
    std::map<std::string, std::string> fields;
    const std::string out =
        run("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
            "stream=codec_name,width,height,pix_fmt,nb_read_frames,avg_frame_rate -of default=nw=1 '" +
            path + "'");
    std::size_t at = 0;
    while (at < out.size()) {
        const std::size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end - at);
        if (const auto eq = line.find('='); eq != std::string::npos) fields[line.substr(0, eq)] = line.substr(eq + 1);
        // Without this break a last line that has no newline would loop for ever: npos + 1 wraps
        // to 0 and the parsing would start again.
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return fields;
}

class Mp4Film : public ::testing::Test {
protected:
    std::string path;
    void SetUp() override {
        if (!haveTool("ffprobe") || !haveTool("ffmpeg"))
            GTEST_SKIP() << "ffprobe and ffmpeg (Debian's ffmpeg) are not installed";
        path = ::testing::TempDir() + "film_" + std::to_string(getpid()) + ".mp4";
    }
    // Also runs after a skip, when no file was written; std::remove then just returns an error,
    // which is ignored.
    void TearDown() override { std::remove(path.c_str()); }
    // ASSERT returns from the function it stands in, so this helper must stay void, and a failure
    // here does not end the test that called it.
    void encodeToFile(const ExportedFilm& film) {
        MemorySink out;
        int told = 0;
        ASSERT_TRUE(encodeMp4Film(film, out.sink(), [&](int written, int) { told = written; }));
        EXPECT_EQ(told, static_cast<int>(film.frames.size()));
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before ffprobe or ffmpeg opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(out.bytes.data()), static_cast<std::streamsize>(out.bytes.size()));
    }
};

// Colour at every pixel (4:4:4): with 4:2:0 a zoom film's frames come back at
// 20 to 30 dB PSNR, however high the rate.
TEST_F(Mp4Film, ProbesAsH264InYuv444pWithEveryFrameAtTheFilmsSize) {
    struct Case {
        std::int32_t width, height;
        int frames, milliseconds;
        const char* size;  // as probed: odd sides are made even
        const char* rate;
    };
    // The rate is 1000 divided by the frame time: 40 ms gives 25, 200 ms gives 5 and 20 ms gives
    // 50. Odd sides go up by one, so 65 x 49 becomes 66 x 50.
    for (const Case c : {Case{64, 48, 12, 40, "64x48", "25/1"}, Case{65, 49, 3, 200, "66x50", "5/1"},
                         Case{340, 250, 2, 20, "340x250", "50/1"}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        PatternFilm f(c.width, c.height, c.frames, c.milliseconds);
        encodeToFile(f.film);
        // Looking up a key that ffprobe did not print gives an empty string, so a missing field
        // fails its comparison below.
        auto fields = probe(path);
        EXPECT_EQ(fields["codec_name"], "h264");
        EXPECT_EQ(fields["pix_fmt"], "yuv444p");
        EXPECT_EQ(fields["width"] + "x" + fields["height"], c.size);
        EXPECT_EQ(fields["nb_read_frames"], std::to_string(c.frames));
        EXPECT_EQ(fields["avg_frame_rate"], c.rate);
    }
}

// A film of the size whose rows have no padding, each frame shown 40 ms; its
// frames and colours are the test's.
ExportedFilm rowsWithoutPadding(std::int32_t width, std::int32_t height) {
    ExportedFilm film;
    film.width = width;
    film.height = height;
    // A row takes exactly width bytes, so callers supply buffers of width × height.
    film.stride = static_cast<std::uint32_t>(width);
    film.frameMilliseconds = 40;
    return film;
}

TEST_F(Mp4Film, ShowsThePalettesColoursTheRightWayUpInOrder) {
    // Frame k: the top half index 10 + k, the bottom half index 200 - k.
    constexpr std::int32_t width = 64, height = 64;
    constexpr int frames = 3;
    std::vector<std::vector<std::uint8_t>> bits;
    ExportedFilm film = rowsWithoutPadding(width, height);
    for (int k = 0; k < 256; ++k)
        film.colours[static_cast<std::size_t>(k)] = RgbColour{
            static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(k / 2), static_cast<std::uint8_t>(255 - k)};
    // The top and bottom indices are 10 and 200, then 50 and 160, then 90 and 120. Their colours
    // lie at least 30 apart in red, well beyond the tolerance of 8, so swapped frames or an
    // upside-down picture cannot pass.
    for (int k = 0; k < frames; ++k) {
        std::vector<std::uint8_t> b(width * height);
        for (std::int32_t row = 0; row < height; ++row)  // bottom-up: the first rows are the bottom half
            std::fill_n(b.begin() + row * width, width,
                        static_cast<std::uint8_t>(row < height / 2 ? 200 - 40 * k : 10 + 40 * k));
        bits.push_back(std::move(b));
    }
    // The film holds bare pointers into bits, so bits must stay alive and unchanged until the
    // encoding is done.
    for (const auto& b : bits) film.frames.push_back(b.data());
    encodeToFile(film);

    const std::string raw = run("ffmpeg -v error -i '" + path + "' -f rawvideo -pix_fmt rgb24 -");
    // 3 frames of 64 × 64 pixels at 3 bytes are 36864 bytes. The check has to stop the test,
    // because pixel() indexes raw without looking at its length.
    ASSERT_EQ(raw.size(), static_cast<std::size_t>(frames * width * height * 3));
    auto pixel = [&](int frame, int x, int y) {
        // Decoded frames follow one another, top row first: frame 1, x 32, y 8 is at (4096 + 512 +
        // 32) × 3 = 13920.
        const std::size_t at =
            (static_cast<std::size_t>(frame) * width * height + static_cast<std::size_t>(y) * width + x) * 3;
        return RgbColour{static_cast<std::uint8_t>(raw[at]), static_cast<std::uint8_t>(raw[at + 1]),
                         static_cast<std::uint8_t>(raw[at + 2])};
    };
    // Lossy coding and the way through YUV shift the values a little, so a channel may be off by
    // 8.
    auto near = [](RgbColour got, RgbColour want) {
        return std::abs(got.red - want.red) <= 8 && std::abs(got.green - want.green) <= 8 &&
               std::abs(got.blue - want.blue) <= 8;
    };
    for (int k = 0; k < frames; ++k) {
        const RgbColour top = film.colours[static_cast<std::size_t>(10 + 40 * k)];
        const RgbColour bottom = film.colours[static_cast<std::size_t>(200 - 40 * k)];
        // Rows 8 and 56 are both 24 rows from where the halves meet at row 32, clear of any blur
        // the compression leaves along that edge.
        const RgbColour gotTop = pixel(k, 32, 8), gotBottom = pixel(k, 32, 56);
        EXPECT_TRUE(near(gotTop, top)) << "frame " << k << " top: " << int{gotTop.red} << "," << int{gotTop.green}
                                       << "," << int{gotTop.blue};
        EXPECT_TRUE(near(gotBottom, bottom)) << "frame " << k << " bottom: " << int{gotBottom.red} << ","
                                             << int{gotBottom.green} << "," << int{gotBottom.blue};
    }
}

// Neighbouring pixels of a palette picture differ in hue: the video keeps
// them at the default quality (PSNR over the RGB samples of every frame),
// and the quality asked for is the one used.
TEST_F(Mp4Film, KeepsPixelFineColourDetailAtTheDefaultQuality) {
    struct Case {
        int quality;
        double lowest, highest;  // the PSNR in dB
    };
    constexpr std::int32_t width = 96, height = 64;
    constexpr int frames = 4;
    std::vector<std::vector<std::uint8_t>> bits;
    ExportedFilm film = rowsWithoutPadding(width, height);
    // The frames below use indices 0 to 63 only, so red stays within 252 and green does not fall
    // below 3. Higher entries wrap round in the cast and are not used.
    for (int k = 0; k < 256; ++k)  // bands of hue, as a built palette has
        film.colours[static_cast<std::size_t>(k)] =
            RgbColour{static_cast<std::uint8_t>(k * 4), static_cast<std::uint8_t>(255 - k * 4),
                      static_cast<std::uint8_t>((k % 16) * 16)};
    // The index grows along x and y, and the product term bends the bands. For x 9, y 10 in frame
    // 1 it is 3 + 5 + 2 + 3 = 13, which is the colour 52, 203, 208. The term k * 3 shifts the
    // picture from frame to frame.
    for (int k = 0; k < frames; ++k) {
        std::vector<std::uint8_t> b(width * height);
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x)
                b[static_cast<std::size_t>(y * width + x)] =
                    static_cast<std::uint8_t>((x / 3 + y / 2 + (x * y) / 40 + k * 3) % 64);
        bits.push_back(std::move(b));
    }
    for (const auto& b : bits) film.frames.push_back(b.data());
    // The two ranges meet at 35 dB, so an encoder that ignored the quality setting would fail one
    // of the cases unless it landed exactly there. The upper bound of 99 is the value given below
    // for a perfect copy.
    for (const Case c : {Case{defaultMp4Quality, 35.0, 99.0}, Case{worstMp4Quality, 0.0, 35.0}}) {
        SCOPED_TRACE("quality " + std::to_string(c.quality));
        film.mp4Quality = c.quality;
        encodeToFile(film);
        const std::string raw = run("ffmpeg -v error -i '" + path + "' -f rawvideo -pix_fmt rgb24 -");
        // 4 frames of 96 × 64 pixels at 3 bytes are 73728 bytes; the loops below rely on that
        // length.
        ASSERT_EQ(raw.size(), static_cast<std::size_t>(frames * width * height * 3));
        double squares = 0;
        for (int k = 0; k < frames; ++k)
            for (std::int32_t y = 0; y < height; ++y)
                for (std::int32_t x = 0; x < width; ++x) {
                    // Frames are bottom-up, the decoded video top row first.
                    const RgbColour want =
                        film.colours[bits[static_cast<std::size_t>(k)][static_cast<std::size_t>((height - 1 - y) * width + x)]];
                    const std::size_t at = ((static_cast<std::size_t>(k) * height + y) * width + x) * 3;
                    for (int i = 0; i < 3; ++i) {
                        const int wanted = i == 0 ? want.red : i == 1 ? want.green : want.blue;
                        // raw holds char, which may be signed, so a sample of 200 could read as
                        // -56 without the cast.
                        const double d = static_cast<std::uint8_t>(raw[at + i]) - wanted;
                        squares += d * d;
                    }
                }
        // The mean runs over the three channels of all pixels in all frames. The limit of 35 dB
        // corresponds to a mean square of about 20.6, a typical error of 4.5 out of 255.
        const double mse = squares / (frames * width * height * 3.0);
        // Identical samples would mean dividing by zero, so they count as 99 dB.
        const double psnr = mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
        EXPECT_GE(psnr, c.lowest);
        EXPECT_LE(psnr, c.highest);
    }
}

TEST(Mp4FilmFailure, NoFrameOrARefusedWriteIsAFailure) {
    PatternFilm f(32, 32, 3);
    MemorySink refusing;
    refusing.limit = 0;
    EXPECT_FALSE(encodeMp4Film(f.film, refusing.sink(), nullptr));
    PatternFilm none(32, 32, 0);
    // An unlimited sink again, so that the empty film alone accounts for the failure.
    MemorySink out;
    EXPECT_FALSE(encodeMp4Film(none.film, out.sink(), nullptr));
}

}  // namespace
}  // namespace spiralux::testing
