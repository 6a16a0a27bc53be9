// Film files of the real program: Save Film As, Load Film and the reader's refusals.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/colours/palette_model.h"
#include "app/drawing/frame_buffer.h"
#include "app/film/film_file.h"
#include "app/film/frame_rle.h"
#include "platform/dialogs.h"
#include "tests/support/program_fixture.h"

namespace spiralux::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Builds film files byte by byte, or has the program draw a film, and passes them through saving,
// loading and the in-memory reader. A film file is a 40-byte head, 256 palette entries of 4 bytes
// and, from byte 1064, the coded frames back to back. The bytes 194, 9 mean a run of 194 - 192 = 2
// bytes of 9, while small values stand for themselves. File dialog answers are set before a
// command is posted and the message loop run; then frames, palette, settings and message boxes are
// compared.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Replaces a file that exists already. The stream closes on return, so the program finds the
// complete contents when it loads the path next.
void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::uint32_t le32(const Bytes& b, std::size_t at) {
    // The lower bytes are promoted to int before shifting. The top byte is made unsigned first,
    // because a value of 128 or more shifted by 24 would run into an int's sign bit. The caller
    // must make sure that four bytes are there.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    // Lowest byte first: 236 becomes 236, 0, 0, 0. It overwrites in place and does not grow the
    // vector, so at + 4 must not exceed its size.
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The first 40 bytes of a film file as the program writes them.
struct Head {
    // The order of the members matters to the tests: Head{200, 60, 16} fills width, height and
    // clrUsed by position, and the named forms must list their fields in this order as well.
    std::int32_t width = 4, height = 2;
    std::uint32_t clrUsed = 236;
    std::uint16_t size = 40, bitCount = 8;
    // Signed and wider than the field in the file, so that the "not given" mark stays apart from
    // 0, which one of the refused heads really uses.
    std::int64_t sizeImage = -1;  // -1: the padded row length times the height
};

// Places each value at its offset in a BITMAPINFOHEADER; the fields not written stay 0.
Bytes filmHead(const Head& h) {
    Bytes b(40, 0);
    b[0] = static_cast<std::uint8_t>(h.size);
    b[1] = static_cast<std::uint8_t>(h.size >> 8);
    put32(b, 4, static_cast<std::uint32_t>(h.width));
    put32(b, 8, static_cast<std::uint32_t>(h.height));
    // The number of planes, which is 1 in a bitmap header.
    b[12] = 1;
    b[14] = static_cast<std::uint8_t>(h.bitCount);
    // Rows are padded to a multiple of four bytes, so the default 4 x 2 gives 8, and a width of 5
    // with two rows gives 16, not 10.
    put32(b, 20,
          h.sizeImage >= 0 ? static_cast<std::uint32_t>(h.sizeImage)
                           : static_cast<std::uint32_t>(rowStride(h.width) * h.height));
    put32(b, 32, h.clrUsed);
    return b;
}

// A whole film file: head, a palette block of entry i = (i, 255 - i, 7, 0), then the code bytes.
Bytes filmFile(const Head& h, const Bytes& frameCode) {
    // The palette block is written at its full 256 entries whatever clrUsed says, so the frame
    // codes start at 40 + 1024 = 1064.
    Bytes b = filmHead(h);
    for (int i = 0; i < 256; ++i) {
        const Bytes entry{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 7, 0};
        b.insert(b.end(), entry.begin(), entry.end());
    }
    b.insert(b.end(), frameCode.begin(), frameCode.end());
    return b;
}

Bytes repeatBytes(const Bytes& piece, int times) {
    Bytes all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

class Films : public ProgramTest {
protected:
    std::string folder;
    void SetUp() override {
        ProgramTest::SetUp();
        folder = ::testing::TempDir() + "films_" + std::to_string(getpid()) + "/";
        // Clears what an earlier process with the same id may have left, as filesInFolder counts
        // everything it finds.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // Gives the owner full rights first, since entries cannot be deleted from a folder that
        // may not be written to.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
        ProgramTest::TearDown();
    }
    void answerWith(const std::string& path) {
        // The path is copied into the lambda because the dialog asks for it later, when the posted
        // command is run.
        plat::headless::answerFileDialog([path](const plat::FileDialogRequest&) {
            return std::optional<plat::FileDialogAnswer>(plat::FileDialogAnswer{path, 1});
        });
    }
    // Starts the program and draws a film of `frames` small frames.
    void drawFilm(int frames) {
        // A static needs no capture, so the lambda below can read the count while capturing
        // nothing.
        static int count;
        count = frames;
        ASSERT_TRUE(start([](PictureSettings& s) {
            s.generateFilm = 1;
            s.frameCount = static_cast<std::int16_t>(count);
            s.pictureWidth = 110;
            s.pictureHeight = 30;
        }));
        post(commands::startDrawing);
        run();
        // This ASSERT leaves only the helper; the calling test goes on, with a failure recorded.
        ASSERT_EQ(p().film.store.count, frames);
    }
    Bytes frame(int i) {
        // Reading a frame locks its block, so a test that counts locks to make one fail must not
        // call this between setting the failure and the operation under test.
        const plat::HGLOBAL block = p().film.store.frames[static_cast<std::size_t>(i)];
        LockedBlock b(block);
        if (!b) return {};
        return Bytes(b.get(), b.get() + plat::GlobalSize(block));
    }
    std::vector<Bytes> allFrames() {
        std::vector<Bytes> frames;
        for (int i = 0; i < p().film.store.count; ++i) frames.push_back(frame(i));
        return frames;
    }
    // The stored header is 1064 bytes long; the part taken here is the 40 bytes in front of the
    // colours.
    Bytes filmHeader() { return Bytes(p().film.store.header.begin(), p().film.store.header.begin() + 40); }
    std::vector<plat::PALETTEENTRY> paletteEntries() {
        // The record stays locked until the entries have been copied into the returned vector.
        WorkingPaletteLock record(p().colours.workingPalette);
        return std::vector<plat::PALETTEENTRY>(record.entries(), record.entries() + p().settings.deviceColours);
    }
    void loadFilm(const std::string& path) {
        answerWith(path);
        post(commands::loadFilm);
        run();
    }
    void saveFilm(const std::string& path) {
        answerWith(path);
        post(commands::saveFilmAs);
        run();
    }
    int filesInFolder() {
        // Counts folders as well as files, and does not go into subfolders.
        return static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
    }
};

bool sameEntries(const std::vector<plat::PALETTEENTRY>& a, const std::vector<plat::PALETTEENTRY>& b) {
    // The sizes are compared first, so memcmp does not read beyond the shorter vector.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(plat::PALETTEENTRY)) == 0;
}

// Saves a film, takes the file apart without the loader, then spoils the state in memory and loads
// the file. Checking the bytes on their own catches an error that saving and loading might share
// and so cancel out.
TEST_F(Films, SaveWritesTheLayoutAndLoadGivesTheSameFilmBack) {
    drawFilm(3);
    const std::string path = folder + "zoom.flm";
    // Header, frames and palette are copied before the save, so they also show whether saving
    // altered the film in memory.
    const Bytes header = filmHeader();
    const std::vector<Bytes> frames = allFrames();
    const auto palette = paletteEntries();
    saveFilm(path);
    EXPECT_TRUE(boxTexts().empty());
    ASSERT_EQ(plat::headless::fileDialogsShown().size(), 1u);
    const plat::FileDialogRequest& request = plat::headless::fileDialogsShown()[0];
    EXPECT_EQ(request.types.at(0), std::make_pair(std::string("Film File (*.FLM)   "), std::string("*.flm")));
    EXPECT_EQ(request.flags & plat::OFN_OVERWRITEPROMPT, 0u) << "replaced without asking";

    const Bytes file = readFile(path);
    // More than head and palette must be there, or the slices and the decoder below would read
    // past the end.
    ASSERT_GT(file.size(), 1064u);
    EXPECT_EQ(le32(file, 32), 236u) << "biClrUsed carries the palette size in the file";
    EXPECT_EQ(le32(header, 32), 0u) << "and stays 0 in memory";
    // Apart from the palette size at offset 32, the head in the file must equal the one in memory.
    Bytes expectedHead = header;
    put32(expectedHead, 32, 236);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 40), expectedHead);
    for (int i = 0; i < 256; ++i) {
        const Bytes slot(file.begin() + 40 + 4 * i, file.begin() + 44 + 4 * i);
        // Slots beyond the colours in use must be zero, so the block has the same length for every
        // film.
        const Bytes want =
            i < static_cast<int>(palette.size())
                ? Bytes{palette[static_cast<std::size_t>(i)].peRed, palette[static_cast<std::size_t>(i)].peGreen,
                        palette[static_cast<std::size_t>(i)].peBlue, palette[static_cast<std::size_t>(i)].peFlags}
                : Bytes{0, 0, 0, 0};
        ASSERT_EQ(slot, want) << "palette entry " << i << " (red, green, blue, flags)";
    }
    // Feeds the decoder from the file's bytes in whatever portions it asks for. The position
    // starts behind the palette and is kept between calls, which is why the lambda is mutable; at
    // the end it returns 0.
    FrameDecoder decoder([&, at = std::size_t{1064}](std::uint8_t* buffer, std::size_t room) mutable {
        const std::size_t n = std::min(room, file.size() - at);
        std::memcpy(buffer, file.data() + at, n);
        at += n;
        return n;
    });
    // One decoder serves all the frames, because they follow each other without a separator and
    // only the frame's size tells where the next begins.
    for (const Bytes& f : frames) {
        Bytes out(f.size());
        ASSERT_FALSE(decoder.atEnd());
        EXPECT_EQ(decoder.decodeFrame(out.data(), static_cast<std::uint32_t>(out.size())), f.size());
        EXPECT_EQ(out, f);
    }
    EXPECT_TRUE(decoder.atEnd()) << "nothing after the last frame";

    // Another film replaces it; loading brings the saved one back, byte for byte.
    post(commands::startDrawing);
    run();
    // If the second film equalled the first, the comparison after loading would prove nothing.
    ASSERT_NE(allFrames(), frames);
    // The palette size and one entry are changed so that the load has something to put back.
    p().settings.paletteSize = 16;
    {
        // The inner block releases the lock before the film is loaded.
        WorkingPaletteLock record(p().colours.workingPalette);
        record.entries()[3] = plat::PALETTEENTRY{1, 2, 3, 4};
    }
    loadFilm(path);
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(filmHeader(), header);
    ASSERT_EQ(allFrames(), frames) << "every frame, the last byte of the last one included";
    EXPECT_TRUE(sameEntries(paletteEntries(), palette));
    EXPECT_EQ(+p().settings.paletteSize, 236);
    // The local variable named header hides the fixture's method, hence the this.
    const Bytes pictureHeader = this->header();
    EXPECT_EQ(Bytes(pictureHeader.begin(), pictureHeader.begin() + 40), header) << "frame 0 became the picture";
    EXPECT_EQ(bits(), frames[0]);
}

