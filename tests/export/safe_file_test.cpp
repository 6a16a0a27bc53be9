// The one file writer: what it replaces, what it refuses, what it keeps.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/core/program_state.h"
#include "app/export/safe_file.h"

namespace spiralux::testing {
namespace {

namespace fs = std::filesystem;

// Reads in binary until the end. A file that cannot be opened gives an empty string, just like an
// empty file, so the tests compare with text that is not empty.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lambda's result tells writeFileSafely whether the filling succeeded, so a failed write makes
// the whole call return false.
bool writeText(const fs::path& target, const std::string& text) {
    return writeFileSafely(target, [&](SafeFileWriter& f) { return f.write(text.data(), text.size()); });
}

// Counts what lies directly in the folder, temporaries included, which is how the tests notice one
// left behind. Subfolders count as one entry and are not entered.
std::size_t entries(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
}

// Gives each test an empty folder of its own. Targets and temporaries both lie in it, so counting
// its entries shows what a write left there.
class SafeFile : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        // A folder left by an earlier process with the same id is cleared before use.
        folder = fs::path(::testing::TempDir()) / ("safe_file_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
};

// One kind of target. make runs in an empty folder and returns the path handed to the writer.
// holder is null for refused targets, so it may be called only when written is true.
struct TargetCase {
    const char* name;
    // Makes what the target path names; returns the path to write to.
    std::function<fs::path(const fs::path& folder)> make;
    // For a link the path written to and the file that receives the contents differ, which is why
    // holder is separate from make.
    bool written;
    // Where the new contents must be found when written.
    std::function<fs::path(const fs::path& folder)> holder;
};

// Runs each case in a newly emptied folder, then checks the result, the place of the new contents,
// the kind of the target and the absence of temporaries. A refused target must come through with
// its kind unchanged.
TEST_F(SafeFile, ReplacesRegularFilesThroughLinksAndRefusesEverythingElse) {
    const TargetCase cases[] = {
        {"new file", [](const fs::path& d) { return d / "new.bmp"; }, true,
         [](const fs::path& d) { return d / "new.bmp"; }},
        {"existing file",
         [](const fs::path& d) {
             std::ofstream(d / "old.bmp") << "old";
             return d / "old.bmp";
         },
         true, [](const fs::path& d) { return d / "old.bmp"; }},
        {"link to a file in another folder",
         [](const fs::path& d) {
             fs::create_directories(d / "real");
             std::ofstream(d / "real" / "pic.bmp") << "old";
             // A relative link counts from the folder of the link, not from the working directory.
             // The writer has to resolve it that way to reach real/pic.bmp.
             fs::create_symlink("real/pic.bmp", d / "link.bmp");
             return d / "link.bmp";
         },
         true, [](const fs::path& d) { return d / "real" / "pic.bmp"; }},
        {"link to a link to a file",
         [](const fs::path& d) {
             std::ofstream(d / "end.bmp") << "old";
             // The chain mixes an absolute link with a relative one, so both forms are resolved in
             // a single write.
             fs::create_symlink(d / "end.bmp", d / "middle.bmp");
             fs::create_symlink("middle.bmp", d / "start.bmp");
             return d / "start.bmp";
         },
         true, [](const fs::path& d) { return d / "end.bmp"; }},
        {"link to a file not yet there",
         [](const fs::path& d) {
             // The link exists but its target does not. The write must create later.bmp and leave
             // the link in place.
             fs::create_symlink("later.bmp", d / "dangling.bmp");
             return d / "dangling.bmp";
         },
         true, [](const fs::path& d) { return d / "later.bmp"; }},
        {"long path",
         [](const fs::path& d) {
             fs::path deep = d;
             // Six folders of 200 characters make a path of over 1200 bytes, while each single
             // name stays within the usual limit of 255.
             for (int i = 0; i < 6; ++i) deep /= std::string(200, static_cast<char>('a' + i));
             fs::create_directories(deep);
             // The name is 250 + 4 = 254 bytes long, so a temporary named by adding ".partial" to
             // it would pass the 255-byte limit of common file systems.
             return deep / (std::string(250, 'n') + ".bmp");
         },
         true,
         [](const fs::path& d) {
             fs::path deep = d;
             for (int i = 0; i < 6; ++i) deep /= std::string(200, static_cast<char>('a' + i));
             return deep / (std::string(250, 'n') + ".bmp");
         }},
        {"UTF-8 name", [](const fs::path& d) { return d / "Bild \xc3\xa4\xe2\x82\xac.bmp"; }, true,
         [](const fs::path& d) { return d / "Bild \xc3\xa4\xe2\x82\xac.bmp"; }},
        {"FIFO",
         [](const fs::path& d) {
             // A plain open of a FIFO for writing waits for a reader, and there is none here. A
             // writer that opened the target before looking at its kind would hang the test.
             EXPECT_EQ(mkfifo((d / "fifo").c_str(), 0644), 0);
             return d / "fifo";
         },
         false, nullptr},
        {"folder",
         [](const fs::path& d) {
             fs::create_directories(d / "sub");
             return d / "sub";
         },
         false, nullptr},
        {"path ending in a slash", [](const fs::path& d) { return fs::path(d.string() + "/"); }, false, nullptr},
        {"link to a device",
         [](const fs::path& d) {
             // A device node of the test's own (a copy of the null device when
             // root may make one, else a FIFO), so that a writer that failed to
             // refuse it could replace nothing outside the test's folder.
             if (::mknod((d / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
                 // Without the right to make device nodes the case still has a target that is not
                 // a regular file, reached through the same link.
                 EXPECT_EQ(mkfifo((d / "null").c_str(), 0644), 0);
             }
             fs::create_symlink("null", d / "null.bmp");
             return d / "null.bmp";
         },
         false, nullptr},
        {"loop of links",
         [](const fs::path& d) {
             // The two links name each other, so following them never reaches a file. The writer
             // must give up instead of going round for ever.
             fs::create_symlink("b", d / "a");
             fs::create_symlink("a", d / "b");
             return d / "a";
         },
         false, nullptr},
        {"socket",
         [](const fs::path& d) {
             const fs::path path = d / "sock";
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // Copies at most one byte less than the array holds. As the structure starts zeroed,
             // the path keeps its terminating null even when it is cut.
             std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
             // Binding is what creates the socket's name in the folder. The name stays after the
             // descriptor is closed, so the target is still there for the writer.
             EXPECT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(s);
             return path;
         },
         false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting empty keeps files of one case from affecting the next, above all in the search
        // for temporaries below.
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path target = c.make(folder);
        struct stat before {};
        // lstat looks at a link itself, so a dangling link or a loop counts as existing and its
        // kind can be compared afterwards. For a new file the comparison is skipped.
        const bool existed = ::lstat(target.c_str(), &before) == 0;
        EXPECT_EQ(writeText(target, "new picture"), c.written);
        if (c.written) {
            EXPECT_EQ(contents(c.holder(folder)), "new picture");
            // symlink_status does not follow links either, so the holder itself has to be a
            // regular file.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.holder(folder))));
        }
        // A writer that renamed its temporary over a link would turn the link into a regular file.
        // This comparison catches that even though the contents would read back correctly.
        if (existed) {
            struct stat after {};
            ASSERT_EQ(::lstat(target.c_str(), &after), 0);
            EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << "the target keeps its kind";
        }
        // Goes through subfolders too, because behind a link the temporary may lie in the folder
        // of the real file and not beside the link.
        for (const auto& e : fs::recursive_directory_iterator(folder))
            EXPECT_EQ(e.path().filename().string().find(".partial"), std::string::npos) << e.path();
    }
}

TEST_F(SafeFile, KeepsThePermissionBitsOfTheFileItReplaces) {
    // Bits the user's umask would take from a new file are kept all the same.
    const mode_t umaskBefore = ::umask(022);
    // With umask 022 a new file asked for as 0666 or 0664 would come out as 0644, so those modes
    // show that the bits are set explicitly. Mode 0444 shows that a file without write permission
    // is still replaced: a rename needs rights on the folder, not on the file.
    for (const mode_t mode : {0600, 0640, 0755, 0444, 0666, 0664}) {
        SCOPED_TRACE(mode);
        const fs::path target = folder / "private.bmp";
        // The file of the previous round may be read-only. Unless the test runs as root, the
        // stream below could not open it again.
        fs::remove(target);
        std::ofstream(target) << "old";
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        ASSERT_TRUE(writeText(target, "new"));
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        // The mask drops the file type and keeps the permission, set-id and sticky bits, so an
        // added special bit would fail as well.
        EXPECT_EQ(st.st_mode & 07777, mode);
    }
    ::umask(umaskBefore);
}

// Covers two ways of not finishing: a fill function that reports failure, and a writer destroyed
// without a commit.
TEST_F(SafeFile, AFailedFillLeavesTheOldFileAndNoTemporary) {
    const fs::path target = folder / "kept.bmp";
    std::ofstream(target) << "old";
    // The write itself succeeds and the lambda then returns false. Bytes are therefore already in
    // the temporary when the replacement is called off.
    EXPECT_FALSE(writeFileSafely(target, [](SafeFileWriter& f) { return f.write("half", 4) && false; }));
    EXPECT_EQ(contents(target), "old");
    EXPECT_EQ(entries(folder), 1u);
    {
        // Used directly, without writeFileSafely, so that the folder can be looked at while the
        // temporary exists. The end of the block destroys the writer, and that must remove the
        // temporary.
        SafeFileWriter abandoned(target);
        ASSERT_TRUE(abandoned.isOpen());
        EXPECT_TRUE(abandoned.write("x", 1));
        EXPECT_EQ(entries(folder), 2u) << "the temporary lies beside the target";
    }
    EXPECT_EQ(entries(folder), 1u);
    EXPECT_EQ(contents(target), "old");
}

// Every write to /dev/full fails for lack of space, which gives the error of a full disk without
// filling one.
TEST_F(SafeFile, AFullDiskIsAFailure) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // The temporary cannot be /dev/full, but its descriptor can be pointed there.
    const fs::path target = folder / "kept.bmp";
    std::ofstream(target) << "old";
    SafeFileWriter writer(target);
    ASSERT_TRUE(writer.isOpen());
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    // dup2 puts /dev/full behind the descriptor number the writer already holds. The temporary
    // keeps its name in the folder, so its removal can still be checked.
    ASSERT_GE(::dup2(full, writer.descriptor()), 0);
    ::close(full);
    EXPECT_FALSE(writer.write("data", 4));
    // The failed write must be remembered: a commit that went ahead would replace the old file
    // with an incomplete one.
    EXPECT_FALSE(writer.commit());
    EXPECT_EQ(contents(target), "old");
    // The writer is still in scope here, so the temporary has to be gone by the failed commit and
    // not merely by the destructor.
    EXPECT_EQ(entries(folder), 1u);
}

// Files held for the end of a run replace their targets only when released:
// discarded (the run failed), they leave the targets and no temporary.
TEST_F(SafeFile, HeldFilesReplaceTheirTargetsOnlyWhenReleased) {
    for (const bool release : {true, false}) {
        SCOPED_TRACE(release ? "released" : "discarded");
        std::ofstream(folder / "a.bmp") << "old a";
        std::ofstream(folder / "b.flm") << "old b";
        {
            // Declared in an inner block because its destruction is part of the test: in the round
            // without release, leaving the block must discard the three temporaries.
            HeldFiles held;
            // While this pointer is set, finished files are handed to held instead of being
            // renamed. writeText still returns true, meaning that the contents are complete and
            // not that the target has changed.
            program().files.heldFiles = &held;
            EXPECT_TRUE(writeText(folder / "a.bmp", "new a"));
            EXPECT_TRUE(writeText(folder / "b.flm", "new b"));
            EXPECT_TRUE(writeText(folder / "c.gif", "new c"));
            // Cleared while held is still alive, so the program keeps no pointer to a local object
            // that is gone after the block.
            program().files.heldFiles = nullptr;
            EXPECT_EQ(contents(folder / "a.bmp"), "old a") << "held, not yet renamed";
            EXPECT_FALSE(fs::exists(folder / "c.gif"));
            EXPECT_EQ(entries(folder), 5u) << "three temporaries beside the two targets";
            if (release) {
                EXPECT_TRUE(held.release());
            }
        }
        EXPECT_EQ(contents(folder / "a.bmp"), release ? "new a" : "old a");
        EXPECT_EQ(contents(folder / "b.flm"), release ? "new b" : "old b");
        EXPECT_EQ(fs::exists(folder / "c.gif"), release);
        // Released, the folder holds a, b and the new c, which makes 3. Discarded, it holds just a
        // and b.
        EXPECT_EQ(entries(folder), release ? 3u : 2u) << "no temporary is left";
        // The next round expects c.gif to be absent at first. Removing a name that does not exist
        // is no error here.
        fs::remove(folder / "c.gif");
    }
}

// The owner and group of a replaced file stay where the process may give
// them; where it may not, no set-id bit passes to the new owner.
TEST_F(SafeFile, AReplacedFileKeepsItsOwnerOrLosesItsSetIdBits) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another owner";
    const fs::path target = folder / "setuid.bmp";
    // Root without CAP_CHOWN keeps CAP_FSETID: its writes leave set-id bits
    // that only the writer itself can drop.
    const struct {
        const char* who;
        // Also used as the group id when it is not 0.
        uid_t runAs;  // 0: root, who may give the file to its owner
        bool mayChown;
        const char* owner;
        // Mode 06751 is set-user-id and set-group-id on top of 0751. Where the owner cannot be
        // kept, the expected 0751 shows that those two bits go and the ordinary ones stay.
        mode_t mode;
    } cases[] = {{"root", 0, true, "12345 23456", 06751},
                 {"root without CAP_CHOWN", 0, false, "0 0", 0751},
                 {"nobody", 65534, false, "65534 65534", 0751}};
    ::chmod(folder.c_str(), 0777);
    // The folder was opened to everyone just above because the process running as 65534 must
    // create its temporary there and rename it over a file it does not own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        std::ofstream(target) << "old";
        // The owner is changed before the mode because Linux clears the set-id bits of an
        // executable file on chown, even for root. In the other order the file would start without
        // them.
        ASSERT_EQ(::chown(target.c_str(), 12345, 23456), 0);
        ASSERT_EQ(::chmod(target.c_str(), 06751), 0);
        // The write runs in a child because giving up root cannot be undone. The parent stays root
        // and can prepare the next case and inspect the result.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The groups go first and the user last: once the user id has changed, the process no
            // longer has the right to change its groups.
            if (c.runAs != 0 && (::setgroups(0, nullptr) != 0 || ::setgid(c.runAs) != 0 || ::setuid(c.runAs) != 0))
                ::_exit(3);
            if (c.runAs == 0 && !c.mayChown) {
                __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
                // Version 3 of the capability interface passes 64 bits as two 32-bit halves, so
                // the call needs an array of two.
                __user_cap_data_struct data[2] = {};
                if (::syscall(SYS_capget, &head, data) != 0) ::_exit(5);
                // Only the effective bit is cleared, as that is the one the kernel checks on
                // chown. The other capabilities stay as they were read.
                data[0].effective &= ~(1u << CAP_CHOWN);
                if (::syscall(SYS_capset, &head, data) != 0) ::_exit(5);
            }
            ::_exit(writeText(target, "new") ? 0 : 4);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child leaves through _exit, which skips the test framework's cleanup, and reports by
        // number: 3 for the change of user, 4 for the write, 5 for the capabilities.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << WEXITSTATUS(status);
        struct stat st;
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(std::to_string(st.st_uid) + " " + std::to_string(st.st_gid), c.owner);
        EXPECT_EQ(st.st_mode & 07777, c.mode) << std::oct << (st.st_mode & 07777);
        EXPECT_EQ(contents(target), "new");
    }
}

// A file of several hard links: the name written gets a new file, the other
// links keep the old contents.
TEST_F(SafeFile, AHardLinkKeepsTheOldContents) {
    std::ofstream(folder / "one.bmp") << "old";
    // Both names now share one file. Writing into it in place would change the text under both,
    // while renaming a new file over one.bmp detaches just that name.
    fs::create_hard_link(folder / "one.bmp", folder / "two.bmp");
    EXPECT_TRUE(writeText(folder / "one.bmp", "new"));
    EXPECT_EQ(contents(folder / "one.bmp"), "new");
    EXPECT_EQ(contents(folder / "two.bmp"), "old");
}

// For each signal a child opens a temporary and signals itself halfway through. Death by a signal
// runs no destructors, so the cleanup has to come from what removeTemporaryOnSignals installed.
TEST_F(SafeFile, ATerminatingSignalRemovesTheTemporary) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM}) {
        SCOPED_TRACE(signal);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Has to come before the signal is sent, as by default each of these signals ends the
            // process at once and the temporary would stay.
            removeTemporaryOnSignals();
            SafeFileWriter writer(folder / "interrupted.bmp");
            if (!writer.isOpen() || !writer.write("part", 4)) ::_exit(3);
            ::kill(::getpid(), signal);
            ::_exit(4);  // the signal did not end the process
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The process must still die by the signal and not exit with a code, so that a shell or
        // parent sees the true cause.
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(entries(folder), 0u) << "the temporary is gone, and no target was made";
    }
}

}  // namespace
}  // namespace spiralux::testing
