// spiralux-render's options, exit codes and picture sizes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/drawing/generator_arguments.h"
#include "generator/library_loader.h"
#include "platform/system.h"
#include "tools/render/render_options.h"
#include "tools/render/render_session.h"

namespace spiralux::render {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives the same empty vector as an empty file, with no error raised.
// That is why a test checks the size or compares the contents before it relies on single bytes.
std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes with the lowest first: 40 01 00 00 (hex) gives 0x140 = 320. The top byte is
// widened to 32 unsigned bits before its shift, because a plain byte promotes to int and a value
// of 128 or more shifted by 24 would reach the sign bit. There is no bounds check, so the caller
// makes sure that at + 3 lies inside the vector.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

// Three folders of 200 characters each: a path far past 128 characters.
std::string deepFolder() { return std::string(200, 'p') + "/" + std::string(200, 'q') + "/" + std::string(200, 'r'); }

// Splits at white space first and fills in the placeholders afterwards, so a test folder with a
// blank in its path still stays one argument. An option in the text itself cannot contain a blank.
// Each search starts again at the front of the word, so a replacement must never contain its own
// placeholder, or the loop would not end.
std::vector<std::string> words(const std::string& text, const std::string& dir) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) {
        for (auto at = w.find("{dir}"); at != std::string::npos; at = w.find("{dir}")) w.replace(at, 5, dir);
        for (auto at = w.find("{deep}"); at != std::string::npos; at = w.find("{deep}")) w.replace(at, 6, deepFolder());
        // A folder longer than any path the system takes.
        for (auto at = w.find("{long}"); at != std::string::npos; at = w.find("{long}"))
            w.replace(at, 6, std::string(4100, 'l'));
        out.push_back(w);
    }
    return out;
}

