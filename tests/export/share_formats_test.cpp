// PNG pictures (Save as, frame files) and Film > Export Film (GIF, MP4) of the
// real program, read back with libpng and giflib.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/colours/palette_model.h"
#include "app/drawing/frame_buffer.h"
#include "app/export/exported_film.h"
#include "platform/backend_view.h"
#include "platform/dialogs.h"
#include "tests/support/format_readers.h"
#include "tests/support/program_fixture.h"

namespace spiralux::testing {
namespace {

// Records, with each title, the cursor shown at the time.
class CursorWatcher : public TitleRecorder {
public:
    // Filled in the order of the title changes. The export test picks the progress titles out of
    // it to check their order and their cursor together.
    std::vector<std::pair<std::string, std::string>> titlesWithCursor;
    void windowChanged(plat::HWND hwnd) override {
        // The base class goes first so that its own record of titles stays complete.
        TitleRecorder::windowChanged(hwnd);
        titlesWithCursor.emplace_back(plat::windowText(hwnd),
                                      plat::view::cursorInfo(plat::headless::currentCursor()).name);
    }
};

// Runs the real program on a headless backend, with a scratch folder for the exported files. Its
// helpers answer the file dialog, draw a film and supply the expected colours and pixels.
class ShareFormats : public ProgramTest {
protected:
    std::string folder;
    CursorWatcher* watcher = nullptr;
    void SetUp() override {
        auto backend = std::make_unique<CursorWatcher>();
        // Both pointers are taken before the move below, which empties backend. They do not own
        // the object and may be used only while the program keeps this backend.
        watcher = backend.get();
        recorder = backend.get();
        startAfresh(std::move(backend));
        // Ends in a slash because the tests form paths by plain string addition.
        folder = ::testing::TempDir() + "share_" + std::to_string(getpid()) + "/";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        ProgramTest::TearDown();
    }
    void answerWith(const std::string& path, int type) {
        // path and type are copied into the answer because the dialog opens later, during run().
        // Types count from 1: in the save dialog 2 stands for types[1], the PNG entry.
        plat::headless::answerFileDialog([path, type](const plat::FileDialogRequest&) {
            return std::optional<plat::FileDialogAnswer>(plat::FileDialogAnswer{path, type});
        });
    }
    // The palette's colours in RGB form, as every export writes them.
    ColourTable paletteColours() {
        // The buffer has room for the header in front of the colours. The fill function gets the
        // start of the whole block, and the colours are then read from behind the header.
        std::vector<std::uint8_t> table(bitmapHeaderBlockSize);
        fillColourTableRgb(p(), table.data());
        return coloursOfRgbTable(table.data() + bitmapHeaderSize);
    }
    // A film of frames 160 x 100 drawn by the program.
    void drawFilm(int frames) {
        // The function given to start() captures nothing, so the frame count reaches it through a
        // static variable, set anew on each call.
        static int count;
        count = frames;
        ASSERT_TRUE(start([](PictureSettings& s) {
            s.generateFilm = 1;
            s.frameCount = static_cast<std::int16_t>(count);
            s.pictureWidth = 160;
            s.pictureHeight = 100;
        }));
        post(commands::startDrawing);
        run();
        // As an ASSERT in a helper leaves just the helper, a test calling this goes on even when
        // the film came out short.
        ASSERT_EQ(p().film.store.count, frames);
    }
    std::vector<std::uint8_t> frameBits(int i) {
        // Returns a copy of the stored block with its size. Rows lie bottom first, as the
        // comparisons below show by counting from the last row.
        const plat::HGLOBAL block = p().film.store.frames[static_cast<std::size_t>(i)];
        LockedBlock b(block);
        return std::vector<std::uint8_t>(b.get(), b.get() + plat::GlobalSize(block));
    }
};

// The PNG holds the picture: its size, 8-bit indices, the palette.
void expectPictureInPng(const std::vector<std::uint8_t>& file, std::int32_t width, std::int32_t height,
                        const std::vector<std::uint8_t>& bits, const ColourTable& colours) {
    const ReadPng png = readPng(file);
    ASSERT_TRUE(png.ok) << "not a PNG libpng reads";
    EXPECT_EQ(png.width, static_cast<png_uint_32>(width));
    EXPECT_EQ(png.height, static_cast<png_uint_32>(height));
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
    // Guards the unchecked indexing in the loop below.
    ASSERT_EQ(png.palette.size(), 256u);
    for (std::size_t k = 0; k < 256; ++k)
        ASSERT_TRUE(png.palette[k].red == colours[k].red && png.palette[k].green == colours[k].green &&
                    png.palette[k].blue == colours[k].blue)
            << "palette entry " << k;
    // The stored rows are padded and bottom first, those of the PNG are tight and top first. At
    // height 250, PNG row 0 is compared with stored row 249. Just width bytes of each are
    // compared, so the padding stays out of it.
    const auto stride = static_cast<std::size_t>(rowStride(width));
    for (std::int32_t y = 0; y < height; ++y)
        ASSERT_TRUE(std::equal(png.rows[static_cast<std::size_t>(y)].begin(),
                               png.rows[static_cast<std::size_t>(y)].begin() + width,
                               bits.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * stride)))
            << "row " << y << " from the top";
}

// Goes through the menu and the dialog to the finished file. A known extension in the typed name
// wins over the chosen type, and the type matters only when the name has none.
TEST_F(ShareFormats, SaveAsOffersPngBesideBmpAndWritesTheChosenType) {
    struct Case {
        const char* typed;
        int type;
        const char* written;
        bool png;
    };
    const Case cases[] = {
        {"picture", 2, "picture.png", true},      // the chosen type's extension is added
        {"picture.PNG", 1, "picture.PNG", true},  // the name's extension decides
        {"picture.bmp", 2, "picture.bmp", false},
        {"picture", 1, "picture.bmp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new machine per case makes the count of one dialog below exact and carries no settings
        // over.
        ProgramTest::freshMachine(plat::headless::paletteDisplay256);
        // 341 is not a multiple of 4, so each stored row has padding that the PNG must leave out.
        ASSERT_TRUE(start([](PictureSettings& s) { s.pictureWidth = 341; }));
        post(commands::startDrawing);
        run();
        answerWith(folder + c.typed, c.type);
        ASSERT_TRUE(plat::headless::pickMenu(window(), commands::saveAs));
        run();
        ASSERT_EQ(plat::headless::fileDialogsShown().size(), 1u);
        const auto& types = plat::headless::fileDialogsShown()[0].types;
        ASSERT_EQ(types.size(), 2u);
        EXPECT_EQ(types[1].first, "PNG Picture (*.png)");
        EXPECT_EQ(types[1].second, "*.png");
        EXPECT_TRUE(boxTexts().empty());
        const auto file = fileBytes(folder + c.written);
        // A missing file reads as empty, so this also stops the test before it looks at the first
        // byte.
        ASSERT_FALSE(file.empty()) << c.written << " not written";
        // The PNG is compared in full. For the other type the first letter of the "BM" signature
        // is enough to tell that a bitmap was written.
        if (c.png)
            expectPictureInPng(file, 341, 250, bits(), paletteColours());
        else
            EXPECT_EQ(file[0], 'B');
        // The last two cases write the same picture.bmp, so a leftover could make the second pass
        // without writing anything.
        std::filesystem::remove(folder + c.written);
    }
}

TEST_F(ShareFormats, FrameFilesArePngWhenTheirNameSaysSo) {
    ProgramTest::freshMachine();
    // The extension is given in capitals, so its recognition must not depend on case.
    ASSERT_TRUE(startFilmWithFrameFiles(2, folder, "MANDE", ".PNG"));
    post(commands::startDrawing);
    run();
    ASSERT_EQ(p().film.store.count, 2);
    // File numbers start at 1 and stored frames at 0: MANDE001 holds frame 0 and MANDE002 frame 1.
    // The width of 110 is again not a multiple of 4.
    expectPictureInPng(fileBytes(folder + "MANDE001.PNG"), 110, 30, frameBits(0), paletteColours());
    expectPictureInPng(fileBytes(folder + "MANDE002.PNG"), 110, 30, frameBits(1), paletteColours());
}

// Two frames are the smallest film that can be exported. The second half starts over without a
// film and expects the menu item to refuse.
TEST_F(ShareFormats, ExportFilmIsOfferedForTwoFramesOrMore) {
    drawFilm(2);
    answerWith(folder + "film.gif", 1);
    EXPECT_TRUE(plat::headless::pickMenu(window(), commands::exportFilm));
    run();
    EXPECT_TRUE(std::filesystem::exists(folder + "film.gif"));

    // Replaces the whole program within one test. The folder is deleted and made again too, so
    // film.gif has to be checked before this.
    ProgramTest::TearDown();
    SetUp();
    ASSERT_TRUE(start());
    EXPECT_FALSE(plat::headless::pickMenu(window(), commands::exportFilm)) << "grayed with no film";
}

// Exports four frames as a pong film, then compares the decoded GIF with the frames the program
// still holds, and finally checks what the user saw meanwhile.
TEST_F(ShareFormats, ExportFilmWritesTheHeldFilmAsAGifInItsPlaybackOrder) {
    drawFilm(4);
    p().settings.pong = 1;
    p().settings.reverse = 0;
    p().settings.animSpeed = 10;
    // The name has no extension and type 1 is GIF, so the file read back below is film.gif.
    answerWith(folder + "film", 1);
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::exportFilm));
    run();
    ASSERT_EQ(plat::headless::fileDialogsShown().size(), 1u);
    const auto& request = plat::headless::fileDialogsShown()[0];
    ASSERT_EQ(request.types.size(), 2u);
    EXPECT_EQ(request.types[0].second, "*.gif");
    EXPECT_EQ(request.types[1].second, "*.mp4");
    EXPECT_TRUE(request.flags & plat::OFN_OVERWRITEPROMPT);
    EXPECT_TRUE(boxTexts().empty());

