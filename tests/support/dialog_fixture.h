// A headless model with an owner window, a test dialog template holding
// every kind of control the program's dialogs use, and a dialog procedure
// that records what reaches it and answers as each test sets it up.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backend_view.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/headless_dialogs.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace plat::test {

// Control ids of the test template.
constexpr int idLabel = 120, idEdit = 121, idReadOnly = 122;
// The plain check box has BS_CHECKBOX, which does not toggle itself on a click as BS_AUTOCHECKBOX
// does, so its state changes when a test sets it.
constexpr int idAutoCheck = 100, idPlainCheck = 101;
constexpr int idGroupBox = 110, idRadioIn = 111, idRadioOut = 112, idPlainRadio = 113, idOtherGroup = 114;
constexpr int idFrame = 130, idVertical = 140, idHorizontal = 141;
// The quiet list lacks LBS_NOTIFY and LBS_SORT: it sends its parent no selection notifications and
// keeps its strings in the order they were added.
constexpr int idList = 150, idQuietList = 151;
constexpr int idAsk = 160, idNested = 161;
// The inner dialog's controls: its default button is not OK.
constexpr int idInnerEdit = 201, idApply = 7;

// One message as a procedure received it, copied by value so that it stays readable after its
// window is gone.
struct Event {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// How the test procedure answers.
struct Behaviour {
    // Returned from WM_INITDIALOG unless initFocus is set, in which case testProc returns FALSE
    // whatever this holds.
    BOOL initResult = TRUE;
    std::optional<std::string> initText;  // SetDlgItemText of the edit in WM_INITDIALOG
    std::optional<int> initFocus;         // SetFocus to this control in WM_INITDIALOG
    std::optional<int> endInInit;         // EndDialog with this result in WM_INITDIALOG
    // An optional, so that ending with result 0 differs from not ending: while it is empty, IDOK
    // is recorded and the dialog stays open.
    std::optional<int> okResult;          // IDOK ends the dialog with this result
    bool acceptCancel = false;            // IDCANCEL ends the dialog with IDCANCEL
    int boxAnswer = 0;                    // what the box of the Ask button answered
    int nestedResult = 0;                 // what the nested dialog returned
};

// testProc and innerProc share this log, and the hwnd of an event tells their dialogs apart. As a
// static inside an inline function it is one object for all translation units, and it outlives a
// test, so SetUp clears it.
inline std::vector<Event>& dialogEvents() {
    static std::vector<Event> log;
    return log;
}
inline std::vector<Event>& ownerEvents() {
    static std::vector<Event> log;
    return log;
}
// Carries data both ways: a test writes the settings before or while the dialog runs, and testProc
// writes boxAnswer and nestedResult back.
inline Behaviour& behaviour() {
    static Behaviour b;
    return b;
}

// Ends the inner dialog with the id of the button that was pressed, so Apply makes DialogBox
// return 7. The whole of wParam is compared because the notification code travels in lParam.
inline BOOL innerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    dialogEvents().push_back(Event{dialog, message, wParam, lParam});
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL || wParam == idApply)) {
        EndDialog(dialog, static_cast<int>(wParam));
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

// Records before it acts, so a message is in the log even when its handling ends the dialog. It is
// re-entered while a box or a nested dialog runs, so nothing here may hold a reference into the
// log.
inline BOOL testProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    dialogEvents().push_back(Event{dialog, message, wParam, lParam});
    Behaviour& b = behaviour();
    switch (message) {
        case WM_INITDIALOG:
            if (b.initText) SetDlgItemText(dialog, idEdit, b.initText->c_str());
            if (b.endInInit) EndDialog(dialog, *b.endInInit);
            // FALSE from WM_INITDIALOG tells the dialog manager that the focus is already placed;
            // with TRUE it would move the focus to its own first choice.
            if (b.initFocus) {
                SetFocus(GetDlgItem(dialog, *b.initFocus));
                return FALSE;
            }
            return b.initResult;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // BeginPaint validates the update region; without it WM_PAINT would keep coming back.
            // The red pixel at (0, 0) is a mark a test can look for.
            HDC hdc = BeginPaint(dialog, &ps);
            SetPixel(hdc, 0, 0, RGB(255, 0, 0));
            EndPaint(dialog, &ps);
            return TRUE;
        }
        case WM_COMMAND:
            if (wParam == IDOK && b.okResult) EndDialog(dialog, *b.okResult);
            if (wParam == IDCANCEL && b.acceptCancel) EndDialog(dialog, IDCANCEL);
            // MessageBox is modal, so boxAnswer keeps its old value until the box has been
            // answered.
            if (wParam == idAsk) b.boxAnswer = MessageBox(dialog, "Sure?", "Question", MB_YESNO | MB_ICONQUESTION);
            // Also modal: innerProc adds its events to the same log before nestedResult is set.
            if (wParam == idNested) b.nestedResult = DialogBox(HINSTANCE{}, "INNER", dialog, innerProc, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

// Records and then passes everything on, so the owner behaves as an ordinary window while tests
// watch what a dialog does to it.
inline LRESULT ownerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ownerEvents().push_back(Event{hwnd, message, wParam, lParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

inline ControlTemplate control(const char* cls, const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
    return ControlTemplate{cls, text, id, x, y, cx, cy, style};
}

// Builds the three templates afresh for each caller: TESTDLG with the full set of controls, INNER
// for the nested dialog and PLAIN without a default button.
inline ResourceTable dialogResources() {
    ResourceTable r;
    DialogTemplate& t = r.dialogs["TESTDLG"];
    t.caption = "Test dialog";
    t.x = 10;
    t.y = 20;
    t.cx = 200;
    t.cy = 120;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // The order matters: it is the tab order, and a group runs from one WS_GROUP control to the
    // next. In, Out and Other therefore form the group that Direction starts, while Second group
    // stands alone, closed by the frame's WS_GROUP. A control inserted among them changes which
    // radio buttons clear each other.
    t.controls = {
        control(STATIC, "Label", idLabel, 5, 5, 40, 8, SS_LEFT),
        control(EDIT, "", idEdit, 50, 4, 40, 12, ES_LEFT | WS_BORDER | WS_TABSTOP),
        control(EDIT, "fixed", idReadOnly, 95, 4, 40, 12, ES_READONLY | WS_BORDER),
        control(BUTTON, "Auto check", idAutoCheck, 5, 20, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP),
        control(BUTTON, "Plain check", idPlainCheck, 5, 32, 60, 10, BS_CHECKBOX | WS_TABSTOP),
        control(BUTTON, "Direction", idGroupBox, 70, 18, 60, 50, BS_GROUPBOX | WS_GROUP),
        control(BUTTON, "In", idRadioIn, 74, 28, 40, 10, BS_AUTORADIOBUTTON | WS_TABSTOP),
        control(BUTTON, "Out", idRadioOut, 74, 40, 40, 10, BS_AUTORADIOBUTTON),
        control(BUTTON, "Other", idPlainRadio, 74, 52, 40, 10, BS_RADIOBUTTON),
        control(BUTTON, "Second group", idOtherGroup, 5, 44, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP),
        control(STATIC, "", idFrame, 135, 2, 18, 46, SS_BLACKFRAME | WS_GROUP),
        control(SCROLLBAR, "", idVertical, 140, 5, 10, 40, SBS_VERT),
        control(SCROLLBAR, "", idHorizontal, 5, 70, 75, 10, SBS_HORZ | WS_TABSTOP),
        control(LISTBOX, "", idList, 155, 5, 40, 50, LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER),
        control(LISTBOX, "", idQuietList, 155, 60, 40, 30, WS_BORDER),
        control(BUTTON, "OK", IDOK, 40, 100, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP),
        control(BUTTON, "Cancel", IDCANCEL, 90, 100, 40, 14, BS_PUSHBUTTON | WS_TABSTOP),
        control(BUTTON, "Ask", idAsk, 140, 100, 25, 14, BS_PUSHBUTTON | WS_TABSTOP),
        control(BUTTON, "Nested", idNested, 170, 100, 25, 14, BS_PUSHBUTTON | WS_TABSTOP),
    };
    // BS_DEFPUSHBUTTON is on Apply and not on OK, so a test can tell whether Enter follows the
    // default button (7) or simply sends IDOK.
    DialogTemplate& inner = r.dialogs["INNER"];
    inner.caption = "Inner";
    inner.cx = 100;
    inner.cy = 50;
    inner.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    inner.controls = {
        control(EDIT, "", idInnerEdit, 5, 5, 40, 12, WS_TABSTOP),
        control(BUTTON, "OK", IDOK, 5, 30, 40, 14, BS_PUSHBUTTON | WS_TABSTOP),
        control(BUTTON, "Apply", idApply, 50, 30, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP),
    };
    // Its one button is neither a default button nor IDOK, which leaves Enter without a button to
    // press.
    DialogTemplate& plain = r.dialogs["PLAIN"];
    plain.caption = "No default button";
    plain.cx = 100;
    plain.cy = 50;
    plain.controls = {
        control(BUTTON, "Go", 9, 5, 30, 40, 14, BS_PUSHBUTTON | WS_TABSTOP),
    };
    return r;
}

class DialogTest : public ::testing::Test {
protected:
    // The reset comes first so that the resources, the class and the owner are made in the fresh
    // model. A failed ASSERT here makes GoogleTest skip the test body.
    void SetUp() override {
        headless::reset();
        dialogEvents().clear();
        ownerEvents().clear();
        behaviour() = Behaviour{};
        registerResources(dialogResources());
        WNDCLASS wc;
        wc.lpfnWndProc = ownerProc;
        wc.lpszClassName = "DialogTestOwner";
        ASSERT_NE(RegisterClass(&wc), 0);
        owner = CreateWindow("DialogTestOwner", "Owner", WS_OVERLAPPEDWINDOW, 100, 50, 500, 400, HWND{}, HMENU{},
                             HINSTANCE{}, nullptr);
        ASSERT_FALSE(isNull(owner));
        ShowWindow(owner, SW_SHOW);
        // Creating and showing the owner sends and queues messages. They are handled and then
        // cleared from the log, so a test starts with an empty one.
        drainQueue();
        ownerEvents().clear();
    }

    // Dispatches everything queued, as the program's loop would between tests' steps.
    static void drainQueue() {
        MSG msg;
        // The limit of 1000 messages keeps a window that goes on queuing messages from hanging the
        // test run.
        for (int i = 0; i < 1000 && PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE); ++i) DispatchMessage(&msg);
    }

    // Runs the test dialog with one script; returns DialogBox's result.
    int run(std::function<void(headless::DialogDriver&)> script, const char* name = "TESTDLG", LPARAM param = 0) {
        // The script must be registered before DialogBox, which does not return until the dialog
        // has ended. The lambda holds its own copy of it.
        headless::scriptDialog([script](headless::DialogDriver& d, const std::string&) { script(d); });
        return DialogBox(HINSTANCE{}, name, owner, testProc, param);
    }

    // Runs the body as the script of the test dialog, which then ends.
    void inDialog(std::function<void(headless::DialogDriver&)> body) {
        // The body may end the dialog itself; otherwise it is ended here with 0, since DialogBox
        // would not return. The result is dropped, so a test that needs it calls run.
        run([body](headless::DialogDriver& d) {
            body(d);
            if (!d.ended()) EndDialog(d.window(), 0);
        });
    }

    // The notifications (WM_COMMAND) that reached a dialog procedure.
    struct Command {
        int id;
        WORD code;
        HWND control;
        // Lets a test compare a whole list of notifications with the expected one in a single
        // assertion.
        bool operator==(const Command&) const = default;
    };
    // Unpacks the 16-bit layout: the id is wParam, the code the high word of lParam and the
    // control's handle the low word. An lParam of 0x00010005 gives code 1 from control 5.
    // Notifications of the nested dialog are included, in order of arrival.
    static std::vector<Command> commands() {
        std::vector<Command> out;
        for (const Event& e : dialogEvents())
            if (e.message == WM_COMMAND)
                out.push_back(Command{static_cast<int>(e.wParam), HIWORD(e.lParam), HWND{LOWORD(e.lParam)}});
        return out;
    }
    // Works on either log and returns copies, so the result survives a later clear.
    static std::vector<Event> eventsOf(const std::vector<Event>& log, UINT message) {
        std::vector<Event> out;
        for (const Event& e : log)
            if (e.message == message) out.push_back(e);
        return out;
    }

    HWND owner{};
};

}  // namespace plat::test

namespace plat {
// Declared in plat, the namespace of HWND, so that argument-dependent lookup finds it and
// GoogleTest prints handles readably in failures.
inline std::ostream& operator<<(std::ostream& os, const HWND& h) { return os << "HWND " << handleValue(h); }
}  // namespace plat
