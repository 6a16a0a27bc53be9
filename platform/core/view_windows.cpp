// What the backends read of windows, menus and cursors.
#include "platform/backend_view.h"
#include "platform/core/state.h"
#include "platform/menu.h"

namespace plat::view {

namespace {

// Copies a menu tree by recursion. The depth limit ends the descent even if a popup contains
// itself: levels 0 to 16 are filled, and a popup below them still has isPopup set but an empty
// item list.
std::vector<MenuItemView> viewOf(HMENU menu, int depth) {
    std::vector<MenuItemView> items;
    core::Menu* m = core::findMenu(menu);
    if (!m || depth > 16) return items;
    for (const core::MenuItem& item : m->items) {
        MenuItemView v;
        v.text = item.text;
        v.id = item.id;
        v.separator = item.separator;
        v.checked = item.checked;
        v.grayed = !item.usable();
        v.isPopup = !isNull(item.popup);
        if (v.isPopup) v.popup = viewOf(item.popup, depth + 1);
        items.push_back(std::move(v));
    }
    return items;
}

}  // namespace

// Copies the window's fields, so the result stays usable after the window changes or goes. An
// unknown handle returns before exists is set.
WindowInfo windowInfo(HWND hwnd) {
    WindowInfo info;
    core::Window* w = core::state().window(hwnd);
    if (!w) return info;
    info.exists = true;
    info.kind = w->kind;
    info.parent = w->parent;
    info.className = w->className;
    info.title = w->title;
    info.style = w->style;
    info.id = w->id;
    // A child's rect is relative to its parent's client area, and client is relative to rect
    // itself.
    info.rect = w->rect;
    info.client = w->client;
    info.visible = w->visible;
    info.enabled = w->enabled;
    info.hasMenu = !isNull(w->menu);
    info.placedBySystem = w->placedBySystem;
    info.statusLine = w->statusLine;
    info.statusText = w->statusText;
    info.fullScreen = w->fullScreen;
    return info;
}

// Returns the surface's own vector, not a copy, so a resize or the window's destruction can
// invalidate the reference.
const std::vector<std::uint32_t>& surfacePixels(HWND hwnd, int& width, int& height) {
    // Static, so that the reference returned for a window without pixels outlives the call.
    static const std::vector<std::uint32_t> none;
    core::Window* w = core::state().window(hwnd);
    if (!w || !w->surface.holdsPixels()) {
        width = height = 0;
        return none;
    }
    width = w->surface.width;
    height = w->surface.height;
    return w->surface.pixels;
}

std::vector<HWND> childWindows(HWND hwnd) {
    std::vector<HWND> children;
    core::Window* w = core::state().window(hwnd);
    if (!w) return children;
    for (HWND child : w->children) {
        core::Window* c = core::state().window(child);
        // The children list also holds popups created with this window as parent, which are left
        // out here.
        if (c && (c->style & WS_CHILD)) children.push_back(child);
    }
    return children;
}

std::vector<MenuItemView> menuBar(HWND hwnd) {
    core::Window* w = core::state().window(hwnd);
    return w ? viewOf(w->menu, 0) : std::vector<MenuItemView>{};
}

bool systemCloseEnabled(HWND hwnd) {
    core::Window* w = core::state().window(hwnd);
    if (!w || (w->style & WS_CHILD)) return false;
    // A system menu without a close item counts as one that cannot close, the same as a grayed
    // item.
    auto place = core::findMenuItem(w->systemMenu, SC_CLOSE, MF_BYCOMMAND);
    core::MenuItem* close = place ? core::itemAt(*place) : nullptr;
    return close && close->usable();
}

CursorInfo cursorInfo(HCURSOR cursor) {
    CursorInfo info;
    if (const core::LoadedImage* image = core::findCursor(cursor)) {
        info.exists = true;
        info.system = image->system;
        info.name = image->name;
    }
    return info;
}

}  // namespace plat::view
