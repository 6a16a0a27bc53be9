// Menus: picks after WM_INITMENU, refused picks, checking and graying by
// command and by position, items added and removed at run time, the system
// menu's Close, accelerators.
#include "platform/backend_view.h"
#include "tests/support/window_fixture.h"

namespace plat::test {
namespace {

using MenuTest = WindowTest;

// Works a window's menus by picks, keys and menu calls, and checks the commands that reach the
// window and the state the menus then show. The commands are filtered out of the recorded events
// in order of arrival. A pick or key press only queues its command, so runUntilIdle has to come
// before they are read. Positions count from 0, with the File popup first on the bar and Edit
// second. Some loops call SetUp by hand to start each case with an untouched menu.
std::vector<UINT> commandsReceived() {
    std::vector<UINT> out;
    for (const Event& e : events())
        if (e.message == WM_COMMAND) out.push_back(static_cast<UINT>(e.wParam));
    return out;
}

TEST_F(MenuTest, InitMenuArrivesBeforeThePicksCommand) {
    HWND w = mainWindow();
    // Making the window records messages of its own, which would spoil the exact list compared
    // below.
    events().clear();
    ASSERT_TRUE(headless::pickMenu(w, cmdOpen));
    headless::runUntilIdle();
    EXPECT_EQ(received(), (std::vector<UINT>{WM_INITMENU, WM_COMMAND}));
    // WM_INITMENU carries the bar's handle, so a handler can change items through it before the
    // pick is decided.
    EXPECT_EQ(eventsOf(WM_INITMENU).at(0).wParam, static_cast<WPARAM>(handleValue(GetMenu(w))));
    EXPECT_EQ(eventsOf(WM_COMMAND).at(0).wParam, cmdOpen);
    EXPECT_EQ(eventsOf(WM_COMMAND).at(0).lParam, 0);
}

TEST_F(MenuTest, GrayedItemsAndItemsOfGrayedPopupsCannotBePicked) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture anything: window and bar reach
        // them as arguments.
        void (*prepare)(HWND w, HMENU bar);
        UINT command;
        bool accepted;
    };
    // An item can be picked only if it and the popups above it are enabled. Position 1 on the bar
    // is Edit, and position 1 inside Edit is the nested popup with cmdDeep. Graying either one
    // blocks cmdDeep, though the item itself is unchanged, while graying position 0 on the bar
    // does not touch it.
    const Case cases[] = {
        {"enabled item", [](HWND, HMENU) {}, cmdCopy, true},
        {"grayed item", [](HWND, HMENU bar) { EnableMenuItem(bar, cmdCopy, MF_BYCOMMAND | MF_GRAYED); }, cmdCopy, false},
        {"disabled item", [](HWND, HMENU bar) { EnableMenuItem(bar, cmdCopy, MF_BYCOMMAND | MF_DISABLED); }, cmdCopy,
         false},
        {"grayed popup", [](HWND, HMENU bar) { EnableMenuItem(bar, 1, MF_BYPOSITION | MF_GRAYED); }, cmdCopy, false},
        {"grayed nested popup",
         [](HWND, HMENU bar) { EnableMenuItem(GetSubMenu(bar, 1), 1, MF_BYPOSITION | MF_GRAYED); }, cmdDeep, false},
        {"another popup grayed", [](HWND, HMENU bar) { EnableMenuItem(bar, 0, MF_BYPOSITION | MF_GRAYED); }, cmdDeep,
         true},
        {"grayed by WM_INITMENU",
         [](HWND, HMENU) {
             // The item is still enabled when pickMenu is called. The refusal shows that
             // WM_INITMENU is handled inside that call, before the item's state is looked at.
             hook() = [](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                 HMENU bar{static_cast<std::uint16_t>(wParam)};
                 if (message == WM_INITMENU) EnableMenuItem(bar, cmdIndex, MF_BYCOMMAND | MF_GRAYED);
                 return std::nullopt;
             };
         },
         cmdIndex, false},
        {"no such command", [](HWND, HMENU) {}, 999, false},
        {"window disabled (a modal dialog is up)", [](HWND w, HMENU) { EnableWindow(w, FALSE); }, cmdOpen, false},
    };
    for (const Case& c : cases) {
        // The test framework runs SetUp once per test, not per case. Without this call, Edit
        // grayed in one case would still be gray when a later one expects cmdDeep to be accepted.
        SetUp();
        HWND w = mainWindow();
        c.prepare(w, GetMenu(w));
        events().clear();
        EXPECT_EQ(headless::pickMenu(w, c.command), c.accepted) << c.name;
        headless::runUntilIdle();
        // Checks the queue as well as the answer: a pick that is refused must not leave a command
        // behind.
        EXPECT_EQ(commandsReceived(), c.accepted ? std::vector<UINT>{c.command} : std::vector<UINT>{}) << c.name;
    }
}

