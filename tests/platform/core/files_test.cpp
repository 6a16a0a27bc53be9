// Files: a round trip through create, write, open and read; emptying on
// create; the error codes; short writes; handles that are not open.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/headless.h"

namespace plat::test {
namespace {

namespace fs = std::filesystem;

// Runs OpenFile, _lread, _lwrite and _lclose on real files in a temporary folder that SetUp makes
// and TearDown removes for each test. Names go in through path(), a handle comes back, and the
// OFSTRUCT filled along the way is checked for the full path or the error code. Failure has two
// forms: HFILE_ERROR from opening and closing, and the largest UINT from reading and writing. A
// count of 0 from a read or write is an ordinary answer. Two tests also open device files outside
// the folder.
class Files : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        std::string pattern = (fs::temp_directory_path() / "spiralux-files-XXXXXX").string();
        // mkdtemp replaces the six X's inside the string itself, so the text must be writable and
        // holds the real folder name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // A test may leave "locked" without permissions, and remove_all could then not look inside
        // it. Where no such folder exists, the error goes into ignored.
        fs::permissions(dir / "locked", fs::perms::owner_all, ignored);
        fs::remove_all(dir, ignored);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    static std::vector<std::uint8_t> pattern(std::size_t size) {
        std::vector<std::uint8_t> bytes(size);
        // i * 7 alone repeats every 256 bytes, so chunks swapped or written twice would look
        // alike. The i / 251 term shifts the sequence: byte 0 is 0, byte 256 is 1, and byte 32768,
        // where the second chunk starts, is 130.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
        return bytes;
    }

    fs::path dir;
};

TEST_F(Files, WhatIsWrittenInChunksReadsBackIdentical) {
    const std::vector<std::uint8_t> data = pattern(100000);
    OFSTRUCT info;
    HFILE out = OpenFile(path("picture.bmp").c_str(), &info, OF_CREATE | OF_WRITE);
    ASSERT_NE(out, HFILE_ERROR);
    EXPECT_STREQ(info.szPathName, path("picture.bmp").c_str());
    // 100000 bytes make three chunks of 32768 and a last one of 1696, so a shorter final write is
    // covered too.
    for (std::size_t at = 0; at < data.size(); at += 32768) {
        const UINT n = static_cast<UINT>(std::min<std::size_t>(32768, data.size() - at));
        ASSERT_EQ(_lwrite(out, data.data() + at, n), n);
    }
    EXPECT_EQ(_lclose(out), 0);

    HFILE in = OpenFile(path("picture.bmp").c_str(), &info, OF_READ);
    ASSERT_NE(in, HFILE_ERROR);
    // The ten spare bytes make the second read ask for 98932 bytes when only 98922 are left, so it
    // has to stop at the end of the file.
    std::vector<std::uint8_t> back(data.size() + 10, 0xEE);
    EXPECT_EQ(_lread(in, back.data(), 1078), 1078u);
    EXPECT_EQ(_lread(in, back.data() + 1078, static_cast<UINT>(back.size() - 1078)), data.size() - 1078)
        << "the rest, up to the end";
    EXPECT_EQ(_lread(in, back.data(), 10), 0u) << "at the end";
    back.resize(data.size());
    EXPECT_EQ(back, data);
    EXPECT_EQ(_lclose(in), 0);
}

TEST_F(Files, CreatingAnExistingFileEmptiesIt) {
    std::ofstream(path("old.flm")) << "an older film";
    OFSTRUCT info;
    HFILE f = OpenFile(path("old.flm").c_str(), &info, OF_CREATE | OF_WRITE);
    ASSERT_NE(f, HFILE_ERROR);
    _lwrite(f, "new", 3);
    _lclose(f);
    // The old text had 13 bytes. A size of 3 shows that its tail did not survive behind the new
    // bytes.
    EXPECT_EQ(fs::file_size(path("old.flm")), 3u);
}

TEST_F(Files, FailuresGiveHfileErrorAndTheirCode) {
    fs::create_directory(dir / "folder");
    std::ofstream(path("plain")) << "x";
    fs::create_directory(dir / "locked");
    std::ofstream(path("locked/inside")) << "x";
    // This comes after the file inside was made, since without permissions on the folder nothing
    // can be created in it.
    fs::permissions(dir / "locked", fs::perms::none);
    const bool root = geteuid() == 0;  // permissions do not stop root

    struct Case {
        std::string what;
        std::string path;
        UINT style;
        WORD code;
        bool needsPermissions;
    };
    for (const Case& c : {
             Case{"missing file", path("missing.flm"), OF_READ, 2, false},
             Case{"missing folder", path("nowhere/film.flm"), OF_READ, 3, false},
             Case{"creating in a missing folder", path("nowhere/film.flm"), OF_CREATE | OF_WRITE, 3, false},
             Case{"a plain file as a folder", path("plain/film.flm"), OF_READ, 3, false},
             Case{"a folder", path("folder"), OF_READ, 5, false},
             Case{"creating over a folder", path("folder"), OF_CREATE | OF_WRITE, 5, false},
             Case{"no permission", path("locked/inside"), OF_READ, 5, true},
             Case{"empty name", "", OF_READ, 2, false},
         }) {
        if (c.needsPermissions && root) continue;
        OFSTRUCT info;
        // The filling leaves no zero byte and no valid code behind: the string's end and the 2, 3
        // or 5 checked below must have been written by the failing OpenFile.
        std::memset(&info, 0x55, sizeof info);
        EXPECT_EQ(OpenFile(c.path.c_str(), &info, c.style), HFILE_ERROR) << c.what;
        EXPECT_EQ(info.nErrCode, c.code) << c.what;
        EXPECT_LT(std::strlen(info.szPathName), sizeof info.szPathName) << c.what;
    }
    EXPECT_EQ(OpenFile(nullptr, nullptr, OF_READ), HFILE_ERROR);
}

// The name's last two parts and the slash between them take 125 characters, so the folder in front
// pushes it past 127. OpenFile must use the whole name for the file and cut only the copy in
// szPathName, leaving room for the ending zero.
TEST_F(Files, TheFullPathIsCutToFitAndRelativeNamesAreMadeFull) {
    std::string deep = path(std::string(60, 'a'));
    fs::create_directory(deep);
    deep += "/" + std::string(60, 'b') + ".bmp";
    ASSERT_GT(deep.size(), 127u);
    OFSTRUCT info;
    HFILE f = OpenFile(deep.c_str(), &info, OF_CREATE | OF_WRITE);
    ASSERT_NE(f, HFILE_ERROR) << "the long name itself is fine";
    _lclose(f);
    EXPECT_EQ(std::string(info.szPathName), deep.substr(0, 127));

    const fs::path before = fs::current_path();
    fs::current_path(dir);
    f = OpenFile("here.bmp", &info, OF_CREATE | OF_WRITE);
    // Put back before the assertion, which would leave the test at once on failure and keep the
    // process in a folder that TearDown removes.
    fs::current_path(before);
    ASSERT_NE(f, HFILE_ERROR);
    _lclose(f);
    // The current folder is reported with symbolic links resolved, so the expected path needs
    // canonical() in case the temporary folder is reached through a link.
    EXPECT_EQ(fs::path(info.szPathName), fs::canonical(dir) / "here.bmp");
}

// A reader opens without waiting and takes regular files only: a FIFO with
// no writer would block the open for ever, a device read without end.
TEST_F(Files, ReadingRefusesWhatIsNoRegularFileWithoutBlocking) {
    ASSERT_EQ(mkfifo(path("pipe.flm").c_str(), 0644), 0);
    const struct {
        const char* name;
        std::string path;
    } cases[] = {{"a FIFO without a writer", path("pipe.flm")}, {"a device", "/dev/zero"}, {"a folder", dir.string()}};
    for (const auto& c : cases) {
        OFSTRUCT info;
        EXPECT_EQ(OpenFile(c.path.c_str(), &info, OF_READ), HFILE_ERROR) << c.name;
        EXPECT_EQ(info.nErrCode, 5) << c.name;
    }
}

TEST_F(Files, AFullDiskIsAShortWrite) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    OFSTRUCT info;
    HFILE f = OpenFile("/dev/full", &info, OF_WRITE);
    ASSERT_NE(f, HFILE_ERROR);
    // The device refuses each write for lack of space. That must give a count of 0, distinct from
    // the largest UINT that a wrong handle gives.
    EXPECT_EQ(_lwrite(f, "0123456789", 10), 0u) << "nothing written, but no error";
    _lclose(f);
}

