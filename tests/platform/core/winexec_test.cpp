// WinExec: the running executable itself is started with the rest of the
// line as its one argument, byte for byte, and ended children are reaped.
// This test program is that executable: started with the marker variable,
// it writes what it received into the file the variable names and ends.
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "platform/headless.h"
#include "platform/headless_system.h"
#include "platform/messages.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

// Both sides share this name: the fixture sets it to the output path, a started copy finds it in
// its environment, and main branches on it before any test code runs.
constexpr const char* marker = "SPIRALUX_WINEXEC_TEST_OUTPUT";

// The child's side: the argument count, a line break, then argv[1] as it came.
int reportArguments(const char* file, int argc, char** argv) {
    // The text is written under a second name and then renamed, so a file under the final name is
    // complete. The exit code is 0 only when the rename worked, and the tests compare that code.
    const std::string temporary = std::string(file) + ".part";
    {
        // The inner block ends the stream's life, which flushes and closes the file before the
        // rename below.
        std::ofstream out(temporary, std::ios::binary);
        out << argc << '\n';
        if (argc > 1) out << argv[1];
    }
    return std::rename(temporary.c_str(), file) == 0 ? 0 : 1;
}

}  // namespace

namespace plat::test {
namespace {

namespace fs = std::filesystem;

class WinExecTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        // The process id keeps two runs of this program at the same time from sharing one file.
        output = fs::temp_directory_path() / ("spiralux-winexec-" + std::to_string(getpid()));
        fs::remove(output);
        setenv(marker, output.c_str(), 1);
    }
    void TearDown() override {
        unsetenv(marker);
        // Waiting comes before the removal; a child still running could otherwise create the file
        // again afterwards.
        headless::waitForStartedProcesses();
        fs::remove(output);
    }
    // What the child received: its argument count and argv[1].
    std::pair<int, std::string> received() {
        std::ifstream in(output, std::ios::binary);
        int argc = 0;
        in >> argc;
        // The number's extraction stops at the line break, and this takes that single byte. Blanks
        // at the start of the argument therefore survive: "2\n  x" gives 2 and "  x".
        in.get();
        // Stream buffer iterators hand over raw bytes and skip no whitespace, as the byte-for-byte
        // comparison needs.
        return {argc, std::string(std::istreambuf_iterator<char>(in), {})};
    }
    fs::path output;
};

struct LineCase {
    std::string what;
    std::string line;
    std::string argument;
};

TEST_F(WinExecTest, TheChildReceivesTheRestOfTheLineIntact) {
    headless::startRealProcesses(true);
    for (const LineCase& c : {
             LineCase{"a settings line", "spiralux 1 154 64 -0.700000000000000000 0 3",
                      "1 154 64 -0.700000000000000000 0 3"},
             LineCase{"blanks inside and at the end", "spiralux a  b\tc  ", "a  b\tc  "},
             LineCase{"several blanks after the name", "spiralux   x", "x"},
             LineCase{"bytes of 128 and above", "spiralux caf\xc3\xa9 \x80\xff\xa0z", "caf\xc3\xa9 \x80\xff\xa0z"},
             LineCase{"quotes and shell characters", "spiralux \"a b\" 'c' $HOME;|*", "\"a b\" 'c' $HOME;|*"},
             LineCase{"only the name", "spiralux", ""},
         }) {
        // The last case's file goes first, so that a child that wrote nothing cannot pass on old
        // content.
        fs::remove(output);
        ASSERT_GE(WinExec(c.line.c_str(), SW_SHOWNORMAL), 32u) << c.what;
        // One zero means that exactly one child was started and that its rename succeeded. Only
        // after this wait may the file be read.
        ASSERT_EQ(headless::waitForStartedProcesses(), std::vector<int>{0}) << c.what;
        const auto [argc, argument] = received();
        // The count is the program name plus the rest of the line. It matters for "only the name":
        // with a count of 1 the argument would read back as empty too, so the text alone could not
        // tell the two apart.
        EXPECT_EQ(argc, 2) << c.what << ": always exactly one argument";
        EXPECT_EQ(argument, c.argument) << c.what;
    }
}

