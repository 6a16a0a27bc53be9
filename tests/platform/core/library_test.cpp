// LoadLibrary in its safe form: the program's own libraries from its library
// folder, by their old names, and nothing through a path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless.h"
#include "platform/system.h"

namespace plat::test {
namespace {

namespace fs = std::filesystem;

// The probe library is built into the library folder as libspiraluxprobe.so.
const fs::path folder = libraryFolder();
const fs::path probe = folder / "libspiraluxprobe.so";

bool loaded(HINSTANCE library) { return handleValue(library) >= 32; }

class Libraries : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        ASSERT_TRUE(fs::exists(probe)) << probe;
    }
    void TearDown() override {
        std::error_code ignored;
        for (const fs::path& p : planted) fs::remove_all(p, ignored);
    }
    // A file the test puts into the library folder, removed afterwards.
    void plant(const fs::path& top, const fs::path& file) {
        planted.push_back(top);
        fs::create_directories(file.parent_path());
        fs::copy_file(probe, file, fs::copy_options::overwrite_existing);
    }
    std::vector<fs::path> planted;
};

TEST_F(Libraries, TheOldNameOpensTheLibraryInTheLibraryFolder) {
    for (const char* name : {"spiraluxprobe.dll", "SPIRALUXPROBE.DLL", "spiraluxprobe"}) {
        HINSTANCE library = LoadLibrary(name);
        ASSERT_TRUE(loaded(library)) << name << ": " << handleValue(library);
        auto entry = reinterpret_cast<int (*)()>(GetProcAddress(library, "probe_entry"));
        ASSERT_NE(entry, nullptr) << "the lower-case name finds the upper-case export";
        EXPECT_EQ(entry(), 42);
        EXPECT_EQ(GetProcAddress(library, "no_such_entry"), nullptr);
        FreeLibrary(library);
        EXPECT_EQ(GetProcAddress(library, "probe_entry"), nullptr) << "freed";
    }
}

TEST_F(Libraries, AMissingLibraryIsAnErrorBelow32) { EXPECT_EQ(handleValue(LoadLibrary("nosuchlibrary.dll")), 2); }

TEST_F(Libraries, AFileThatIsNoLibraryIsAnErrorBelow32) {
    planted.push_back(folder / "libspiraluxjunk.so");
    std::ofstream(folder / "libspiraluxjunk.so") << "not a shared object";
    EXPECT_EQ(handleValue(LoadLibrary("spiraluxjunk.dll")), 11);
}

TEST_F(Libraries, NamesWithAPathAreRefusedEvenWhereTheFileIsThere) {
    // Without the check these names would reach the planted copies.
    struct Case {
        const char* name;
        fs::path top, file;
    };
    for (const Case& c : {Case{"sub/probe.dll", folder / "libsub", folder / "libsub" / "probe.so"},
                          Case{"sub\\probe.dll", folder / "libsub\\probe.so", folder / "libsub\\probe.so"}}) {
        plant(c.top, c.file);
        EXPECT_LT(handleValue(LoadLibrary(c.name)), 32) << c.name;
    }
    for (const char* name : {"", ".", "..", "../spiraluxprobe.dll", "/tmp/spiraluxprobe.dll"})
        EXPECT_LT(handleValue(LoadLibrary(name)), 32) << name;
    EXPECT_LT(handleValue(LoadLibrary(nullptr)), 32);
}

TEST_F(Libraries, ErrorCodesAndNoHandleFindNothing) {
    for (WORD code : {0, 2, 11, 31}) EXPECT_EQ(GetProcAddress(HINSTANCE{code}, "probe_entry"), nullptr);
    FreeLibrary(HINSTANCE{2});  // harmless
}

}  // namespace
}  // namespace plat::test
