// What the save dialog lists of a folder, found by reading the folder alone:
// readdir's entry types, and lstat where the file system gives none. No entry
// is opened or followed, so that a FIFO, /proc/kmsg or a link into a hung
// mount cannot block the listing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat::qt {

enum class EntryKind { folder, link, file };

struct FolderEntry {
    std::string name;
    EntryKind kind;
};

enum class ListingStatus {
    listed,      // the folder was read
    notFolder,   // the path names something that is not a folder
    missing,     // nothing has that name
    unreadable,  // a folder (or a path) that could not be read
};

struct FolderListing {
    ListingStatus status = ListingStatus::unreadable;
    // Folders and links first, then the rest, each by name without regard to
    // case; names that start with a dot are left out, as hidden.
    std::vector<FolderEntry> entries;
};

// Reads the folder at the path. Opening it as a folder fails at once for
// anything else, a FIFO included.
FolderListing listFolder(const std::string& path);

// The kind of an entry from readdir's type; for DT_UNKNOWN, lstat of the name
// in the folder open as folderFd.
EntryKind entryKind(unsigned char type, int folderFd, const char* name);

// Whether the name matches one of the patterns ("*.bmp;*.png", or parted by
// spaces), without regard to case: MANDEL.BMP is a "*.bmp".
bool matchesPatterns(std::string_view name, std::string_view patterns);

}  // namespace plat::qt
