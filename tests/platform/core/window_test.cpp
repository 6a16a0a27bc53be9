// Windows: creation and its failure, closing and destruction, geometry by
// the model's system metrics, surfaces, painting and erasing.
#include <cstring>

#include "platform/backend_view.h"
#include "platform/gdi.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless_system.h"
#include "tests/support/window_fixture.h"

namespace plat::test {
namespace {

// The tests create windows through the ordinary calls and compare three views of the result: the
// messages the fixture records in events(), the geometry and pixels the headless functions report,
// and what view:: shows a backend. Where a table needs a fresh start for each case, the loop calls
// SetUp() again, and events().clear() drops the creation messages before the step under test.
// Posted messages need runUntilIdle before they show up. The cast to short keeps the sign of a
// packed coordinate: 0xFFFF becomes -1.
short xOf(LPARAM l) { return static_cast<short>(LOWORD(l)); }
short yOf(LPARAM l) { return static_cast<short>(HIWORD(l)); }

TEST_F(WindowTest, MinusOneFromCreateFailsTheCreationAndLeavesNothing) {
    struct Case {
        LRESULT createResult;
        bool created;
    };
    for (const Case c : {Case{0, true}, Case{-1, false}}) {
        SetUp();
        HWND seen{}, child{};
        hook() = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // The child's own WM_CREATE may come back to this hook while CreateWindow is still
            // running. Since seen is set before that call, the nested message passes through, and
            // the hook does not go on creating children without end.
            if (message != WM_CREATE || !isNull(seen)) return std::nullopt;
            // Kept here because a failed CreateWindow returns a null handle, and the test still
            // has to ask about the window that was being made.
            seen = hwnd;
            child = CreateWindow("Plain", "", WS_CHILD, 0, 0, 5, 5, hwnd, HMENU{7}, HINSTANCE{}, nullptr);
            return c.createResult;
        };
        HWND w = CreateWindow("Plain", "T", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
        EXPECT_EQ(!isNull(w), c.created) << c.createResult;
        EXPECT_EQ(IsWindow(seen) != FALSE, c.created) << c.createResult;
        EXPECT_EQ(IsWindow(child) != FALSE, c.created) << "children made in WM_CREATE go with the window";
        EXPECT_EQ(view::windowInfo(seen).exists, c.created);
        bool destroyed = false;
        for (const Event& e : events())
            if (e.hwnd == seen && e.message == WM_DESTROY) destroyed = true;
        EXPECT_FALSE(destroyed) << "a window that never came into being gets no WM_DESTROY";
        // After a failed creation both handles are dead, so the parent is checked only on success.
        if (c.created) {
            EXPECT_EQ(GetParent(child), w);
        }
    }
}

TEST_F(WindowTest, CloseGoesSysCommandThenCloseThenChildrenAndWindowDestroyed) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can capture nothing and get the
        // window as their argument.
        void (*close)(HWND);
    };
    const Case cases[] = {
        {"posted SC_CLOSE", [](HWND w) { PostMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"close button", [](HWND w) { EXPECT_TRUE(headless::pressClose(w)); }},
        {"system menu", [](HWND w) { EXPECT_TRUE(headless::pickMenu(w, SC_CLOSE)); }},
    };
    for (const Case& c : cases) {
        SetUp();
        HWND w = mainWindow();
        HWND child = CreateWindow("Plain", "", WS_CHILD, 0, 0, 5, 5, w, HMENU{1}, HINSTANCE{}, nullptr);
        events().clear();
        c.close(w);
        // The posted SC_CLOSE does nothing until it is dispatched, so the queue has to run empty
        // before the events are compared.
        headless::runUntilIdle();
        std::vector<std::pair<HWND, UINT>> got;
        // WM_INITMENU is left out of the comparison, so that one expected sequence serves for the
        // three ways of closing.
        for (const Event& e : events())
            if (e.message != WM_INITMENU) got.emplace_back(e.hwnd, e.message);
        // The child gets its WM_DESTROY before its parent does.
        std::vector<std::pair<HWND, UINT>> expected{
            {w, WM_SYSCOMMAND}, {w, WM_CLOSE}, {child, WM_DESTROY}, {w, WM_DESTROY}};
        EXPECT_EQ(got, expected) << c.name;
        EXPECT_FALSE(IsWindow(w)) << c.name;
        EXPECT_FALSE(IsWindow(child)) << c.name;
    }
}

TEST_F(WindowTest, DestructionReleasesCaptureFocusTimersAndQueuedMessages) {
    HWND w = mainWindow();
    HWND child = CreateWindow("Plain", "", WS_CHILD, 0, 0, 5, 5, w, HMENU{1}, HINSTANCE{}, nullptr);
    HWND other = CreateWindow("Plain", "", WS_POPUP, 0, 0, 5, 5, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    // Capture and focus go to the child although w is the window destroyed, so the cleanup has to
    // reach the children too. The window other is not related to w, and its timer and message must
    // survive.
    SetCapture(child);
    SetFocus(child);
    SetTimer(child, 1, 10, nullptr);
    SetTimer(w, 2, 10, nullptr);
    SetTimer(other, 3, 10, nullptr);
    PostMessage(child, WM_USER, 0, 0);
    PostMessage(w, WM_USER, 0, 0);
    PostMessage(other, WM_USER, 0, 0);
    ASSERT_TRUE(DestroyWindow(w));
    EXPECT_FALSE(DestroyWindow(w));
    EXPECT_TRUE(isNull(GetCapture()));
    EXPECT_TRUE(isNull(GetFocus()));
    EXPECT_TRUE(isNull(GetMenu(w)));
    events().clear();
    // Ten milliseconds make the three timers due, so one left behind by a destroyed window would
    // show up in the events.
    headless::advanceClock(10);
    headless::runUntilIdle();
    std::vector<std::pair<HWND, UINT>> got;
    for (const Event& e : events()) got.emplace_back(e.hwnd, e.message);
    // The posted message comes before the timer, in the queue's usual order.
    EXPECT_EQ(got, (std::vector<std::pair<HWND, UINT>>{{other, WM_USER}, {other, WM_TIMER}}));
}

TEST_F(WindowTest, ClientAreaIsTheRectangleLessFramesCaptionAndMenuBar) {
    headless::setScreenSize(800, 600);
    // F and G are the frame's width and height, T is the caption and M the menu bar. The values
    // checked below are 4, 4, 20 and 20.
    const int F = GetSystemMetrics(SM_CXFRAME), G = GetSystemMetrics(SM_CYFRAME);
    const int T = GetSystemMetrics(SM_CYCAPTION), M = GetSystemMetrics(SM_CYMENU);
    EXPECT_EQ((std::vector<int>{F, G, T, M, GetSystemMetrics(SM_CXMIN)}), (std::vector<int>{4, 4, 20, 20, 112}));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);

    HWND parent = mainWindow();
    // The client size an overlapped window with a menu should end up with. Each case is created at
    // the same outer size, 340 + 8 by 250 + 8 + 20 + 20, which is 348 by 298.
    const int w = 340, h = 250;
    struct Case {
        const char* name;
        const char* className;
        DWORD style;
        int clientWidth, clientHeight;
    };
    // Without a menu bar its 20 rows go to the client area, 270 in place of 250. Popup and child
    // have no frame, caption or menu here, so their client area is the full 348 by 298.
    const Case cases[] = {
        {"overlapped with menu", "WithMenu", WS_OVERLAPPEDWINDOW, w, h},
        {"overlapped without menu", "Plain", WS_OVERLAPPEDWINDOW, w, h + M},
        {"popup", "Plain", WS_POPUP, w + 2 * F, h + 2 * G + T + M},
        {"child", "Plain", WS_CHILD, w + 2 * F, h + 2 * G + T + M},
    };
    for (const Case& c : cases) {
        HWND hwnd = CreateWindow(c.className, "", c.style, 10, 20, w + 2 * F, h + 2 * G + T + M,
                                 c.style & WS_CHILD ? parent : HWND{}, HMENU{}, HINSTANCE{}, nullptr);
        RECT client = headless::clientRect(hwnd);
        EXPECT_EQ(client.right, c.clientWidth) << c.name;
        EXPECT_EQ(client.bottom, c.clientHeight) << c.name;
        // The surface has exactly the size of the client area, with no room for the frame.
        EXPECT_EQ(headless::surfaceWidth(hwnd), c.clientWidth) << c.name;
        EXPECT_EQ(headless::surfaceHeight(hwnd), c.clientHeight) << c.name;
    }
}

// A window created at CW_USEDEFAULT is the system's to place until the
// program moves it elsewhere or the backend reports where it went.
TEST_F(WindowTest, TheSystemPlacesAWindowCreatedAtTheDefaultPlaceUntilItIsMoved) {
    struct Case {
        const char* what;
        void (*then)(HWND);
        bool stillSystems;
    };
    const Case cases[] = {
        {"created", [](HWND) {}, true},
        {"resized where it is",
         [](HWND h) {
             // The present position is read back and passed on unchanged, so the move alters only
             // the size and the placement stays the system's.
             RECT r;
             GetWindowRect(h, &r);
             MoveWindow(h, r.left, r.top, 300, 200, TRUE);
         },
         true},
        {"moved by the program", [](HWND h) { MoveWindow(h, 0, 0, 300, 200, TRUE); }, false},
        {"placed by the window manager", [](HWND h) { view::windowMoved(h, 250, 90); }, false},
    };
    for (const Case& c : cases) {
        HWND hwnd = CreateWindow("WithMenu", "Main", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 208, 148,
                                 HWND{}, HMENU{}, HINSTANCE{}, nullptr);
        ASSERT_FALSE(isNull(hwnd));
        c.then(hwnd);
        // The flag outlives a change of size but not a change of position, whether the program or
        // the window manager made it.
        EXPECT_EQ(view::windowInfo(hwnd).placedBySystem, c.stillSystems) << c.what;
        DestroyWindow(hwnd);
    }
    HWND placed = mainWindow();
    EXPECT_FALSE(view::windowInfo(placed).placedBySystem) << "a window given its place";
}

TEST_F(WindowTest, ChildRectanglesLieInTheParentsClientArea) {
    HWND w = mainWindow();  // client origin (50, 44)
    HWND child = CreateWindow("Plain", "", WS_CHILD | WS_VISIBLE, 10, 5, 30, 20, w, HMENU{42}, HINSTANCE{}, nullptr);
    // Client origin plus child position gives 50 + 10 = 60 and 44 + 5 = 49. Adding the size of 30
    // by 20 gives 90 and 69.
    RECT screen = headless::windowRect(child);
    EXPECT_EQ((std::vector<int>{screen.left, screen.top, screen.right, screen.bottom}),
              (std::vector<int>{60, 49, 90, 69}));
    view::WindowInfo info = view::windowInfo(child);
    EXPECT_EQ(info.kind, view::WindowKind::Control);
    // For a child window the menu argument of CreateWindow carries its id.
    EXPECT_EQ(info.id, 42);
    // info.rect is relative to the parent's client area, while windowRect above gives screen
    // coordinates.
    EXPECT_EQ(info.rect.left, 10);
    EXPECT_EQ(info.rect.top, 5);
    EXPECT_EQ(view::childWindows(w), std::vector<HWND>{child});
    // The child has WS_VISIBLE from the start, but it counts as visible only once its parent is
    // shown too.
    EXPECT_TRUE(IsWindowVisible(child) == FALSE) << "its parent is not shown yet";
    ShowWindow(w, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(child));
}

TEST_F(WindowTest, MoveWindowResizesTheSurfaceKeepingItsPixels) {
    for (BOOL repaint : {FALSE, TRUE}) {
        SetUp();
        HWND w = mainWindow();
        HDC dc = GetDC(w);
        SetPixel(dc, 3, 2, RGB(255, 0, 0));
        ReleaseDC(w, dc);
        events().clear();
        // 308 less two frames of 4 leaves 300. 248 less two frames, caption and menu bar, 8 + 20 +
        // 20, leaves 200.
        MoveWindow(w, 10, 10, 308, 248, repaint);
        EXPECT_EQ(headless::surfaceWidth(w), 300);
        EXPECT_EQ(headless::surfaceHeight(w), 200);
        // The surface pixel reads as 0xRRGGBB, whereas RGB() keeps red in the lowest byte.
        EXPECT_EQ(headless::surfacePixel(w, 3, 2), 0xFF0000u) << "old pixels stay";
        auto sizes = eventsOf(WM_SIZE);
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_EQ(xOf(sizes[0].lParam), 300);
        EXPECT_EQ(yOf(sizes[0].lParam), 200);
        auto moves = eventsOf(WM_MOVE);
        ASSERT_EQ(moves.size(), 1u);
        // The client origin lies inside the frame: 10 + 4 = 14 across, and 10 + 4 + 20 + 20 = 54
        // down.
        EXPECT_EQ(xOf(moves[0].lParam), 14) << "WM_MOVE gives the client origin";
        EXPECT_EQ(yOf(moves[0].lParam), 54);
        MSG m{};
        // Only a move with repaint set leaves a paint pending, although the size changes in both
        // cases.
        EXPECT_EQ(PeekMessage(&m, HWND{}, WM_PAINT, WM_PAINT, PM_NOREMOVE), repaint);
    }
}

// A surface that cannot get its memory is an allocation failure: the window
// keeps its size (or is not created) and nothing throws.
TEST_F(WindowTest, ASurfaceWithoutMemoryLeavesTheWindowAsItWas) {
    HWND w = mainWindow();
    HDC dc = GetDC(w);
    SetPixel(dc, 3, 2, RGB(255, 0, 0));
    ReleaseDC(w, dc);
    events().clear();
    // Makes the next surface allocation fail, which is the one MoveWindow needs for the larger
    // client area.
    headless::failSurfaceAlloc(1);
    MoveWindow(w, 10, 10, 308, 248, TRUE);
    RECT client{}, outer{};
    GetClientRect(w, &client);
    GetWindowRect(w, &outer);
    // Still the old client size, 208 - 8 by 148 - 48. The surface has to be obtained before the
    // new position or size is stored, or the window and its surface would disagree.
    EXPECT_EQ(client.right - client.left, 200);
    EXPECT_EQ(client.bottom - client.top, 100);
    EXPECT_EQ(outer.left, 46) << "the window has not moved either";
    EXPECT_EQ(headless::surfaceWidth(w), 200);
    EXPECT_EQ(headless::surfacePixel(w, 3, 2), 0xFF0000u);
    // The program must not be told of a size that the window did not take.
    EXPECT_TRUE(eventsOf(WM_SIZE).empty());
    EXPECT_EQ(SetWindowPos(w, HWND{}, 0, 0, 2000, 2000, SWP_NOMOVE), TRUE) << "the next surface gets its memory";
    EXPECT_EQ(headless::surfaceWidth(w), 2000 - 8);
    // Far more than any machine has: refused before anything is tried.
    EXPECT_EQ(SetWindowPos(w, HWND{}, 0, 0, 1 << 30, 1 << 30, SWP_NOMOVE), FALSE);
    // The refused request leaves the surface of the earlier, successful resize in place.
    EXPECT_EQ(headless::surfaceWidth(w), 2000 - 8);

    // The same failure during creation gives a null handle and no exception.
    headless::failSurfaceAlloc(1);
    EXPECT_TRUE(isNull(
        CreateWindow("WithMenu", "Main", WS_OVERLAPPEDWINDOW, 0, 0, 208, 148, HWND{}, HMENU{}, HINSTANCE{}, nullptr)));
}

TEST_F(WindowTest, SetWindowPosKeepsWhatItsFlagsSay) {
    struct Case {
        UINT flags;
        RECT expected;
        std::size_t moves, sizes;
    };
    // The call below passes the same position and size each time, so the flags alone decide. With
    // SWP_NOSIZE the old 208 by 148 stays: 5 + 208 = 213 and 6 + 148 = 154. With SWP_NOMOVE the
    // old corner (46, 0) stays: 46 + 100 = 146. A part that is kept sends no message.
    const Case cases[] = {
        {SWP_NOZORDER, RECT{5, 6, 105, 206}, 1, 1},
        {SWP_NOSIZE | SWP_NOZORDER, RECT{5, 6, 213, 154}, 1, 0},
        {SWP_NOMOVE | SWP_NOZORDER, RECT{46, 0, 146, 200}, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        HWND w = mainWindow();  // at (46, 0), 208 x 148
        events().clear();
        SetWindowPos(w, HWND{}, 5, 6, 100, 200, c.flags);
        RECT r = headless::windowRect(w);
        EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<int>{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
            << c.flags;
        EXPECT_EQ(eventsOf(WM_MOVE).size(), c.moves) << c.flags;
        EXPECT_EQ(eventsOf(WM_SIZE).size(), c.sizes) << c.flags;
    }
}

TEST_F(WindowTest, TheUserResizingTheClientAreaMovesTheFrameAroundIt) {
    HWND w = mainWindow();
    headless::resizeClient(w, 300, 50);
    RECT client = headless::clientRect(w), r = headless::windowRect(w);
    EXPECT_EQ((std::vector<int>{client.right, client.bottom}), (std::vector<int>{300, 50}));
    // The upper left corner stays at (46, 0) and the frame is added back around the client area:
    // 300 + 8 = 308 wide and 50 + 8 + 20 + 20 = 98 high.
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}), (std::vector<int>{46, 0, 46 + 308, 98}));
    auto sizes = eventsOf(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    // The events were not cleared after creation, so an earlier WM_SIZE may be among them; the
    // last one tells of this resize.
    EXPECT_EQ(xOf(sizes.back().lParam), 300);
    EXPECT_EQ(yOf(sizes.back().lParam), 50);
}

TEST_F(WindowTest, BeginPaintErasesTheUpdateRegionWithTheClassBrush) {
    WNDCLASS blue{};
    blue.lpfnWndProc = recordingProc;
    blue.lpszClassName = "Blue";
    blue.hbrBackground = CreateSolidBrush(RGB(0, 0, 255));
    // RegisterClass returns 0 when it fails, and the windows below could not be made without the
    // class.
    ASSERT_NE(RegisterClass(&blue), 0);
    for (BOOL erase : {FALSE, TRUE}) {
        HWND w = CreateWindow("Blue", "", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
        EXPECT_EQ(headless::surfacePixel(w, 5, 5), 0x0000FFu) << "a new surface shows the background";
        HDC dc = GetDC(w);
        // One mark lies inside the rectangle invalidated below and one outside it, so the pixels
        // show how far the erasing reached.
        SetPixel(dc, 1, 1, RGB(255, 0, 0));
        SetPixel(dc, 8, 8, RGB(255, 0, 0));
        ReleaseDC(w, dc);
        RECT part{0, 0, 5, 5};
        InvalidateRect(w, &part, erase);
        PAINTSTRUCT ps;
        BeginPaint(w, &ps);
        EndPaint(w, &ps);
        // fErase repeats the flag given to InvalidateRect, and rcPaint is the invalid part, not
        // the whole 10 by 10 client area.
        EXPECT_EQ(ps.fErase, erase);
        EXPECT_EQ((std::vector<int>{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom}),
                  (std::vector<int>{0, 0, 5, 5}));
        // With erase unset the red mark survives, because invalidating alone does not touch the
        // pixels.
        EXPECT_EQ(headless::surfacePixel(w, 1, 1), erase ? 0x0000FFu : 0xFF0000u);
        EXPECT_EQ(headless::surfacePixel(w, 8, 8), 0xFF0000u) << "outside the update region";
        MSG m{};
        // The peek covers any window, so the one left from the first pass must have stayed
        // validated as well.
        EXPECT_FALSE(PeekMessage(&m, HWND{}, WM_PAINT, WM_PAINT, PM_NOREMOVE)) << "BeginPaint validates";
    }
}

TEST_F(WindowTest, UpdateWindowPaintsAtOnceOnlyWhenInvalid) {
    HWND w = mainWindow();
    UpdateWindow(w);
    EXPECT_TRUE(eventsOf(WM_PAINT).empty());
    InvalidateRect(w, nullptr, TRUE);
    // No message loop runs in this test, so the WM_PAINT recorded next was delivered by
    // UpdateWindow itself. The empty queue afterwards shows that handling it validated the window.
    UpdateWindow(w);
    EXPECT_EQ(eventsOf(WM_PAINT).size(), 1u);
    MSG m{};
    EXPECT_FALSE(PeekMessage(&m, HWND{}, 0, 0, PM_NOREMOVE));
}

// The headless backend, noting what the core tells a backend.
class NotedBackend : public headless::HeadlessBackend {
public:
    // A reference to the test's own list, so the test can go on reading the notes after setBackend
    // has taken the backend. Each note pairs a sign for the kind of call with the window it was
    // about.
    std::vector<std::pair<char, HWND>>& notes;
    explicit NotedBackend(std::vector<std::pair<char, HWND>>& n) : notes(n) {}
    void windowCreated(HWND h) override { notes.emplace_back('+', h); }
    void windowDestroyed(HWND h) override { notes.emplace_back('-', h); }
    void windowChanged(HWND h) override { notes.emplace_back('~', h); }
    void menuChanged(HWND h) override { notes.emplace_back('m', h); }
};

TEST_F(WindowTest, TheBackendHearsOfEveryWindowChange) {
    std::vector<std::pair<char, HWND>> notes;
    setBackend(std::make_unique<NotedBackend>(notes));
    HWND created{};
    hook() = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE) {
            // Proves below that the hook really ran for this window; otherwise the check inside it
            // could be skipped unnoticed.
            created = hwnd;
            EXPECT_EQ(notes, (std::vector<std::pair<char, HWND>>{{'+', hwnd}})) << "created before WM_CREATE runs";
        }
        return std::nullopt;
    };
    HWND w = mainWindow();
    ASSERT_EQ(created, w);
    struct Case {
        const char* name;
        void (*act)(HWND);
        char note;  // 0: none
    };
    // The cases act on one window and build on each other. "shown again" expects silence only
    // because the case before it showed the window, and "destroyed" has to come last.
    const Case cases[] = {
        {"title", [](HWND h) { SetWindowText(h, "New"); }, '~'},
        {"shown", [](HWND h) { ShowWindow(h, SW_SHOW); }, '~'},
        {"shown again", [](HWND h) { ShowWindow(h, SW_SHOW); }, 0},
        {"moved", [](HWND h) { MoveWindow(h, 0, 0, 300, 200, FALSE); }, '~'},
        {"disabled", [](HWND h) { EnableWindow(h, FALSE); }, '~'},
        {"menu bar redrawn", [](HWND h) { DrawMenuBar(h); }, 'm'},
        {"item checked (shows at the next DrawMenuBar)",
         [](HWND h) { CheckMenuItem(GetMenu(h), cmdOpen, MF_BYCOMMAND | MF_CHECKED); }, 0},
        {"destroyed", [](HWND h) { DestroyWindow(h); }, '-'},
    };
    for (const Case& c : cases) {
        notes.clear();
        c.act(w);
        // Only asks that the expected note is among those heard, since one act may cause several.
        // For a case with note 0 the list must be empty instead.
        bool heard = std::find(notes.begin(), notes.end(), std::pair<char, HWND>{c.note, w}) != notes.end();
        EXPECT_TRUE(c.note ? heard : notes.empty()) << c.name;
    }
}

