// Window classes, windows, geometry, painting, focus and capture.
//
// The model's system metrics: a sizing frame of 4 pixels on each side, a
// caption of 20 and a one-line menu bar of 20. An overlapped window's client
// area is its rectangle less the frames, the caption and (with a menu) the
// menu bar; popups and children are all client.
#include <algorithm>
#include <cstring>

#include "platform/core/state.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/messages.h"

namespace plat {

namespace {

constexpr int frameWidth = 4;
constexpr int frameHeight = 4;
constexpr int captionHeight = 20;
constexpr int menuHeight = 20;
constexpr int statusLineHeight = 20;
constexpr int minimumWidth = 112;
// Comes to 28: two frames of 4 and the caption of 20, with no client height left.
constexpr int minimumHeight = 2 * frameHeight + captionHeight;

// Where CW_USEDEFAULT puts a window, and how large it makes it.
constexpr int defaultX = 20;
constexpr int defaultY = 20;
constexpr int defaultWidth = 400;
constexpr int defaultHeight = 300;

constexpr WPARAM SIZE_RESTORED = 0;
constexpr std::uint32_t white = 0xFFFFFF;

bool isChild(DWORD style) { return (style & WS_CHILD) != 0; }
// An overlapped window is recognised by the absence of both the child and the popup bit.
bool hasFrame(DWORD style) { return (style & (WS_CHILD | WS_POPUP)) == 0; }

// The surface colour of the class brush, white when the brush has none.
std::uint32_t backgroundPixel(const core::Window& w) {
    std::optional<COLORREF> colour = isNull(w.background) ? std::nullopt : core::brushColour(w.background);
    return colour ? core::toSurfacePixel(*colour & 0xFFFFFF) : white;
}

// Places the client area inside the window rectangle and sizes the surface.
// False, with the client area and surface as they were, when the memory for
// the surface cannot be had.
bool layoutClient(core::Window& w) {
    int width = w.rect.right - w.rect.left;
    int height = w.rect.bottom - w.rect.top;
    int left = 0, top = 0, right = width, bottom = height;
    // A framed 400 by 300 window with a menu and no status line gets the client rectangle 4, 44,
    // 396, 296, which is 392 by 252. Full screen drops every inset, so the client fills the whole
    // rectangle.
    if (hasFrame(w.style) && !w.fullScreen) {
        left = frameWidth;
        right = width - frameWidth;
        top = frameHeight + captionHeight + (isNull(w.menu) ? 0 : menuHeight);
        bottom = height - frameHeight - (w.statusLine ? statusLineHeight : 0);
    }
    // A window too small for its frame gets an empty client area, never a negative one: at height
    // 10 without a menu, top is 24 and bottom 6, so bottom is raised to 24.
    const RECT client{left, top, std::max(left, right), std::max(top, bottom)};
    // The surface is resized before the new client area is stored, so that a failure leaves the
    // two in agreement.
    if (!w.surface.resize(client.right - client.left, client.bottom - client.top, backgroundPixel(w))) return false;
    w.client = client;
    return true;
}

LPARAM packSize(const core::Window& w) {
    return MAKELONG(static_cast<WORD>(w.client.right - w.client.left), static_cast<WORD>(w.client.bottom - w.client.top));
}

// WM_MOVE carries the client origin: screen coordinates, or the parent's client coordinates for a child.
LPARAM packClientPosition(const core::Window& w) {
    // The client rectangle is relative to the window rectangle, so their sum is the client origin
    // in the coordinates that rect uses.
    return MAKELONG(static_cast<WORD>(w.rect.left + w.client.left), static_cast<WORD>(w.rect.top + w.client.top));
}

// Matches the exact, case-sensitive name. The result points into the class list, so do not hold it
// across a registration.
const core::WindowClass* findClass(const char* name) {
    if (!name) return nullptr;
    const auto& classes = core::state().win.classes;
    auto it = std::find_if(classes.begin(), classes.end(), [&](const core::WindowClass& c) { return c.name == name; });
    return it == classes.end() ? nullptr : &*it;
}

// Takes a window out of the model: its children first, then WM_DESTROY (unless
// its creation failed), then everything that belonged to it.
bool destroy(HWND hwnd, bool sendDestroy) {
    core::State& s = core::state();
    core::Window* w = s.window(hwnd);
    if (!w || w->destroying) return false;
    // Set before any message goes out: a WM_DESTROY handler that destroys the same window again
    // gets false instead of recursing.
    w->destroying = true;
    // Iterates over a copy, because each destroyed child erases itself from its parent's list at
    // the end of this function.
    std::vector<HWND> children = w->children;
    for (HWND child : children) destroy(child, true);
    if (sendDestroy) SendMessage(hwnd, WM_DESTROY, 0, 0);

    // The messages above ran window procedures, which may have created or destroyed windows, so
    // the window is looked up afresh.
    w = s.window(hwnd);
    if (!w) return true;
    core::killTimersOf(hwnd);
    if (s.win.capture == hwnd) s.win.capture = HWND{};
    if (s.win.focus == hwnd) s.win.focus = HWND{};
    // Messages still queued for the window go with its timers, capture and focus, so nothing is
    // left addressed to the dead handle. Focus is dropped here without a WM_KILLFOCUS.
    std::erase_if(s.win.posted, [&](const core::QueuedMessage& q) { return q.msg.hwnd == hwnd; });
    // These handles are copied out because removing the window ends its record, while the menus
    // and the parent's list are dealt with afterwards. The backend is told first, while the window
    // can still be looked up.
    HMENU menu = w->menu, systemMenu = w->systemMenu;
    HWND parent = w->parent;
    s.backend->windowDestroyed(hwnd);
    s.win.windows.remove(handleValue(hwnd));
    core::destroyMenuTree(menu);
    core::destroyMenuTree(systemMenu);
    if (core::Window* p = s.window(parent)) std::erase(p->children, hwnd);
    return true;
}

}  // namespace

namespace core {

// Refuses, with 0, a class without a name or a window procedure, and a name already registered.
// The existing class then stays as it is.
WORD registerClass(const WNDCLASS& wc, view::WindowKind kind) {
    if (!wc.lpszClassName || !wc.lpfnWndProc || findClass(wc.lpszClassName)) return 0;
    auto& classes = state().win.classes;
    WindowClass c;
    c.name = wc.lpszClassName;
    c.wc = wc;
    c.wc.lpszClassName = nullptr;  // the caller's strings need not outlive the call
    c.wc.lpszMenuName = nullptr;
    c.kind = kind;
    c.menuName = wc.lpszMenuName ? wc.lpszMenuName : "";
    // Keeps a null menu name apart from an empty one, since menuName is an empty string for both.
    c.hasMenuName = wc.lpszMenuName != nullptr;
    classes.push_back(std::move(c));
    // The count is taken after the insertion, so the first class yields 0xC001 and 0 stays
    // reserved for failure.
    return static_cast<WORD>(0xC000 + classes.size());
}

// Adds up offsets from the window to its first non-child ancestor, whose rectangle is in screen
// coordinates. A child at 10, 10 in a framed, menuless window at 20, 20 gives 34, 54. An unknown
// handle gives 0, 0.
POINT clientOrigin(HWND hwnd) {
    POINT origin{0, 0};
    for (core::Window* w = state().window(hwnd); w;) {
        origin.x += w->rect.left + w->client.left;
        origin.y += w->rect.top + w->client.top;
        w = isChild(w->style) ? state().window(w->parent) : nullptr;
    }
    return origin;
}

// A disabled ancestor counts too, unlike in IsWindowEnabled, which reads only the window's own
// flag. The walk stops at the first non-child, so a disabled owner does not disable its popup.
bool inputDisabled(HWND hwnd) {
    for (core::Window* w = state().window(hwnd); w;) {
        if (!w->enabled) return true;
        w = isChild(w->style) ? state().window(w->parent) : nullptr;
    }
    return false;
}

bool isSelfOrDescendant(HWND window, HWND ancestor) {
    for (HWND h = window; !isNull(h);) {
        if (h == ancestor) return true;
        core::Window* w = state().window(h);
        // A popup's parent is its owner, not a container, so the walk ends there and the popup is
        // no descendant.
        if (!w || !isChild(w->style)) return false;
        h = w->parent;
    }
    return false;
}

// The common path for moves and resizes. The rectangle is stored first because layoutClient reads
// it, and messages go out last because a handler may move or destroy the window; w must not be
// used after them.
bool placeWindow(HWND hwnd, const RECT& rect, bool sendMove, bool sendSize, bool repaint) {
    core::Window* w = state().window(hwnd);
    if (!w) return false;
    const RECT before = w->rect;
    // A rectangle with negative width or height collapses to zero size at its left or top edge.
    w->rect = RECT{rect.left, rect.top, std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
    if (!layoutClient(*w)) {
        // No memory for a surface of that size: the window keeps its place and size.
        w->rect = before;
        return false;
    }
    // Only a change of position ends the system's placement; resizing in place keeps the flag.
    if (w->rect.left != before.left || w->rect.top != before.top) w->placedBySystem = false;
    // Both values are packed before any message is sent, so WM_SIZE still carries this call's size
    // if the WM_MOVE handler moves the window again or destroys it.
    LPARAM position = packClientPosition(*w);
    LPARAM size = packSize(*w);
    if (repaint) InvalidateRect(hwnd, nullptr, TRUE);
    state().backend->windowChanged(hwnd);
    if (sendMove) SendMessage(hwnd, WM_MOVE, 0, position);
    if (sendSize) SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, size);
    return true;
}

// Lays the client area out again inside an unchanged window rectangle. Gaining the first menu on a
// framed window moves the client top down by 20 and sends WM_SIZE, while swapping one menu for
// another leaves the size alone and sends none.
void menuBarChanged(HWND hwnd) {
    core::Window* w = state().window(hwnd);
    if (!w) return;
    RECT before = w->client;
    if (!layoutClient(*w)) return;  // no memory for the new surface: the client area stays
    bool resized = (before.right - before.left != w->client.right - w->client.left) ||
                   (before.bottom - before.top != w->client.bottom - w->client.top);
    LPARAM size = packSize(*w);
    state().backend->windowChanged(hwnd);
    state().backend->menuChanged(hwnd);
    if (resized) SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, size);
}

}  // namespace core

