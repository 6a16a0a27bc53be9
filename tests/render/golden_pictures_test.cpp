// Golden pictures: what spiralux-render writes for fixed settings, held as
// checksums of the pixel bits and of the whole BMP file.
//
// The stored checksums were taken once from this program's output, at a small
// picture size so that the suite stays quick. They are not an independent
// truth by themselves; EscapeCountsAgreeWithASlowExactEvaluation below checks
// a few pixels of the same pictures against escape counts computed apart from
// the program (tests/render/escape_counts.py, decimal arithmetic with 60
// digits), so a wrong picture cannot have been stored as golden unnoticed.
//
// A picture that changes fails with the name of its case and its options, and
// leaves the file it got in <build>/test-artifacts (<case>.bmp, a film's frame
// files as <case>_<file>) with <case>.txt, the checksums expected and got. A
// deliberate change of the pictures (not a speed-up, which must keep every
// bit) replaces the checksums with the values the failure prints.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "tools/render/render_options.h"
#include "tools/render/render_session.h"

namespace spiralux::render {
namespace {

namespace fs = std::filesystem;

constexpr const char* pictureFile = "picture.bmp";

// The build tree's test-artifacts folder, from tests/render/CMakeLists.txt.
#ifndef SPIRALUX_TEST_ARTIFACTS
#error "SPIRALUX_TEST_ARTIFACTS names the folder for the pictures of failing cases"
#endif

struct GoldenFile {
    const char* name;      // in the case's folder
    std::uint64_t pixels;  // checksum of the pixel bits
    std::uint64_t file;    // checksum of the whole file
};

struct GoldenCase {
    const char* name;
    const char* options;  // spiralux-render's options; {dir} is the case's folder; -o {dir}/picture.bmp is added
    std::vector<GoldenFile> files;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

// FNV-1a, 64 bits: enough to tell any changed picture from the stored one.
std::uint64_t checksum(const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

std::string hex(std::uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
    return text;
}

std::vector<std::string> splitOptions(const std::string& options, const std::string& dir) {
    std::vector<std::string> args;
    std::istringstream in(options);
    for (std::string word; in >> word;) {
        for (auto at = word.find("{dir}"); at != std::string::npos; at = word.find("{dir}")) word.replace(at, 5, dir);
        args.push_back(word);
    }
    args.push_back("-o");
    args.push_back(dir + "/" + pictureFile);
    return args;
}

// A folder of its own for each case, removed afterwards.
class CaseFolder {
public:
    explicit CaseFolder(const std::string& name)
        : path_(fs::path(::testing::TempDir()) / ("golden_" + name + "_" + std::to_string(getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~CaseFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    CaseFolder(const CaseFolder&) = delete;
    CaseFolder& operator=(const CaseFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Renders the case's options into folder; fails the test when the tool fails.
::testing::AssertionResult render(const std::string& name, const std::string& options, const fs::path& folder) {
    std::string error;
    const auto parsed = parseRenderOptions(splitOptions(options, folder.string()), error);
    if (!parsed) return ::testing::AssertionFailure() << name << ": options refused: " << error;
    const RenderResult result = renderWithProgram(*parsed, false);
    if (result.exitCode != 0)
        return ::testing::AssertionFailure() << name << ": spiralux-render " << options << " failed: " << result.message;
    return ::testing::AssertionSuccess();
}

// What a failing case leaves: the file it got as <case>.bmp (the picture) or
// <case>_<file> (a film's frame file), and <case>.txt with the checksums.
fs::path keptFile(const std::string& caseName, const std::string& file) {
    return fs::path(SPIRALUX_TEST_ARTIFACTS) / (file == pictureFile ? caseName + ".bmp" : caseName + "_" + file);
}

fs::path keptChecksums(const std::string& caseName) { return fs::path(SPIRALUX_TEST_ARTIFACTS) / (caseName + ".txt"); }

// Removes what an earlier run of the case left, so that the folder only shows
// the cases that fail now.
void removeKept(const GoldenCase& c) {
    std::error_code ignored;
    fs::remove(keptChecksums(c.name), ignored);
    for (const GoldenFile& f : c.files) fs::remove(keptFile(c.name, f.name), ignored);
}

// Keeps the file a case got and writes the checksums of every file that
// differed so far (notes); returns the words for the failure message.
std::string keep(const GoldenCase& c, const GoldenFile& f, const fs::path& got, const std::string& notes) {
    const fs::path kept = keptFile(c.name, f.name);
    const fs::path checksums = keptChecksums(c.name);
    std::error_code error;
    fs::create_directories(kept.parent_path(), error);
    if (!error) fs::copy_file(got, kept, fs::copy_options::overwrite_existing, error);
    if (error) return "; keeping it as " + kept.string() + " failed: " + error.message();
    std::ofstream out(checksums, std::ios::trunc);
    out << "golden case " << c.name << "\nspiralux-render " << c.options << " -o {dir}/" << pictureFile << "\n"
        << notes;
    out.close();
    if (!out) return "; the file got is kept as " + kept.string() + ", but writing " + checksums.string() + " failed";
    return "; the file got is kept as " + kept.string() + ", the checksums in " + checksums.string();
}

// Default palette: 236 entries, the inside drawn with index 236 / 8 * 5.
constexpr int colours = 236;
constexpr int background = 145;

const std::vector<GoldenCase>& goldenCases() {
    static const std::vector<GoldenCase> cases = {
        // Examples 1 to 8 as the program chooses their number format, both libraries.
        {"example1", "--example 1 --size 128x96", {{pictureFile, 0x74486241a6a3f552, 0x9ed7104d160ef2ce}}},
        {"example2", "--example 2 --size 128x96", {{pictureFile, 0xe5d4e37ddf932fed, 0x8a94f5845755df49}}},
        {"example3", "--example 3 --size 128x96", {{pictureFile, 0x3fae4b20e45eb320, 0xcc857bd95e40cd34}}},
        {"example4", "--example 4 --size 128x96", {{pictureFile, 0x990b9ee7c2d2aaaa, 0xa6489d4d3f280536}}},
        {"example5", "--example 5 --size 128x96", {{pictureFile, 0x0e7889f7898a2334, 0xa7846cee1d212468}}},
        {"example6", "--example 6 --size 128x96", {{pictureFile, 0x93eda3790733adb8, 0x8a7d9bf6be8d9bfc}}},
        {"example7", "--example 7 --size 128x96", {{pictureFile, 0x4633e642cbc3f00e, 0xad000d3c7be65d0a}}},
        {"example8", "--example 8 --size 128x96", {{pictureFile, 0xb62bafb1b4289ac1, 0x9b0f10d11ce50f4d}}},
        {"example1_lib86",
         "--example 1 --size 128x96 --generator 86",
         {{pictureFile, 0x74486241a6a3f552, 0x9ed7104d160ef2ce}}},
        {"example2_lib86",
         "--example 2 --size 128x96 --generator 86",
         {{pictureFile, 0xe5d4e37ddf932fed, 0x8a94f5845755df49}}},
        {"example3_lib86",
         "--example 3 --size 128x96 --generator 86",
         {{pictureFile, 0x3fae4b20e45eb320, 0xcc857bd95e40cd34}}},
        {"example4_lib86",
         "--example 4 --size 128x96 --generator 86",
         {{pictureFile, 0x990b9ee7c2d2aaaa, 0xa6489d4d3f280536}}},
        {"example5_lib86",
         "--example 5 --size 128x96 --generator 86",
         {{pictureFile, 0x0e7889f7898a2334, 0xa7846cee1d212468}}},
        {"example6_lib86",
         "--example 6 --size 128x96 --generator 86",
         {{pictureFile, 0x93eda3790733adb8, 0x8a7d9bf6be8d9bfc}}},
        {"example7_lib86",
         "--example 7 --size 128x96 --generator 86",
         {{pictureFile, 0x4633e642cbc3f00e, 0xad000d3c7be65d0a}}},
        {"example8_lib86",
         "--example 8 --size 128x96 --generator 86",
         {{pictureFile, 0xb62bafb1b4289ac1, 0x9b0f10d11ce50f4d}}},
        // The interpolating algorithms, in fixed and in floating point.
        {"example1_algorithm1",
         "--example 1 --size 128x96 --algorithm 1",
         {{pictureFile, 0x74486241a6a3f552, 0x9ed7104d160ef2ce}}},
        {"example1_algorithm2",
         "--example 1 --size 128x96 --algorithm 2",
         {{pictureFile, 0xe1c1ac349a98fe56, 0x6ce37b8fe7c4dca2}}},
        {"example3_algorithm1",
         "--example 3 --size 128x96 --algorithm 1",
         {{pictureFile, 0x3fae4b20e45eb320, 0xcc857bd95e40cd34}}},
        {"example3_algorithm2",
         "--example 3 --size 128x96 --algorithm 2",
         {{pictureFile, 0xeb21f29578638820, 0x6ddb05881171949c}}},
        {"example6_algorithm1",
         "--example 6 --size 128x96 --algorithm 1",
         {{pictureFile, 0x93eda3790733adb8, 0x8a7d9bf6be8d9bfc}}},
        {"example6_algorithm2",
         "--example 6 --size 128x96 --algorithm 2",
         {{pictureFile, 0xdac58b15e06beb8a, 0x6b325306470cfcae}}},
        {"example8_algorithm2_lib86",
         "--example 8 --size 128x96 --algorithm 2 --generator 86",
         {{pictureFile, 0x556a28308501f320, 0x7d77d3cf5b69f724}}},
        {"example7_algorithm1_lib86",
         "--example 7 --size 128x96 --algorithm 1 --generator 86",
         {{pictureFile, 0x4633e642cbc3f00e, 0xad000d3c7be65d0a}}},
        // Forced number formats.
        {"example1_float",
         "--example 1 --size 128x96 --number-format float",
         {{pictureFile, 0x26d2524ca5c3ad83, 0xe90d40a4eeb3ee37}}},
        {"example1_float_lib86",
         "--example 1 --size 128x96 --number-format float --generator 86",
         {{pictureFile, 0x26d2524ca5c3ad83, 0xe90d40a4eeb3ee37}}},
        {"example2_fixed",
         "--example 2 --size 128x96 --number-format fixed",
         {{pictureFile, 0xe5d4e37ddf932fed, 0x8a94f5845755df49}}},
        {"example2_float",
         "--example 2 --size 128x96 --number-format float",
         {{pictureFile, 0x120beb24ad45f6db, 0x1a34d376306c4f57}}},
        {"example4_float_algorithm2",
         "--example 4 --size 128x96 --number-format float --algorithm 2",
         {{pictureFile, 0x43429c609de88018, 0xfba7c14cfdcefb14}}},
        {"example5_float",
         "--example 5 --size 128x96 --number-format float",
         {{pictureFile, 0xad93477c9d25fe9c, 0x1b41df44f5390930}}},
        // The program's own choice at its edges: a pixel of about 1.7 fixed-point
        // units is drawn in floating point; areas reaching past -4 or 4 too.
        {"pixel_too_coarse_for_fixed",
         "--example 6 --width 2e-7 --size 128x96",
         {{pictureFile, 0xf55a7703330773de, 0xac672697dc5ee542}}},
        {"area_past_minus_four",
         "--centre -3 0 --width 3 --size 128x96 --iterations 40",
         {{pictureFile, 0x4da64c598a9d0937, 0x46257c32a79ff223}}},
        {"area_past_plus_four",
         "--centre 3.5 1 --width 2 --size 128x96 --iterations 40",
         {{pictureFile, 0x4e3a86aa22fc1325, 0x659cf4ed51f2e781}}},
        {"odd_size", "--example 8 --size 137x101 --algorithm 2", {{pictureFile, 0x2c1d43b269caf249, 0xbf8b58d40585b895}}},
        // Palettes: sizes, key colours, intensities, background, grey.
        {"colours16", "--example 1 --size 128x96 --colours 16", {{pictureFile, 0x2752387db9b78bad, 0xb08b8eb4dee01121}}},
        {"colours2", "--example 1 --size 128x96 --colours 2", {{pictureFile, 0x7b8af5183c9e78cd, 0x2142e5e9ccea7c40}}},
        {"key_colours",
         "--example 8 --size 128x96 --key-colours 12345670",
         {{pictureFile, 0xb62bafb1b4289ac1, 0x88666e524b67be41}}},
        {"intensity",
         "--example 8 --size 128x96 --intensity 255,128,64",
         {{pictureFile, 0xb62bafb1b4289ac1, 0x262b8464a1ddb214}}},
        {"background3",
         "--example 1 --size 128x96 --background 3",
         {{pictureFile, 0xeb86bbba0e724faa, 0xa37205810e7a8b96}}},
        {"grey", "--example 2 --size 128x96 --grey", {{pictureFile, 0xe5d4e37ddf932fed, 0x1d974dbf04ae17ea}}},
        {"grey_colours16",
         "--example 2 --size 128x96 --grey --colours 16",
         {{pictureFile, 0x6d72b3e0c0a154cb, 0xd5b0887345baf4f5}}},
        // Films: every frame file and the last frame as the picture.
        {"film_in",
         "--example 2 --size 128x96 --film 3 --zoom 20 --frames {dir}/FILM.BMP",
         {{"FILM001.BMP", 0x7ef4a4e16e5400b1, 0x09204578be8b458d},
          {"FILM002.BMP", 0xb3ecfc70347c7728, 0x42d0e07f315c165c},
          {"FILM003.BMP", 0x268c7503d3cefd8e, 0xdc89b80677f0ad02},
          {pictureFile, 0x268c7503d3cefd8e, 0xdc89b80677f0ad02}}},
        {"film_out_lib86",
         "--example 1 --size 128x96 --film 2 --zoom 30 --direction out --keep-detail off --algorithm 2 --generator 86 "
         "--frames {dir}/OUT.BMP",
         {{"OUT001.BMP", 0xe1c1ac349a98fe56, 0x6ce37b8fe7c4dca2},
          {"OUT002.BMP", 0xde8dca654f837030, 0x98f1bb15bc79538c},
          {pictureFile, 0xde8dca654f837030, 0x98f1bb15bc79538c}}},
    };
    return cases;
}

class GoldenPicture : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenPicture, MatchesTheStoredChecksums) {
    const GoldenCase& c = GetParam();
    removeKept(c);
    CaseFolder folder(c.name);
    ASSERT_TRUE(render(c.name, c.options, folder.path()));
    std::string notes;  // the checksums of the files that differ
    for (const GoldenFile& f : c.files) {
        const std::vector<std::uint8_t> bytes = readFile(folder.path() / f.name);
        ASSERT_GE(bytes.size(), 54u) << c.name << ": " << f.name << " missing or short";
        const std::uint32_t offset = le32(bytes, 10);
        ASSERT_LE(offset, bytes.size()) << c.name << ": " << f.name;
        const std::uint64_t pixels = checksum(bytes.data() + offset, bytes.size() - offset);
        const std::uint64_t file = checksum(bytes.data(), bytes.size());
        std::string kept;
        if (pixels != f.pixels || file != f.file) {
            notes += std::string(f.name) + " (kept as " + keptFile(c.name, f.name).filename().string() + ")\n" +
                     "  expected: pixels " + hex(f.pixels) + ", file " + hex(f.file) + "\n" + "  got:      pixels " +
                     hex(pixels) + ", file " + hex(file) + "\n";
            kept = keep(c, f, folder.path() / f.name, notes);
        }
        EXPECT_EQ(hex(pixels), hex(f.pixels)) << "golden case " << c.name << " (spiralux-render " << c.options
                                              << "): the pixels of " << f.name << " changed" << kept;
        EXPECT_EQ(hex(file), hex(f.file)) << "golden case " << c.name << " (spiralux-render " << c.options
                                          << "): the file " << f.name << " changed" << kept;
        if (pixels != f.pixels || file != f.file)
            std::printf("%s now: {\"%s\", %s, %s}\n", c.name, f.name, hex(pixels).c_str(), hex(file).c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Render, GoldenPicture, ::testing::ValuesIn(goldenCases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

// Pixels whose escape counts were computed apart from the program by
// tests/render/escape_counts.py: k is the first step with |z_k|^2 >= 4 for the
// point the pixel stands for, 0 when the orbit stays inside the bound. Only
// points of the first scan pass (x and y multiples of 8), which every
// algorithm computes, and only points whose count survives a move of a
// hundredth of a pixel, so that rounding cannot change them.
struct EscapePoint {
    const char* picture;
    int x;
    int y;  // from the top
    int k;
};

struct EscapePicture {
    const char* name;
    const char* options;
    bool fixedPoint;
};

const std::vector<EscapePicture> escapePictures = {
    {"example1", "--example 1 --size 128x96 --number-format fixed", true},
    {"example1-float", "--example 1 --size 128x96 --number-format float", false},
    {"example2", "--example 2 --size 128x96 --number-format fixed", true},
    {"example5-float", "--example 5 --size 128x96 --number-format float", false},
    {"example6", "--example 6 --size 128x96 --algorithm 2 --generator 86", false},
    {"example7", "--example 7 --size 128x96 --algorithm 1", false},
};

const std::vector<EscapePoint> escapePoints = {
    // Output of tests/render/escape_counts.py.
    {"example1", 0, 0, 1},          {"example1", 40, 16, 3},         {"example1", 80, 32, 0},
    {"example1", 120, 48, 4},       {"example1", 48, 64, 8},         {"example1", 88, 80, 0},
    {"example1-float", 0, 0, 1},    {"example1-float", 40, 16, 3},   {"example1-float", 80, 32, 0},
    {"example1-float", 120, 48, 4}, {"example1-float", 48, 64, 8},   {"example1-float", 88, 80, 0},
    {"example2", 40, 16, 29},       {"example2", 80, 32, 34},        {"example2", 120, 48, 31},
    {"example2", 32, 72, 44},       {"example2", 72, 88, 32},        {"example2", 112, 8, 28},
    {"example5-float", 0, 0, 31},   {"example5-float", 40, 16, 102}, {"example5-float", 80, 32, 50},
    {"example5-float", 120, 48, 0}, {"example5-float", 112, 8, 24},  {"example5-float", 24, 32, 0},
    {"example6", 0, 0, 99},         {"example6", 40, 16, 119},       {"example6", 80, 32, 149},
    {"example6", 120, 48, 108},     {"example6", 32, 72, 117},       {"example6", 72, 88, 118},
    {"example7", 0, 0, 202},        {"example7", 40, 16, 232},       {"example7", 80, 32, 240},
    {"example7", 120, 48, 208},     {"example7", 32, 72, 228},       {"example7", 72, 88, 221},
};

TEST(GoldenPictureEscapeCounts, EscapeCountsAgreeWithASlowExactEvaluation) {
    for (const EscapePicture& picture : escapePictures) {
        CaseFolder folder(std::string("escape_") + picture.name);
        ASSERT_TRUE(render(picture.name, picture.options, folder.path()));
        const std::vector<std::uint8_t> bytes = readFile(folder.path() / pictureFile);
        ASSERT_GE(bytes.size(), 54u) << picture.name;
        const std::uint32_t offset = le32(bytes, 10);
        const int width = static_cast<int>(le32(bytes, 18));
        const int height = static_cast<int>(le32(bytes, 22));
        // The points were computed for this size.
        ASSERT_EQ(width, 128) << picture.name;
        ASSERT_EQ(height, 96) << picture.name;
        const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
        int checked = 0;
        for (const EscapePoint& e : escapePoints) {
            if (std::string(e.picture) != picture.name) continue;
            // The fixed-point kernel counts from z1 (escape at z_k gives k - 1) and
            // tests z1 ... zN; the floating-point kernel gives k and tests up to z(N+1).
            const int expected = e.k == 0 ? background : (picture.fixedPoint ? e.k - 1 : e.k) % colours;
            const std::size_t at = offset + static_cast<std::size_t>(height - 1 - e.y) * stride + e.x;
            ASSERT_LT(at, bytes.size()) << picture.name;
            EXPECT_EQ(bytes[at], expected) << "escape check " << picture.name << " (spiralux-render " << picture.options
                                           << "): pixel (" << e.x << ", " << e.y << ") from the top, k = " << e.k;
            ++checked;
        }
        EXPECT_GT(checked, 0) << picture.name << " has no points to check";
    }
}

}  // namespace
}  // namespace spiralux::render
