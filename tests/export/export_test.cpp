// Save as and Copy of the real program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/colours/palette_model.h"
#include "platform/dialogs.h"
#include "tests/support/program_fixture.h"

namespace spiralux::testing {
namespace {

// Drives the running program through its menu commands and compares what saving and copying leave
// on disk, on the clipboard and in the window with the picture the program holds. The usual path
// is to start the program, post the drawing command, run, then issue the command under test and
// run again. The answer to the file dialog has to be set before the run that opens the dialog. A
// saved file and the clipboard's picture share one layout, except that the file has 14 more bytes
// in front, so pixels start at 1078 in one and at 1064 in the other.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Reads four bytes low byte first: 0x36, 0x04, 0, 0 gives 54 + 1024 = 1078. The top byte is
// widened to unsigned before the shift, because 128 or more shifted by 24 does not fit an int. The
// caller must make sure that at + 3 is inside b.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

class Export : public ProgramTest {
protected:
    std::string folder;
    void SetUp() override {
        ProgramTest::SetUp();
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        folder = ::testing::TempDir() + "export_" + std::to_string(getpid()) + "/";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // Removes whatever the test left, including files of a save that failed, so nothing
        // carries over to the next test.
        std::filesystem::remove_all(folder);
        ProgramTest::TearDown();
    }
    void answerWith(const std::string& path) {
        // The lambda holds its own copy of path because it is called later, when the program opens
        // its dialog, and by then the caller's string may be gone.
        plat::headless::answerFileDialog([path](const plat::FileDialogRequest&) {
            return std::optional<plat::FileDialogAnswer>(plat::FileDialogAnswer{path, 1});
        });
    }
};

TEST_F(Export, SaveAsWritesRgbColoursAndPutsTheIndicesBackOnAPaletteDisplay) {
    freshMachine(plat::headless::paletteDisplay256);
    // 341 is no multiple of 4, so rows need 3 bytes of padding; a save that wrote bare rows would
    // come out too short.
    ASSERT_TRUE(start([](PictureSettings& s) { s.pictureWidth = 341; }));
    post(commands::startDrawing);
    run();
    const std::string path = folder + "picture.bmp";
    answerWith(path);
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::saveAs));
    run();
    ASSERT_EQ(plat::headless::fileDialogsShown().size(), 1u);
    EXPECT_EQ(plat::headless::fileDialogsShown()[0].flags, plat::OFN_HIDEREADONLY | plat::OFN_PATHMUSTEXIST |
                                                               plat::OFN_NOREADONLYRETURN | plat::OFN_OVERWRITEPROMPT);

    const auto file = readFile(path);
    const auto picture = bits();
    ASSERT_EQ(picture.size(), 344u * 250u) << "rows of 341 pixels are padded to 344 bytes";
    // 1078 is the 14-byte file header, the 40-byte bitmap header and 256 colours of 4 bytes.
    ASSERT_EQ(file.size(), 1078u + picture.size());
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(le32(file, 2), file.size());
    EXPECT_EQ(le32(file, 10), 1078u);
    EXPECT_EQ(le32(file, 14), 40u);
    EXPECT_EQ(le32(file, 18), 341u);
    EXPECT_EQ(le32(file, 22), 250u);
    EXPECT_EQ(le32(file, 34), 344u * 250u);
    // Colour table in RGB form: entry 1 of the default palette is (8, 8, 247) as blue, green, red, 0.
    EXPECT_EQ((std::vector<std::uint8_t>(file.begin() + 54 + 4, file.begin() + 54 + 8)),
              (std::vector<std::uint8_t>{247, 8, 8, 0}));
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), file.begin() + 1078));
    // The picture's own table is back in the index form.
    const auto h = header();
    // In index form the entries are 16 bits wide and follow the 40-byte header, so entry 1 is
    // bytes 42 and 43, low byte first.
    EXPECT_EQ(h[40 + 2], 1);
    EXPECT_EQ(h[40 + 3], 0);
}

TEST_F(Export, AFailedSaveLeavesAnExistingFileAsItWas) {
    struct Case {
        const char* what;
        void (*inject)();
    };
    const Case cases[] = {
        {"no file can be made in the folder", [] { plat::headless::failFileCreation(1); }},
        {"the disk is full at the first write", [] { plat::headless::failFileWrite(1); }},
        {"the disk is full after the header", [] { plat::headless::failFileWrite(2); }},
    };
    for (const Case& c : cases) {
        // The message check below expects exactly one text, so a case must not inherit the boxes
        // of the one before.
        freshMachine();
        ASSERT_TRUE(start());
        post(commands::startDrawing);
        run();
        // The name is the same in each round and the stream truncates the file, so the folder
        // holds one entry before the save, whichever case ran earlier.
        const std::string path = folder + "kept.bmp";
        { std::ofstream(path) << "an older picture"; }
        answerWith(path);
        // Injected only now, after the drawing and right before the save, so that the save is what
        // meets the failure.
        c.inject();
        post(commands::saveAs);
        run();
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"Error while saving picture to file"}) << c.what;
        const auto kept = readFile(path);
        EXPECT_EQ(std::string(kept.begin(), kept.end()), "an older picture") << c.what;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator{}), 1)
            << c.what << ": no partial file is left behind";
        plat::DestroyWindow(window());
    }
}