TEST_F(MenuTest, CheckAndEnableReachItemsByCommandInPopupsAndByPosition) {
    enum class Op { Check, Gray };
    enum class Read { Item, Popup };
    struct Case {
        const char* name;
        Op op;
        bool inFirstPopup;  // address the Edit popup instead of the menu bar
        UINT item;
        UINT by;
        // The state before the change, or -1 when the item was not found.
        int previous;
        // A popup has no command to look it up by, so it is read back by its position on the bar.
        Read read;
        UINT readWhat;  // command, or the bar position
    };
    // Lookup by command goes down through nested popups from whichever menu it starts at, while a
    // position counts only within the menu given. Position 0 inside Edit is therefore cmdCopy, and
    // position 3 is past the end of a bar that holds 0 to 2.
    const Case cases[] = {
        {"check by command, nested", Op::Check, false, cmdDeeper, MF_BYCOMMAND, 0, Read::Item, cmdDeeper},
        {"gray by command, nested", Op::Gray, false, cmdDeep, MF_BYCOMMAND, 0, Read::Item, cmdDeep},
        {"by command from a popup", Op::Check, true, cmdDeeper, MF_BYCOMMAND, 0, Read::Item, cmdDeeper},
        {"gray a popup of the bar by position", Op::Gray, false, 2, MF_BYPOSITION, 0, Read::Popup, 2},
        {"check by position inside a popup", Op::Check, true, 0, MF_BYPOSITION, 0, Read::Item, cmdCopy},
        {"position beyond the bar", Op::Gray, false, 3, MF_BYPOSITION, -1, Read::Item, 0},
        {"no such command", Op::Check, false, 999, MF_BYCOMMAND, -1, Read::Item, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        HWND w = mainWindow();
        HMENU menu = c.inFirstPopup ? GetSubMenu(GetMenu(w), 1) : GetMenu(w);
        int previous = c.op == Op::Check ? CheckMenuItem(menu, c.item, c.by | MF_CHECKED)
                                         : EnableMenuItem(menu, c.item, c.by | MF_GRAYED);
        EXPECT_EQ(previous, c.previous) << c.name;
        // Where the change was refused there is no item to read back, and the last two columns of
        // those rows are not used.
        if (c.previous < 0) continue;
        headless::MenuItemState s = c.read == Read::Item ? headless::menuItem(w, c.readWhat)
                                                         : headless::menuPopup(w, static_cast<int>(c.readWhat));
        EXPECT_TRUE(s.exists) << c.name;
        // Both flags are compared in either case, so checking an item must not gray it, nor
        // graying check it.
        EXPECT_EQ(s.checked, c.op == Op::Check) << c.name;
        EXPECT_EQ(s.grayed, c.op == Op::Gray) << c.name;
    }
}

TEST_F(MenuTest, ChangesReturnThePreviousStateAndShowInTheMenuBarView) {
    HWND w = mainWindow();
    HMENU bar = GetMenu(w);
    // Each call answers with the state before it, so the graying shows up only in the answer to
    // the second call. Checking an item twice likewise gives unchecked, then checked.
    EXPECT_EQ(EnableMenuItem(bar, cmdExit, MF_BYCOMMAND | MF_GRAYED), static_cast<int>(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(bar, cmdExit, MF_BYCOMMAND | MF_ENABLED), static_cast<int>(MF_GRAYED));
    EXPECT_EQ(CheckMenuItem(bar, cmdDeep, MF_BYCOMMAND | MF_CHECKED), static_cast<int>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(bar, cmdDeep, MF_BYCOMMAND | MF_CHECKED), static_cast<int>(MF_CHECKED));
    EnableMenuItem(bar, 1, MF_BYPOSITION | MF_GRAYED);

    EXPECT_EQ(GetMenuItemCount(bar), 3);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(bar, 0)), 3);
    EXPECT_EQ(GetMenuState(GetSubMenu(bar, 0), 1, MF_BYPOSITION), static_cast<int>(MF_SEPARATOR));
    EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION), static_cast<int>(MF_POPUP | MF_GRAYED));
    // cmdDeep lies inside the popup just grayed, yet its own state is only checked. Graying a
    // popup is not copied to the items below it.
    EXPECT_EQ(GetMenuState(bar, cmdDeep, MF_BYCOMMAND), static_cast<int>(MF_CHECKED));
    EXPECT_TRUE(isNull(GetSubMenu(bar, 3)));

    // The view is taken after the changes above. The variable shares its name with the namespace,
    // which works because a name before :: is looked up without regard to variables.
    std::vector<view::MenuItemView> view = view::menuBar(w);
    ASSERT_EQ(view.size(), 3u);
    EXPECT_EQ(view[1].text, "&Edit");
    EXPECT_TRUE(view[1].isPopup);
    EXPECT_TRUE(view[1].grayed);
    ASSERT_EQ(view[1].popup.size(), 2u);
    EXPECT_EQ(view[1].popup[0].text, "&Copy\tCtrl+C");
    ASSERT_TRUE(view[1].popup[1].isPopup);
    EXPECT_EQ(view[1].popup[1].popup.at(0).id, cmdDeep);
    EXPECT_TRUE(view[1].popup[1].popup.at(0).checked);
    EXPECT_TRUE(view[0].popup.at(1).separator);
}