TEST_F(Files, OnlyOpenHandlesAreServedAndInTheirDirection) {
    OFSTRUCT info;
    HFILE out = OpenFile(path("a.bin").c_str(), &info, OF_CREATE | OF_WRITE);
    char byte = 0;
    EXPECT_EQ(_lread(out, &byte, 1), static_cast<UINT>(-1)) << "opened for writing";
    _lwrite(out, "z", 1);
    _lclose(out);
    HFILE in = OpenFile(path("a.bin").c_str(), &info, OF_READ);
    EXPECT_EQ(_lwrite(in, "y", 1), static_cast<UINT>(-1)) << "opened for reading";
    EXPECT_EQ(_lclose(in), 0);
    EXPECT_EQ(_lclose(in), HFILE_ERROR) << "closed already";
    // 0, 1 and 2 are the process's own standard streams as system descriptors. If such numbers
    // were passed straight on, _lclose would close the test run's input and output.
    for (HFILE stranger : {HFILE{0}, HFILE{1}, HFILE{2}, in, HFILE{4711}, HFILE_ERROR}) {
        EXPECT_EQ(_lread(stranger, &byte, 1), static_cast<UINT>(-1)) << stranger;
        EXPECT_EQ(_lwrite(stranger, "x", 1), static_cast<UINT>(-1)) << stranger;
        EXPECT_EQ(_lclose(stranger), HFILE_ERROR) << stranger;
    }
    // The 0 only says that the file exists. It is no handle, as the loop above shows, so there is
    // nothing to close.
    EXPECT_EQ(OpenFile(path("a.bin").c_str(), &info, OF_EXIST), 0) << "it is there";
    EXPECT_EQ(OpenFile(path("b.bin").c_str(), &info, OF_EXIST), HFILE_ERROR);
}

}  // namespace
}  // namespace plat::test
