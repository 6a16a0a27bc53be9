// Global and local memory: zero-filled blocks, lock counts, the failures
// tests inject, and requests beyond what the machine has.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/memory_state.h"
#include "platform/headless.h"
#include "platform/headless_system.h"
#include "platform/memory.h"

namespace plat::test {
namespace {

// Follows memory blocks by handle from allocation through locking to freeing, then checks how
// control group limits are read from files. Limits and failures set through headless outlast a
// single call, so SetUp resets them before each fixture test, and some tests reset again between
// steps. Freeing answers with the null handle on success and with the block's own handle when it
// is refused, which the checks here rely on. The last test needs no fixture, since
// controlGroupRoom is given its files as paths.
class Memory : public ::testing::Test {
protected:
    void SetUp() override { headless::reset(); }
};

TEST_F(Memory, ZeroInitBlocksAreZeroAndHaveTheirSize) {
    // The last two sizes do not fit into 16 bits, so a size cut to a WORD anywhere on the way
    // would show in GlobalSize.
    for (std::size_t size : {std::size_t{1}, std::size_t{1064}, std::size_t{85000}, std::size_t{3} << 20}) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
        ASSERT_FALSE(isNull(block)) << size;
        EXPECT_EQ(GlobalSize(block), size);
        const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block));
        ASSERT_NE(bytes, nullptr);
        EXPECT_TRUE(std::all_of(bytes, bytes + size, [](std::uint8_t b) { return b == 0; })) << size;
        GlobalUnlock(block);
        EXPECT_TRUE(isNull(GlobalFree(block)));
        // A handle stays harmless after its block is freed: it has size 0 and locks to null.
        EXPECT_EQ(GlobalSize(block), 0u) << "freed";
        EXPECT_EQ(GlobalLock(block), nullptr) << "freed";
    }
    HLOCAL local = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, 1032);
    const auto* bytes = static_cast<const std::uint8_t*>(LocalLock(local));
    ASSERT_NE(bytes, nullptr);
    EXPECT_TRUE(std::all_of(bytes, bytes + 1032, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(LocalSize(local), 1032u);
}

// Two locks raise the count to 2, and freeing is refused. The first unlock leaves 1 and gives
// TRUE, the second leaves 0 and gives FALSE. A third changes nothing: the count does not go below
// 0, or the free after it would not succeed.
TEST_F(Memory, LocksAreCountedAndALockedBlockIsNotFreed) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    void* first = GlobalLock(block);
    EXPECT_EQ(GlobalLock(block), first) << "blocks do not move";
    EXPECT_EQ(GlobalFree(block), block) << "still locked";
    EXPECT_TRUE(GlobalUnlock(block)) << "one lock left";
    EXPECT_FALSE(GlobalUnlock(block)) << "now unlocked";
    EXPECT_FALSE(GlobalUnlock(block)) << "not locked at all";
    EXPECT_TRUE(isNull(GlobalFree(block)));
    EXPECT_EQ(GlobalFree(block), block) << "already freed";

    HLOCAL local = LocalAlloc(LMEM_MOVEABLE, 8);
    LocalLock(local);
    EXPECT_EQ(LocalFree(local), local);
    LocalUnlock(local);
    EXPECT_TRUE(isNull(LocalFree(local)));
}

// One function whose failure can be set up: failNth chooses which of the coming calls fails, and
// call makes exactly one such call and tells how it went.
struct Injection {
    std::string what;
    std::function<void(int)> failNth;
    std::function<bool()> call;  // true when the call succeeded
};

TEST_F(Memory, TheNthNextCallFailsAndOnlyThatOne) {
    const std::vector<Injection> injections = {
        {"GlobalAlloc", headless::failGlobalAlloc, [] { return !isNull(GlobalAlloc(GMEM_MOVEABLE, 10)); }},
        {"LocalAlloc", headless::failLocalAlloc, [] { return !isNull(LocalAlloc(LMEM_MOVEABLE, 10)); }},
        {"GlobalLock", headless::failGlobalLock,
         [] {
             // GlobalLock is called once per round, so rounds and nth stay in step. The allocation
             // here must not use up the failure meant for the lock. GlobalFree stands left of the
             // && so that the block is freed even when the lock failed.
             HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 10);
             const bool locked = GlobalLock(block) != nullptr;
             if (locked) GlobalUnlock(block);
             // A failed lock leaves the block unlocked, so it can be freed.
             return isNull(GlobalFree(block)) && locked;
         }},
    };
    for (const Injection& injection : injections)
        for (int nth : {1, 2, 5}) {
            headless::reset();
            injection.failNth(nth);
            // With nth 5, calls 1 to 4 succeed, 5 fails, and 6 and 7 succeed again, so the failure
            // is used up once it has happened.
            for (int call = 1; call <= 7; ++call)
                EXPECT_EQ(injection.call(), call != nth) << injection.what << ": fail call " << nth << ", call " << call;
        }
    for (const Injection& injection : injections) {
        headless::reset();
        // Without the 0 after it, this 1 would make the very next call fail.
        injection.failNth(1);
        injection.failNth(0);
        EXPECT_TRUE(injection.call()) << injection.what << ": 0 cancels";
    }
}

