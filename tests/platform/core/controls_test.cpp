// The controls of a running dialog: edits and their change notifications,
// buttons, radio groups, scroll bars, list boxes, numbers in edits.
#include <climits>

#include "tests/support/dialog_fixture.h"

namespace plat::test {
namespace {

// initText is set before inDialog because the dialog has already handled WM_INITDIALOG when the
// lambda gets its driver; set any later it would not reach the edit in time.
TEST_F(DialogTest, EditChangeComesFromTheProgramAndFromTyping) {
    behaviour().initText = "12";
    inDialog([&](headless::DialogDriver& d) {
        HWND edit = GetDlgItem(d.window(), idEdit);
        // SetDlgItemText within WM_INITDIALOG notified at once.
        std::vector<Command> fromInit = commands();
        // The log has not been cleared yet, so it still holds what opening the dialog sent.
        // Comparing the whole list also proves that no other control sent a command by then.
        EXPECT_EQ(fromInit, (std::vector<Command>{{idEdit, EN_CHANGE, edit}}));
        EXPECT_EQ(d.text(idEdit), "12");

        dialogEvents().clear();
        // Typing replaces the whole text: "12" becomes "345" and not "12345".
        d.type(idEdit, "345");
        EXPECT_EQ(d.text(idEdit), "345");
        SetDlgItemText(d.window(), idEdit, "6");
        SetDlgItemInt(d.window(), idEdit, 6, FALSE);  // the same text notifies too
        // Three calls give three entries. The typed "345" counts once and not once per character,
        // and the two calls that write "6" count once each.
        EXPECT_EQ(commands(), (std::vector<Command>{
                                  {idEdit, EN_CHANGE, edit}, {idEdit, EN_CHANGE, edit}, {idEdit, EN_CHANGE, edit}}));
    });
}

TEST_F(DialogTest, ReadOnlyEditTakesTheProgramsTextButNoTyping) {
    inDialog([&](headless::DialogDriver& d) {
        HWND readOnly = GetDlgItem(d.window(), idReadOnly);
        // Drops what opening the dialog logged, so that the empty list below speaks of the typing
        // alone.
        dialogEvents().clear();
        d.type(idReadOnly, "typed");
        EXPECT_EQ(d.text(idReadOnly), "fixed");
        EXPECT_TRUE(commands().empty());
        SetDlgItemText(d.window(), idReadOnly, "shown");
        EXPECT_EQ(d.text(idReadOnly), "shown");
        // The log was not cleared after the typing, so this single entry belongs to SetDlgItemText
        // and the refused characters left no trace.
        EXPECT_EQ(commands(), (std::vector<Command>{{idReadOnly, EN_CHANGE, readOnly}}));
    });
}

// Counterpart of the edit tests: the same SetDlgItemText call that makes an edit send EN_CHANGE
// must send no command for a static control.
TEST_F(DialogTest, LabelsNotifyNothingWhenTheirTextChanges) {
    inDialog([&](headless::DialogDriver& d) {
        dialogEvents().clear();
        SetDlgItemText(d.window(), idLabel, "New label");
        EXPECT_EQ(d.text(idLabel), "New label");
        EXPECT_TRUE(commands().empty());
    });
}

TEST_F(DialogTest, GetDlgItemTextIsBoundedByTheBuffer) {
    inDialog([&](headless::DialogDriver& d) {
        SetDlgItemText(d.window(), idEdit, "abcdef");
        // Filled without a terminator, so the one that EXPECT_STREQ relies on must come from the
        // call. Four bytes hold three characters and the terminator: "abcdef" is cut to "abc", and
        // the result 3 does not count the terminator.
        char small[4] = {'x', 'x', 'x', 'x'};
        EXPECT_EQ(GetDlgItemText(d.window(), idEdit, small, sizeof small), 3);
        EXPECT_STREQ(small, "abc");
        char missing[3] = {'x', 'x', 'x'};
        // Even for an id that no control has, the buffer must come back as an empty string,
        // because a caller may read it without looking at the result.
        EXPECT_EQ(GetDlgItemText(d.window(), 9999, missing, sizeof missing), 0);
        EXPECT_STREQ(missing, "");
    });
}

// One click on one kind of button: the state set beforehand, the state expected afterwards and
// whether BN_CLICKED is due. The name becomes part of the test's name, so it must be unique in the
// table and consist of letters, digits or underscores.
struct ClickCase {
    const char* name;
    int id;
    bool checkedBefore;
    bool checkedAfter;
    bool notifies;
};
// GoogleTest prints the parameter through this operator; without it a failing case would show up
// as the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ClickCase& c) { return os << c.name; }

// Plain TEST_F tests use DialogTest as well, so the parameter is mixed in by a derived class and
// not by the fixture itself.
class ButtonClickTest : public DialogTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickTest, ClickChecksAsTheButtonKindDoesAndNotifies) {
    const ClickCase c = GetParam();
    inDialog([&](headless::DialogDriver& d) {
        // The starting state is set by the program's own call, and the log is cleared after it, so
        // that what remains is due to the click.
        CheckDlgButton(d.window(), c.id, c.checkedBefore ? BST_CHECKED : BST_UNCHECKED);
        dialogEvents().clear();
        d.click(c.id);
        EXPECT_EQ(d.checked(c.id), c.checkedAfter);
        std::vector<Command> expected;
        // The entry is built here because the control's handle exists only while the dialog runs;
        // the table can hold no more than the flag.
        if (c.notifies) expected.push_back(Command{c.id, BN_CLICKED, GetDlgItem(d.window(), c.id)});
        EXPECT_EQ(commands(), expected);
        // One case clicks IDCANCEL. The procedure gets that command but has not been told to
        // accept it, so the dialog must still be open.
        EXPECT_FALSE(d.ended());
    });
}

// The automatic kinds change their own state: a check box toggles, while a radio button goes on
// but never off by its own click. The plain kinds keep their state, on or off, and leave the
// change to the procedure. A group box is of the BUTTON class too, yet a click on it sends
// nothing.
INSTANTIATE_TEST_SUITE_P(Kinds, ButtonClickTest,
                         ::testing::Values(ClickCase{"AutoCheckOn", idAutoCheck, false, true, true},
                                           ClickCase{"AutoCheckOff", idAutoCheck, true, false, true},
                                           ClickCase{"PlainCheckOnlyNotifies", idPlainCheck, false, false, true},
                                           ClickCase{"PlainCheckStaysOn", idPlainCheck, true, true, true},
                                           ClickCase{"AutoRadioSelects", idRadioIn, false, true, true},
                                           ClickCase{"AutoRadioStaysSelected", idRadioIn, true, true, true},
                                           ClickCase{"PlainRadioOnlyNotifies", idPlainRadio, false, false, true},
                                           ClickCase{"GroupBoxIsNoButton", idGroupBox, false, false, false},
                                           ClickCase{"PushButton", IDCANCEL, false, false, true}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(DialogTest, AutoRadioButtonClearsTheOtherRadioButtonsOfItsGroupOnly) {
    inDialog([&](headless::DialogDriver& d) {
        // Everything that might be cleared is checked first, so that each EXPECT_FALSE after the
        // click has something to prove.
        CheckDlgButton(d.window(), idRadioOut, BST_CHECKED);
        CheckDlgButton(d.window(), idPlainRadio, BST_CHECKED);
        CheckDlgButton(d.window(), idOtherGroup, BST_CHECKED);
        CheckDlgButton(d.window(), idAutoCheck, BST_CHECKED);
        d.click(idRadioIn);
        EXPECT_TRUE(d.checked(idRadioIn));
        EXPECT_FALSE(d.checked(idRadioOut));
        // A plain radio button does not check itself when clicked, but it is cleared like the
        // others when an automatic one of its group is selected.
        EXPECT_FALSE(d.checked(idPlainRadio));
        EXPECT_TRUE(d.checked(idOtherGroup));  // behind the next WS_GROUP
        EXPECT_TRUE(d.checked(idAutoCheck));   // before the group
        // Clicking back shows that the clearing works whichever button of the group is clicked.
        d.click(idRadioOut);
        EXPECT_FALSE(d.checked(idRadioIn));
        EXPECT_TRUE(d.checked(idRadioOut));
    });
}

TEST_F(DialogTest, CheckRadioButtonChecksOneOfTheRangeAndNothingElse) {
    inDialog([&](headless::DialogDriver& d) {
        CheckDlgButton(d.window(), idRadioIn, BST_CHECKED);
        CheckDlgButton(d.window(), idOtherGroup, BST_CHECKED);
        dialogEvents().clear();
        // The arguments are the first id, the last id and the id to check. The buttons are found
        // by id range and not by WS_GROUP, and both ends belong to it: idRadioIn, the first, is
        // cleared, while idOtherGroup lies outside and stays checked.
        CheckRadioButton(d.window(), idRadioIn, idPlainRadio, idRadioOut);
        EXPECT_EQ(IsDlgButtonChecked(d.window(), idRadioIn), BST_UNCHECKED);
        EXPECT_EQ(IsDlgButtonChecked(d.window(), idRadioOut), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(d.window(), idPlainRadio), BST_UNCHECKED);
        EXPECT_EQ(IsDlgButtonChecked(d.window(), idOtherGroup), BST_CHECKED);
        // The program's own changes do not notify; push buttons are never checked.
        EXPECT_TRUE(commands().empty());
        CheckDlgButton(d.window(), IDOK, BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(d.window(), IDOK), BST_UNCHECKED);
    });
}

// A scroll code with the thumb position sent along. Only SB_THUMBPOSITION and SB_THUMBTRACK come
// with a position in the table; the other codes use 0.
struct ScrollCase {
    WORD code;
    int thumb;
};
// This suite has no name generator, so GoogleTest numbers its cases and this text is what tells
// which one failed.
std::ostream& operator<<(std::ostream& os, const ScrollCase& c) {
    return os << "code " << c.code << " thumb " << c.thumb;
}

class ScrollCodeTest : public DialogTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollCodeTest, CodeAndThumbReachTheProcedureAndThePositionStays) {
    const ScrollCase c = GetParam();
    inDialog([&](headless::DialogDriver& d) {
        for (int id : {idVertical, idHorizontal}) {
            // Both bars run through the same checks in one test; the trace adds the bar's id to a
            // failure message.
            SCOPED_TRACE(id);
            HWND bar = GetDlgItem(d.window(), id);
            SetScrollRange(bar, SB_CTL, 0, 1000, FALSE);
            // 500 lies inside the range and differs from every thumb value in the table (0, 732,
            // 999), so a bar that moved itself would be noticed at the end of the loop.
            SetScrollPos(bar, SB_CTL, 500, FALSE);
            dialogEvents().clear();
            d.scroll(id, c.code, c.thumb);
            std::vector<Event> scrolls = eventsOf(dialogEvents(), id == idVertical ? WM_VSCROLL : WM_HSCROLL);
            // Stops here if the count is wrong, because the lines below index the first element.
            ASSERT_EQ(scrolls.size(), 1u);
            EXPECT_EQ(scrolls[0].wParam, c.code);
            // The message is packed as in 16-bit Windows: the code in wParam, the thumb in the low
            // word of lParam and the bar's handle in the high word. Thumb and handle therefore
            // have to fit into 16 bits each.
            EXPECT_EQ(LOWORD(scrolls[0].lParam), c.thumb);
            EXPECT_EQ(HWND{HIWORD(scrolls[0].lParam)}, bar);
            // The direction follows from the bar itself, so the message of the other direction
            // must not appear.
            EXPECT_TRUE(eventsOf(dialogEvents(), id == idVertical ? WM_HSCROLL : WM_VSCROLL).empty());
            // Moving the thumb is the procedure's business.
            EXPECT_EQ(d.scrollPosition(id), 500);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Codes, ScrollCodeTest,
                         ::testing::Values(ScrollCase{SB_LINEUP, 0}, ScrollCase{SB_LINEDOWN, 0},
                                           ScrollCase{SB_PAGEUP, 0}, ScrollCase{SB_PAGEDOWN, 0},
                                           ScrollCase{SB_THUMBPOSITION, 732}, ScrollCase{SB_THUMBTRACK, 999},
                                           ScrollCase{SB_TOP, 0}, ScrollCase{SB_BOTTOM, 0}, ScrollCase{SB_ENDSCROLL, 0}));

// A range, a position to set and the position that results. Both ends belong to the range: in
// 2..999, setting 1 gives 2 and setting 1000 gives 999.
struct PositionCase {
    int minimum, maximum;
    int set;
    int expected;
};
std::ostream& operator<<(std::ostream& os, const PositionCase& c) {
    return os << c.minimum << ".." << c.maximum << " set " << c.set;
}

class ScrollPositionTest : public DialogTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(ScrollPositionTest, PositionIsClampedToTheRangeAndTheOldOneReturned) {
    const PositionCase c = GetParam();
    inDialog([&](headless::DialogDriver& d) {
        HWND bar = GetDlgItem(d.window(), idVertical);
        SetScrollRange(bar, SB_CTL, c.minimum, c.maximum, TRUE);
        // No range in the table starts or ends at -1, so a value that GetScrollRange failed to
        // write would be noticed.
        int minimum = -1, maximum = -1;
        GetScrollRange(bar, SB_CTL, &minimum, &maximum);
        EXPECT_EQ(minimum, c.minimum);
        EXPECT_EQ(maximum, c.maximum);
        // Read back and not assumed, since setting the range may already have moved the position
        // into it.
        const int before = GetScrollPos(bar, SB_CTL);
        EXPECT_EQ(SetScrollPos(bar, SB_CTL, c.set, TRUE), before);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.expected);
        // The call returns the position that was in force, so a second call shows what the first
        // one stored. For 2..999 with 1 the first call stores 2, and this one must return 2, not
        // the 1 that was asked for.
        EXPECT_EQ(SetScrollPos(bar, SB_CTL, c.expected, TRUE), c.expected);
    });
}

INSTANTIATE_TEST_SUITE_P(Ranges, ScrollPositionTest,
                         ::testing::Values(PositionCase{2, 999, 500, 500}, PositionCase{2, 999, 1, 2},
                                           PositionCase{2, 999, 1000, 999}, PositionCase{100, 10000, -5, 100},
                                           PositionCase{0, 255, 255, 255}, PositionCase{1, 100, 100, 100}));

TEST_F(DialogTest, NarrowingTheRangeMovesThePositionIntoIt) {
    inDialog([&](headless::DialogDriver& d) {
        HWND bar = GetDlgItem(d.window(), idHorizontal);
        SetScrollRange(bar, SB_CTL, 0, 1000, FALSE);
        SetScrollPos(bar, SB_CTL, 900, FALSE);
        // 900 lies above the new maximum and moves to the nearer end, 500.
        SetScrollRange(bar, SB_CTL, 100, 500, FALSE);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 500);
        // The clamping starts from the current 500 and not from the 900 set earlier: 500 is below
        // 600 and moves up to it, whereas 900 would have ended at 700.
        SetScrollRange(bar, SB_CTL, 600, 700, FALSE);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 600);
        // The window's own bars are not there: nothing to read.
        EXPECT_EQ(GetScrollPos(d.window(), SB_HORZ), 0);
        // SB_CTL treats the window itself as the bar. An edit is not a scroll bar, so the answer
        // is 0, which here means "no position" and not a position of 0.
        EXPECT_EQ(GetScrollPos(GetDlgItem(d.window(), idEdit), SB_CTL), 0);
    });
}

// Sends a list box message that takes a number, a text to read, or both. LB_GETTEXT writes into
// its buffer and so does not go through the const pointer here; the tests send it with
// SendDlgItemMessage directly.
LRESULT send(HWND dialog, int id, UINT message, WPARAM wParam = 0, const char* text = nullptr) {
    return SendDlgItemMessage(dialog, id, message, wParam, reinterpret_cast<LPARAM>(text));
}

// Reads a list the way a program does, by messages alone: the count, then the length and the text
// of each item. The result can be held against what the driver reports.
std::vector<std::string> items(HWND dialog, int id) {
    std::vector<std::string> out;
    const LRESULT count = send(dialog, id, LB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = send(dialog, id, LB_GETTEXTLEN, static_cast<WPARAM>(i));
        // LB_GETTEXTLEN does not count the terminator that LB_GETTEXT writes, hence the extra
        // byte.
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        EXPECT_EQ(
            SendDlgItemMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.data())),
            length);
        out.emplace_back(buffer.data());
    }
    return out;
}

