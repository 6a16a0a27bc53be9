// Modal dialogs built from the registered templates: the dialog window and
// its controls, WM_INITDIALOG, the modal loop, EndDialog.
#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/core/state.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace plat::core {

namespace {

// Messages a single dispatchQueued call handles at most, so that a window
// that never validates its paint cannot hold a script forever.
constexpr int maxQueuedPerCall = 100000;

bool sameName(const std::string& a, const char* b) {
    std::size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A class name that is not among these gives no kind; createControls then fails and DialogBox
// returns -1 instead of showing a dialog with a control missing.
std::optional<ControlKind> controlKind(const std::string& className) {
    if (sameName(className, BUTTON)) return ControlKind::Button;
    if (sameName(className, EDIT)) return ControlKind::Edit;
    if (sameName(className, STATIC)) return ControlKind::Static;
    if (sameName(className, LISTBOX)) return ControlKind::ListBox;
    if (sameName(className, SCROLLBAR)) return ControlKind::ScrollBar;
    return std::nullopt;
}

const char* className(ControlKind kind) {
    switch (kind) {
        case ControlKind::Button:
            return BUTTON;
        case ControlKind::Edit:
            return EDIT;
        case ControlKind::Static:
            return STATIC;
        case ControlKind::ListBox:
            return LISTBOX;
        case ControlKind::ScrollBar:
            return SCROLLBAR;
    }
    return STATIC;
}

// Multiplying before dividing leaves one rounding down at the end: with baseUnitX 8, 50 units are
// 100 pixels; with 7, 5 units are 35 / 4 = 8.
int unitsToPixelsX(int units) { return units * state().dialogs.baseUnitX / 4; }
int unitsToPixelsY(int units) { return units * state().dialogs.baseUnitY / 8; }

// The dialog procedure sees the dialog window's messages; what it leaves
// (returns FALSE for) gets the little default handling a dialog needs.
LRESULT dialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null while CreateWindow is still running, because DialogBox adds the record after it
    // returns. Such messages skip the procedure and get the default handling.
    Dialog* d = findDialog(hwnd);
    if (message == WM_DESTROY) {
        // Destroyed while running: the modal loop ends as by Cancel.
        DLGPROC procedure = d ? d->procedure : nullptr;
        if (d) {
            // A result already given by EndDialog stays; a dialog destroyed without one counts as
            // cancelled. The flags are set before the procedure runs, so from there findDialog,
            // and with it GetDlgItem and EndDialog, no longer finds the dialog. The record itself
            // stays for DialogBox to read the result.
            if (!d->ended) d->result = IDCANCEL;
            d->ended = true;
            d->destroyed = true;
        }
        if (procedure) procedure(hwnd, message, wParam, lParam);
        return 0;
    }
    if (d && d->procedure) {
        DLGPROC procedure = d->procedure;  // the record may go while the procedure runs
        BOOL handled = procedure(hwnd, message, wParam, lParam);
        if (message == WM_INITDIALOG || handled) return handled;
    }
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // The pair draws nothing further but validates the window; without it WM_PAINT would
            // keep coming.
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_SYSCOMMAND:
            // The low four bits of a system command are used by the system itself and must be
            // masked off before the comparison.
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case WM_CLOSE: {
            // Closing a dialog is its Cancel; the procedure decides.
            HWND cancel = GetDlgItem(hwnd, IDCANCEL);
            SendMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(IDCANCEL), MAKELONG(handleValue(cancel), BN_CLICKED));
            return 0;
        }
        default:
            return 0;
    }
}

// The modal session of one dialog: undoes what opening did, also when a
// script's exception unwinds through DialogBox.
class ModalSession {
public:
    ModalSession(HWND dialog, HWND owner, HWND previousFocus)
        : dialog_(dialog), owner_(owner), previousFocus_(previousFocus) {}
    ModalSession(const ModalSession&) = delete;
    ModalSession& operator=(const ModalSession&) = delete;

    // Called once the controls exist and WM_INITDIALOG has been handled. The owner is disabled
    // before the dialog shows, and shown_ tells the destructor which of these steps it has to
    // undo.
    void opened() {
        ownerDisabled_.emplace(owner_);
        activateDialog(owner_, false, dialog_);
        ShowWindow(dialog_, SW_SHOW);
        activateDialog(dialog_, true, owner_);
        shown_ = true;
        backend().dialogOpened(dialog_);
    }

    // The order matters: the owner is enabled before the focus goes back to it, and the record is
    // erased after DestroyWindow, whose WM_DESTROY still needs it to find the procedure. A dialog
    // that was never shown, because its controls failed or it ended in WM_INITDIALOG, skips the
    // backend call and the activation of the owner.
    ~ModalSession() {
        if (shown_) backend().dialogClosed(dialog_);
        ownerDisabled_.reset();
        // Destroying the dialog destroys its controls with it.
        if (findDialog(dialog_)) DestroyWindow(dialog_);
        state().dialogs.dialogs.erase(handleValue(dialog_));
        if (!isNull(previousFocus_) && IsWindow(previousFocus_)) {
            SetFocus(previousFocus_);
        } else if (!isNull(owner_) && IsWindow(owner_)) {
            SetFocus(owner_);
        }
        if (shown_) activateDialog(owner_, true, dialog_);
    }

private:
    HWND dialog_;
    HWND owner_;
    HWND previousFocus_;
    std::optional<OwnerDisabled> ownerDisabled_;
    bool shown_ = false;
};