    // Pong: there and back, 0 1 2 3 2 1, looping; speed 10 shows a frame 67 ms.
    const std::vector<int> order = {0, 1, 2, 3, 2, 1};
    const auto bytes = fileBytes(folder + "film.gif");
    GifMemoryReader reader;
    ReadGif gif = slurp(bytes, reader);
    ASSERT_TRUE(gif) << "no GIF giflib reads";
    EXPECT_EQ(gif->SWidth, 160);
    EXPECT_EQ(gif->SHeight, 100);
    // Four stored frames become six written ones. Must hold before the loop, which indexes the
    // saved images by the playback order.
    ASSERT_EQ(gif->ImageCount, static_cast<int>(order.size()));
    EXPECT_TRUE(hasLoopExtension(gif.get()));
    const ColourTable colours = paletteColours();
    for (int k = 0; k < 256; ++k)
        ASSERT_TRUE(gif->SColorMap->Colors[k].Red == colours[static_cast<std::size_t>(k)].red &&
                    gif->SColorMap->Colors[k].Green == colours[static_cast<std::size_t>(k)].green &&
                    gif->SColorMap->Colors[k].Blue == colours[static_cast<std::size_t>(k)].blue)
            << "palette entry " << k;
    for (std::size_t i = 0; i < order.size(); ++i) {
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), static_cast<int>(i), &control), GIF_OK);
        // GIF counts delays in hundredths of a second: 67 ms is 6.7 of them and is rounded to 7.
        EXPECT_EQ(control.DelayTime, 7) << "frame " << i;
        // order[i] turns the place in the GIF into the stored frame, so written frames 2 and 4 are
        // both compared with frame 2.
        const auto frame = frameBits(order[i]);
        const std::size_t stride = 160;
        // GIF rows run from the top and stored rows from the bottom, so row 0 is compared with
        // stored row 99. The width of 160 is a multiple of 4, so both sides have the same row
        // length.
        for (int y = 0; y < 100; ++y)
            ASSERT_TRUE(std::equal(gif->SavedImages[i].RasterBits + y * 160,
                                   gif->SavedImages[i].RasterBits + (y + 1) * 160,
                                   frame.begin() + static_cast<std::ptrdiff_t>((99 - y) * stride)))
                << "written frame " << i << " (film frame " << order[i] << "), row " << y;
    }

    // The title names each frame while it is written, with the wait cursor; then all is as before.
    std::vector<std::string> progress;
    // Titles set while starting and drawing are in the list too, so just those of the export are
    // picked out.
    for (const auto& [title, cursor] : watcher->titlesWithCursor)
        if (title.find("exporting") != std::string::npos) {
            progress.push_back(title);
            EXPECT_EQ(cursor, plat::IDC_WAIT) << title;
        }
    std::vector<std::string> expected;
    // The title counts written frames, not stored ones, so the total is 6 for a film of four.
    for (int k = 1; k <= 6; ++k) expected.push_back("Spiralux - exporting frame " + std::to_string(k) + " of 6");
    EXPECT_EQ(progress, expected);
    EXPECT_EQ(plat::windowText(window()), "Spiralux");
    EXPECT_EQ(plat::view::cursorInfo(plat::headless::currentCursor()).name, "Appcur");
}