TEST_F(DialogTest, ListBoxKeepsItsItemsAndSelection) {
    inDialog([&](headless::DialogDriver& d) {
        HWND dlg = d.window();
        // Adding returns the index the item got. This list does not sort, so "a" lands behind "b".
        EXPECT_EQ(send(dlg, idQuietList, LB_ADDSTRING, 0, "b"), 0);
        EXPECT_EQ(send(dlg, idQuietList, LB_ADDSTRING, 0, "a"), 1);
        // Inserting puts the item in front of the one at that index, which gives "b", "middle",
        // "a".
        EXPECT_EQ(send(dlg, idQuietList, LB_INSERTSTRING, 1, "middle"), 1);
        // Index -1 appends: with three items present the new one gets index 3. An index beyond the
        // end, such as 9 below, is refused and leaves the list as it was.
        EXPECT_EQ(send(dlg, idQuietList, LB_INSERTSTRING, static_cast<WPARAM>(-1), "end"), 3);
        EXPECT_EQ(send(dlg, idQuietList, LB_INSERTSTRING, 9, "far"), LB_ERR);
        EXPECT_EQ(items(dlg, idQuietList), (std::vector<std::string>{"b", "middle", "a", "end"}));
        EXPECT_EQ(d.listItems(idQuietList), items(dlg, idQuietList));

        // LB_ERR is also the ordinary answer for "nothing selected", not only for a failed call.
        EXPECT_EQ(send(dlg, idQuietList, LB_GETCURSEL), LB_ERR);
        EXPECT_EQ(send(dlg, idQuietList, LB_SETCURSEL, 2), 2);
        EXPECT_EQ(send(dlg, idQuietList, LB_GETCURSEL), 2);
        // The selection stays on its item as items come and go before it.
        send(dlg, idQuietList, LB_INSERTSTRING, 0, "first");
        EXPECT_EQ(send(dlg, idQuietList, LB_GETCURSEL), 3);
        // Deleting returns the number of items left, here 4 of 5. The selected "a" moves back from
        // index 3 to 2.
        EXPECT_EQ(send(dlg, idQuietList, LB_DELETESTRING, 0), 4);
        EXPECT_EQ(send(dlg, idQuietList, LB_GETCURSEL), 2);
        // Deletes the selected "a" itself. The selection is dropped and does not pass on to "end",
        // which takes over index 2.
        EXPECT_EQ(send(dlg, idQuietList, LB_DELETESTRING, 2), 3);
        EXPECT_EQ(send(dlg, idQuietList, LB_GETCURSEL), LB_ERR);
        // Three items are left, so 3 is the first index past the end; deleting, selecting and
        // asking for the length all refuse it.
        EXPECT_EQ(send(dlg, idQuietList, LB_DELETESTRING, 3), LB_ERR);
        EXPECT_EQ(send(dlg, idQuietList, LB_SETCURSEL, 3), LB_ERR);
        EXPECT_EQ(send(dlg, idQuietList, LB_GETTEXTLEN, 3), LB_ERR);
        EXPECT_EQ(items(dlg, idQuietList), (std::vector<std::string>{"b", "middle", "end"}));

        send(dlg, idQuietList, LB_SETCURSEL, 1);
        // Clearing the selection with -1 returns LB_ERR although it works, so the result cannot
        // tell success from failure; the next line asks for the selection instead.
        EXPECT_EQ(send(dlg, idQuietList, LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR);
        EXPECT_EQ(send(dlg, idQuietList, LB_GETCURSEL), LB_ERR);
        // Selects an item again, so that LB_RESETCONTENT has a selection to drop along with the
        // items.
        send(dlg, idQuietList, LB_SETCURSEL, 1);
        EXPECT_EQ(send(dlg, idQuietList, LB_RESETCONTENT), 0);
        EXPECT_EQ(send(dlg, idQuietList, LB_GETCOUNT), 0);
        EXPECT_EQ(send(dlg, idQuietList, LB_GETCURSEL), LB_ERR);
        // Setting the selection is the program's: no notification.
        EXPECT_TRUE(commands().empty());
    });
}

TEST_F(DialogTest, SortedListBoxAddsInOrderIgnoringCase) {
    inDialog([&](headless::DialogDriver& d) {
        for (const char* item : {"Example 2", "beta", "Example 1", "alpha", "Gamma"})
            send(d.window(), idList, LB_ADDSTRING, 0, item);
        // A comparison by character codes would put the capitals first: "Example 1", "Example 2",
        // "Gamma", "alpha", "beta".
        EXPECT_EQ(items(d.window(), idList),
                  (std::vector<std::string>{"alpha", "beta", "Example 1", "Example 2", "Gamma"}));
    });
}

TEST_F(DialogTest, ListBoxTextIsCopiedIntoExactlyLengthPlusOne) {
    inDialog([&](headless::DialogDriver& d) {
        send(d.window(), idQuietList, LB_ADDSTRING, 0, "Example 3    ");
        const LRESULT length = send(d.window(), idQuietList, LB_GETTEXTLEN, 0);
        // Nine characters and four trailing blanks make 13; the blanks belong to the item and must
        // not be trimmed.
        ASSERT_EQ(length, 13);
        // One byte more than needed: indexes 0 to 12 take the text, 13 the terminator, and the '#'
        // at 14 must survive the copy.
        std::vector<char> buffer(static_cast<std::size_t>(length) + 2, '#');
        EXPECT_EQ(SendDlgItemMessage(d.window(), idQuietList, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer.data())),
                  13);
        EXPECT_STREQ(buffer.data(), "Example 3    ");
        EXPECT_EQ(buffer[14], '#');
        EXPECT_EQ(SendDlgItemMessage(d.window(), idQuietList, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(buffer.data())),
                  LB_ERR);
    });
}