WORD RegisterClass(const WNDCLASS* wc) { return wc ? core::registerClass(*wc, view::WindowKind::TopLevel) : 0; }

HWND CreateWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    core::State& s = core::state();
    const core::WindowClass* cls = findClass(className);
    if (!cls) return HWND{};
    if (!isNull(parent) && !s.window(parent)) return HWND{};
    // A child's coordinates are relative to a parent, so it cannot exist without one.
    if (isChild(style) && isNull(parent)) return HWND{};

    core::Window w;
    w.className = cls->name;
    w.proc = cls->wc.lpfnWndProc;
    w.classStyle = cls->wc.style;
    w.kind = isChild(style) ? view::WindowKind::Control : cls->kind;
    w.title = title ? title : "";
    w.style = style;
    w.parent = parent;
    w.cursor = cls->wc.hCursor;
    w.icon = cls->wc.hIcon;
    w.background = cls->wc.hbrBackground;
    w.visible = (style & WS_VISIBLE) != 0;
    w.enabled = (style & WS_DISABLED) == 0;
    std::string menuName = cls->menuName;
    bool classMenu = cls->hasMenuName;
    if (isChild(style)) {
        w.id = handleValue(menu);  // a child's "menu" is its id
    } else {
        // The caller's menu wins over the class's, which is loaded only when none was passed. This
        // must precede layoutClient, which leaves room for the menu bar.
        w.menu = !isNull(menu) ? menu : classMenu ? LoadMenu(instance, menuName.c_str()) : HMENU{};
        w.systemMenu = core::createSystemMenu();
    }
    // CW_USEDEFAULT is looked for in x and width only: in x it replaces y as well, and in width it
    // replaces height as well.
    if (x == CW_USEDEFAULT) x = defaultX, y = defaultY, w.placedBySystem = !isChild(style);
    if (width == CW_USEDEFAULT) width = defaultWidth, height = defaultHeight;
    w.rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    if (!layoutClient(w)) {
        // No memory for the window's surface: no window.
        core::destroyMenuTree(w.systemMenu);
        // Only a menu loaded from the class is destroyed here. One passed in still belongs to the
        // caller when creation fails.
        if (isNull(menu)) core::destroyMenuTree(w.menu);
        return HWND{};
    }

    // Taken before the move below empties w, for the clean-up if no handle can be had.
    HMENU ownMenu = w.menu, systemMenu = w.systemMenu;
    HWND hwnd{s.win.windows.add(std::move(w))};
    if (isNull(hwnd)) {
        core::destroyMenuTree(systemMenu);
        if (isNull(menu)) core::destroyMenuTree(ownMenu);
        return hwnd;
    }
    // A popup with a parent is listed as well, so destroying the owner destroys the popup too.
    if (core::Window* p = s.window(parent)) p->children.push_back(hwnd);
    s.backend->windowCreated(hwnd);

    // Lives on this stack frame, so the pointer in WM_CREATE's lParam is valid only while that
    // message is handled.
    CREATESTRUCT cs{param, instance, menu, parent, height, width, y, x, style, title, className};
    // The window is already registered and known to the backend, so a handler can use its handle.
    // An answer of -1 removes it again without a WM_DESTROY of its own, though children made
    // meanwhile do get theirs.
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        destroy(hwnd, false);
        return HWND{};
    }
    return hwnd;
}

