#include "app/export/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <vector>

#include "app/core/program_state.h"
#include "platform/files.h"

namespace spiralux {

namespace {

// Where a target resolved to: its folder, its name there, and the permission
// bits, owner and group of the file it replaces.
struct ResolvedTarget {
    std::string folder;
    std::string name;
    std::optional<mode_t> mode;
    uid_t owner = 0;
    gid_t group = 0;
};

constexpr int maxLinkHops = 40;

std::optional<std::string> readLink(const std::string& path) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0) return std::nullopt;
        if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(n));
        if (buffer.size() > (1u << 20)) return std::nullopt;
        buffer.resize(buffer.size() * 2);
    }
}

std::optional<ResolvedTarget> split(const std::string& path, const struct stat* existing) {
    const std::size_t slash = path.rfind('/');
    ResolvedTarget t;
    t.folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    t.name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (existing) {
        t.mode = existing->st_mode & 07777;
        t.owner = existing->st_uid;
        t.group = existing->st_gid;
    }
    if (t.name.empty() || t.name == "." || t.name == "..") return std::nullopt;
    return t;
}

// Follows symbolic links to the file that is to be replaced; nothing for a
// target that exists and is not a regular file, or that cannot be examined.
std::optional<ResolvedTarget> resolve(std::string path) {
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT) return std::nullopt;
            return split(path, nullptr);
        }
        if (S_ISLNK(st.st_mode)) {
            auto link = readLink(path);
            if (!link || link->empty()) return std::nullopt;
            if ((*link)[0] != '/') {
                const std::size_t slash = path.rfind('/');
                if (slash != std::string::npos) *link = path.substr(0, slash + 1) + *link;
            }
            path = std::move(*link);
            continue;
        }
        if (!S_ISREG(st.st_mode)) return std::nullopt;
        return split(path, &st);
    }
    return std::nullopt;  // a loop of links
}

// The temporaries under way, for the signal handler: their folder's
// descriptor and name. A slot is in use while its folder is not -1.
struct PendingTemporary {
    std::atomic<int> folder{-1};
    char name[64] = {};
};
std::array<PendingTemporary, 8> pending;

void rememberTemporary(int folder, const std::string& name) {
    for (auto& slot : pending) {
        int expected = -1;
        if (name.size() >= sizeof slot.name) return;
        // Claim the slot with a placeholder, fill the name, then publish the folder.
        if (slot.folder.compare_exchange_strong(expected, -2)) {
            std::memcpy(slot.name, name.c_str(), name.size() + 1);
            slot.folder.store(folder);
            return;
        }
    }
}

void forgetTemporary(int folder, const std::string& name) {
    for (auto& slot : pending)
        if (slot.folder.load() == folder && name == slot.name) {
            slot.folder.store(-1);
            return;
        }
}

// The signals that end the program and remove the temporaries on their way.
constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM};

// Holds the ending signals back while a temporary is created and noted, so
// that none arrives between the two and leaves the file behind.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int ending : endingSignals) sigaddset(&held, ending);
        pthread_sigmask(SIG_BLOCK, &held, &before_);
    }
    ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t before_;
};

extern "C" void removeTemporariesAndStop(int signal) {
    for (auto& slot : pending) {
        const int folder = slot.folder.load();
        if (folder >= 0) ::unlinkat(folder, slot.name, 0);
    }
    std::raise(signal);  // the handler was reset: the signal now ends the process
}

// The replaced file's owner and group where the process may give them, then
// its permission bits; set-user-id and set-group-id only with the owner and
// group they were set for, never for another.
bool takeOverOwnerAndMode(int file, const ResolvedTarget& old) {
    struct stat made;
    if (::fstat(file, &made) != 0) return false;
    bool ownerKept = made.st_uid == old.owner, groupKept = made.st_gid == old.group;
    if (!ownerKept || !groupKept) {
        if (::fchown(file, old.owner, old.group) == 0) {
            ownerKept = groupKept = true;
        } else if (!groupKept && ::fchown(file, static_cast<uid_t>(-1), old.group) == 0) {
            groupKept = true;
        }
    }
    mode_t mode = *old.mode;
    if (!ownerKept) mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
    if (!groupKept) mode &= ~static_cast<mode_t>(S_ISGID);
    return ::fchmod(file, mode) == 0;
}

}  // namespace

