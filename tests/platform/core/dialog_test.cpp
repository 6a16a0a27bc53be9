// Modal dialogs run end to end through scripts: opening, the modal loop,
// Enter and Escape, the owner, nested boxes and dialogs, dialogs left open.
#include "tests/support/dialog_fixture.h"

namespace plat::test {
namespace {

TEST_F(DialogTest, InitDialogGetsTheFirstTabStopAndTheParameter) {
    // Enter sends IDOK, the procedure ends the dialog with okResult, and run returns that value as
    // the 42 checked at the end.
    behaviour().okResult = 42;
    int result = run(
        [&](headless::DialogDriver& d) {
            std::vector<Event> init = eventsOf(dialogEvents(), WM_INITDIALOG);
            // A failed ASSERT leaves only the script, not the test. The dialog would then still be
            // open, end with IDCANCEL and be counted as unfinished.
            ASSERT_EQ(init.size(), 1u);
            EXPECT_EQ(init[0].hwnd, d.window());
            // wParam carries the handle of the control due to get the focus; it is narrowed to 16
            // bits first because that is the width a handle is made from here.
            EXPECT_EQ(HWND{static_cast<std::uint16_t>(init[0].wParam)}, GetDlgItem(d.window(), idEdit));
            EXPECT_EQ(init[0].lParam, 1234);
            // The procedure answered TRUE: the focus went to that control.
            EXPECT_EQ(GetFocus(), GetDlgItem(d.window(), idEdit));
            EXPECT_EQ(d.caption(), "Test dialog");
            d.pressEnter();
            EXPECT_TRUE(d.ended());
        },
        "TESTDLG", 1234);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(headless::dialogsShown(), std::vector<std::string>{"TESTDLG"});
    EXPECT_EQ(headless::unfinishedDialogs(), 0);
}

TEST_F(DialogTest, InitDialogAnsweringFalseKeepsTheFocusTheProcedureChose) {
    // With initFocus set, the focus is on the scroll bar when the script starts and not on idEdit
    // as in the test above.
    behaviour().initFocus = idHorizontal;
    run([&](headless::DialogDriver& d) {
        EXPECT_EQ(GetFocus(), GetDlgItem(d.window(), idHorizontal));
        // Without this the procedure ignores Escape, and the dialog would be left open and counted
        // as unfinished.
        behaviour().acceptCancel = true;
        d.pressEscape();
    });
    EXPECT_EQ(headless::unfinishedDialogs(), 0);
}

// Base units in pixels: a template unit is a quarter of baseX across and an eighth of baseY down.
struct Geometry {
    int baseX, baseY;
};
std::ostream& operator<<(std::ostream& os, const Geometry& g) { return os << g.baseX << "x" << g.baseY; }

class DialogGeometryTest : public DialogTest, public ::testing::WithParamInterface<Geometry> {};

TEST_P(DialogGeometryTest, TemplateUnitsBecomePixelsOfTheBaseUnits) {
    const Geometry g = GetParam();
    // The 6x13 case makes no call, so the ASSERTs below prove that these units are in force by
    // default.
    if (g.baseX != 6 || g.baseY != 13) view::setDialogBaseUnits(g.baseX, g.baseY);
    int bx = 0, by = 0;
    view::dialogBaseUnits(bx, by);
    ASSERT_EQ(bx, g.baseX);
    ASSERT_EQ(by, g.baseY);
    const view::WindowInfo ownerInfo = view::windowInfo(owner);
    // rect is the window on the screen and client lies relative to its corner, so the sum is where
    // the owner's client area starts on the screen.
    const int originX = ownerInfo.rect.left + ownerInfo.client.left;
    const int originY = ownerInfo.rect.top + ownerInfo.client.top;
    run([&](headless::DialogDriver& d) {
        RECT client;
        GetClientRect(d.window(), &client);
        // The template's size is that of the client area, without the frame. At 6x13, 200 by 120
        // units become 300 by 195 pixels.
        EXPECT_EQ(client.right, 200 * g.baseX / 4);
        EXPECT_EQ(client.bottom, 120 * g.baseY / 8);
        // The template's position is the window's, from the owner's client origin.
        RECT window = d.windowRect();
        // The product comes before the division, and the rest is cut off: at 6x13, 10 units across
        // give 15 pixels and 20 down give 32, not 32.5. Dividing first would turn 6 / 4 into 1 and
        // spoil every size.
        EXPECT_EQ(window.left, originX + 10 * g.baseX / 4);
        EXPECT_EQ(window.top, originY + 20 * g.baseY / 8);
        // A control's rectangle lies in the dialog's client area.
        const RECT bar = view::windowInfo(GetDlgItem(d.window(), idHorizontal)).rect;
        EXPECT_EQ(bar.left, 5 * g.baseX / 4);
        EXPECT_EQ(bar.top, 70 * g.baseY / 8);
        // The width is converted by itself and not as the difference of two converted edges. At
        // 6x13, 75 units give 112; the edges at 5 and 80 units would give 7 and 120, and so 113.
        EXPECT_EQ(bar.right - bar.left, 75 * g.baseX / 4);
        EXPECT_EQ(bar.bottom - bar.top, 10 * g.baseY / 8);
        behaviour().acceptCancel = true;
        d.pressEscape();
    });
}

INSTANTIATE_TEST_SUITE_P(BaseUnits, DialogGeometryTest,
                         ::testing::Values(Geometry{6, 13}, Geometry{7, 15}, Geometry{8, 16}));

struct ControlKindCase {
    int id;
    const char* className;
    const char* text;
};
std::ostream& operator<<(std::ostream& os, const ControlKindCase& c) { return os << "id " << c.id; }

class DialogControlsTest : public DialogTest, public ::testing::WithParamInterface<ControlKindCase> {};

TEST_P(DialogControlsTest, EachControlIsAChildWindowOfItsClass) {
    const ControlKindCase c = GetParam();
    run([&](headless::DialogDriver& d) {
        HWND control = GetDlgItem(d.window(), c.id);
        // The lines below ask the control about itself, so the script stops here if the template
        // did not create it.
        ASSERT_FALSE(isNull(control));
        EXPECT_EQ(GetDlgCtrlID(control), c.id);
        EXPECT_EQ(GetParent(control), d.window());
        const view::WindowInfo info = view::windowInfo(control);
        EXPECT_EQ(info.className, c.className);
        EXPECT_EQ(info.kind, view::WindowKind::Control);
        EXPECT_TRUE(info.visible);
        EXPECT_EQ(d.text(c.id), c.text);
        EXPECT_EQ(view::windowInfo(d.window()).kind, view::WindowKind::Dialog);
        behaviour().acceptCancel = true;
        d.pressEscape();
    });
}

// Check boxes, radio buttons, group boxes and push buttons all share the class BUTTON, so the
// class name alone does not tell them apart. Controls without text must report an empty string.
INSTANTIATE_TEST_SUITE_P(
    Template, DialogControlsTest,
    ::testing::Values(ControlKindCase{idLabel, "STATIC", "Label"}, ControlKindCase{idEdit, "EDIT", ""},
                      ControlKindCase{idReadOnly, "EDIT", "fixed"}, ControlKindCase{idAutoCheck, "BUTTON", "Auto check"},
                      ControlKindCase{idGroupBox, "BUTTON", "Direction"}, ControlKindCase{idRadioOut, "BUTTON", "Out"},
                      ControlKindCase{idFrame, "STATIC", ""}, ControlKindCase{idVertical, "SCROLLBAR", ""},
                      ControlKindCase{idList, "LISTBOX", ""}, ControlKindCase{IDCANCEL, "BUTTON", "Cancel"}));

TEST_F(DialogTest, EnterAndEscapeReachTheProcedureWhichMayIgnoreThem) {
    int result = run([&](headless::DialogDriver& d) {
        HWND ok = GetDlgItem(d.window(), IDOK);
        HWND cancel = GetDlgItem(d.window(), IDCANCEL);
        d.pressEnter();
        d.pressEscape();
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(commands(), (std::vector<Command>{{IDOK, BN_CLICKED, ok}, {IDCANCEL, BN_CLICKED, cancel}}));
        // The keys as they come through the queue, to a control with the focus.
        dialogEvents().clear();
        // The keys go to the edit, not to the dialog. The loop that dispatchQueued runs has to
        // turn them into the commands of IDOK and IDCANCEL before the edit can consume them.
        PostMessage(GetDlgItem(d.window(), idEdit), WM_KEYDOWN, VK_RETURN, 0);
        PostMessage(GetDlgItem(d.window(), idEdit), WM_KEYDOWN, VK_ESCAPE, 0);
        d.dispatchQueued();
        EXPECT_EQ(commands(), (std::vector<Command>{{IDOK, BN_CLICKED, ok}, {IDCANCEL, BN_CLICKED, cancel}}));
        EXPECT_FALSE(d.ended());
        behaviour().acceptCancel = true;
        // The same key as before; only the procedure's answer has changed, and its IDCANCEL
        // becomes the result of run.
        d.pressEscape();
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(headless::unfinishedDialogs(), 0);
}

// A template, whether its default button is disabled first, and the commands Enter must then send;
// an empty list means that Enter does nothing.
struct EnterCase {
    const char* templateName;
    bool disableDefault;
    std::vector<int> expected;  // ids of the commands Enter sends
};
std::ostream& operator<<(std::ostream& os, const EnterCase& c) {
    return os << c.templateName << (c.disableDefault ? " default disabled" : "");
}

class DialogEnterTest : public DialogTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(DialogEnterTest, EnterIsTheDefaultButtonOrOk) {
    const EnterCase c = GetParam();
    // The script is only stored here; it runs inside the DialogBox call at the end of the test.
    headless::scriptDialog([&](headless::DialogDriver& d, const std::string&) {
        if (c.disableDefault) EnableWindow(GetDlgItem(d.window(), idApply), FALSE);
        dialogEvents().clear();
        d.pressEnter();
        std::vector<int> ids;
        for (const Command& command : commands()) ids.push_back(command.id);
        EXPECT_EQ(ids, c.expected);
        // Where Enter did not end the dialog, the script does, so that DialogBox returns without
        // counting it as unfinished.
        if (!d.ended()) EndDialog(d.window(), 0);
    });
    DialogBox(HINSTANCE{}, c.templateName, owner, innerProc, 0);
}

// INNER has idApply as its default button; PLAIN has none, so Enter falls back to IDOK. A default
// button that is disabled blocks Enter and does not lead to that fallback.
INSTANTIATE_TEST_SUITE_P(Buttons, DialogEnterTest,
                         ::testing::Values(EnterCase{"INNER", false, {idApply}}, EnterCase{"PLAIN", false, {IDOK}},
                                           EnterCase{"INNER", true, {}}));

TEST_F(DialogTest, OwnerIsDisabledWhileTheDialogRunsAndHasTheFocusAfter) {
    // The focus starts on the owner, and the owner is known to be enabled, so the checks after run
    // show a state given back.
    SetFocus(owner);
    ASSERT_TRUE(IsWindowEnabled(owner));
    run([&](headless::DialogDriver& d) {
        EXPECT_FALSE(IsWindowEnabled(owner));
        EndDialog(d.window(), 5);
    });
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetFocus(), owner);
}

TEST_F(DialogTest, DialogWindowIsGoneWhenDialogBoxReturns) {
    // The handles are kept outside the script because they are needed once the dialog has gone.
    HWND dialog{};
    HWND edit{};
    run([&](headless::DialogDriver& d) {
        dialog = d.window();
        edit = GetDlgItem(dialog, idEdit);
        EndDialog(dialog, 1);
        // Ending does not destroy: the procedure still owns its controls.
        EXPECT_TRUE(IsWindow(edit));
    });
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(IsWindow(edit));
}

TEST_F(DialogTest, NestedMessageBoxIsAnsweredAndTheDialogIsModalToIt) {
    // Starts as true, so the check at the end also fails if the box was never shown.
    bool dialogEnabledDuringBox = true;
    HWND dialog{};
    // The answer has to be in place before the click, which does not return until the box is
    // closed. The handler sees dialog by reference, and the script fills it in before it clicks.
    headless::answerMessageBoxes([&](const headless::MessageBoxCall&) {
        dialogEnabledDuringBox = IsWindowEnabled(dialog) != FALSE;
        return IDNO;
    });
    run([&](headless::DialogDriver& d) {
        dialog = d.window();
        dialogEvents().clear();
        d.click(idAsk);
        EXPECT_EQ(behaviour().boxAnswer, IDNO);
        EXPECT_TRUE(IsWindowEnabled(dialog));
        // The box took the activation from the dialog and gave it back.
        std::vector<Event> activations = eventsOf(dialogEvents(), WM_ACTIVATE);
        // The log was cleared before the click, so the activation from opening the dialog is not
        // among these two.
        ASSERT_EQ(activations.size(), 2u);
        EXPECT_EQ(activations[0].wParam, WA_INACTIVE);
        EXPECT_EQ(activations[1].wParam, WA_ACTIVE);
        behaviour().acceptCancel = true;
        d.pressEscape();
    });
    EXPECT_FALSE(dialogEnabledDuringBox);
    // Must stop the test on an empty list, because the next line takes a reference to its first
    // element.
    ASSERT_EQ(headless::messageBoxesShown().size(), 1u);
    const headless::MessageBoxCall& box = headless::messageBoxesShown()[0];
    EXPECT_EQ(box.text, "Sure?");
    EXPECT_EQ(box.caption, "Question");
    EXPECT_EQ(box.type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_TRUE(box.hadOwner);
}

TEST_F(DialogTest, NestedDialogRunsTheNextScriptWithItsOwnerDisabled) {
    HWND outer{};
    // Scripts are used up in the order they were stored: this one goes to TESTDLG, the next to the
    // dialog that TESTDLG opens.
    headless::scriptDialog([&](headless::DialogDriver& d, const std::string& name) {
        outer = d.window();
        EXPECT_EQ(name, "TESTDLG");
        // Runs the whole inner dialog, including the second script, before it returns;
        // nestedResult is therefore ready on the next line.
        d.click(idNested);
        EXPECT_EQ(behaviour().nestedResult, idApply);
        EXPECT_TRUE(IsWindowEnabled(outer));
        EXPECT_EQ(eventsOf(dialogEvents(), WM_ACTIVATE).back().wParam, WA_ACTIVE);
        // Both dialogs write to the same log, so the handle is needed to tell whose activation
        // came last.
        EXPECT_EQ(eventsOf(dialogEvents(), WM_ACTIVATE).back().hwnd, outer);
        behaviour().okResult = 3;
        d.pressEnter();
    });
    headless::scriptDialog([&](headless::DialogDriver& d, const std::string& name) {
        EXPECT_EQ(name, "INNER");
        // Each dialog disables its own owner, so with two levels open both windows below are
        // disabled.
        EXPECT_FALSE(IsWindowEnabled(outer));
        EXPECT_FALSE(IsWindowEnabled(owner));
        // The outer dialog takes no input while the inner one runs.
        const std::size_t before = commands().size();
        // The driver d works the inner dialog, so the input for the outer one is sent to its
        // window directly.
        view::enterPressed(outer);
        view::buttonClicked(GetDlgItem(outer, idAutoCheck));
        EXPECT_EQ(commands().size(), before);
        EXPECT_FALSE(IsDlgButtonChecked(outer, idAutoCheck));
        d.type(idInnerEdit, "x");
        EXPECT_EQ(d.text(idInnerEdit), "x");
        d.pressEnter();
    });
    EXPECT_EQ(DialogBox(HINSTANCE{}, "TESTDLG", owner, testProc, 0), 3);
    EXPECT_EQ(headless::dialogsShown(), (std::vector<std::string>{"TESTDLG", "INNER"}));
    EXPECT_EQ(headless::unfinishedDialogs(), 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogTest, DialogLeftOpenByItsScriptEndsWithCancelAndIsCounted) {
    HWND dialog{};
    // The script only notes the handle and returns. The dialog has to be closed for it, or
    // DialogBox would never come back.
    EXPECT_EQ(run([&](headless::DialogDriver& d) { dialog = d.window(); }), IDCANCEL);
    EXPECT_EQ(headless::unfinishedDialogs(), 1);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
    // Without any script the next dialog ends the same way.
    EXPECT_EQ(DialogBox(HINSTANCE{}, "TESTDLG", owner, testProc, 0), IDCANCEL);
    // The count adds up over the whole test: one for the script that left its dialog open, one for
    // the dialog without a script.
    EXPECT_EQ(headless::unfinishedDialogs(), 2);
    // The procedure was not asked: no command reached it.
    EXPECT_TRUE(commands().empty());
}

TEST_F(DialogTest, DialogEndedInInitDialogIsNeverShown) {
    behaviour().endInInit = 99;
    bool scripted = false;
    headless::scriptDialog([&](headless::DialogDriver& d, const std::string&) {
        scripted = true;
        EndDialog(d.window(), 1);
    });
    EXPECT_EQ(DialogBox(HINSTANCE{}, "TESTDLG", owner, testProc, 0), 99);
    // The dialog was over before it was shown, so it used up no script and does not appear in
    // dialogsShown.
    EXPECT_FALSE(scripted);
    EXPECT_TRUE(headless::dialogsShown().empty());
    EXPECT_TRUE(IsWindowEnabled(owner));
    // The script waits for the next dialog shown.
    behaviour().endInInit.reset();
    // The result 1 comes from the EndDialog call in the script stored at the start, which proves
    // that it was kept.
    EXPECT_EQ(DialogBox(HINSTANCE{}, "TESTDLG", owner, testProc, 0), 1);
    EXPECT_TRUE(scripted);
}

TEST_F(DialogTest, MissingTemplateFails) {
    EXPECT_EQ(DialogBox(HINSTANCE{}, "NO SUCH DIALOG", owner, testProc, 0), -1);
    EXPECT_TRUE(headless::dialogsShown().empty());
    EXPECT_TRUE(dialogEvents().empty());
    // A dialog disables its owner while it runs; if creating it fails, the owner must be left able
    // to take input.
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogTest, DialogPaintsInItsLoopAndOtherWindowsPaintToo) {
    run([&](headless::DialogDriver& d) {
        // The first paint came before the script acted.
        EXPECT_EQ(eventsOf(dialogEvents(), WM_PAINT).size(), 1u);
        EXPECT_EQ(headless::surfacePixel(d.window(), 0, 0), 0xFF0000u);
        InvalidateRect(owner, nullptr, TRUE);
        InvalidateRect(d.window(), nullptr, FALSE);
        // Invalidating only marks the windows; the paint messages arrive when the queue is worked
        // off.
        d.dispatchQueued();
        EXPECT_EQ(eventsOf(ownerEvents(), WM_PAINT).size(), 1u);
        // The log was not cleared, so the first paint is still in it: one from opening and one
        // from InvalidateRect.
        EXPECT_EQ(eventsOf(dialogEvents(), WM_PAINT).size(), 2u);
        EndDialog(d.window(), 0);
    });
}

TEST_F(DialogTest, TimersOfOtherWindowsRunDuringTheDialog) {
    SetTimer(owner, 77, 100, nullptr);
    run([&](headless::DialogDriver& d) {
        // The clock moves only when the test moves it, so exactly one interval passes without
        // waiting. The tick then still needs the dialog's loop to reach the owner, which gets it
        // although it is disabled.
        headless::advanceClock(100);
        d.dispatchQueued();
        std::vector<Event> ticks = eventsOf(ownerEvents(), WM_TIMER);
        ASSERT_EQ(ticks.size(), 1u);
        EXPECT_EQ(ticks[0].wParam, 77u);
        EndDialog(d.window(), 0);
    });
}

TEST_F(DialogTest, MouseInTheClientAreaReachesTheProcedure) {
    run([&](headless::DialogDriver& d) {
        dialogEvents().clear();
        d.mouseDown(10, 12);
        d.mouseMove(20, 22);
        d.mouseUp(30, 32);
        std::vector<Event> mouse;
        // Other messages may lie between these three, so they are picked out in the order they
        // came.
        for (const Event& e : dialogEvents())
            if (e.message == WM_LBUTTONDOWN || e.message == WM_MOUSEMOVE || e.message == WM_LBUTTONUP)
                mouse.push_back(e);
        ASSERT_EQ(mouse.size(), 3u);
        EXPECT_EQ(mouse[0].message, WM_LBUTTONDOWN);
        // The low word is x and the high word is y.
        EXPECT_EQ(mouse[0].lParam, MAKELONG(10, 12));
        EXPECT_EQ(mouse[1].message, WM_MOUSEMOVE);
        EXPECT_EQ(mouse[1].lParam, MAKELONG(20, 22));
        // The move lies between press and release, so the button must be reported as held. Only
        // that bit is tested, since wParam can carry other flags.
        EXPECT_TRUE(mouse[1].wParam & MK_LBUTTON);
        EXPECT_EQ(mouse[2].message, WM_LBUTTONUP);
        EXPECT_EQ(mouse[2].lParam, MAKELONG(30, 32));
        EndDialog(d.window(), 0);
    });
}

TEST_F(DialogTest, ClosingTheDialogWindowIsItsCancel) {
    run([&](headless::DialogDriver& d) {
        dialogEvents().clear();
        // WM_CLOSE becomes the same command as a click on Cancel, with that button's handle. As
        // the procedure does not accept it, the window must stay.
        SendMessage(d.window(), WM_CLOSE, 0, 0);
        EXPECT_EQ(commands(), (std::vector<Command>{{IDCANCEL, BN_CLICKED, GetDlgItem(d.window(), IDCANCEL)}}));
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(IsWindow(d.window()));
        EndDialog(d.window(), 0);
    });
}

TEST_F(DialogTest, QuitDuringTheDialogEndsItAndReachesTheOuterLoop) {
    int result = run([&](headless::DialogDriver& d) {
        PostQuitMessage(4);
        // The dialog's loop takes WM_QUIT out of the queue, ends the dialog and has to post it
        // again, or the loop outside would never see it.
        d.dispatchQueued();
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(result, IDCANCEL);
    // The script ended nothing itself, but a dialog closed by WM_QUIT does not count as left open.
    EXPECT_EQ(headless::unfinishedDialogs(), 0);
    MSG msg{};
    bool quit = false;
    // PeekMessage and the limit of 100 make a lost WM_QUIT fail the test instead of hanging it.
    // Messages queued ahead of it are dispatched as a normal loop would do.
    for (int i = 0; i < 100 && !quit && PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE); ++i) {
        quit = msg.message == WM_QUIT;
        if (!quit) DispatchMessage(&msg);
    }
    ASSERT_TRUE(quit);
    // The exit code given to PostQuitMessage must survive its way through the dialog's loop.
    EXPECT_EQ(msg.wParam, 4u);
}

}  // namespace
}  // namespace plat::test
