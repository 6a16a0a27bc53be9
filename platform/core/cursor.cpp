// Cursors and icons: the system's by id, the program's from its resources by
// name. Loading the same one again gives the same handle.
#include <cstring>

#include "platform/core/state.h"
#include "platform/window.h"

namespace plat {

namespace {

bool isSystemCursor(const char* name) {
    for (const char* id : {IDC_ARROW, IDC_WAIT, IDC_CROSS})
        if (std::strcmp(name, id) == 0) return true;
    return false;
}

// Searches the table for an entry with the same name and origin before adding one. The origin is
// part of the match, so a system entry never stands in for a resource of the same name.
std::uint16_t load(core::HandleTable<core::LoadedImage>& table, const std::string& name, bool system) {
    std::uint16_t loaded = 0;
    table.forEach([&](std::uint16_t h, const core::LoadedImage& image) {
        // Zero means that nothing was found yet, so the first match is kept.
        if (loaded == 0 && image.name == name && image.system == system) loaded = h;
    });
    return loaded != 0 ? loaded : table.add(core::LoadedImage{name, system});
}

}  // namespace

namespace core {

LoadedImage* findCursor(HCURSOR cursor) { return state().resources.cursors.find(handleValue(cursor)); }

}  // namespace core

HCURSOR LoadCursor(HINSTANCE, const char* name) {
    if (!name) return HCURSOR{};
    core::ResourceSystem& r = core::state().resources;
    // The system's ids are tested first and so win over a resource registered under the same name.
    if (isSystemCursor(name)) return HCURSOR{load(r.cursors, name, true)};
    // An unregistered name gives the null handle and adds nothing to the table.
    if (!r.table.cursors.contains(name)) return HCURSOR{};
    return HCURSOR{load(r.cursors, name, false)};
}

HICON LoadIcon(HINSTANCE, const char* name) {
    if (!name) return HICON{};
    core::ResourceSystem& r = core::state().resources;
    if (!r.table.icons.contains(name)) return HICON{};
    return HICON{load(r.icons, name, false)};
}

HCURSOR SetCursor(HCURSOR cursor) {
    core::State& s = core::state();
    HCURSOR previous = s.win.cursor;
    s.win.cursor = cursor;
    // The backend hears only of real changes, so setting the same cursor repeatedly costs nothing
    // there.
    if (cursor != previous) s.backend->setCursor(cursor);
    return previous;
}

}  // namespace plat
