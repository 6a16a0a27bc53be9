// The program's resources, registered as data, and the string table.
#include <algorithm>
#include <cstring>

#include "platform/core/state.h"
#include "platform/resources.h"

namespace plat {

// Replaces the whole table; nothing is merged with what was registered before.
void registerResources(const ResourceTable& resources) { core::state().resources.table = resources; }

const ResourceTable& registeredResources() { return core::state().resources.table; }

// The result counts characters without the terminator, and text too long is cut: "Hello" into a
// buffer of 4 gives "Hel" and 3. An unknown id empties the buffer.
int LoadString(HINSTANCE, UINT id, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    const auto& strings = core::state().resources.table.strings;
    auto it = strings.find(id);
    if (it == strings.end()) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t n = std::min(it->second.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, it->second.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

}  // namespace plat
