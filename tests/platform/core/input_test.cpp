// Mouse, keys and cursors as the user's input delivers them.
#include "platform/backend_view.h"
#include "tests/support/window_fixture.h"

namespace plat::test {
namespace {

using InputTest = WindowTest;

// Feeds made-up mouse and key input to windows and checks which window gets which message, with
// what position and button state. A test queues input through the headless calls, lets
// runUntilIdle deliver it, and then reads the events recorded since the last events().clear().
// Focus and cursor changes are checked directly after the call, without such a run. Positions are
// compared as whole Points, which pointOf unpacks from the recorded events.
struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};

// Each coordinate travels as 16 bits of lParam, and LOWORD and HIWORD give them unsigned. Going
// through short restores the sign: -5 arrives as 65531 and becomes -5 again.
Point pointOf(const Event& e) {
    return Point{static_cast<short>(LOWORD(e.lParam)), static_cast<short>(HIWORD(e.lParam))};
}

TEST_F(InputTest, CaptureSendsTheMouseToTheCapturerInItsClientCoordinates) {
    HWND w = mainWindow();  // client origin (50, 44)
    HWND other = CreateWindow("Plain", "", WS_POPUP, 300, 300, 50, 50, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    struct Case {
        const char* name;
        bool captured;
        HWND from;
        Point at;
        HWND to;
        Point got;
    };
    // The positions are relative to the window in from, the results to the one in to. (0, 0) in
    // the other window is (300, 300) on the screen, and less w's origin (50, 44) that is (250,
    // 256). Likewise (-400, -400) is (-100, -100) on the screen and (-150, -144) in w.
    const Case cases[] = {
        {"left of and above the client", true, w, {-5, -7}, w, {-5, -7}},
        {"beyond the client", true, w, {250, 130}, w, {250, 130}},
        {"over another window", true, other, {0, 0}, w, {250, 256}},
        {"far outside", true, other, {-400, -400}, w, {-150, -144}},
        {"no capture", false, other, {3, 4}, other, {3, 4}},
    };
    for (const Case& c : cases) {
        if (c.captured)
            SetCapture(w);
        else
            ReleaseCapture();
        events().clear();
        headless::mouseMove(c.from, c.at.x, c.at.y);
        headless::runUntilIdle();
        auto moves = eventsOf(WM_MOUSEMOVE);
        ASSERT_EQ(moves.size(), 1u) << c.name;
        EXPECT_EQ(moves[0].hwnd, c.to) << c.name;
        EXPECT_EQ(pointOf(moves[0]), c.got) << c.name;
    }
}

TEST_F(InputTest, ButtonsAndMovesCarryTheButtonState) {
    HWND w = mainWindow();
    headless::mouseDown(w, 10, 10);
    headless::runUntilIdle();
    headless::mouseMove(w, 20, 15);
    headless::runUntilIdle();
    headless::mouseUp(w, 30, 20);
    headless::mouseMove(w, 31, 21);
    headless::runUntilIdle();
    std::vector<std::pair<UINT, WPARAM>> got;
    // The range takes in moves, presses and releases of the left button and leaves out other
    // messages the window may have recorded.
    for (const Event& e : events())
        if (e.message >= WM_MOUSEMOVE && e.message <= WM_LBUTTONUP) got.emplace_back(e.message, e.wParam);
    // wParam tells the state after the event: the press already carries MK_LBUTTON, the release no
    // longer does.
    EXPECT_EQ(got, (std::vector<std::pair<UINT, WPARAM>>{
                       {WM_LBUTTONDOWN, MK_LBUTTON}, {WM_MOUSEMOVE, MK_LBUTTON}, {WM_LBUTTONUP, 0}, {WM_MOUSEMOVE, 0}}));
}

// The queue is not run until the end, because only moves still waiting can fold. (1, 1) gives way
// to (2, 2) and (4, 4) to (5, 5), while the press between them stops (2, 2) from giving way as
// well.
TEST_F(InputTest, MovesNobodyReadFoldIntoTheLatest) {
    HWND w = mainWindow();
    headless::mouseMove(w, 1, 1);
    headless::mouseMove(w, 2, 2);
    headless::mouseDown(w, 3, 3);
    headless::mouseMove(w, 4, 4);
    headless::mouseMove(w, 5, 5);
    headless::runUntilIdle();
    std::vector<Point> moves;
    for (const Event& e : eventsOf(WM_MOUSEMOVE)) moves.push_back(pointOf(e));
    EXPECT_EQ(moves, (std::vector<Point>{{2, 2}, {5, 5}})) << "a button press keeps the moves before it apart";
}

TEST_F(InputTest, ADisabledWindowTakesNoInput) {
    HWND w = mainWindow();
    EnableWindow(w, FALSE);
    EXPECT_FALSE(IsWindowEnabled(w));
    headless::mouseDown(w, 1, 1);
    headless::pressKey(w, 'A');
    EXPECT_FALSE(headless::pressClose(w));
    headless::runUntilIdle();
    EXPECT_TRUE(received().empty());
    EnableWindow(w, TRUE);
    headless::mouseDown(w, 1, 1);
    headless::runUntilIdle();
    // One message only: the press and the key from the disabled time were dropped, not held back
    // until the window was enabled.
    EXPECT_EQ(received(), std::vector<UINT>{WM_LBUTTONDOWN});
}

TEST_F(InputTest, KeysGoToTheFocusInsideTheWindow) {
    HWND w = mainWindow();
    HWND child = CreateWindow("Plain", "", WS_CHILD, 0, 0, 5, 5, w, HMENU{1}, HINSTANCE{}, nullptr);
    HWND other = CreateWindow("Plain", "", WS_POPUP, 0, 0, 5, 5, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    struct Case {
        HWND focus;
        HWND target;
    };
    // Only a focus on w or its child counts for a key pressed in w. With the focus in another
    // top-level window, or nowhere, the key goes to w itself.
    for (const Case c : {Case{child, child}, Case{w, w}, Case{other, w}, Case{HWND{}, w}}) {
        SetFocus(c.focus);
        events().clear();
        headless::pressKey(w, VK_F1);
        headless::runUntilIdle();
        auto downs = eventsOf(WM_KEYDOWN);
        ASSERT_EQ(downs.size(), 1u);
        EXPECT_EQ(downs[0].hwnd, c.target);
    }
}

TEST_F(InputTest, FocusChangesTellBothWindows) {
    HWND w = mainWindow();
    HWND child = CreateWindow("Plain", "", WS_CHILD, 0, 0, 5, 5, w, HMENU{1}, HINSTANCE{}, nullptr);
    SetFocus(w);
    events().clear();
    EXPECT_EQ(SetFocus(child), w);
    std::vector<std::pair<HWND, UINT>> got;
    // The queue has not been run since SetFocus, so both messages must have been sent during the
    // call, the losing window's first.
    for (const Event& e : events()) got.emplace_back(e.hwnd, e.message);
    EXPECT_EQ(got, (std::vector<std::pair<HWND, UINT>>{{w, WM_KILLFOCUS}, {child, WM_SETFOCUS}}));
    EXPECT_EQ(GetFocus(), child);
}

TEST_F(InputTest, CursorsComeFromTheSystemOrTheResources) {
    HCURSOR wait = LoadCursor(HINSTANCE{}, IDC_WAIT);
    HCURSOR arrow = LoadCursor(HINSTANCE{}, IDC_ARROW);
    HCURSOR own = LoadCursor(HINSTANCE{}, "Pointer");
    ASSERT_FALSE(isNull(wait));
    ASSERT_FALSE(isNull(own));
    EXPECT_NE(wait, arrow);
    EXPECT_EQ(LoadCursor(HINSTANCE{}, IDC_WAIT), wait);
    // An unknown name gives the null handle rather than some default cursor, so a caller can tell.
    EXPECT_TRUE(isNull(LoadCursor(HINSTANCE{}, "Missing")));
    EXPECT_EQ(view::cursorInfo(wait).name, IDC_WAIT);
    EXPECT_TRUE(view::cursorInfo(wait).system);
    EXPECT_EQ(view::cursorInfo(own).name, "Pointer");
    EXPECT_FALSE(view::cursorInfo(own).system);
    EXPECT_FALSE(view::cursorInfo(HCURSOR{}).exists);

    HWND w = mainWindow();  // its class cursor is "Pointer"
    SetCursor(wait);
    EXPECT_EQ(headless::currentCursor(), wait);
    EXPECT_EQ(SetCursor(arrow), wait);
    // The move replaces the arrow set just before, and does so at once, without the queue being
    // run.
    headless::mouseMove(w, 1, 1);
    EXPECT_EQ(headless::currentCursor(), own) << "the pointer over a window shows its class cursor";
}

}  // namespace
}  // namespace plat::test