BOOL IsWindow(HWND hwnd) { return core::state().window(hwnd) ? TRUE : FALSE; }

BOOL DestroyWindow(HWND hwnd) { return destroy(hwnd, true) ? TRUE : FALSE; }

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_COMMAND: {
            auto& seen = core::state().win.defaultCommands;
            seen.emplace_back(hwnd, wParam);
            // Keeps only the latest 64 unhandled commands; the oldest drops out first.
            if (seen.size() > 64) seen.pop_front();
            return 0;
        }
        case WM_SYSCOMMAND:
            // The low four bits are not part of the command and are masked off. Closing then runs
            // through WM_CLOSE to DestroyWindow, so a window procedure can keep its window open by
            // handling WM_CLOSE itself.
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // The pair draws nothing beyond the background, but BeginPaint clears the pending
            // update, so the window does not stay due for painting.
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        default:
            return 0;
    }
}

// Returns whether the window was visible before, not whether the call worked. Only the step from
// hidden to shown invalidates the client area, and the backend hears only of real changes.
BOOL ShowWindow(HWND hwnd, int showCommand) {
    core::Window* w = core::state().window(hwnd);
    if (!w) return FALSE;
    bool was = w->visible;
    w->visible = showCommand != SW_HIDE;
    if (w->visible && !was) InvalidateRect(hwnd, nullptr, TRUE);
    if (w->visible != was) core::state().backend->windowChanged(hwnd);
    return was ? TRUE : FALSE;
}