TEST_F(Export, SaveAsTakesAnyPathTheSystemTakesAndRefusesWhatIsNoFile) {
    ASSERT_TRUE(start());
    post(commands::startDrawing);
    run();
    std::string deep = folder;
    // Three folder names of 120 letters and a slash add 363 characters. A single name stays below
    // the usual limit of 255 bytes, while the whole path passes the 260 of the classic Windows
    // MAX_PATH.
    for (int i = 0; i < 3; ++i) deep += std::string(120, static_cast<char>('a' + i)) + "/";
    std::filesystem::create_directories(deep);
    const std::string fifo = folder + "fifo.bmp";
    // Opening a FIFO for writing normally waits for a reader. There is none here, so a save that
    // simply opened the path would hang instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        bool saved;
    } cases[] = {{deep + "picture.bmp", true}, {fifo, false}, {folder, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // One program runs through all the cases and its messages pile up, so a case is judged by
        // how many it adds: none for a save, one for a refusal.
        const std::size_t before = boxTexts().size();
        answerWith(c.path);
        post(commands::saveAs);
        run();
        const auto boxes = boxTexts();
        if (c.saved) {
            EXPECT_EQ(boxes.size(), before);
            EXPECT_EQ(readFile(c.path).size(), 1078u + bits().size());
        } else {
            ASSERT_EQ(boxes.size(), before + 1);
            EXPECT_EQ(boxes.back(), "Error while saving picture to file");
        }
    }
    // A save that moved a finished file over the target would have left a regular file here.
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
}

TEST_F(Export, SaveIntoAFolderThatCannotBeWrittenFails) {
    ASSERT_TRUE(start());
    post(commands::startDrawing);
    run();
    const std::string locked = folder + "locked/";
    std::filesystem::create_directories(locked);
    { std::ofstream(locked + "kept.bmp") << "old"; }
    // Without write permission no name can be added to or replaced in the folder. The existing
    // file keeps its own mode, so writing straight into it could still succeed; the expected
    // failure therefore depends on the save needing a new file beside it.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Permissions do not stop root: the system's refusal is then injected.
    if (geteuid() == 0) plat::headless::failFileCreation(1);
    answerWith(locked + "kept.bmp");
    post(commands::saveAs);
    run();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Error while saving picture to file"});
    const auto kept = readFile(locked + "kept.bmp");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "old");
    // Gives the write permission back, as TearDown could not delete the file inside otherwise. The
    // checks above are EXPECT and not ASSERT, so this line is reached even when one of them fails.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

TEST_F(Export, CopyPutsThePictureAndItsPaletteOnTheClipboard) {
    ASSERT_TRUE(start());
    post(commands::startDrawing);
    run();
    // Taken before the copy, so that a colour table changed in passing and not restored would show
    // in the comparison below.
    const auto tableBefore = header();
    post(commands::copy);
    run();
    const plat::ClipboardContents c = plat::headless::clipboardContents();
    ASSERT_TRUE(c.dib.has_value());
    ASSERT_TRUE(c.palette.has_value());
    const auto picture = bits();
    // The clipboard's picture has no file header: 40 bytes of bitmap header and 1024 of colours
    // come before the pixels.
    ASSERT_EQ(c.dib->size(), 1064u + picture.size());
    EXPECT_EQ(std::vector<std::uint8_t>(c.dib->begin(), c.dib->begin() + 40),
              std::vector<std::uint8_t>(tableBefore.begin(), tableBefore.begin() + 40));
    // Entry 1 starts at 40 + 4 = 44.
    EXPECT_EQ((std::vector<std::uint8_t>(c.dib->begin() + 44, c.dib->begin() + 48)),
              (std::vector<std::uint8_t>{247, 8, 8, 0}));
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), c.dib->begin() + 1064));
    EXPECT_EQ(header(), tableBefore) << "Copy leaves the picture's own colour table alone";
    // The palette record: version 0x300 and the picture palette's 256 entries.
    ASSERT_GE(c.palette->size(), 4u);
    // Both fields are 16 bits, low byte first. The count of 256 is therefore stored as 0, 1.
    EXPECT_EQ((*c.palette)[0] | ((*c.palette)[1] << 8), 0x300);
    EXPECT_EQ((*c.palette)[2] | ((*c.palette)[3] << 8), 256);
}