TEST_F(DialogTest, ListSelectionByTheUserNotifiesOnlyANotifyingList) {
    inDialog([&](headless::DialogDriver& d) {
        // idList sorts and idQuietList does not, so index 1 is "three" in the first and "two" in
        // the second. The test therefore relies on indexes alone.
        for (int id : {idList, idQuietList})
            for (const char* item : {"one", "two", "three"}) send(d.window(), id, LB_ADDSTRING, 0, item);
        HWND list = GetDlgItem(d.window(), idList);
        dialogEvents().clear();
        d.selectListItem(idList, 1);
        EXPECT_EQ(d.listSelection(idList), 1);
        // A double click selects the item first and then reports itself, so it adds LBN_SELCHANGE
        // and LBN_DBLCLK, in that order. With the single click before it that makes the three
        // commands expected below.
        d.doubleClickListItem(idList, 2);
        EXPECT_EQ(send(d.window(), idList, LB_GETCURSEL), 2);
        d.selectListItem(idList, 3);  // there is no fourth item
        EXPECT_EQ(d.listSelection(idList), 2);
        EXPECT_EQ(commands(),
                  (std::vector<Command>{
                      {idList, LBN_SELCHANGE, list}, {idList, LBN_SELCHANGE, list}, {idList, LBN_DBLCLK, list}}));
        dialogEvents().clear();
        // The quiet list still takes the selection from the user; it is only the notification that
        // is missing.
        d.doubleClickListItem(idQuietList, 1);
        EXPECT_EQ(d.listSelection(idQuietList), 1);
        EXPECT_TRUE(commands().empty());
    });
}

