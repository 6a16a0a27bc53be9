// WinExec in its safe form: it starts the running executable itself, never
// a program found by name, with the rest of the command line as its one
// argument. Children are reaped without a SIGCHLD handler: every read of the
// message queue collects those that have ended, and the backend is told of
// each start so that an idle desktop wakes when one ends.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/process_state.h"
#include "platform/core/state.h"
#include "platform/system.h"

extern char** environ;

namespace plat {

namespace {

constexpr UINT started = 33;

// A process started, and its exit code once it has been reaped (-1 when it
// did not exit normally).
struct Child {
    pid_t pid;
    std::optional<int> exitCode;
};

int exitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// The processes started since the last waitForStartedProcesses; they belong
// to the process, not to the model.
std::vector<Child>& children() {
    static std::vector<Child> started;
    return started;
}

UINT errorCode(int error) {
    switch (error) {
        case ENOENT:
            return 2;  // file not found
        case EACCES:
            return 5;  // access denied
        default:
            return 8;  // not enough memory, and everything else
    }
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string executablePath() {
    std::string path(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) return "spiralux";
    path.resize(static_cast<std::size_t>(n));
    return path;
}

UINT start(std::string argument) {
    std::string program = executablePath();
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    pid_t pid;
    const int error = posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ);
    if (error != 0) return errorCode(error);
    children().push_back(Child{pid, std::nullopt});
    backend().processStarted(pid);
    return started;
}

}  // namespace

void core::reapEndedProcesses() {
    for (Child& child : children()) {
        if (child.exitCode) continue;
        int status = 0;
        const pid_t r = waitpid(child.pid, &status, WNOHANG);
        if (r == child.pid)
            child.exitCode = exitCodeOf(status);
        else if (r < 0 && errno == ECHILD)
            child.exitCode = -1;
    }
    // Those reaped long ago are forgotten; the latest stay for a test to read.
    constexpr std::size_t kept = 64;
    std::vector<Child>& all = children();
    if (all.size() > kept && all.front().exitCode) all.erase(all.begin());
}

UINT WinExec(const char* commandLine, int) {
    core::reapEndedProcesses();
    if (!commandLine) return 2;
    // The first word names the program; the blanks after it separate; the
    // rest goes on byte for byte.
    const std::string_view line(commandLine);
    std::size_t at = 0;
    while (at < line.size() && isBlank(line[at])) ++at;
    if (at == line.size()) return 2;
    while (at < line.size() && !isBlank(line[at])) ++at;
    while (at < line.size() && isBlank(line[at])) ++at;
    std::string argument(line.substr(at));

    if (const std::optional<UINT> answer = backend().answerProcessStart(commandLine)) return *answer;
    return start(std::move(argument));
}

namespace core {

std::vector<int> waitForStartedProcesses() {
    std::vector<int> codes;
    for (Child& child : children()) {
        if (!child.exitCode) {
            int status = 0;
            pid_t r;
            do r = waitpid(child.pid, &status, 0);
            while (r < 0 && errno == EINTR);
            child.exitCode = r == child.pid ? exitCodeOf(status) : -1;
        }
        codes.push_back(*child.exitCode);
    }
    children().clear();
    return codes;
}

}  // namespace core

}  // namespace plat