TEST_F(Films, LoadFitsTheWindowAndLeavesTheProgramIdle) {
    ASSERT_TRUE(start());
    post(commands::startDrawing);
    // Posted before the loop runs, so the pause is already waiting in the queue while the drawing
    // is under way.
    post(commands::pauseDrawing);
    run();
    ASSERT_EQ(p().drawState, Paused);
    const std::string path = folder + "wide.flm";
    // One frame of 200 x 60 = 190 x 63 + 30 bytes of 3.
    Bytes code = repeatBytes({255, 3}, 190);
    // 190 runs of 63 make 11970 bytes, and the last 30 complete the 12000 of a 200 x 60 frame. A
    // width of 200 needs no padding.
    code.insert(code.end(), {192 + 30, 3});
    writeFile(path, filmFile(Head{200, 60, 16}, code));
    loadFilm(path);
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(p().drawState, Idle);
    EXPECT_EQ(plat::headless::title(window()), "Spiralux");
    const plat::RECT client = plat::headless::clientRect(window());
    EXPECT_EQ(client.right - client.left, 200);
    EXPECT_EQ(client.bottom - client.top, 60);
    EXPECT_EQ(+p().settings.pictureWidth, 200);
    EXPECT_EQ(+p().settings.pictureHeight, 60);
    EXPECT_EQ(+p().settings.paletteSize, 16);
    EXPECT_EQ(p().film.store.count, 1);
    EXPECT_EQ(bits(), Bytes(200 * 60, 3));
    // The next paint took the picture's colours from the film's palette (entry i: i, 255 - i, 7).
    const Bytes table = header();
    // The picture's table stores blue, green, red, while the film's palette holds red first: entry
    // 5 is 5, 250, 7 there and 7, 250, 5 here.
    EXPECT_EQ(Bytes(table.begin() + 40 + 4 * 5, table.begin() + 40 + 4 * 6), (Bytes{7, 250, 5, 0}));
    // The items are brought up to date when the menu is about to open, so this message has to come
    // before they are examined.
    plat::SendMessage(window(), plat::WM_INITMENU, 0, 0);
    EXPECT_TRUE(menuItem(window(), commands::resumeDrawing).grayed) << "the paused run cannot be resumed";
    EXPECT_TRUE(menuItem(window(), commands::animate).grayed) << "one frame is nothing to play";
}