// id is the control that gets disabled and watched, and act is the input tried on it. Both must
// concern the same control, or the test would prove nothing.
struct DisabledCase {
    const char* name;
    int id;
    std::function<void(headless::DialogDriver&)> act;
};
std::ostream& operator<<(std::ostream& os, const DisabledCase& c) { return os << c.name; }

class DisabledControlTest : public DialogTest, public ::testing::WithParamInterface<DisabledCase> {};

TEST_P(DisabledControlTest, DisabledControlAcceptsNothing) {
    const DisabledCase& c = GetParam();
    inDialog([&](headless::DialogDriver& d) {
        // Gives the "Select" case an item to refuse; in an empty list index 0 would be rejected
        // for another reason.
        send(d.window(), idList, LB_ADDSTRING, 0, "item");
        EnableWindow(GetDlgItem(d.window(), c.id), FALSE);
        // Read after EnableWindow, so that a change of focus caused by the disabling itself would
        // not be blamed on the input.
        HWND focusBefore = GetFocus();
        EXPECT_FALSE(d.enabled(c.id));
        const view::ControlState before = view::controlState(GetDlgItem(d.window(), c.id));
        const std::string textBefore = d.text(c.id);
        dialogEvents().clear();
        c.act(d);
        const view::ControlState after = view::controlState(GetDlgItem(d.window(), c.id));
        // Looks at all logged messages and not just at commands, so a scroll message that got
        // through would fail here too.
        EXPECT_TRUE(dialogEvents().empty());
        EXPECT_EQ(after.checked, before.checked);
        EXPECT_EQ(after.listSelection, before.listSelection);
        EXPECT_EQ(d.text(c.id), textBefore);
        EXPECT_EQ(GetFocus(), focusBefore);
    });
}