// The first control that takes the focus by tabbing: a visible, enabled tab stop.
HWND firstTabStop(const Dialog& d) {
    for (HWND c : d.controls) {
        const Control* control = findControl(c);
        const Window* w = state().window(c);
        // The dialog is still hidden: the control's own visibility counts.
        if (control && w && (control->style & WS_TABSTOP) && w->enabled && w->visible) return c;
    }
    return HWND{};
}

// Stops at the first control that fails and leaves the earlier ones in place; the destructor of
// DialogBox's ModalSession then destroys them with the dialog.
bool createControls(HWND dialog, const DialogTemplate& t, HINSTANCE instance) {
    for (const ControlTemplate& ct : t.controls) {
        std::optional<ControlKind> kind = controlKind(ct.className);
        if (!kind) return false;
        DWORD style = ct.style | WS_CHILD | WS_VISIBLE;
        HWND hwnd = CreateWindow(className(*kind), ct.text.c_str(), style, unitsToPixelsX(ct.x), unitsToPixelsY(ct.y),
                                 unitsToPixelsX(ct.cx), unitsToPixelsY(ct.cy), dialog,
                                 HMENU{static_cast<std::uint16_t>(ct.id)}, instance, nullptr);
        if (isNull(hwnd)) return false;
        Control control;
        control.dialog = dialog;
        control.kind = *kind;
        control.id = ct.id;
        control.style = style;
        state().dialogs.controls[handleValue(hwnd)] = control;
        findDialog(dialog)->controls.push_back(hwnd);
        if (!IsWindowVisible(hwnd)) ShowWindow(hwnd, SW_SHOW);
        if ((style & WS_DISABLED) && IsWindowEnabled(hwnd)) EnableWindow(hwnd, FALSE);
    }
    return true;
}

}  // namespace

// Treats a destroyed dialog as missing although its record is still in the map. The pointer is
// good only until the record is erased, so code that lets messages run has to look the dialog up
// again.
Dialog* findDialog(HWND hwnd) {
    auto& dialogs = state().dialogs.dialogs;
    auto it = dialogs.find(handleValue(hwnd));
    if (it == dialogs.end() || it->second.destroyed) return nullptr;
    return &it->second;
}

Control* findControl(HWND hwnd) {
    auto& controls = state().dialogs.controls;
    auto it = controls.find(handleValue(hwnd));
    return it == controls.end() ? nullptr : &it->second;
}

void registerDialogClasses() {
    auto registered = [](const char* name) {
        const auto& classes = state().win.classes;
        return std::any_of(classes.begin(), classes.end(), [&](const WindowClass& c) { return c.name == name; });
    };
    if (!registered(dialogClassName)) {
        WNDCLASS wc;
        wc.lpfnWndProc = dialogWindowProc;
        wc.hbrBackground = GetStockBrush(WHITE_BRUSH);
        wc.lpszClassName = dialogClassName;
        registerClass(wc, view::WindowKind::Dialog);
    }
    for (ControlKind kind :
         {ControlKind::Button, ControlKind::Edit, ControlKind::Static, ControlKind::ListBox, ControlKind::ScrollBar}) {
        if (registered(className(kind))) continue;
        WNDCLASS wc;
        wc.lpfnWndProc = controlWindowProc;
        wc.hbrBackground = GetStockBrush(WHITE_BRUSH);
        wc.lpszClassName = className(kind);
        registerClass(wc, view::WindowKind::Control);
    }
}

// Does nothing when hwnd is no dialog, so an owner that is an ordinary window gets no WM_ACTIVATE
// from here.
void activateDialog(HWND hwnd, bool active, HWND other) {
    if (!findDialog(hwnd)) return;
    SendMessage(hwnd, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, MAKELONG(handleValue(other), 0));
}

// Enter and Escape aimed at the dialog or one of its controls are taken out here and go to the
// same entry points a backend uses. Everything else, messages for other windows included, is
// dispatched as usual.
void dispatchModalMessage(HWND dialog, const MSG& msg) {
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE) &&
        (msg.hwnd == dialog || (findControl(msg.hwnd) && findControl(msg.hwnd)->dialog == dialog))) {
        if (msg.wParam == VK_RETURN)
            view::enterPressed(dialog);
        else
            view::escapePressed(dialog);
        return;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
}

// Handles what is already queued and returns without waiting, unlike the loop in DialogBox. The
// dialog is looked up anew each round because a message may have ended or destroyed it.
void dispatchQueued(HWND dialog) {
    for (int handled = 0; handled < maxQueuedPerCall; ++handled) {
        const Dialog* d = findDialog(dialog);
        if (!d || d->ended) return;
        MSG msg;
        if (!PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) return;
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            EndDialog(dialog, IDCANCEL);
            return;
        }
        dispatchModalMessage(dialog, msg);
    }
}