struct LoadCase {
    std::string name;
    Bytes file;
    int frames;  // frames held afterwards
    std::vector<std::string> boxes;
    std::int16_t paletteSize = 236;
};

// Loads files that are short, overlong or odd in their colour count. A file that ends early gives
// no message and keeps what it held; going beyond 500 frames does give one, and the first 500
// stay.
TEST_F(Films, LoadTakesWhatTheFileHoldsAndSaysWhenItStops) {
    const Head small{4, 1, 16};  // frames of 4 bytes
    const Bytes oneFrame{194, 9, 194, 8};
    // A colour count of 0 or 300 falls back to 236. For 0x10002 only the low 16 bits count, which
    // leaves 2.
    const std::vector<LoadCase> cases = {
        {"a head and no frames", filmFile(small, {}), 0, {}, 16},
        {"a frame cut short", filmFile(small, {1, 2}), 1, {}, 16},
        {"500 frames", filmFile(small, repeatBytes(oneFrame, 500)), 500, {}, 16},
        {"501 frames",
         filmFile(small, repeatBytes(oneFrame, 501)),
         500,
         {"The maximum number of frames has been reached"},
         16},
        {"biClrUsed 0", filmFile(Head{4, 1, 0}, oneFrame), 1, {}, 236},
        {"biClrUsed 300", filmFile(Head{4, 1, 300}, oneFrame), 1, {}, 236},
        {"biClrUsed with high bits", filmFile(Head{4, 1, 0x10002}, oneFrame), 1, {}, 2},
        {"a palette block cut short", filmHead(small), 0, {}, 16},
    };
    for (const LoadCase& c : cases) {
        // The boxes are compared as a whole list, so each case needs a machine of its own with
        // none recorded.
        freshMachine();
        ASSERT_TRUE(start());
        // A picture is drawn first, so the case of a head without frames is also tried on a
        // program that already shows something.
        post(commands::startDrawing);
        run();
        const std::string path = folder + "case.flm";
        writeFile(path, c.file);
        loadFilm(path);
        EXPECT_EQ(p().film.store.count, c.frames) << c.name;
        EXPECT_EQ(boxTexts(), c.boxes) << c.name;
        EXPECT_EQ(+p().settings.paletteSize, +c.paletteSize) << c.name;
        EXPECT_EQ(le32(filmHeader(), 32), 0u) << c.name;
        if (c.frames > 0) {
            // The bytes missing from a cut frame are zero: 1, 2 is filled up to 1, 2, 0, 0.
            EXPECT_EQ(frame(c.frames - 1), c.name == "a frame cut short" ? (Bytes{1, 2, 0, 0}) : (Bytes{9, 9, 8, 8}))
                << c.name;
        }
        plat::SendMessage(window(), plat::WM_INITMENU, 0, 0);
        // Playing and saving both need at least two frames.
        EXPECT_EQ(menuItem(window(), commands::animate).grayed, c.frames < 2) << c.name;
        EXPECT_EQ(menuItem(window(), commands::saveFilmAs).grayed, c.frames < 2) << c.name;
    }
}