// In the "Focus" case idHorizontal is a tab stop and would take the focus if it were enabled. In
// the last case act names no control: Enter itself has to find the disabled IDOK and send nothing.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DisabledControlTest,
    ::testing::Values(
        DisabledCase{"Typing", idEdit, [](headless::DialogDriver& d) { d.type(idEdit, "7"); }},
        DisabledCase{"Click", idAutoCheck, [](headless::DialogDriver& d) { d.click(idAutoCheck); }},
        DisabledCase{"Radio", idRadioOut, [](headless::DialogDriver& d) { d.click(idRadioOut); }},
        DisabledCase{"Scroll", idHorizontal, [](headless::DialogDriver& d) { d.scroll(idHorizontal, SB_LINEDOWN); }},
        DisabledCase{"Select", idList, [](headless::DialogDriver& d) { d.selectListItem(idList, 0); }},
        DisabledCase{"Focus", idHorizontal,
                     [](headless::DialogDriver& d) { view::focusChanged(GetDlgItem(d.window(), idHorizontal)); }},
        DisabledCase{"DefaultButtonByEnter", IDOK, [](headless::DialogDriver& d) { d.pressEnter(); }}),
    [](const ::testing::TestParamInfo<DisabledCase>& info) { return std::string(info.param.name); });

TEST_F(DialogTest, WorkingAControlGivesItTheFocus) {
    inDialog([&](headless::DialogDriver& d) {
        HWND dlg = d.window();
        d.click(idAutoCheck);
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, idAutoCheck));
        EXPECT_TRUE(view::controlState(GetDlgItem(dlg, idAutoCheck)).focused);
        d.scroll(idHorizontal, SB_LINEUP);  // a tab stop
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, idHorizontal));
        d.scroll(idVertical, SB_LINEUP);  // not a tab stop: the focus stays
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, idHorizontal));
        view::focusChanged(GetDlgItem(dlg, idEdit));
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, idEdit));
        // With the focus in an edit, IDOK carries the default mark, matching the command that
        // Enter sends.
        EXPECT_TRUE(view::controlState(GetDlgItem(dlg, IDOK)).isDefaultButton);
        EXPECT_FALSE(view::controlState(GetDlgItem(dlg, IDCANCEL)).isDefaultButton);
    });
}