SafeFileWriter::SafeFileWriter(const std::string& target) {
    auto resolved = resolve(target);
    if (!resolved) return;
    folder_ = ::open(resolved->folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0 || !plat::FileCreationAllowed()) return;
    name_ = std::move(resolved->name);
    // Created no more open than the file it replaces; its bits are set exactly below.
    const mode_t mode = resolved->mode ? (*resolved->mode & 0777) : 0666;
    const EndingSignalsHeld held;
    for (int attempt = 0; attempt < 100 && file_ < 0; ++attempt) {
        temporary_ = ".spiralux-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".partial";
        do file_ = ::openat(folder_, temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        while (file_ < 0 && errno == EINTR);
        if (file_ < 0 && errno != EEXIST) break;
    }
    if (file_ < 0) return;
    rememberTemporary(folder_, temporary_);
    if (resolved->mode && !takeOverOwnerAndMode(file_, *resolved)) discard();
}

SafeFileWriter::~SafeFileWriter() {
    discard();
    if (folder_ >= 0) ::close(folder_);
}

bool SafeFileWriter::write(const void* data, std::size_t size) {
    if (file_ < 0 || failed_) return false;
    if (!plat::FileWriteAllowed()) {
        failed_ = true;
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(file_, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed_ = true;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool SafeFileWriter::commit() {
    if (file_ < 0) return false;
    bool ok = !failed_ && ::fsync(file_) == 0;
    ok = ::close(file_) == 0 && ok;
    file_ = -1;
    if (HeldFiles* held = program().files.heldFiles; ok && held) {
        // Finished: it waits beside the target for the end of the run.
        held->hold(folder_, std::move(temporary_), std::move(name_));
        folder_ = -1;
        temporary_.clear();
        return true;
    }
    if (ok && ::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) == 0) {
        forgetTemporary(folder_, temporary_);
        temporary_.clear();
        ::fsync(folder_);  // the rename itself; some file systems cannot sync a folder
        return true;
    }
    discard();
    return false;
}

void SafeFileWriter::discard() {
    if (file_ >= 0) {
        ::close(file_);
        file_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlinkat(folder_, temporary_.c_str(), 0);
        forgetTemporary(folder_, temporary_);
        temporary_.clear();
    }
}

HeldFiles::~HeldFiles() { discard(); }

void HeldFiles::hold(int folder, std::string temporary, std::string target) {
    held_.push_back(Held{folder, std::move(temporary), std::move(target)});
}

bool HeldFiles::release() {
    bool all = true;
    for (Held& h : held_) {
        if (::renameat(h.folder, h.temporary.c_str(), h.folder, h.target.c_str()) == 0) {
            forgetTemporary(h.folder, h.temporary);
            ::fsync(h.folder);
            ::close(h.folder);
            h.folder = -1;
        } else {
            all = false;
        }
    }
    discard();
    return all;
}

void HeldFiles::discard() {
    for (Held& h : held_) {
        if (h.folder < 0) continue;
        ::unlinkat(h.folder, h.temporary.c_str(), 0);
        forgetTemporary(h.folder, h.temporary);
        ::close(h.folder);
    }
    held_.clear();
}

bool writeFileSafely(const std::string& target, const std::function<bool(SafeFileWriter&)>& fill) {
    SafeFileWriter writer(target);
    return writer.isOpen() && fill(writer) && writer.commit();
}

void removeTemporaryOnSignals() {
    struct sigaction action {};
    action.sa_handler = removeTemporariesAndStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (const int ending : endingSignals) sigaction(ending, &action, nullptr);
    // Past the file-size limit a write then fails (EFBIG) and the writer says so.
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace spiralux