// Where the data ends inside a frame (cut, or bytes after the last frame),
// the store names that frame, so that a batch run can say so.
TEST_F(Films, ALoadNamesTheFrameTheDataEndedInside) {
    const Head small{4, 1, 16};
    const Bytes oneFrame{194, 9, 194, 8};
    Bytes twoAndABit = repeatBytes(oneFrame, 2);
    // The lone 5 begins a third frame, so the load counts three frames and names the third as cut
    // short.
    twoAndABit.push_back(5);
    // cutShort counts from 1, which leaves 0 to mean that the data ended between frames.
    const struct {
        const char* name;
        Bytes file;
        int frames, cutShort;
    } cases[] = {
        {"whole frames", filmFile(small, repeatBytes(oneFrame, 3)), 3, 0},
        {"a first frame cut short", filmFile(small, {1, 2}), 1, 1},
        {"a byte after the last frame", filmFile(small, twoAndABit), 3, 3},
        {"a run cut off by the end", filmFile(small, {194, 9, 195}), 1, 1},
        {"a head and no frames", filmFile(small, {}), 0, 0},
    };
    ASSERT_TRUE(start());
    for (const auto& c : cases) {
        // A value that no case expects, so a load that left the field alone could not pass for one
        // that wrote 0.
        p().film.store.frameCutShort = 77;
        // Data that ends inside a frame is still a successful read.
        EXPECT_EQ(readFilmData(p(), c.file.data(), c.file.size()), 1) << c.name;
        EXPECT_EQ(p().film.store.count, c.frames) << c.name;
        EXPECT_EQ(+p().film.store.frameCutShort, c.cutShort) << c.name;
    }
}