// A text and what GetDlgItemInt makes of it. When the text cannot be translated, value is 0 and
// translated is FALSE.
struct IntCase {
    const char* text;
    BOOL isSigned;
    int value;
    BOOL translated;
};
std::ostream& operator<<(std::ostream& os, const IntCase& c) {
    return os << "'" << c.text << "'" << (c.isSigned ? " signed" : " unsigned");
}

class DlgItemIntTest : public DialogTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(DlgItemIntTest, ReadsLeadingBlanksSignAndDigitsUpToTheFirstOther) {
    const IntCase c = GetParam();
    inDialog([&](headless::DialogDriver& d) {
        SetDlgItemText(d.window(), idEdit, c.text);
        // -1 is neither TRUE nor FALSE, so a flag that was never written fails in every case.
        BOOL translated = -1;
        const UINT value = GetDlgItemInt(d.window(), idEdit, &translated, c.isSigned);
        // Negative numbers come back as the bits of a UINT: -5 arrives as 4294967291, and the cast
        // restores it.
        EXPECT_EQ(static_cast<int>(value), c.value);
        EXPECT_EQ(translated, c.translated);
        // Callers may pass no flag.
        EXPECT_EQ(GetDlgItemInt(d.window(), idEdit, nullptr, c.isSigned), value);
    });
}

