// A folder of everything a folder listing must not open or follow: a FIFO
// (opening it blocks until a writer comes), a link to it, a dangling link, a
// link to a folder, a folder, files of both cases of one extension, a PNG, a
// text file and a hidden file. It goes with the object.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace plat::qttest {

class ListingFixtureFolder {
public:
    ListingFixtureFolder() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "spiralux-listing-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        path_ = pattern;
        fs::create_directory(path_ / "sub");
        mkfifo((path_ / "pipe").c_str(), 0600);
        fs::create_symlink(path_ / "pipe", path_ / "to-pipe");
        fs::create_symlink(path_ / "nowhere", path_ / "dangling");
        fs::create_symlink(path_ / "sub", path_ / "to-sub");
        for (const char* name : {"MANDEL.BMP", "small.bmp", "picture.png", "other.txt", ".hidden.bmp"})
            std::ofstream(path_ / name) << "x";
    }
    ~ListingFixtureFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ListingFixtureFolder(const ListingFixtureFolder&) = delete;
    ListingFixtureFolder& operator=(const ListingFixtureFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace plat::qttest