// On a 256-colour palette display the picture's own table holds palette
// indices; the clipboard's copy carries the RGB table that Save as writes.
TEST_F(Export, CopyOnAPaletteDisplayCarriesTheRgbTableOfSaveAs) {
    freshMachine(plat::headless::paletteDisplay256);
    ASSERT_TRUE(start());
    post(commands::startDrawing);
    run();
    const auto indexTable = header();
    // The test says something only if the table starts in index form; with RGB colours already
    // there, a plain copy of it would pass too.
    ASSERT_EQ(indexTable[40 + 2], 1) << "entry 1 of the picture's table is the index 1";
    const std::string path = folder + "saved.bmp";
    answerWith(path);
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::saveAs));
    run();
    post(commands::copy);
    run();
    const auto file = readFile(path);
    ASSERT_EQ(file.size(), 1078u + bits().size());
    const plat::ClipboardContents c = plat::headless::clipboardContents();
    ASSERT_TRUE(c.dib.has_value());
    ASSERT_EQ(c.dib->size(), 1064u + bits().size());
    EXPECT_EQ((std::vector<std::uint8_t>(c.dib->begin() + 44, c.dib->begin() + 48)),
              (std::vector<std::uint8_t>{247, 8, 8, 0}))
        << "entry 1 of the default palette as blue, green, red, 0";
    // Bytes 14 to 1077 of the file are 1064 bytes, exactly what precedes the pixels on the
    // clipboard.
    EXPECT_TRUE(std::equal(file.begin() + 14, file.begin() + 1078, c.dib->begin()))
        << "the clipboard's header and colour table are the saved file's";
    // 256 indices of 16 bits: the first half of the table block.
    const auto after = header();
    EXPECT_TRUE(std::equal(indexTable.begin(), indexTable.begin() + 40 + 512, after.begin()))
        << "the picture keeps its index table";
}

// What the window shows is the picture in the colours Save as writes, on a
// true-colour and on a palette display, before and after the palette turns
// grey (Colors > Grey scale repaints without redrawing).
TEST_F(Export, TheWindowShowsThePictureInTheColoursSaveAsWrites) {
    struct Display {
        const char* name;
        plat::headless::DisplayModel model;
    };
    for (const Display d : {Display{"true colour", plat::headless::trueColourDisplay},
                            Display{"256-colour palette", plat::headless::paletteDisplay256}}) {
        freshMachine(d.model);
        ASSERT_TRUE(start()) << d.name;
        post(commands::startDrawing);
        run();
        // Both passes use one running program, so the order matters: the colours are checked
        // first, then the menu turns the same picture grey.
        for (const bool grey : {false, true}) {
            if (grey) {
                ASSERT_TRUE(plat::headless::pickMenu(window(), commands::greyScale)) << d.name;
                run();
            }
            const std::string path = folder + (grey ? "grey.bmp" : "colour.bmp");
            answerWith(path);
            ASSERT_TRUE(plat::headless::pickMenu(window(), commands::saveAs)) << d.name;
            run();
            const auto file = readFile(path);
            const auto picture = bits();
            ASSERT_EQ(file.size(), 1078u + picture.size()) << d.name;
            // Mismatches are counted and reported once, so a wrong palette gives one message and
            // not one for each sampled point. The steps of 13 and 17 visit 20 rows and 20 columns,
            // 400 points.
            int differing = 0;
            for (int y = 0; y < 250; y += 13)
                for (int x = 0; x < 340; x += 17) {
                    // Stored rows run from the bottom up, so window row 0 is stored row 249. The
                    // width of 340 is a multiple of 4, which is why the row length needs no
                    // padding here.
                    const std::uint8_t index =
                        picture[static_cast<std::size_t>(249 - y) * 340 + static_cast<std::size_t>(x)];
                    const std::size_t at = 54 + 4u * index;  // blue, green, red, 0
                    // Puts the table's blue, green, red order into one number with red on top:
                    // 247, 8, 8 becomes 0x0808F7.
                    const std::uint32_t want = (std::uint32_t{file[at + 2]} << 16) | (file[at + 1] << 8) | file[at];
                    if (grey) {
                        EXPECT_TRUE(file[at] == file[at + 1] && file[at + 1] == file[at + 2]) << d.name;
                    }
                    if (plat::headless::surfacePixel(window(), x, y) != want) ++differing;
                }
            EXPECT_EQ(differing, 0) << d.name << (grey ? ", grey" : ", colours")
                                    << ": pixels shown in another colour than the saved table gives";
        }
        plat::DestroyWindow(window());
    }
}

TEST_F(Export, CopyBeforeAnyPictureLeavesTheClipboardAlone) {
    plat::ClipboardContents before;
    // A palette record with version 0x300, one entry and the colour 10, 20, 30. There is no
    // picture beside it, so both an added picture and a replaced palette would be noticed.
    before.palette = std::vector<std::uint8_t>{0x00, 0x03, 0x01, 0x00, 10, 20, 30, 0};
    plat::headless::setClipboardContents(before);
    // No drawing is started, so the copy command arrives while there is no picture.
    ASSERT_TRUE(start());
    post(commands::copy);
    run();
    const plat::ClipboardContents after = plat::headless::clipboardContents();
    EXPECT_FALSE(after.dib.has_value());
    ASSERT_TRUE(after.palette.has_value());
    EXPECT_EQ(*after.palette, *before.palette);
}

}  // namespace
}  // namespace spiralux::testing