// The limits are those of 16 bits although UINT is wider: up to 65535 unsigned, -32768 to 32767
// signed. A number beyond them is neither clamped nor wrapped but gives 0 and FALSE. At least one
// digit is needed, so "-" fails while "-5x" stops at the x and gives -5. A minus sign makes an
// unsigned reading fail.
INSTANTIATE_TEST_SUITE_P(Texts, DlgItemIntTest,
                         ::testing::Values(IntCase{"  12", TRUE, 12, TRUE}, IntCase{"-5x", TRUE, -5, TRUE},
                                           IntCase{"abc", TRUE, 0, FALSE}, IntCase{"+7", TRUE, 7, TRUE},
                                           IntCase{"\t 30 40", FALSE, 30, TRUE}, IntCase{"", TRUE, 0, FALSE},
                                           IntCase{"-", TRUE, 0, FALSE}, IntCase{"  ", FALSE, 0, FALSE},
                                           IntCase{"-5", FALSE, 0, FALSE}, IntCase{"700", FALSE, 700, TRUE},
                                           IntCase{"65535", FALSE, 65535, TRUE}, IntCase{"65536", FALSE, 0, FALSE},
                                           IntCase{"32767", TRUE, 32767, TRUE}, IntCase{"32768", TRUE, 0, FALSE},
                                           IntCase{"-32768", TRUE, -32768, TRUE},
                                           IntCase{"99999999999999999999999", TRUE, 0, FALSE}));