// Remembers the owner only if it was enabled, so an owner that was disabled before stays disabled
// afterwards. With two nested dialogs on one owner, the inner one leaves it alone and the outer
// one enables it.
OwnerDisabled::OwnerDisabled(HWND owner) {
    if (!isNull(owner) && IsWindow(owner) && IsWindowEnabled(owner)) {
        EnableWindow(owner, FALSE);
        owner_ = owner;
    }
}

OwnerDisabled::~OwnerDisabled() {
    if (!isNull(owner_) && IsWindow(owner_)) EnableWindow(owner_, TRUE);
}

}  // namespace plat::core

namespace plat {

int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure, LPARAM param) {
    if (!templateName || !procedure) return -1;
    const auto& templates = registeredResources().dialogs;
    auto found = templates.find(templateName);
    if (found == templates.end()) return -1;
    const DialogTemplate t = found->second;  // a copy: the procedure may register resources
    core::State& s = core::state();
    core::registerDialogClasses();

    // The template places the dialog relative to the owner's client area and
    // gives the size of its client area; the frame comes on top.
    POINT origin{0, 0};
    if (!isNull(owner) && IsWindow(owner)) origin = core::clientOrigin(owner);
    const int x = origin.x + core::unitsToPixelsX(t.x);
    const int y = origin.y + core::unitsToPixelsY(t.y);
    const int width = core::unitsToPixelsX(t.cx);
    const int height = core::unitsToPixelsY(t.cy);
    const HWND previousFocus = GetFocus();
    // Created without WS_VISIBLE, so that the controls are made and WM_INITDIALOG is handled
    // before the dialog shows.
    HWND dialog = CreateWindow(core::dialogClassName, t.caption.c_str(), t.style & ~WS_VISIBLE, x, y, width, height,
                               owner, HMENU{}, instance, nullptr);
    if (isNull(dialog)) return -1;
    RECT client;
    GetClientRect(dialog, &client);
    // The size given to CreateWindow includes the frame. If 200 was asked for and the client width
    // comes out as 194, the frame takes 6 and the window is widened to 200 + 6 = 206.
    if (client.right != width || client.bottom != height)
        MoveWindow(dialog, x, y, width + (width - client.right), height + (height - client.bottom), FALSE);

    core::Dialog record;
    record.templateName = templateName;
    record.procedure = procedure;
    record.owner = owner;
    s.dialogs.dialogs[handleValue(dialog)] = record;
    core::ModalSession session(dialog, owner, previousFocus);
    if (!core::createControls(dialog, t, instance)) return -1;

    const core::Dialog* d = core::findDialog(dialog);
    HWND focus = d ? core::firstTabStop(*d) : HWND{};
    // TRUE from the procedure asks for the default focus; FALSE means that it has set the focus
    // itself. The procedure may also have destroyed the dialog, hence the second check.
    if (SendMessage(dialog, WM_INITDIALOG, static_cast<WPARAM>(handleValue(focus)), param) && core::findDialog(dialog))
        SetFocus(isNull(focus) ? dialog : focus);

    d = core::findDialog(dialog);
    if (d && !d->ended) {
        session.opened();
        for (;;) {
            d = core::findDialog(dialog);
            if (!d || d->ended) break;
            MSG msg;
            if (!GetMessage(&msg, HWND{}, 0, 0)) {
                // Quitting ends the dialog; the outer loop gets the quit message too.
                PostQuitMessage(static_cast<int>(msg.wParam));
                EndDialog(dialog, IDCANCEL);
                break;
            }
            core::dispatchModalMessage(dialog, msg);
        }
    }
    // Looks in the map directly, as findDialog hides a destroyed dialog whose result is still
    // wanted. The result is read before the session's destructor erases the record.
    auto it = s.dialogs.dialogs.find(handleValue(dialog));
    return it == s.dialogs.dialogs.end() ? IDCANCEL : it->second.result;
}

// Marks the dialog as ended and keeps the first result: after a call with IDOK, a later one with
// IDCANCEL changes nothing. The window itself is destroyed when DialogBox returns and its session
// ends.
void EndDialog(HWND dialog, int result) {
    core::Dialog* d = core::findDialog(dialog);
    if (!d || d->ended) return;
    d->ended = true;
    d->result = result;
    // A procedure called outside the queue (a native widget's signal) may end
    // the dialog while the modal loop waits for a message: wake it.
    PostMessage(dialog, WM_NULL, 0, 0);
}

}  // namespace plat

namespace plat::view {

void dialogBaseUnits(int& baseX, int& baseY) {
    baseX = core::state().dialogs.baseUnitX;
    baseY = core::state().dialogs.baseUnitY;
}

void setDialogBaseUnits(int baseX, int baseY) {
    // A zero or negative value leaves both units as they were. DialogBox converts units while it
    // builds a dialog, so one already built keeps its pixel sizes.
    if (baseX <= 0 || baseY <= 0) return;
    core::state().dialogs.baseUnitX = baseX;
    core::state().dialogs.baseUnitY = baseY;
}

}  // namespace plat::view
