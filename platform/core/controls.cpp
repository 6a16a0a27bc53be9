// The controls of a dialog as the program works them: texts, numbers,
// buttons, list boxes and scroll bars.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/core/state.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace plat::core {

namespace {

// Letters compare in upper case, so "apple" and "Apple" rank as equal. The cast matters because
// std::toupper is undefined for the negative values a plain char can hold.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
    });
}

// The index arrives in an unsigned WPARAM. Going through the signed type of pointer size brings -1
// back as -1, to which LB_INSERTSTRING and LB_SETCURSEL give a meaning of its own.
int indexArgument(WPARAM wParam) { return static_cast<int>(static_cast<std::intptr_t>(wParam)); }

// The selection is an index into the items, so a change to the list must also move it along or
// clear it. The backend is told last, when it can read the finished state.
LRESULT listBoxMessage(HWND hwnd, Control& c, UINT message, WPARAM wParam, LPARAM lParam) {
    const int count = static_cast<int>(c.items.size());
    const int index = indexArgument(wParam);
    const bool inRange = index >= 0 && index < count;
    switch (message) {
        case LB_ADDSTRING:
        case LB_INSERTSTRING: {
            const char* text = reinterpret_cast<const char*>(lParam);
            std::string item = text ? text : "";
            int at = count;
            if (message == LB_INSERTSTRING) {
                // An index of -1 passes this check and leaves at equal to count, so the text goes
                // to the end, as it does for an index equal to count. LBS_SORT has no say here.
                if (index > count || index < -1) return LB_ERR;
                if (index >= 0) at = index;
            } else if (c.style & LBS_SORT) {
                // A sorted list box keeps its items in alphabetical order, ignoring case.
                at = static_cast<int>(std::upper_bound(c.items.begin(), c.items.end(), item, lessIgnoringCase) -
                                      c.items.begin());
            }
            c.items.insert(c.items.begin() + at, std::move(item));
            // The selected item stays selected when something is put at or before it: with item 2
            // selected, an insert at 1 makes the selection 3. No selection (-1) stays -1, as at is
            // never below 0.
            if (c.selection >= at) ++c.selection;
            backend().windowChanged(hwnd);
            return at;
        }
        case LB_DELETESTRING:
            if (!inRange) return LB_ERR;
            c.items.erase(c.items.begin() + index);
            if (c.selection == index)
                c.selection = -1;
            else if (c.selection > index)
                --c.selection;
            backend().windowChanged(hwnd);
            return count - 1;
        case LB_RESETCONTENT:
            c.items.clear();
            c.selection = -1;
            backend().windowChanged(hwnd);
            return 0;
        case LB_SETCURSEL:
            // -1 removes the selection and, as an error does, answers LB_ERR.
            if (index == -1) {
                c.selection = -1;
                backend().windowChanged(hwnd);
                return LB_ERR;
            }
            if (!inRange) return LB_ERR;
            c.selection = index;
            backend().windowChanged(hwnd);
            return index;
        case LB_GETCURSEL:
            return c.selection >= 0 ? c.selection : LB_ERR;
        case LB_GETTEXT: {
            char* buffer = reinterpret_cast<char*>(lParam);
            if (!inRange || !buffer) return LB_ERR;
            const std::string& item = c.items[static_cast<std::size_t>(index)];
            std::memcpy(buffer, item.data(), item.size());
            buffer[item.size()] = '\0';
            return static_cast<LRESULT>(item.size());
        }
        case LB_GETTEXTLEN:
            return inRange ? static_cast<LRESULT>(c.items[static_cast<std::size_t>(index)].size()) : LB_ERR;
        case LB_GETCOUNT:
            return count;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

bool isCheckable(const Control& c) {
    if (c.kind != ControlKind::Button) return false;
    DWORD type = c.style & 0x0F;
    return type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_GROUPBOX;
}

void setChecked(HWND hwnd, Control& c, bool checked) {
    if (c.checked == checked) return;
    c.checked = checked;
    backend().windowChanged(hwnd);
}

// Gives null unless bar is SB_CTL and the window is a scroll bar control. The scroll functions
// below then do nothing or answer 0.
Control* scrollBar(HWND hwnd, int bar) {
    Control* c = findControl(hwnd);
    return bar == SB_CTL && c && c->kind == ControlKind::ScrollBar ? c : nullptr;
}

// Reads a decimal number as the dialogs type it: blanks and tabs, a sign
// when signed, then digits up to the first other character. The value must
// fit the 16-bit range of its kind.
bool parseDialogInt(const std::string& text, bool isSigned, long& value) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (isSigned && i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The negative side reaches one further: "-32768" is accepted, while a signed "32768" is
    // refused. An unsigned number may go up to 65535, and since no sign is read there, "-5" fails
    // for want of digits.
    const long limit = isSigned ? (negative ? 32768 : 32767) : 65535;
    long magnitude = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Checked after each digit, so magnitude cannot overflow however long the text is: it
        // reaches at most 65535 * 10 + 9 before the refusal.
        if (magnitude > limit) return false;
    }
    // Blank text or a lone sign is no number, while "12ab" gives 12.
    if (digits == 0) return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

// On WM_DESTROY the control leaves its dialog's list before its own record is erased, because that
// record names the dialog. Once the dialog itself is marked destroyed, findDialog gives null and
// just the control's record goes.
LRESULT controlWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        if (Control* c = findControl(hwnd))
            if (Dialog* d = findDialog(c->dialog)) std::erase(d->controls, hwnd);
        state().dialogs.controls.erase(handleValue(hwnd));
        return 0;
    }
    Control* c = findControl(hwnd);
    if (c && c->kind == ControlKind::ListBox) return listBoxMessage(hwnd, *c, message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The message is sent, not posted, so the dialog procedure has run when this returns and may have
// destroyed the control; the reference must not be relied on afterwards. The id is cut to 16 bits,
// so -1 arrives as 65535.
void notifyDialog(const Control& control, HWND controlWindow, WORD code) {
    const HWND dialog = control.dialog;
    const WPARAM id = static_cast<WORD>(control.id);
    SendMessage(dialog, WM_COMMAND, id, MAKELONG(handleValue(controlWindow), code));
}

// Checks the button and clears the other radio buttons of its group. With radio buttons A
// (WS_GROUP), B, C and D (WS_GROUP) and C clicked, the first loop walks back to A and the second
// stops at D, so A and B are cleared and D is left alone. Without any WS_GROUP the group is the
// dialog's whole list.
void selectRadioInGroup(HWND button) {
    Control* clicked = findControl(button);
    Dialog* d = clicked ? findDialog(clicked->dialog) : nullptr;
    if (!d) return;
    const std::vector<HWND>& controls = d->controls;
    auto at = std::find(controls.begin(), controls.end(), button);
    if (at == controls.end()) return;
    // The group runs from the control with WS_GROUP at or before the button
    // to the next control with WS_GROUP.
    auto first = at;
    while (first != controls.begin()) {
        const Control* c = findControl(*first);
        if (c && (c->style & WS_GROUP)) break;
        --first;
    }
    auto last = at + 1;
    while (last != controls.end()) {
        const Control* c = findControl(*last);
        if (c && (c->style & WS_GROUP)) break;
        ++last;
    }
    for (auto it = first; it != last; ++it) {
        Control* c = findControl(*it);
        if (!c || c->kind != ControlKind::Button) continue;
        DWORD type = c->style & 0x0F;
        if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) setChecked(*it, *c, *it == button);
    }
}

}  // namespace plat::core

