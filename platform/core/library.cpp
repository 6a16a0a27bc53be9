// Loading the program's shared libraries from its library folder.
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/state.h"
#include "platform/system.h"

namespace plat::core {
// Runs when a Library entry is destroyed, so removing it from the handle table is what closes the
// library; unique_ptr never calls this for null.
void LibraryCloser::operator()(void* handle) const { dlclose(handle); }
}  // namespace plat::core

namespace plat {

namespace {

constexpr std::uint16_t firstLibraryHandle = 32;  // results below 32 are error codes

std::string folderOfExecutable() {
    std::string path(4096, '\0');
    // readlink writes no terminating zero, so the returned length alone says where the path ends.
    ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) return "./";
    path.resize(static_cast<std::size_t>(n));
    // Keeps the trailing slash, which libraryFolder relies on when it appends to the result:
    // "/opt/a/prog" gives "/opt/a/".
    return path.substr(0, path.rfind('/') + 1);
}

// "plexgn87.dll" -> "libplexgn87.so"; names with a path are refused.
bool sharedObjectName(const char* name, std::string& out) {
    if (!name || !*name || std::strchr(name, '/') || std::strchr(name, '\\')) return false;
    std::string base(name);
    std::transform(base.begin(), base.end(), base.begin(), [](unsigned char c) { return std::tolower(c); });
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".dll") == 0) base.resize(base.size() - 4);
    if (base.empty() || base == "." || base == "..") return false;
    out = "lib" + base + ".so";
    return true;
}

}  // namespace

DWORD GetWinFlags() {
    // Only the exact value "1" hides the coprocessor; unset or anything else reports it.
    const char* off = std::getenv("SPIRALUX_NO_COPROCESSOR");
    if (off && std::strcmp(off, "1") == 0) return 0;
    return WF_80x87;
}

// Worked out once, on the first call; the pointer refers to a static string, so callers must not
// free it.
const char* executableFolder() {
    static const std::string folder = folderOfExecutable();
    return folder.c_str();
}

const char* libraryFolder() {
    static const std::string folder = std::string(executableFolder()) + "../lib/spiralux/";
    return folder.c_str();
}

HINSTANCE LoadLibrary(const char* name) {
    std::string file;
    if (!sharedObjectName(name, file)) return HINSTANCE{2};
    const std::string path = std::string(libraryFolder()) + file;
    // Checked ahead of dlopen to tell a missing file (2) from one that does not load (11).
    if (access(path.c_str(), F_OK) != 0) return HINSTANCE{2};
    // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL
    // keeps the library's symbols out of the lookups of libraries loaded later.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return HINSTANCE{11};
    std::uint16_t slot =
        core::state().libraries.libraries.add(core::Library{std::unique_ptr<void, core::LibraryCloser>(handle)});
    // The largest usable slot is 65535 - 32 = 65503; slot 65504 would wrap to handle 0 when the
    // offset is added.
    if (slot == 0 || slot > 0xFFFF - firstLibraryHandle) {
        core::state().libraries.libraries.remove(slot);
        return HINSTANCE{8};
    }
    return HINSTANCE{static_cast<std::uint16_t>(slot + firstLibraryHandle)};
}

// Undoes the offset LoadLibrary added, so handle 33 is slot 1. The exact name is tried first and
// the upper-case one only if that finds nothing.
void* GetProcAddress(HINSTANCE library, const char* name) {
    if (handleValue(library) < firstLibraryHandle || !name) return nullptr;
    core::Library* lib =
        core::state().libraries.libraries.find(static_cast<std::uint16_t>(handleValue(library) - firstLibraryHandle));
    if (!lib) return nullptr;
    // Exports keep their resource names in upper case; the program asks in lower case.
    std::string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    void* p = dlsym(lib->handle.get(), name);
    return p ? p : dlsym(lib->handle.get(), upper.c_str());
}

// An error code from a failed LoadLibrary may be passed and is ignored. Each successful load has
// its own slot, and dlopen counts references, so a library loaded twice stays until both handles
// are freed.
void FreeLibrary(HINSTANCE library) {
    if (handleValue(library) < firstLibraryHandle) return;
    core::state().libraries.libraries.remove(static_cast<std::uint16_t>(handleValue(library) - firstLibraryHandle));
}

}  // namespace plat