// A frame file carries the program's own header for the film's size,
// whatever else the film's head held, and is PNG where its name says so.
TEST_F(Films, FrameFilesHaveTheProgramsHeaderAndTheFormatOfTheirName) {
    drawFilm(2);
    const std::string drawn = folder + "drawn.bmp";
    ASSERT_EQ(saveFilmFrame(p(), 0, drawn.c_str()), 1);
    // The expected bytes come from the untouched header, so each altered field below must make no
    // difference to the file.
    const Bytes expected = readFile(drawn);
    const struct {
        const char* name;
        std::size_t offset;  // in the header
        std::uint8_t value;
    } fields[] = {
        {"planes 0", 12, 0}, {"compression 1", 16, 1}, {"important colours 5", 36, 5}, {"x pixels per metre", 24, 9}};
    for (const auto& f : fields) {
        // Copied and put back in each round, so that one field at a time is odd.
        const std::array<std::uint8_t, 1064> kept = p().film.store.header;
        p().film.store.header[f.offset] = f.value;
        const std::string path = folder + "odd.bmp";
        EXPECT_EQ(saveFilmFrame(p(), 0, path.c_str()), 1) << f.name;
        EXPECT_EQ(readFile(path), expected) << f.name;
        p().film.store.header = kept;
    }
    for (const char* name : {"frame.png", "FRAME.PNG"}) {
        const std::string path = folder + name;
        ASSERT_EQ(saveFilmFrame(p(), 1, path.c_str()), 1) << name;
        const Bytes file = readFile(path);
        // The length is tested before the signature's letters are read. The extension counts in
        // either case.
        EXPECT_TRUE(file.size() > 8 && file[1] == 'P' && file[2] == 'N' && file[3] == 'G') << name;
    }
}

TEST_F(Films, RunsNeverReachPastTheEndOfAFrame) {
    drawFilm(2);
    // Frames of 4 bytes, each written as a run of 63: the rest of each run is dropped.
    const std::string path = folder + "long_runs.flm";
    // The first frame takes 4 of its 63 sevens and drops the other 59, so the second begins at the
    // next code and not with left-over sevens. The third has two bytes of data and two zeros.
    writeFile(path, filmFile(Head{4, 1, 16}, {255, 7, 255, 6, 1, 2}));
    loadFilm(path);
    ASSERT_EQ(p().film.store.count, 3);
    EXPECT_EQ(frame(0), (Bytes{7, 7, 7, 7}));
    EXPECT_EQ(frame(1), (Bytes{6, 6, 6, 6}));
    EXPECT_EQ(frame(2), (Bytes{1, 2, 0, 0}));
}