// A popup's items changed while the program runs (a list of recent files),
// as the picks and the menu bar's view see them.
TEST_F(MenuTest, AppendAndDeleteChangeAPopupWhileTheProgramRuns) {
    HWND w = mainWindow();
    HMENU bar = GetMenu(w);
    // File starts with three entries, cmdOpen, a separator and cmdExit, so the four added below
    // land at positions 3 to 6.
    HMENU file = GetSubMenu(bar, 0);
    ASSERT_TRUE(AppendMenu(file, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenu(file, MF_STRING, 150, "&1 a.sxloc"));
    ASSERT_TRUE(AppendMenu(file, MF_STRING | MF_GRAYED, 151, "&2 b.sxloc"));
    ASSERT_TRUE(AppendMenu(file, MF_STRING | MF_CHECKED, 152, "&3 c.sxloc"));
    EXPECT_EQ(GetMenuItemCount(file), 7);
    const std::vector<view::MenuItemView> shown = view::menuBar(w).at(0).popup;
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_TRUE(shown[3].separator);
    EXPECT_EQ(shown[4].text, "&1 a.sxloc");
    EXPECT_EQ(shown[4].id, 150u);
    EXPECT_TRUE(shown[5].grayed);
    EXPECT_TRUE(shown[6].checked);
    EXPECT_TRUE(headless::pickMenu(w, 150)) << "an item added is picked as any other";
    EXPECT_FALSE(headless::pickMenu(w, 151)) << "added grayed";
    headless::runUntilIdle();
    EXPECT_EQ(commandsReceived(), std::vector<UINT>{150});

    struct Case {
        const char* name;
        HMENU menu;
        UINT item, flags;
        BOOL deleted;
        std::vector<UINT> fileAfter;  // the File popup's commands (0: a separator)
    };
    // The cases build on each other and must stay in this order. Position 4 holds 150, so that
    // goes first, then 152 by its command. 150 is now not found, and with five entries left
    // position 5 is past the end. Deleting the separator at 3 moves 151 up into its place.
    const Case cases[] = {
        {"by position", file, 4, MF_BYPOSITION, TRUE, {cmdOpen, 0, cmdExit, 0, 151, 152}},
        {"by command, from the bar down", bar, 152, MF_BYCOMMAND, TRUE, {cmdOpen, 0, cmdExit, 0, 151}},
        {"no such command", file, 150, MF_BYCOMMAND, FALSE, {cmdOpen, 0, cmdExit, 0, 151}},
        {"past the last", file, 5, MF_BYPOSITION, FALSE, {cmdOpen, 0, cmdExit, 0, 151}},
        {"a separator", file, 3, MF_BYPOSITION, TRUE, {cmdOpen, 0, cmdExit, 151}},
        {"no such menu", HMENU{999}, 0, MF_BYPOSITION, FALSE, {cmdOpen, 0, cmdExit, 151}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeleteMenu(c.menu, c.item, c.flags), c.deleted) << c.name;
        std::vector<UINT> after;
        // Kept in a variable on purpose: looping directly over the popup inside the temporary that
        // menuBar returns would, before C++23, read it after it was destroyed.
        const std::vector<view::MenuItemView> shownAfter = view::menuBar(w);
        for (const view::MenuItemView& item : shownAfter.at(0).popup) after.push_back(item.id);
        EXPECT_EQ(after, c.fileAfter) << c.name;
    }
    EXPECT_FALSE(headless::pickMenu(w, 152)) << "a deleted item is gone";

    // Deleting a popup frees it and what it holds; popups are not added.
    HMENU more = GetSubMenu(GetSubMenu(bar, 1), 1);
    // The handle is taken and shown to work before the deletion. The -1 afterwards then means that
    // the menu no longer exists, where an empty one would count 0.
    ASSERT_EQ(GetMenuItemCount(more), 2);
    EXPECT_TRUE(DeleteMenu(GetSubMenu(bar, 1), 1, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(more), -1);
    EXPECT_FALSE(headless::pickMenu(w, cmdDeep));
    EXPECT_FALSE(AppendMenu(file, MF_POPUP, 0, "&More"));
    EXPECT_FALSE(AppendMenu(file, MF_STRING, 160, nullptr));
    EXPECT_FALSE(AppendMenu(HMENU{999}, MF_STRING, 160, "x"));
    // cmdOpen, the separator, cmdExit and 151 are left, so the refused additions added nothing.
    EXPECT_EQ(GetMenuItemCount(file), 4);
}

// The system menu is separate from the bar, with SC_CLOSE as its command. Its one gray flag must
// decide alike for the backend's view, the headless state, the close button and the pick.
TEST_F(MenuTest, AGrayedSystemCloseRefusesTheCloseButtonAndTheMenuPick) {
    for (bool grayed : {false, true}) {
        SetUp();
        HWND w = mainWindow();
        HMENU system = GetSystemMenu(w, FALSE);
        ASSERT_EQ(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND), static_cast<int>(MF_ENABLED));
        if (grayed) EnableMenuItem(system, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        EXPECT_EQ(view::systemCloseEnabled(w), !grayed);
        EXPECT_EQ(headless::systemMenuClose(w).grayed, grayed);
        EXPECT_EQ(headless::pressClose(w), !grayed);
        EXPECT_EQ(headless::pickMenu(w, SC_CLOSE), !grayed);
        // Both ways of closing are tried before the queue runs, while the window still exists.
        // Only this run destroys it, and only when Close was enabled.
        headless::runUntilIdle();
        EXPECT_EQ(IsWindow(w) != FALSE, grayed);
    }
}

TEST_F(MenuTest, AcceleratorsTranslateKeysWithExactlyTheirModifiers) {
    struct Case {
        UINT key;
        bool control;
        std::vector<UINT> commands;
    };
    // The table knows Ctrl+C and F1 alone. A missing modifier (C) must stop a match just as a
    // surplus one does (Ctrl+F1), and X has no entry at all.
    const Case cases[] = {
        {'C', true, {cmdCopy}}, {VK_F1, false, {cmdIndex}}, {'C', false, {}}, {VK_F1, true, {}}, {'X', true, {}},
    };
    HWND w = mainWindow();
    HACCEL keys = LoadAccelerators(HINSTANCE{}, "Keys");
    ASSERT_FALSE(isNull(keys));
    EXPECT_EQ(LoadAccelerators(HINSTANCE{}, "Keys"), keys);
    EXPECT_TRUE(isNull(LoadAccelerators(HINSTANCE{}, "Missing")));
    for (const Case& c : cases) {
        events().clear();
        headless::pressKey(w, c.key, c.control);
        headless::runUntilIdle(w, keys);
        EXPECT_EQ(commandsReceived(), c.commands) << "key " << c.key << (c.control ? " with Ctrl" : "");
        bool translated = !c.commands.empty();
        // A key that matched becomes a command instead of a WM_KEYDOWN, and one that did not still
        // arrives as a WM_KEYDOWN.
        EXPECT_EQ(eventsOf(WM_KEYDOWN).empty(), translated) << "a translated key is not dispatched";
    }
    events().clear();
    headless::pressKey(w, 'C', true);
    headless::runUntilIdle();
    EXPECT_TRUE(commandsReceived().empty()) << "accelerators only where the loop asks for them";
}

// Both keys are queued before the loop runs, and Ctrl is up again by then. Reading the keyboard's
// present state would miss the first key's Ctrl, so each message must bring its own. Only the
// second C is left to become a character, in lower case as no Shift is held.
TEST_F(MenuTest, ModifiersTravelWithEachKeyMessage) {
    HWND w = mainWindow();
    HACCEL keys = LoadAccelerators(HINSTANCE{}, "Keys");
    headless::pressKey(w, 'C', true);
    headless::pressKey(w, 'C', false);
    headless::runUntilIdle(w, keys);
    EXPECT_EQ(commandsReceived(), std::vector<UINT>{cmdCopy});
    auto chars = eventsOf(WM_CHAR);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('c'));
}

TEST_F(MenuTest, SetMenuChangesTheClientAreaAndDestroyMenuFreesTheTree) {
    HWND w = mainWindow();
    HMENU bar = GetMenu(w);
    HMENU popup = GetSubMenu(bar, 1);
    // Taking the menu off the window does not free it, which is why the same bar can be put back
    // below.
    ASSERT_TRUE(SetMenu(w, HMENU{}));
    // The client area is 100 high with the bar and 120 without it, and WM_SIZE reports the new
    // size before the queue is run.
    EXPECT_EQ(headless::clientRect(w).bottom, 120);
    EXPECT_EQ(eventsOf(WM_SIZE).back().lParam, MAKELONG(200, 120));
    EXPECT_TRUE(view::menuBar(w).empty());
    ASSERT_TRUE(SetMenu(w, bar));
    EXPECT_EQ(headless::clientRect(w).bottom, 100);
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_EQ(GetMenuItemCount(popup), -1) << "popups go with their menu";
    // Destroying a menu that a window is still using also takes it off the window, so GetMenu
    // hands out no dead handle.
    EXPECT_TRUE(isNull(GetMenu(w)));
    EXPECT_FALSE(DestroyMenu(bar));
}

}  // namespace
}  // namespace plat::test