TEST_F(Memory, ARequestBeyondFourGigabytesIsNotCutToThirtyTwoBits) {
    // 5 GB is 1 GB in 32 bits, which would fit into the memory left.
    headless::limitMemory(std::size_t{4} << 30);
    EXPECT_TRUE(isNull(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::size_t{5} << 30)));
    EXPECT_TRUE(isNull(LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, std::size_t{5} << 30)));
    // Adding even one byte of overhead to SIZE_MAX wraps round to a tiny size, which would then
    // seem to fit.
    EXPECT_TRUE(isNull(GlobalAlloc(GMEM_MOVEABLE, SIZE_MAX)));
    EXPECT_FALSE(isNull(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::size_t{1} << 20))) << "memory is still there";
}

// Of 10000 bytes the first block takes 6000. Another 6000 is refused for either kind, and a local
// block of 4000 takes the rest, so even 1 byte fails. Freeing the first block makes room for 6000
// again. A refused request must not count, or the 4000 would not fit.
TEST_F(Memory, TheMemoryLeftCountsLiveBlocksOfBothKinds) {
    headless::limitMemory(10000);
    HGLOBAL first = GlobalAlloc(GMEM_MOVEABLE, 6000);
    ASSERT_FALSE(isNull(first));
    EXPECT_TRUE(isNull(GlobalAlloc(GMEM_MOVEABLE, 6000)));
    EXPECT_TRUE(isNull(LocalAlloc(LMEM_MOVEABLE, 6000)));
    HLOCAL local = LocalAlloc(LMEM_MOVEABLE, 4000);
    EXPECT_FALSE(isNull(local)) << "exactly what is left";
    EXPECT_TRUE(isNull(GlobalAlloc(GMEM_MOVEABLE, 1)));
    GlobalFree(first);
    EXPECT_FALSE(isNull(GlobalAlloc(GMEM_MOVEABLE, 6000))) << "freed memory is there again";
    headless::reset();
    EXPECT_FALSE(isNull(GlobalAlloc(GMEM_MOVEABLE, 20000))) << "reset lifts the limit";
}

// The null handle is accepted everywhere here. Freeing it gives null, the same answer as a
// successful free, so callers need no check of their own.
TEST_F(Memory, NoBlockIsNone) {
    EXPECT_EQ(GlobalLock(HGLOBAL{}), nullptr);
    EXPECT_EQ(GlobalSize(HGLOBAL{}), 0u);
    EXPECT_TRUE(isNull(GlobalFree(HGLOBAL{})));
    EXPECT_EQ(LocalLock(HLOCAL{}), nullptr);
}

}  // namespace

// The room a control group's memory limit leaves, read from a made-up
// /proc/self/cgroup and cgroup mount.
TEST(ControlGroupMemory, TheLeastRoomOfEveryLimitedGroupOnThePath) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path root = fs::path(::testing::TempDir()) / ("cgroup_" + std::to_string(getpid()));
    auto put = [](const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text << "\n";
    };
    constexpr std::size_t MB = std::size_t{1} << 20;
    // Room is the limit less the usage: 600 - 100 = 500 MB, or 300 - 100 = 200 MB at the parent,
    // whose limit counts where the group itself has "max". In version 1 the inactive file pages
    // come off the usage first: 600 - (500 - 100) = 200 MB. A usage of 20 MB against a limit of 10
    // MB must give 0, since the unsigned difference would wrap to a huge number.
    const struct {
        const char* name;
        const char* groups;                                      // the process's /proc/self/cgroup
        std::vector<std::pair<const char*, std::string>> files;  // under the mount
        // Empty means that no limit applies, while 0 means that a limit applies and is used up.
        // The two must not be mixed up.
        std::optional<std::size_t> room;
    } cases[] = {
        {"version 2, limited",
         "0::/user/job\n",
         {{"user/job/memory.max", std::to_string(600 * MB)}, {"user/job/memory.current", std::to_string(100 * MB)}},
         500 * MB},
        {"version 2, a parent's limit is the tighter",
         "0::/user/job\n",
         {{"user/job/memory.max", "max"},
          {"user/memory.max", std::to_string(300 * MB)},
          {"user/memory.current", std::to_string(100 * MB)}},
         200 * MB},
        {"version 2 beside version 1",
         "4:memory:/\n0::/job\n",
         {{"unified/job/memory.max", std::to_string(64 * MB)}, {"unified/job/memory.current", "0"}},
         64 * MB},
        {"version 2, no limit", "0::/job\n", {{"job/memory.max", "max"}}, std::nullopt},
        {"version 1, inactive file pages given back",
         "9:cpu,cpuacct:/x\n4:memory:/job\n",
         {{"memory/job/memory.limit_in_bytes", std::to_string(600 * MB)},
          {"memory/job/memory.usage_in_bytes", std::to_string(500 * MB)},
          {"memory/job/memory.stat", "cache 1\ntotal_inactive_file " + std::to_string(100 * MB)}},
         200 * MB},
        {"version 1, usage past the limit",
         "4:memory:/job\n",
         {{"memory/job/memory.limit_in_bytes", std::to_string(10 * MB)},
          {"memory/job/memory.usage_in_bytes", std::to_string(20 * MB)}},
         0},
        {"no memory controller", "3:cpuset:/\n", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Files left from the case before could set a limit that this case does not mean to have.
        fs::remove_all(root);
        put(root / "cgroup", c.groups);
        for (const auto& [file, text] : c.files) put(root / "mnt" / file, text);
        EXPECT_EQ(plat::core::controlGroupRoom((root / "cgroup").string(), (root / "mnt").string()), c.room);
    }
    fs::remove_all(root);
}

}  // namespace plat::test