void UpdateWindow(HWND hwnd) {
    core::Window* w = core::state().window(hwnd);
    // Sent straight to the window procedure rather than queued, so painting is finished when this
    // returns.
    if (w && w->hasUpdate) SendMessage(hwnd, WM_PAINT, 0, 0);
}

void GetClientRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    core::Window* w = core::state().window(hwnd);
    *rect = w ? RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top} : RECT{};
}

void GetWindowRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    core::Window* w = core::state().window(hwnd);
    if (!w) {
        *rect = RECT{};
        return;
    }
    POINT offset{0, 0};
    // A child's rectangle is stored relative to its parent's client area and is shifted to screen
    // coordinates here. Other windows are stored in screen coordinates already.
    if (isChild(w->style)) offset = core::clientOrigin(w->parent);
    *rect = RECT{w->rect.left + offset.x, w->rect.top + offset.y, w->rect.right + offset.x, w->rect.bottom + offset.y};
}

void MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    core::placeWindow(hwnd, RECT{x, y, x + width, y + height}, true, true, repaint != FALSE);
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int width, int height, UINT flags) {
    core::Window* w = core::state().window(hwnd);
    if (!w) return FALSE;
    bool move = (flags & SWP_NOMOVE) == 0;
    bool size = (flags & SWP_NOSIZE) == 0;
    RECT r = w->rect;
    if (move) r = RECT{x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
    // Applied after the move, so it builds on the new corner: 10, 10, 110, 60 moved to 50, 50 and
    // sized 200 by 80 becomes 50, 50, 250, 130.
    if (size) r.right = r.left + width, r.bottom = r.top + height;
    return core::placeWindow(hwnd, r, move, size, (flags & SWP_NOREDRAW) == 0) ? TRUE : FALSE;
}

void SetWindowText(HWND hwnd, const char* text) {
    core::Window* w = core::state().window(hwnd);
    if (!w) return;
    w->title = text ? text : "";
    core::state().backend->windowChanged(hwnd);
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
    core::Window* w = core::state().window(hwnd);
    if (!buffer || size <= 0) return 0;
    if (!w) {
        buffer[0] = '\0';
        return 0;
    }
    // One byte is kept for the terminator: "Hello" into a buffer of 5 gives "Hell" and returns 4.
    int n = static_cast<int>(std::min(w->title.size(), static_cast<std::size_t>(size - 1)));
    std::memcpy(buffer, w->title.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

std::string windowText(HWND hwnd) {
    core::Window* w = core::state().window(hwnd);
    return w ? w->title : std::string{};
}

void ShowStatusLine(HWND hwnd, BOOL show) {
    core::Window* w = core::state().window(hwnd);
    if (!w || !hasFrame(w->style) || w->statusLine == (show != FALSE)) return;
    // The window grows or shrinks by the line: the client area keeps its size.
    w->statusLine = show != FALSE;
    RECT r = w->rect;
    // At height 300 the client bottom is 296; at 320 with the line it is 320 - 4 - 20, again 296.
    // That is why neither WM_SIZE nor a repaint is requested below.
    r.bottom += w->statusLine ? statusLineHeight : -statusLineHeight;
    if (w->fullScreen) r = w->rect;  // nothing shown but the client area; the line returns with the frame
    // layoutClient reads the flag, so it had to be set beforehand and is turned back if the
    // surface cannot be had.
    if (!core::placeWindow(hwnd, r, false, false, false)) w->statusLine = !w->statusLine;
}

void SetStatusText(HWND hwnd, const char* text) {
    core::Window* w = core::state().window(hwnd);
    const std::string t = text ? text : "";
    if (!w || w->statusText == t) return;
    w->statusText = t;
    core::state().backend->windowChanged(hwnd);
}

std::string statusText(HWND hwnd) {
    core::Window* w = core::state().window(hwnd);
    return w ? w->statusText : std::string{};
}

void SetFullScreen(HWND hwnd, BOOL on) {
    core::Window* w = core::state().window(hwnd);
    if (!w || !hasFrame(w->style) || w->fullScreen == (on != FALSE)) return;
    RECT r;
    if (on) {
        // Saved before placeWindow overwrites the rectangle, since leaving full screen goes back
        // to it.
        w->restoreRect = w->rect;
        r = core::state().backend->screenArea().screen;
    } else {
        r = w->restoreRect;
    }
    w->fullScreen = on != FALSE;
    // The flag is switched before this call because layoutClient uses it to drop or restore the
    // frame; a failed placement switches it back.
    if (!core::placeWindow(hwnd, r, true, true, true)) w->fullScreen = !w->fullScreen;
}

BOOL IsFullScreen(HWND hwnd) {
    core::Window* w = core::state().window(hwnd);
    return w && w->fullScreen ? TRUE : FALSE;
}

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    core::Window* w = core::state().window(hwnd);
    if (!w) return;
    RECT full{0, 0, w->surface.width, w->surface.height};
    RECT r = rect ? *rect : full;
    r = RECT{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, full.right), std::min(r.bottom, full.bottom)};
    // A rectangle wholly outside the surface, or an empty one, changes nothing, not even the erase
    // flag.
    if (r.left >= r.right || r.top >= r.bottom) return;
    // The update region grows to the box around both: 0, 0, 10, 10 and 50, 50, 60, 60 become 0, 0,
    // 60, 60.
    if (w->hasUpdate) {
        w->update = RECT{std::min(w->update.left, r.left), std::min(w->update.top, r.top),
                         std::max(w->update.right, r.right), std::max(w->update.bottom, r.bottom)};
    } else {
        w->update = r;
        w->hasUpdate = true;
    }
    // One request to erase holds until the next paint or validation; later calls without it do not
    // cancel it.
    w->eraseOnPaint = w->eraseOnPaint || erase != FALSE;
}

// The update region is kept as its bounding box, so a rectangle validates it
// only when it covers the whole box.
void ValidateRect(HWND hwnd, const RECT* rect) {
    core::Window* w = core::state().window(hwnd);
    if (!w || !w->hasUpdate) return;
    if (rect && (rect->left > w->update.left || rect->top > w->update.top || rect->right < w->update.right ||
                 rect->bottom < w->update.bottom))
        return;
    w->hasUpdate = false;
    w->eraseOnPaint = false;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    if (!paint) return HDC{};
    *paint = PAINTSTRUCT{};
    core::Window* w = core::state().window(hwnd);
    if (!w) return HDC{};
    // The update box and erase flag are copied out here because both are reset before the caller
    // starts to draw.
    paint->rcPaint = w->hasUpdate ? w->update : RECT{};
    paint->fErase = w->hasUpdate && w->eraseOnPaint ? TRUE : FALSE;
    if (paint->fErase && w->surface.holdsPixels()) {
        core::Surface& s = w->surface;
        // Clipped again, because the surface may have shrunk since the box was recorded. The pixel
        // fill below relies on these bounds to stay inside the vector.
        RECT r{std::max(w->update.left, 0), std::max(w->update.top, 0), std::min(w->update.right, s.width),
               std::min(w->update.bottom, s.height)};
        std::uint32_t fill = backgroundPixel(*w);
        for (int y = r.top; y < r.bottom; ++y)
            std::fill_n(s.pixels.begin() + static_cast<std::ptrdiff_t>(y) * s.width + r.left,
                        std::max(r.right - r.left, 0), fill);
        if (r.left < r.right && r.top < r.bottom) core::state().backend->surfaceChanged(hwnd, r);
    }
    // Cleared before the caller draws, so an InvalidateRect made while painting starts a new
    // update instead of being lost.
    w->hasUpdate = false;
    w->eraseOnPaint = false;
    paint->hdc = GetDC(hwnd);
    return paint->hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (paint && !isNull(paint->hdc)) ReleaseDC(hwnd, paint->hdc);
}

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN: {
            const RECT r = core::state().backend->screenArea().screen;
            return r.right - r.left;
        }
        case SM_CYSCREEN: {
            const RECT r = core::state().backend->screenArea().screen;
            return r.bottom - r.top;
        }
        case SM_CXDRAG:
        case SM_CYDRAG:
            return core::state().backend->dragDistance();
        case SM_CYCAPTION:
            return captionHeight;
        case SM_CXFRAME:
            return frameWidth;
        case SM_CYFRAME:
            return frameHeight;
        case SM_CYMENU:
            return menuHeight;
        case SM_CXMIN:
            return minimumWidth;
        case SM_CYMIN:
            return minimumHeight;
        default:
            return 0;
    }
}

