// The save dialog's folder listing: what readdir and lstat tell, and nothing
// that opening or following an entry would.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/folder_listing.h"
#include "tests/platform/qt/listing_fixture.h"

namespace plat::qttest {
namespace {

namespace fs = std::filesystem;
using qt::EntryKind;
using qt::ListingStatus;

class ListingFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(fixture.path().empty()); }

    // Lists the path on a thread; a listing that opens the FIFO waits for a
    // writer, so after a while one comes to let it go and the case fails.
    qt::FolderListing listGuarded(const fs::path& path) {
        std::packaged_task<qt::FolderListing()> task([path] { return qt::listFolder(path.string()); });
        std::future<qt::FolderListing> listing = task.get_future();
        std::thread lister(std::move(task));
        if (listing.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "listing " << path << " blocked: it opened an entry";
            // A writer for each time it opens the FIFO (or the link to it).
            while (listing.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
                const int writer = open((folder / "pipe").c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0) close(writer);
            }
        }
        lister.join();
        return listing.get();
    }

    ListingFixtureFolder fixture;
    const fs::path& folder = fixture.path();
};

std::string kindName(EntryKind kind) {
    switch (kind) {
        case EntryKind::folder:
            return "folder";
        case EntryKind::link:
            return "link";
        case EntryKind::file:
            return "file";
    }
    return "?";
}

TEST_F(ListingFolder, ListsFoldersAndLinksFirstWithoutOpeningOrFollowingAnEntry) {
    const qt::FolderListing listing = listGuarded(folder);
    ASSERT_EQ(listing.status, ListingStatus::listed);
    std::vector<std::string> got;
    for (const qt::FolderEntry& entry : listing.entries) got.push_back(entry.name + " " + kindName(entry.kind));
    // A link is a link whatever it points at (following it would make
    // "to-sub" a folder and lose or block on the others); hidden names are left out.
    const std::vector<std::string> expected{"dangling link",    "sub folder",      "to-pipe link",
                                            "to-sub link",      "MANDEL.BMP file", "other.txt file",
                                            "picture.png file", "pipe file",       "small.bmp file"};
    EXPECT_EQ(got, expected);
}

TEST_F(ListingFolder, AnEntryWithoutATypeIsToldByLstat) {
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folderFd, 0);
    struct Case {
        const char* name;
        EntryKind kind;
    };
    const Case cases[] = {{"sub", EntryKind::folder},    {"to-sub", EntryKind::link}, {"dangling", EntryKind::link},
                          {"to-pipe", EntryKind::link},  {"pipe", EntryKind::file},   {"small.bmp", EntryKind::file},
                          {"gone away", EntryKind::file}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kindName(qt::entryKind(DT_UNKNOWN, folderFd, c.name)), kindName(c.kind));
    }
    close(folderFd);
}

TEST_F(ListingFolder, WhatIsNotAReadableFolderListsNothingAndSaysWhy) {
    fs::create_directory(folder / "removed");
    fs::remove(folder / "removed");
    struct Case {
        const char* what;
        fs::path path;
        ListingStatus status;
    };
    std::vector<Case> cases{
        {"a file", folder / "small.bmp", ListingStatus::notFolder},
        {"a FIFO, at once", folder / "pipe", ListingStatus::notFolder},
        {"a link to a FIFO, at once", folder / "to-pipe", ListingStatus::notFolder},
        {"a path through a file", folder / "small.bmp" / "x", ListingStatus::notFolder},
        {"a dangling link", folder / "dangling", ListingStatus::missing},
        {"a folder removed", folder / "removed", ListingStatus::missing},
        {"nothing of that name", folder / "nothing", ListingStatus::missing},
    };
    // Root reads a folder of mode 000; anyone else cannot.
    if (geteuid() != 0) {
        fs::create_directory(folder / "closed");
        fs::permissions(folder / "closed", fs::perms::none);
        cases.push_back({"a folder without permission", folder / "closed", ListingStatus::unreadable});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qt::FolderListing listing = listGuarded(c.path);
        EXPECT_EQ(static_cast<int>(listing.status), static_cast<int>(c.status));
        EXPECT_TRUE(listing.entries.empty());
    }
    std::error_code ignored;
    fs::permissions(folder / "closed", fs::perms::owner_all, ignored);
    // A link to a folder lists the folder.
    EXPECT_EQ(listGuarded(folder / "to-sub").status, ListingStatus::listed);
}

TEST(FolderListingPatterns, ATypesPatternsMatchWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* patterns;
        bool matches;
    };
    const Case cases[] = {
        {"MANDEL.BMP", "*.bmp", true},   {"mandel.bmp", "*.BMP", true}, {"a.png", "*.bmp;*.png", true},
        {"a.png", "*.bmp *.png", true},  {"a.bmpx", "*.bmp", false},    {"bmp", "*.bmp", false},
        {"a.gif", "*.bmp;*.png", false}, {"anything", "*", true},       {"a.bmp", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " against " + c.patterns);
        EXPECT_EQ(qt::matchesPatterns(c.name, c.patterns), c.matches);
    }
}

}  // namespace
}  // namespace plat::qttest