struct RefusedCase {
    std::string name;
    Bytes file;
};

// Each head must be turned away before anything held is replaced, so header, frames, palette,
// settings and picture are recorded once and compared after every case.
TEST_F(Films, HeadsThatCannotBePaintedAreRefusedAndChangeNothing) {
    // Four runs of 63 are plenty for a small frame, so the refusals are not due to a lack of frame
    // data.
    const Bytes frames = repeatBytes({255, 1}, 4);
    Bytes shortHead = filmHead(Head{});
    shortHead.pop_back();
    auto with = [&](Head h) { return filmFile(h, frames); };
    // Several sizes are chosen to match a misread head. A width of 65540 cut to 16 bits is 4, and
    // with two rows its size of 8 would fit; a height of -2 taken as 2 would fit as well.
    const std::vector<RefusedCase> cases = {
        {"a text file", Bytes{'F', 'i', 'l', 'm', ' ', 'n', 'o', 't', 'e', 's', '\n'}},
        {"39 bytes", shortHead},
        {"biSize 41", with(Head{.size = 41})},
        {"biSize 12", with(Head{.size = 12})},
        {"4 bits per pixel", with(Head{.bitCount = 4})},
        {"24 bits per pixel", with(Head{.bitCount = 24})},
        {"width 0", with(Head{.width = 0})},
        {"negative width", with(Head{.width = -4})},
        {"width 32768", with(Head{.width = 32768, .sizeImage = 32768})},
        {"width 65540 (low 16 bits 4)", with(Head{.width = 65540, .sizeImage = 8})},
        {"height 0", with(Head{.height = 0})},
        {"top-down rows (negative height)", with(Head{.height = -2, .sizeImage = 8})},
        {"height 32768", with(Head{.height = 32768, .sizeImage = 4 * 32768})},
        {"frame size one short", with(Head{.sizeImage = 7})},
        {"frame size one over", with(Head{.sizeImage = 9})},
        {"frame size 0", with(Head{.sizeImage = 0})},
        {"frame size of unpadded rows", with(Head{.width = 5, .height = 2, .sizeImage = 10})},
    };
    drawFilm(2);
    const Bytes header = filmHeader();
    const std::vector<Bytes> frameBytes = allFrames();
    const auto palette = paletteEntries();
    const PictureSettings before = p().settings;
    const Bytes picture = bits();
    for (const RefusedCase& c : cases) {
        const std::size_t shown = boxTexts().size();
        const std::string path = folder + "refused.flm";
        writeFile(path, c.file);
        loadFilm(path);
        ASSERT_EQ(boxTexts().size(), shown + 1) << c.name;
        EXPECT_EQ(boxTexts().back(), "Unrecognized file format") << c.name;
        EXPECT_EQ(filmHeader(), header) << c.name;
        EXPECT_EQ(allFrames(), frameBytes) << c.name;
        EXPECT_TRUE(sameEntries(paletteEntries(), palette)) << c.name;
        EXPECT_EQ(std::memcmp(&p().settings, &before, sizeof before), 0) << c.name;
        EXPECT_EQ(bits(), picture) << c.name;
    }
    plat::SendMessage(window(), plat::WM_INITMENU, 0, 0);
    // Refused loads leave the two drawn frames in place, which is enough for playing.
    EXPECT_FALSE(menuItem(window(), commands::animate).grayed) << "the held film stays playable";
}

TEST_F(Films, AFileThatCannotBeOpenedChangesNothing) {
    drawFilm(2);
    const std::vector<Bytes> frames = allFrames();
    loadFilm(folder + "missing.flm");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Unable to open file"});
    EXPECT_EQ(allFrames(), frames);
}

