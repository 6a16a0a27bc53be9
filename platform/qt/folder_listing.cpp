/*
 * Reads one folder into a sorted list and tests names against wildcard patterns. listFolder opens
 * the folder, turns each entry's type into a kind through entryKind, and sorts once reading has
 * ended. A failure becomes a status, with no entries beside it. matchesPatterns stands apart and
 * works on the name's text alone.
 */
#include "platform/qt/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace plat::qt {

namespace {

struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};

ListingStatus statusOf(int error) {
    switch (error) {
        case ENOTDIR:
            return ListingStatus::notFolder;
        case ENOENT:
            return ListingStatus::missing;
        default:
            return ListingStatus::unreadable;
    }
}

// Folders and links before the rest.
int rank(EntryKind kind) { return kind == EntryKind::file ? 1 : 0; }

}  // namespace

EntryKind entryKind(unsigned char type, int folderFd, const char* name) {
    if (type == DT_UNKNOWN) {
        // Some file systems give no type. A name that cannot be examined, say because it was
        // removed after readdir returned it, counts as a file.
        struct stat info {};
        if (fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return EntryKind::file;
        if (S_ISDIR(info.st_mode)) return EntryKind::folder;
        if (S_ISLNK(info.st_mode)) return EntryKind::link;
        return EntryKind::file;
    }
    if (type == DT_DIR) return EntryKind::folder;
    if (type == DT_LNK) return EntryKind::link;
    return EntryKind::file;
}

FolderListing listFolder(const std::string& path) {
    FolderListing listing;
    // opendir opens with O_DIRECTORY: a path that is not a folder fails
    // before anything is opened.
    const std::unique_ptr<DIR, FolderCloser> folder(opendir(path.c_str()));
    if (!folder) {
        listing.status = statusOf(errno);
        return listing;
    }
    // The descriptor belongs to the DIR, whose closedir closes it; it must not be closed
    // separately.
    const int folderFd = dirfd(folder.get());
    for (;;) {
        // readdir returns null both at the end and on failure, and only errno tells them apart, so
        // it is cleared before each call.
        errno = 0;
        const dirent* entry = readdir(folder.get());
        if (!entry) {
            // A folder that fails part way through shows nothing rather than a part.
            if (errno != 0) {
                listing.entries.clear();
                listing.status = ListingStatus::unreadable;
                return listing;
            }
            break;
        }
        if (entry->d_name[0] == '.') continue;  // ".", ".." and hidden names
        listing.entries.push_back(FolderEntry{entry->d_name, entryKind(entry->d_type, folderFd, entry->d_name)});
    }
    std::sort(listing.entries.begin(), listing.entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        if (rank(a.kind) != rank(b.kind)) return rank(a.kind) < rank(b.kind);
        const int order = strcasecmp(a.name.c_str(), b.name.c_str());
        // Names equal but for case fall back to byte order, so "README" always precedes "readme".
        return order != 0 ? order < 0 : a.name < b.name;
    });
    listing.status = ListingStatus::listed;
    return listing;
}

bool matchesPatterns(std::string_view name, std::string_view patterns) {
    const std::string text(name);
    while (!patterns.empty()) {
        const std::size_t end = std::min(patterns.find_first_of("; "), patterns.size());
        std::string_view pattern = patterns.substr(0, end);
        // Drops the pattern and its separator; the bound keeps the last pattern, which has none,
        // from overrunning. "*.bmp; *.png" yields "*.bmp", an empty piece that is skipped, then
        // "*.png".
        patterns.remove_prefix(std::min(end + 1, patterns.size()));
        if (!pattern.empty() && fnmatch(std::string(pattern).c_str(), text.c_str(), FNM_CASEFOLD) == 0) return true;
    }
    return false;
}

}  // namespace plat::qt