// The process id in the folder name keeps test programs that run at the same time apart. Tests of
// one process reuse the name one after the other, so the folder is emptied before each test as
// well as after it, which also clears what an aborted run left behind.
class RenderTool : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("render_tool_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the real executable; its exit code, and what it said on standard error.
    int runTool(const std::vector<std::string>& args, std::string& said) {
        // The names are joined without a slash, so the folder has to end in one.
        const std::string tool = std::string(plat::executableFolder()) + "spiralux-render";
        const fs::path err = dir / "stderr.txt";
        std::string command = "'" + tool + "'";
        // Single quotes stop the shell from splitting or expanding an argument. They also mean
        // that an argument must not contain a single quote itself.
        for (const auto& a : args) command += " '" + a + "'";
        command += " 2>'" + err.string() + "' >/dev/null";
        const int status = std::system(command.c_str());
        const auto text = readFile(err);
        said.assign(text.begin(), text.end());
        // A tool ended by a signal gives 128 plus the signal's number, as a shell reports it:
        // signal 9 becomes 137. This keeps a crash distinct from the exit codes 0, 1 and 2 that
        // the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

// Runs the real executable in a child whose resource limit is lowered.
int runLimited(const std::vector<std::string>& args, int resource, rlim_t bytes, const fs::path& err) {
    const std::string tool = std::string(plat::executableFolder()) + "spiralux-render";
    // A limit set here would stay with the test program, so it is set in a forked child and
    // carried over into the tool by execv.
    const pid_t child = fork();
    if (child == 0) {
        // Soft and hard limit are both lowered, so that the tool cannot raise its own limit again.
        const rlimit limit{bytes, bytes};
        setrlimit(resource, &limit);
        const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The tool inherits this descriptor, so its messages land in the file the test reads
        // afterwards. O_TRUNC above drops the message of the case before.
        if (fd >= 0) dup2(fd, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(tool.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(tool.c_str(), argv.data());
        // Reached only if execv failed. _exit leaves without running the test program's exit
        // handlers or writing its buffered output a second time, and 127 is what a shell returns
        // for a command it cannot run.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Memory that the limits deny is reported, not thrown or killed.
TEST_F(RenderTool, AMemoryLimitIsReportedAsNotEnoughMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than these limits leave";
#endif
    constexpr rlim_t MB = 1 << 20;
    // At one byte a pixel the first picture takes 32768 * 32767 = 1,073,709,056 bytes, only 32,768
    // less than 1024 MB, so the tool's own mappings leave no room for it. The second needs
    // 900,000,000 bytes against 536,870,912. In the third a single picture is just 1 MB and fits;
    // it is the 500 frames together that pass 80 MB.
    const struct {
        const char* name;
        std::vector<std::string> args;
        int resource;
        rlim_t limit;
    } cases[] = {
        {"picture beyond the address space", {"--size", "32767x32767"}, RLIMIT_AS, 1024 * MB},
        // The tool keeps no window surface: the limit must be below the 8-bit bits alone.
        {"picture beyond the data limit", {"--size", "30000x30000"}, RLIMIT_DATA, 512 * MB},
        {"film frames beyond the data limit",
         {"--size", "1024x1024", "--film", "500", "--keep-detail", "off", "--iterations", "20"},
         RLIMIT_DATA,
         80 * MB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = dir / "big.bmp";
        auto args = c.args;
        args.insert(args.end(), {"-o", out.string()});
        const int code = runLimited(args, c.resource, c.limit, dir / "stderr.txt");
        const auto said = readFile(dir / "stderr.txt");
        const std::string text(said.begin(), said.end());
        EXPECT_EQ(code, 1) << text;
        EXPECT_NE(text.find("Not enough memory to complete the operation"), std::string::npos) << text;
        EXPECT_FALSE(fs::exists(out)) << "a failed drawing writes no picture";
    }
}

TEST_F(RenderTool, ExitCodesOfTheCommandLine) {
    // Opening a FIFO for writing normally waits until someone reads from it, and nobody does here.
    // A tool that simply opened its output would therefore hang this test instead of failing it.
    ASSERT_EQ(mkfifo((dir / "fifo.bmp").c_str(), 0644), 0);
    fs::create_directories(dir / deepFolder());
    // Both streams are temporaries that close at the end of their statement, so the tool finds the
    // files complete. In each file the second line is the wrong one, which is the line number the
    // messages below must give.
    std::ofstream(dir / "bad.sxloc") << "spiralux-location 1\nwhat is this\n";
    std::ofstream(dir / "bad.gpl") << "GIMP Palette\n1 2 300\n";
    // Exit code 2 stands for a refused command line or input file, 1 for a drawing or saving that
    // failed, and 0 for success. Several rows sit one step past a limit, such as 32768 for a size
    // and 501 for a film. The rows with both --settings-line x and a size or film expect the
    // contradiction to be named, although x is no settings line either, so that check has to come
    // first.
    const struct {
        const char* options;
        int exitCode;
        const char* said;  // a part of the message, or "" for none
    } cases[] = {
        {"--size 5x7 -o {dir}/a.bmp", 0, ""},
        {"--size 5x7 -o {dir}/{deep}/a.bmp", 0, ""},
        {"--size 0x5 -o {dir}/a.bmp", 2, "--size"},
        {"--size 32768x1 -o {dir}/a.bmp", 2, "--size"},
        {"--size 5x -o {dir}/a.bmp", 2, "--size"},
        {"--film 501 -o {dir}/a.bmp", 2, "500"},
        {"--film 0 -o {dir}/a.bmp", 2, "--film"},
        {"--size 8x8 --film 2 --zoom 50 --frames {dir}/.hidden.bmp -o {dir}/a.bmp", 2, "--frames"},
        {"--size 8x8 --film 2 --zoom 50 --frames {dir}/ -o {dir}/a.bmp", 2, "--frames"},
        {"--size 8x8 --film 2 --zoom 50 --frames {dir}/{long}/F.BMP", 2, "--frames"},
        {"--settings-line x --size 64x48 -o {dir}/a.bmp", 2, "--size contradicts --settings-line"},
        {"--settings-line x --film 3 -o {dir}/a.bmp", 2, "--film contradicts --settings-line"},
        {"--settings-line x -o {dir}/a.bmp", 2, "not a settings line"},
        {"--bogus -o {dir}/a.bmp", 2, "unknown option"},
        {"--size 5x7", 2, "no output"},
        {"--size 5x7 -o {dir}/fifo.bmp", 1, "Error while saving picture to file"},
        {"--size 5x7 -o {dir}/missing/a.bmp", 1, "Error while saving picture to file"},
        {"--width 1e-20 -o {dir}/a.bmp", 1, "Sorry, cannot zoom so deep"},
        // A refused file in the words of the program's message boxes (its string table).
        {"--location {dir}/bad.sxloc -o {dir}/a.bmp", 2,
         "bad.sxloc: Line 2 of the location is not of the form key = value"},
        {"--palette {dir}/bad.gpl -o {dir}/a.bmp", 2, "bad.gpl: Line 2 of the palette file is not valid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        std::string said;
        EXPECT_EQ(runTool(words(c.options, dir.string()), said), c.exitCode) << said;
        if (*c.said) {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        }
    }
    EXPECT_EQ(fs::status(dir / "fifo.bmp").type(), fs::file_type::fifo) << "the FIFO is no file to replace";
}

TEST_F(RenderTool, AFailedDrawingLeavesTheOutputFileAlone) {
    const fs::path out = dir / "kept.bmp";
    // Comparing the old text afterwards catches a tool that empties its output file before it has
    // a picture to put there; the exit code alone would not show it.
    std::ofstream(out) << "an older picture";
    std::string said;
    EXPECT_EQ(runTool({"--width", "1e-20", "-o", out.string()}, said), 1);
    const auto kept = readFile(out);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "an older picture");
}

TEST_F(RenderTool, FrameFilesKeepLongFoldersAndWholeNames) {
    const fs::path folder = dir / std::string(230, 'd') / std::string(230, 'e');
    fs::create_directories(folder);
    // The number goes before the first dot, and the name in front of it is cut so that both fit
    // into eight bytes: "frame" plus 001 fits exactly, "abcdefgh" shrinks to "abcde". The last
    // name has three characters of two bytes each; five bytes would split the third, so only two
    // characters, four bytes, are kept. Its literals are broken before the digits because a hex
    // escape would otherwise swallow them.
    const struct {
        const char* file;
        std::vector<const char*> written;
    } cases[] = {
        {"FILM.BMP", {"FILM001.BMP", "FILM002.BMP"}},
        {"frame.jpeg", {"frame001.jpeg", "frame002.jpeg"}},
        {"abcdefgh.bmp.gz", {"abcde001.bmp.gz", "abcde002.bmp.gz"}},
        {"\xc3\xa4\xc3\xb6\xc3\xbc.bmp",
         {"\xc3\xa4\xc3\xb6"
          "001.bmp",
          "\xc3\xa4\xc3\xb6"
          "002.bmp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string said;
        ASSERT_EQ(runTool({"--size", "8x8", "--film", "2", "--zoom", "50", "--frames", (folder / c.file).string()}, said), 0)
            << said;
        for (const char* name : c.written) EXPECT_TRUE(fs::exists(folder / name)) << name;
    }
}

// Deep Zoom leaves every film frame the Parts' kernels draw as it is: zooming
// in and out by 10 % (a factor a double does not hold exactly), the frames of
// a film with the toggle on are those with it off.
TEST_F(RenderTool, DeepZoomOnLeavesTheFramesAboveTheLimitAsTheyAre) {
    for (const char* direction : {"in", "out"}) {
        SCOPED_TRACE(direction);
        // Index 0 holds the run with the option off and index 1 the run with it on.
        std::vector<std::vector<std::uint8_t>> frames[2];
        for (int on = 0; on < 2; ++on) {
            // Both runs use the same file names, so each needs a folder of its own.
            const fs::path folder = dir / (std::string(direction) + (on ? "-on" : "-off"));
            fs::create_directories(folder);
            std::string said;
            ASSERT_EQ(runTool({"--size", "24x18", "--film", "40", "--zoom", "10", "--direction", direction,
                               "--deep-zoom", on ? "on" : "off", "--frames", (folder / "F.BMP").string()},
                              said),
                      0)
                << said;
            for (int k = 1; k <= 40; ++k) {
                char name[16];
                std::snprintf(name, sizeof name, "F%03d.BMP", k);
                frames[on].push_back(readFile(folder / name));
            }
        }
        for (std::size_t k = 0; k < frames[0].size(); ++k) EXPECT_EQ(frames[1][k], frames[0][k]) << "frame " << k + 1;
    }
}

// The progress shown counts rows of the picture: a pass never reaches past its height.
TEST(RenderProgress, RowsOfThePictureInEachPass) {
    // The passes advance by 8, 4, 2 and 1 rows. For a height of 300 they take 38, 75, 150 and 300
    // pumped rows and so end at 38, 113, 263 and 563. Pumped row 39 is the first of pass 2 and
    // shows row 4; 512 is number 249 of pass 4. The 38th row would give 38 * 8 = 304 and is held
    // at 300, and counts past 563 stay at the end of pass 4.
    const struct {
        long pumped;
        int height;
        int pass, row;
    } cases[] = {
        {0, 300, 1, 0},     {1, 300, 1, 8},   {38, 300, 1, 300},  {39, 300, 2, 4},    {113, 300, 2, 300},
        {263, 300, 3, 300}, {264, 300, 4, 1}, {512, 300, 4, 249}, {563, 300, 4, 300}, {700, 300, 4, 300},
        {1, 1, 1, 1},       {2, 1, 2, 1},     {4, 1, 4, 1},       {0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        const RowProgress at = rowProgress(c.pumped, c.height);
        EXPECT_EQ(at.pass, c.pass) << c.pumped << " rows pumped of a picture " << c.height << " high";
        EXPECT_EQ(at.row, c.row) << c.pumped << " rows pumped of a picture " << c.height << " high";
    }
}

// Each size is drawn exactly, with the bits the generator gives for it.
TEST_F(RenderTool, DrawsExactlyTheSizeAsked) {
    gen::GeneratorLibrary library(87);
    ASSERT_NE(library.entry(), nullptr);
    // Widths 1, 5, 7 and 31 need padding to reach a multiple of four bytes, while 64 and 1000 need
    // none.
    const struct { int width, height; } sizes[] = {{1, 1}, {5, 7}, {64, 48}, {31, 999}, {7, 1000}, {1000, 3}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const fs::path out = dir / "size.bmp";
        std::string error;
        // The drawing runs inside this process, not through the executable, so that the same
        // parsed settings can be handed to the generator below.
        auto options = parseRenderOptions(
            {"--size", std::to_string(size.width) + "x" + std::to_string(size.height), "-o", out.string()}, error);
        ASSERT_TRUE(options) << error;
        const RenderResult result = renderWithProgram(*options, false);
        ASSERT_EQ(result.exitCode, 0) << result.message;
        const auto file = readFile(out);
        // 1078 bytes are the bitmap's 14-byte file header, its 40-byte info header and 256 colours
        // of 4 bytes. The check must stop the test, since the reads and the iterator below rely on
        // that length.
        ASSERT_GE(file.size(), 1078u);
        EXPECT_EQ(static_cast<std::int32_t>(le32(file, 18)), size.width);
        EXPECT_EQ(static_cast<std::int32_t>(le32(file, 22)), size.height);

        PictureSettings s = options->settings;
        // These are the values the program takes on a true-colour display. The direct call has to
        // use them too, or its pixels would differ from the drawn ones.
        s.paletteSize = 236;
        s.backgroundIndex = 145;
        const GeneratorArguments a = generatorArguments(s, fixedPointTolerance);
        // Bitmap rows are padded to four bytes: a width of 5 gives 8, and 64 stays 64.
        const std::size_t stride = (static_cast<std::size_t>(size.width) + 3) / 4 * 4;
        // The buffer starts out filled with the background index, so bytes the generator does not
        // write, padding among them, are compared as well.
        std::vector<std::uint8_t> expected(stride * static_cast<std::size_t>(size.height), 145);
        library.entry()(a.leftRe, a.bottomIm, a.pixelSize, s.iterations, s.paletteSize, 1, plat::HDC{},
                        a.fixedPoint && areaInFixedRange(a, s) ? 1 : 0, &s, 1, expected.data());
        // Comparing inside EXPECT_TRUE keeps a failure from printing the pixel vectors. The
        // lengths count too, so surplus bytes at the end of the file fail.
        EXPECT_TRUE(std::vector<std::uint8_t>(file.begin() + 1078, file.end()) == expected) << "pixels differ";
    }
}

}  // namespace
}  // namespace spiralux::render