// The two failures differ only in the number at the end of the message: 1 when a block cannot be
// allocated, 2 when it cannot be locked. Either way the two frames before it remain.
TEST_F(Films, FramesThatDoNotFitInMemoryKeepThoseReadSoFar) {
    struct Case {
        std::string name;
        void (*inject)();
        std::string box;
    };
    const std::vector<Case> cases = {
        {"the third frame's block cannot be had", [] { plat::headless::failGlobalAlloc(3); },
         "Not enough memory to complete the operation (1)"},
        {"the third frame's block cannot be locked", [] { plat::headless::failGlobalLock(3); },
         "Not enough memory to complete the operation (2)"},
    };
    for (const Case& c : cases) {
        freshMachine();
        // The program is started but no film is drawn, so the third block asked for belongs to the
        // third frame of the file.
        ASSERT_TRUE(start());
        const std::string path = folder + "five.flm";
        writeFile(path, filmFile(Head{4, 1, 16}, repeatBytes({194, 9, 194, 8}, 5)));
        answerWith(path);
        c.inject();  // loading allocates and locks nothing but the frames before this point
        post(commands::loadFilm);
        run();
        EXPECT_EQ(p().film.store.count, 2) << c.name;
        EXPECT_EQ(boxTexts(), std::vector<std::string>{c.box}) << c.name;
        // The last frame kept must be whole, not a trace of the one that failed.
        EXPECT_EQ(frame(1), (Bytes{9, 9, 8, 8})) << c.name;
    }
}

TEST_F(Films, ASaveThatFailsSaysSoAndLeavesTheOldFile) {
    drawFilm(4);
    const std::string path = folder + "kept.flm";
    writeFile(path, Bytes{'o', 'l', 'd'});
    // The save locks nothing but the frames, one after the other: the third fails.
    plat::headless::failGlobalLock(3);
    saveFilm(path);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Error while saving film to file"});
    // The old contents must survive although two frames had been dealt with before the failure.
    EXPECT_EQ(readFile(path), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(filesInFolder(), 1) << "no partial file is left behind";
    // The program's ordinary cursor has to be back after a failed save too.
    EXPECT_EQ(plat::headless::currentCursor(), plat::LoadCursor(p().instance, "Appcur"));
}

TEST_F(Films, SavingWhereNoFileCanBeMadeSaysSo) {
    drawFilm(2);
    // A path through folders that do not exist, and a path that names a folder instead of a file.
    std::vector<std::string> targets = {folder + "no/such/folder/film.flm", folder};
    if (geteuid() != 0) {
        // A folder the user may not write into (root may write anywhere).
        fs::create_directories(folder + "locked");
        writeFile(folder + "locked/kept.flm", Bytes{'o', 'l', 'd'});
        // Read and search rights remain, so the old file can still be read back below; what is
        // missing is the right to create or replace entries.
        fs::permissions(folder + "locked", fs::perms::owner_read | fs::perms::owner_exec);
        targets.push_back(folder + "locked/kept.flm");
    }
    for (const std::string& target : targets) {
        const std::size_t shown = boxTexts().size();
        saveFilm(target);
        ASSERT_EQ(boxTexts().size(), shown + 1) << target;
        EXPECT_EQ(boxTexts().back(), "Error while saving film to file") << target;
    }
    if (geteuid() != 0) {
        EXPECT_EQ(readFile(folder + "locked/kept.flm"), (Bytes{'o', 'l', 'd'}));
        // TearDown opens up only the outer folder, so this inner one must be made writable here or
        // its file could not be deleted.
        fs::permissions(folder + "locked", fs::perms::owner_all);
    }
}

TEST_F(Films, ReadingFromMemoryIsReadingTheFile) {
    ASSERT_TRUE(start());
    const Bytes file = filmFile(Head{4, 1, 16}, repeatBytes({194, 9, 194, 8}, 3));
    EXPECT_EQ(readFilmData(p(), file.data(), file.size()), 1);
    EXPECT_EQ(p().film.store.count, 3);
    // Twenty bytes do not even hold the 40-byte head. The reader returns 0, shows the same message
    // as for a file, and keeps the three frames read before.
    EXPECT_EQ(readFilmData(p(), file.data(), 20), 0);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Unrecognized file format"});
    EXPECT_EQ(p().film.store.count, 3);
}

}  // namespace
}  // namespace spiralux::testing