// Shows that type 2 selects MP4 and its extension. The film itself is not decoded.
TEST_F(ShareFormats, ExportFilmAsMp4ByTheChosenType) {
    drawFilm(3);
    answerWith(folder + "film", 2);
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::exportFilm));
    run();
    EXPECT_TRUE(boxTexts().empty());
    const auto bytes = fileBytes(folder + "film.mp4");
    // Makes sure the bytes read below exist. In an MP4 the first four give the size of the box and
    // the next four its type.
    ASSERT_GT(bytes.size(), 12u);
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 8), "ftyp") << "an MP4 file begins with its type box";
}

// Fails once on the output side, with a folder that is not there, and once on the input side, with
// a frame that is too short. Both must end in a warning and not in a partial file.
TEST_F(ShareFormats, AFailedExportWarnsAndLeavesAnExistingFileAsItWas) {
    drawFilm(2);
    // A folder that does not exist.
    answerWith(folder + "missing/film.gif", 1);
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::exportFilm));
    run();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Error while exporting film to file"});
    EXPECT_EQ(plat::windowText(window()), "Spiralux");

    // A held frame shorter than the film's frame size is not read: nothing is written over the old file.
    { std::ofstream(folder + "film.gif") << "old"; }
    // The old block is freed before its handle is overwritten. The new one has 16 bytes where a
    // frame of 160 x 100 needs 16000, so reading it as a frame would run past its end.
    plat::GlobalFree(p().film.store.frames[1]);
    p().film.store.frames[1] = plat::GlobalAlloc(plat::GMEM_MOVEABLE | plat::GMEM_ZEROINIT, 16);
    answerWith(folder + "film.gif", 1);
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::exportFilm));
    run();
    // The list still contains the warning of the first failure, so 2 means that this export added
    // exactly one.
    EXPECT_EQ(boxTexts().size(), 2u);
    const auto old = fileBytes(folder + "film.gif");
    EXPECT_EQ(std::string(old.begin(), old.end()), "old");
}

}  // namespace
}  // namespace spiralux::testing
