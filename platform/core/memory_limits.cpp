// How much memory this process can still be given: the least of what the
// system has available, what its resource limits leave, and what its control
// group's memory limit leaves. A request beyond that would fail half-way or
// bring the kernel's out-of-memory killer; refused in advance, it fails as an
// ordinary allocation failure that the program reports.
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/memory_state.h"

namespace plat::core {

namespace {

std::optional<std::size_t> kilobytesToBytes(std::size_t kilobytes) {
    return kilobytes > SIZE_MAX / 1024 ? SIZE_MAX : kilobytes * 1024;
}

// A "Key: value kB" line of a /proc file.
std::optional<std::size_t> procField(const char* file, const std::string& wanted) {
    std::ifstream in(file);
    std::string key, unit;
    std::size_t kilobytes = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        if (fields >> key >> kilobytes && key == wanted) return kilobytesToBytes(kilobytes);
    }
    return std::nullopt;
}

// A number alone in a file, as control groups write them; none for "max" or a missing file.
std::optional<std::size_t> numberIn(const std::string& file) {
    std::ifstream in(file);
    std::string text;
    if (!(in >> text) || text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    try {
        return static_cast<std::size_t>(std::stoull(text));
    } catch (...) {
        return std::nullopt;
    }
}

// A "key value" line of a control group's memory.stat.
std::optional<std::size_t> statField(const std::string& file, const std::string& wanted) {
    std::ifstream in(file);
    std::string key;
    unsigned long long value = 0;
    while (in >> key >> value)
        if (key == wanted) return static_cast<std::size_t>(value);
    return std::nullopt;
}

void leastOf(std::optional<std::size_t>& least, std::size_t value) { least = least ? std::min(*least, value) : value; }

// What a resource limit leaves beside what the process holds of it now.
void resourceLimit(std::optional<std::size_t>& least, int resource, const char* field) {
    struct rlimit limit {};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
    const std::size_t used = procField("/proc/self/status", field).value_or(0);
    const auto cap = static_cast<std::size_t>(limit.rlim_cur);
    leastOf(least, cap > used ? cap - used : 0);
}

// What one hierarchy's limits leave along the group's path up to the root.
void hierarchyLimit(std::optional<std::size_t>& least, const std::string& root, std::string path, const char* limitFile,
                    const char* usageFile) {
    for (;;) {
        const std::string folder = root + (path == "/" ? "" : path);
        if (const auto limit = numberIn(folder + limitFile)) {
            // File pages not used lately count in the usage, but the kernel gives them back first.
            const std::size_t reclaimable =
                statField(folder + "/memory.stat", "total_inactive_file")
                    .value_or(statField(folder + "/memory.stat", "inactive_file").value_or(0));
            const std::size_t usage = numberIn(folder + usageFile).value_or(0);
            const std::size_t held = usage > reclaimable ? usage - reclaimable : 0;
            leastOf(least, *limit > held ? *limit - held : 0);
        }
        if (path.empty() || path == "/") return;
        const std::size_t slash = path.rfind('/');
        path = slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
    }
}

}  // namespace

std::optional<std::size_t> memoryAvailableToProcess() {
    std::optional<std::size_t> least = procField("/proc/meminfo", "MemAvailable:");
    resourceLimit(least, RLIMIT_AS, "VmSize:");
    resourceLimit(least, RLIMIT_DATA, "VmData:");
    if (const auto group = controlGroupRoom("/proc/self/cgroup", "/sys/fs/cgroup")) leastOf(least, *group);
    return least;
}

std::optional<std::size_t> controlGroupRoom(const std::string& groupsFile, const std::string& mountRoot) {
    std::optional<std::size_t> least;
    std::ifstream groups(groupsFile);
    for (std::string line; std::getline(groups, line);) {
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        if (controllers.empty()) {
            // Version 2, mounted alone or beside version 1 hierarchies.
            for (const char* at : {"", "/unified"})
                hierarchyLimit(least, mountRoot + at, path, "/memory.max", "/memory.current");
        } else if (("," + controllers + ",").find(",memory,") != std::string::npos) {
            hierarchyLimit(least, mountRoot + "/memory", path, "/memory.limit_in_bytes", "/memory.usage_in_bytes");
        }
    }
    return least;
}

}  // namespace plat::core