TEST_F(WinExecTest, ALineWithoutAProgramStartsNothing) {
    headless::startRealProcesses(true);
    for (const char* line : {"", "   ", "\t"}) EXPECT_EQ(WinExec(line, SW_SHOWNORMAL), 2u) << '"' << line << '"';
    EXPECT_EQ(WinExec(nullptr, SW_SHOWNORMAL), 2u);
    EXPECT_TRUE(headless::waitForStartedProcesses().empty());
}

TEST_F(WinExecTest, HeadlessRecordsTheLineAndStartsNothingUnlessAsked) {
    EXPECT_EQ(WinExec("spiralux 1 2 3", SW_SHOWNORMAL), 33u);
    headless::failWinExec(8);
    EXPECT_EQ(WinExec("spiralux 4", SW_SHOWNORMAL), 8u);
    EXPECT_EQ(WinExec("spiralux 5", SW_SHOWNORMAL), 33u) << "only the next call fails";
    // The call made to fail is recorded like the others, in the order of the calls.
    EXPECT_EQ(headless::processesStarted(), (std::vector<std::string>{"spiralux 1 2 3", "spiralux 4", "spiralux 5"}));
    EXPECT_TRUE(headless::waitForStartedProcesses().empty());
    EXPECT_FALSE(fs::exists(output));
}

// The children of this process, from /proc.
std::vector<pid_t> children() {
    std::ifstream in("/proc/self/task/" + std::to_string(getpid()) + "/children");
    std::vector<pid_t> pids;
    for (pid_t pid; in >> pid;) pids.push_back(pid);
    return pids;
}

// The state letter stands two places after the parenthesis that closes the command name. The name
// may hold blanks and parentheses itself, so the last one is looked for: "7 (a) b) Z 1" gives 'Z'.
// A process that is gone, or a line too short, gives '?'.
char processState(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
}

TEST_F(WinExecTest, AnEndedChildIsReapedByTheNextQueueReadOrCall) {
    if (!fs::exists("/proc/self/task/" + std::to_string(getpid()) + "/children"))
        GTEST_SKIP() << "no child list in /proc";
    struct Case {
        const char* what;
        void (*next)();
    };
    const Case cases[] = {
        {"a read of the queue",
         [] {
             MSG msg;
             PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE);
         }},
        {"the next WinExec",
         [] {
             // With real processes off, this call starts no child of its own, so the list of exit
             // codes checked below still holds just the first child's.
             headless::startRealProcesses(false);
             WinExec("spiralux second", SW_SHOWNORMAL);
         }},
    };
    for (const Case& c : cases) {
        headless::startRealProcesses(true);
        // WinExec returns no process id, so the child is found as the one entry that is in the
        // list after the call and not before it.
        const std::vector<pid_t> before = children();
        ASSERT_GE(WinExec("spiralux first", SW_SHOWNORMAL), 32u) << c.what;
        pid_t child = 0;
        for (pid_t pid : children())
            if (std::find(before.begin(), before.end(), pid) == before.end()) child = pid;
        ASSERT_NE(child, 0) << c.what;
        while (processState(child) != 'Z') std::this_thread::yield();  // it has ended, not yet reaped

        c.next();
        const std::vector<pid_t> after = children();
        EXPECT_EQ(std::find(after.begin(), after.end(), child), after.end()) << c.what << ": no zombie left";
        EXPECT_EQ(headless::waitForStartedProcesses(), std::vector<int>{0}) << c.what << ": its exit code is kept";
    }
}

}  // namespace
}  // namespace plat::test

int main(int argc, char** argv) {
    // This has to come before the tests run: a started copy that ran them would start further
    // copies of itself.
    if (const char* file = std::getenv(marker)) return reportArguments(file, argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