TEST_F(WindowTest, TextCopiesStopAtTheBuffersSize) {
    HWND w = mainWindow();
    SetWindowText(w, "Spiralux");
    struct Case {
        const char* name;
        int (*copy)(HWND, char*, int);
        int size;
        int length;
        const char* text;
    };
    // These wrap the two calls in one signature so that the table can hold them as plain function
    // pointers. String 7 exists in the test's resources and string 8 does not.
    auto windowTitle = [](HWND hwnd, char* b, int n) { return GetWindowText(hwnd, b, n); };
    auto string7 = [](HWND, char* b, int n) { return LoadString(HINSTANCE{}, 7, b, n); };
    auto missing = [](HWND, char* b, int n) { return LoadString(HINSTANCE{}, 8, b, n); };
    // The size includes the terminator, while the returned length does not. The eight letters
    // therefore need 9 bytes, and a size of 4 gives 3 letters. A null text marks the case where
    // not even a terminator may be written.
    const Case cases[] = {
        {"title, room to spare", windowTitle, 20, 8, "Spiralux"},
        {"title, exact fit", windowTitle, 9, 8, "Spiralux"},
        {"title, cut", windowTitle, 4, 3, "Spi"},
        {"string, room to spare", string7, 20, 8, "Spiralux"},
        {"string, cut", string7, 8, 7, "Spiralu"},
        {"string, only the terminator", string7, 1, 0, ""},
        {"string, no room", string7, 0, 0, nullptr},
        {"no such string", missing, 20, 0, ""},
    };
    for (const Case& c : cases) {
        char buffer[24];
        // The filler has no terminator in it, so a copy that forgot to write one would fail the
        // string comparison.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(c.copy(w, buffer, c.size), c.length) << c.name;
        if (c.text) {
            EXPECT_STREQ(buffer, c.text) << c.name;
        }
        // Starts at the size that was passed in, not at the array's end. With size 0 it covers the
        // whole buffer, which must then be untouched.
        for (std::size_t i = static_cast<std::size_t>(c.size); i < sizeof buffer; ++i)
            ASSERT_EQ(buffer[i], '#') << c.name << ": wrote past the buffer at " << i;
    }
}

}  // namespace
}  // namespace plat::test