BOOL SystemParametersInfo(UINT action, UINT, void* param, UINT) {
    if (action != SPI_GETWORKAREA || !param) return FALSE;
    *static_cast<RECT*>(param) = core::state().backend->screenArea().workArea;
    return TRUE;
}

HWND GetParent(HWND hwnd) {
    core::Window* w = core::state().window(hwnd);
    return w ? w->parent : HWND{};
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    core::Window* w = core::state().window(hwnd);
    if (!w) return FALSE;
    bool wasDisabled = !w->enabled;
    w->enabled = enable != FALSE;
    // Comparing the new enabled state with the old disabled state is true exactly when the state
    // changed: enabling a disabled window compares true with true.
    if (w->enabled == wasDisabled) core::state().backend->windowChanged(hwnd);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    core::Window* w = core::state().window(hwnd);
    return w && w->enabled ? TRUE : FALSE;
}

// Visible when the window and every parent it is a child of are shown.
BOOL IsWindowVisible(HWND hwnd) {
    // A child whose parent can no longer be found ends the loop and counts as not visible.
    for (core::Window* w = core::state().window(hwnd); w;) {
        if (!w->visible) return FALSE;
        if (!isChild(w->style)) return TRUE;
        w = core::state().window(w->parent);
    }
    return FALSE;
}