struct IntTextCase {
    UINT value;
    BOOL isSigned;
    const char* text;
};
std::ostream& operator<<(std::ostream& os, const IntTextCase& c) { return os << c.text; }

class SetDlgItemIntTest : public DialogTest, public ::testing::WithParamInterface<IntTextCase> {};

// Writing covers all 32 bits while GetDlgItemInt reads only 16-bit numbers, so not every text
// written here can be read back: "4294967295" would come back as 0 and not translated.
TEST_P(SetDlgItemIntTest, WritesSignedOrUnsignedDecimal) {
    const IntTextCase c = GetParam();
    inDialog([&](headless::DialogDriver& d) {
        SetDlgItemInt(d.window(), idEdit, c.value, c.isSigned);
        EXPECT_EQ(d.text(idEdit), c.text);
    });
}

// The same bits read differently by the flag: static_cast<UINT>(-5) is 4294967291 and is written
// as "-5" because isSigned is TRUE. INT_MIN is the edge where the magnitude does not fit into an
// int.
INSTANTIATE_TEST_SUITE_P(Values, SetDlgItemIntTest,
                         ::testing::Values(IntTextCase{static_cast<UINT>(-5), TRUE, "-5"}, IntTextCase{0, TRUE, "0"},
                                           IntTextCase{1000, FALSE, "1000"},
                                           IntTextCase{static_cast<UINT>(INT_MIN), TRUE, "-2147483648"},
                                           IntTextCase{UINT_MAX, FALSE, "4294967295"}));

}  // namespace
}  // namespace plat::test
