// File access through the layer's own handles: only files the program
// opened can be read, written or closed. Paths are ordinary paths.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "platform/core/state.h"
#include "platform/files.h"

namespace plat {

namespace {

constexpr UINT ioError = static_cast<UINT>(-1);

// Error codes of the old system for what open reported.
WORD errorCode(int error) {
    switch (error) {
        case ENOENT:
            return 2;  // file not found
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return 3;  // path not found
        case EMFILE:
        case ENFILE:
            return 4;  // too many open files
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
            return 5;  // access denied
        default:
            return 31;  // general failure
    }
}

// The full path as far as it fits, always ended by a 0.
void fillPathName(OFSTRUCT& info, const char* path) {
    std::string full = path;
    if (path[0] != '/') {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd)) full = std::string(cwd) + "/" + path;
    }
    const std::size_t n = std::min(full.size(), sizeof info.szPathName - 1);
    std::memcpy(info.szPathName, full.data(), n);
    info.szPathName[n] = '\0';
}

// Whether the folder the path names its file in exists (the system says
// "not found" for a missing file and a missing folder alike).
bool folderExists(const char* path) {
    const std::string p(path);
    const std::size_t slash = p.rfind('/');
    if (slash == std::string::npos) return true;
    struct stat st;
    return stat(slash == 0 ? "/" : p.substr(0, slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

core::OpenFileRecord* fileOf(HFILE file) {
    if (file <= 0 || file > 0xFFFF) return nullptr;
    return core::state().files.files.find(static_cast<std::uint16_t>(file));
}

int openFlags(UINT style) {
    const int access = (style & OF_READWRITE) ? O_RDWR : (style & OF_WRITE) ? O_WRONLY : O_RDONLY;
    if (style & OF_CREATE) return O_CREAT | O_TRUNC | (access == O_RDONLY ? O_WRONLY : access);
    return access;
}

}  // namespace

HFILE OpenFile(const char* path, OFSTRUCT* info, UINT style) {
    OFSTRUCT scratch{};
    OFSTRUCT& out = info ? *info : scratch;
    out = OFSTRUCT{};
    out.cBytes = static_cast<BYTE>(sizeof(OFSTRUCT));
    out.fFixedDisk = 1;
    if (!path || !*path) {
        out.nErrCode = 2;
        return HFILE_ERROR;
    }
    fillPathName(out, path);

    // Opened without waiting (a FIFO with no writer would block the open for
    // ever); a reader then takes nothing but a regular file.
    int fd;
    do fd = ::open(path, openFlags(style) | O_CLOEXEC | O_NONBLOCK, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        out.nErrCode = errno == ENOENT && !folderExists(path) ? 3 : errorCode(errno);
        return HFILE_ERROR;
    }
    core::OpenFileRecord record(fd);
    struct stat st;
    const bool reading = (style & (OF_WRITE | OF_READWRITE | OF_CREATE)) == 0;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || (reading && !S_ISREG(st.st_mode))) {
        out.nErrCode = 5;
        return HFILE_ERROR;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (style & OF_EXIST) return 0;  // it can be opened; nothing stays open
    const std::uint16_t handle = core::state().files.files.add(std::move(record));
    if (handle == 0) {
        out.nErrCode = 4;
        return HFILE_ERROR;
    }
    return handle;
}

UINT _lread(HFILE file, void* buffer, UINT count) {
    core::OpenFileRecord* f = fileOf(file);
    if (!f || (!buffer && count > 0)) return ioError;
    auto* bytes = static_cast<unsigned char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t n = ::read(f->fd(), bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return done > 0 ? done : ioError;
        if (n == 0) break;  // end of file
        done += static_cast<UINT>(n);
    }
    return done;
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
    core::OpenFileRecord* f = fileOf(file);
    if (!f || (!buffer && count > 0)) return ioError;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t n = ::write(f->fd(), bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // A full disk is a short write; any other error with nothing written is an error.
            const bool full = errno == ENOSPC || errno == EFBIG || errno == EDQUOT;
            return full || done > 0 ? done : ioError;
        }
        if (n == 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

HFILE _lclose(HFILE file) {
    core::OpenFileRecord* f = fileOf(file);
    if (!f) return HFILE_ERROR;
    const bool closed = f->close();
    core::state().files.files.remove(static_cast<std::uint16_t>(file));
    return closed ? 0 : HFILE_ERROR;
}

namespace {
// Counts a call down; true for the one that is to be refused.
bool refusedNow(int& callsToGo) {
    if (callsToGo <= 0) return false;
    return --callsToGo == 0;
}
}  // namespace

bool FileCreationAllowed() { return !refusedNow(core::state().files.refuseCreationIn); }
bool FileWriteAllowed() { return !refusedNow(core::state().files.refuseWriteIn); }

}  // namespace plat