namespace plat {

// Compares the low 16 bits, so an id of -1 also finds a control stored with 65535. Among duplicate
// ids the control created first wins.
HWND GetDlgItem(HWND dialog, int id) {
    const core::Dialog* d = core::findDialog(dialog);
    if (!d) return HWND{};
    for (HWND hwnd : d->controls) {
        const core::Control* c = core::findControl(hwnd);
        if (c && static_cast<WORD>(c->id) == static_cast<WORD>(id)) return hwnd;
    }
    return HWND{};
}

int GetDlgCtrlID(HWND control) {
    const core::Control* c = core::findControl(control);
    return c ? c->id : 0;
}

void SetDlgItemText(HWND dialog, int id, const char* text) {
    HWND hwnd = GetDlgItem(dialog, id);
    if (isNull(hwnd)) return;
    SetWindowText(hwnd, text);
    // An edit reports every change of its text, the program's own too.
    if (const core::Control* c = core::findControl(hwnd); c && c->kind == core::ControlKind::Edit)
        core::notifyDialog(*c, hwnd, EN_CHANGE);
}

int GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
    HWND hwnd = GetDlgItem(dialog, id);
    if (isNull(hwnd)) {
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    return GetWindowText(hwnd, buffer, size);
}

// A failure and a typed 0 both return 0; translated tells them apart. A signed -5 comes back as
// 4294967291 and turns into -5 again when the caller casts it to int.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    HWND hwnd = GetDlgItem(dialog, id);
    long value = 0;
    bool ok = !isNull(hwnd) && core::parseDialogInt(windowText(hwnd), isSigned != FALSE, value);
    if (translated) *translated = ok ? TRUE : FALSE;
    if (!ok) return 0;
    return static_cast<UINT>(static_cast<int>(value));
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char text[16];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, "%u", value);
    SetDlgItemText(dialog, id, text);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = GetDlgItem(dialog, id);
    return isNull(hwnd) ? 0 : SendMessage(hwnd, message, wParam, lParam);
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND hwnd = GetDlgItem(dialog, id);
    core::Control* c = core::findControl(hwnd);
    if (c && core::isCheckable(*c)) core::setChecked(hwnd, *c, check != BST_UNCHECKED);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    const core::Control* c = core::findControl(GetDlgItem(dialog, id));
    return c && core::isCheckable(*c) && c->checked ? BST_CHECKED : BST_UNCHECKED;
}