HWND SetFocus(HWND hwnd) {
    core::State& s = core::state();
    HWND previous = s.win.focus;
    // An unknown handle leaves the focus where it is, while a null handle passes through and takes
    // the focus from every window.
    if (!isNull(hwnd) && !s.window(hwnd)) return HWND{};
    if (hwnd == previous) return previous;
    // Stored before any message is sent, so handlers that call GetFocus already see the new
    // window.
    s.win.focus = hwnd;
    if (s.window(previous)) {
        s.backend->windowChanged(previous);
        SendMessage(previous, WM_KILLFOCUS, static_cast<WPARAM>(handleValue(hwnd)), 0);
    }
    // The WM_KILLFOCUS handler may have moved the focus or destroyed this window, and then
    // WM_SETFOCUS must not follow.
    if (!isNull(hwnd) && s.win.focus == hwnd) {
        s.backend->windowChanged(hwnd);
        SendMessage(hwnd, WM_SETFOCUS, static_cast<WPARAM>(handleValue(previous)), 0);
    }
    return previous;
}

HWND GetFocus() { return core::state().win.focus; }

HWND SetCapture(HWND hwnd) {
    core::State& s = core::state();
    HWND previous = s.win.capture;
    // An unknown handle leaves the capture as it was; ReleaseCapture is the way to clear it.
    if (s.window(hwnd)) s.win.capture = hwnd;
    return previous;
}

void ReleaseCapture() { core::state().win.capture = HWND{}; }

HWND GetCapture() { return core::state().win.capture; }

}  // namespace plat
