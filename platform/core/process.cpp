// WinExec in its safe form: it starts the running executable itself, never
// a program found by name, with the rest of the command line as its one
// argument. Children are reaped without a SIGCHLD handler: each call collects
// those that have ended.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/state.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless_system.h"
#include "platform/system.h"

extern char** environ;

namespace plat {

namespace {

constexpr UINT started = 33;

// The processes started and not yet reaped; they belong to the process, not to the model.
std::vector<pid_t>& children() {
    static std::vector<pid_t> pids;
    return pids;
}

void reapEnded() {
    std::erase_if(children(), [](pid_t pid) {
        int status;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

UINT errorCode(int error) {
    switch (error) {
        case ENOENT: return 2;  // file not found
        case EACCES: return 5;  // access denied
        default: return 8;      // not enough memory, and everything else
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
    children().push_back(pid);
    return started;
}

}  // namespace

UINT WinExec(const char* commandLine, int) {
    reapEnded();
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

    if (auto* h = dynamic_cast<headless::HeadlessBackend*>(&backend())) {
        headless::HeadlessBackend::ProcessStarts& starts = h->processStarts();
        starts.commandLines.emplace_back(commandLine);
        if (starts.failWith != 0) return std::exchange(starts.failWith, 0);
        if (!starts.real) return started;
    }
    return start(std::move(argument));
}

// Headless read-back: kept here, beside the list of children.
std::vector<int> headless::waitForStartedProcesses() {
    std::vector<int> codes;
    for (pid_t pid : children()) {
        int status = 0;
        pid_t r;
        do r = waitpid(pid, &status, 0);
        while (r < 0 && errno == EINTR);
        codes.push_back(r == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    children().clear();
    return codes;
}

}  // namespace plat