// The range goes by id, not by position or WS_GROUP, and takes in check boxes as well. A check
// outside first to last clears the whole range.
void CheckRadioButton(HWND dialog, int first, int last, int check) {
    const core::Dialog* d = core::findDialog(dialog);
    if (!d) return;
    for (HWND hwnd : d->controls) {
        core::Control* c = core::findControl(hwnd);
        if (c && core::isCheckable(*c) && c->id >= first && c->id <= last) core::setChecked(hwnd, *c, c->id == check);
    }
}

void SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL) {
    core::Control* c = core::scrollBar(hwnd, bar);
    if (!c) return;
    c->scrollMin = minimum;
    c->scrollMax = maximum;
    // std::clamp needs its lower bound first, so a reversed range such as 100 to 0 is put in order
    // here. A position of 150 then becomes 100.
    c->scrollPos = std::clamp(c->scrollPos, std::min(minimum, maximum), std::max(minimum, maximum));
    backend().windowChanged(hwnd);
}

void GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum) {
    const core::Control* c = core::scrollBar(hwnd, bar);
    if (minimum) *minimum = c ? c->scrollMin : 0;
    if (maximum) *maximum = c ? c->scrollMax : 0;
}

int SetScrollPos(HWND hwnd, int bar, int position, BOOL) {
    core::Control* c = core::scrollBar(hwnd, bar);
    if (!c) return 0;
    const int old = c->scrollPos;
    c->scrollPos = std::clamp(position, std::min(c->scrollMin, c->scrollMax), std::max(c->scrollMin, c->scrollMax));
    if (c->scrollPos != old) backend().windowChanged(hwnd);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    const core::Control* c = core::scrollBar(hwnd, bar);
    return c ? c->scrollPos : 0;
}

}  // namespace plat
