// Top-level windows in Qt: the surface shown 1:1, geometry both ways, the
// menu bar in step with the model, mouse and keys as messages, the close
// button, the cursor.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

#include "tests/support/qt_fixture.h"

namespace plat::qttest {
namespace {

using QtWindowTest = QtBackendTest;

// Counts the pixels where the widget's picture differs from the model's surface. A difference in
// size gives -1, so a caller expecting 0 fails on that as well.
int mismatchedPixels(HWND hwnd) {
    int width = 0, height = 0;
    const std::vector<std::uint32_t>& pixels = view::surfacePixels(hwnd, width, height);
    // grab() makes the widget paint itself into a picture, so this compares what its paint code
    // draws now, not what an earlier paint left on the screen.
    const QImage shown = qt::surfaceWidget(hwnd)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Both pictures must have the same size before the loops, which index the two with the same x
    // and y.
    if (shown.width() != width || shown.height() != height) return -1;
    int wrong = 0;
    // The model's pixels lie row after row without padding: pixel (x, y) is at y * width + x. The
    // mask drops the top byte, which QImage::pixel fills with opaque alpha and which is no part of
    // the colour.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((shown.pixel(x, y) & 0xFFFFFFu) != pixels[static_cast<std::size_t>(y) * width + x]) ++wrong;
    return wrong;
}

TEST_F(QtWindowTest, SurfaceIsShownAsTheModelHoldsIt) {
    HWND hwnd = makeWindow(64, 48);
    HDC dc = GetDC(hwnd);
    // x * 4 reaches 252 and y * 5 reaches 235, so neither wraps in a byte and no two pixels share
    // a colour. A shifted, mirrored or swapped picture therefore cannot pass as equal.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) SetPixel(dc, x, y, RGB(static_cast<BYTE>(x * 4), static_cast<BYTE>(y * 5), 200));
    ReleaseDC(hwnd, dc);
    settle();
    ASSERT_NE(qt::surfaceWidget(hwnd), nullptr);
    EXPECT_EQ(qt::surfaceWidget(hwnd)->size(), QSize(64, 48));
    EXPECT_EQ(mismatchedPixels(hwnd), 0);
}

// Records the area each paint of a widget covers.
class PaintWatch : public QObject {
public:
    // Grows by union over the paints seen and is not cleared, so it may hold areas from several
    // events.
    QRegion painted;
    // Returning false lets the event go on to the widget; true would swallow it and the widget
    // would not paint. The cast is valid only after the type check.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST_F(QtWindowTest, DrawingOutsidePaintReachesTheScreen) {
    HWND hwnd = makeWindow(80, 60);
    PaintWatch watch;
    // The filter goes in before the drawing, so that the paints it causes are recorded.
    qt::surfaceWidget(hwnd)->installEventFilter(&watch);
    HDC dc = GetDC(hwnd);
    // Two far corners are drawn, so an update that covered just the first or just the last pixel
    // would miss one of them.
    SetPixel(dc, 5, 6, RGB(255, 0, 0));
    SetPixel(dc, 70, 50, RGB(0, 0, 255));
    ReleaseDC(hwnd, dc);
    settle();
    // These checks must come before mismatchedPixels: its grab() paints the whole widget, which
    // the filter would record too, and the points would then be found even if the drawing had
    // caused no paint.
    EXPECT_TRUE(watch.painted.contains(QPoint(5, 6)));
    EXPECT_TRUE(watch.painted.contains(QPoint(70, 50)));
    EXPECT_EQ(mismatchedPixels(hwnd), 0);
}

TEST_F(QtWindowTest, GeometryAndTitleFollowTheModelAndTheUser) {
    HWND hwnd = makeWindow(200, 120);
    QMainWindow* top = qt::topLevelWidget(hwnd);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->isVisible());
    EXPECT_EQ(top->windowTitle(), QStringLiteral("Test window"));
    EXPECT_EQ(qt::surfaceWidget(hwnd)->size(), QSize(200, 120));
    // frameGeometry includes the title bar and borders, as a window position in the model does;
    // geometry() would give the inner corner instead.
    EXPECT_EQ(top->frameGeometry().topLeft(), QPoint(30, 40));

    SetWindowText(hwnd, "Renamed");
    EXPECT_EQ(top->windowTitle(), QStringLiteral("Renamed"));

    // The program moves and sizes its window.
    RECT r;
    GetWindowRect(hwnd, &r);
    // MoveWindow takes the outer size. Taking 50 and 30 off it leaves the frame and menu bar as
    // they were, so the client area shrinks by the same amounts: 200 x 120 becomes 150 x 90.
    MoveWindow(hwnd, 50, 60, (r.right - r.left) - 50, (r.bottom - r.top) - 30, TRUE);
    settle();
    EXPECT_EQ(qt::surfaceWidget(hwnd)->size(), QSize(150, 90));
    EXPECT_EQ(top->frameGeometry().topLeft(), QPoint(50, 60));

    // The user sizes it: the model's client area follows, with WM_SIZE.
    windowLog().clear();
    // Resizing the Qt window directly stands for the user dragging its edge: 150 + 30 = 180 and 90
    // + 20 = 110.
    top->resize(top->size() + QSize(30, 20));
    settle();
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 180);
    EXPECT_EQ(client.bottom, 110);
    EXPECT_EQ(qt::surfaceWidget(hwnd)->size(), QSize(180, 110));
    const std::vector<Logged> sizes = logged(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    // One resize may send several WM_SIZE messages; the last must carry the final client size,
    // width in the low word and height in the high one.
    EXPECT_EQ(LOWORD(sizes.back().lParam), 180);
    EXPECT_EQ(HIWORD(sizes.back().lParam), 110);
}

TEST_F(QtWindowTest, ScreenMetricsComeFromTheScreenTheWindowIsOn) {
    HWND hwnd = makeWindow(64, 48);
    settle();
    const QScreen* screen = qt::topLevelWidget(hwnd)->windowHandle()->screen();
    ASSERT_NE(screen, nullptr);
    const QRect whole = screen->geometry(), free = screen->availableGeometry();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), whole.width());
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), whole.height());
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    // A RECT's right and bottom lie just outside the area, while QRect built from two points
    // includes its second corner, hence the - 1: a work area from 0 to 800 gives a QRect 800 wide.
    EXPECT_EQ(QRect(QPoint(work.left, work.top), QPoint(work.right - 1, work.bottom - 1)), free);
    EXPECT_EQ(GetSystemMetrics(SM_CXDRAG), QApplication::startDragDistance());
    EXPECT_EQ(GetSystemMetrics(SM_CYDRAG), QApplication::startDragDistance());
}

TEST_F(QtWindowTest, MenuBarShowsChecksGrayingAndAcceleratorTexts) {
    struct Case {
        UINT command;
        const char* text;
        bool check;
        bool gray;
    };
    // The command finds the item in the model and the text finds its action in Qt. The text
    // includes the tab and the key name, so a lost accelerator text makes the lookup fail.
    const Case cases[] = {
        {cmdSave, "&Save\tCTRL+S", true, false},
        {cmdGrid, "&Grid", false, true},
        {cmdZoomOut, "&Out", true, true},  // in a popup of a popup
        {cmdIndex, "&Index\tF1", false, false},
    };
    HWND hwnd = makeWindow(160, 100);
    ASSERT_NE(menuBarOf(hwnd), nullptr);
    QStringList titles;
    for (QAction* a : menuBarOf(hwnd)->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&View", "&Help"}));

    HMENU menu = GetMenu(hwnd);
    for (const Case& c : cases) {
        // The ids are looked up from the bar's own handle, so MF_BYCOMMAND has to search popups at
        // every depth to reach &Out.
        CheckMenuItem(menu, c.command, MF_BYCOMMAND | (c.check ? MF_CHECKED : MF_UNCHECKED));
        EnableMenuItem(menu, c.command, MF_BYCOMMAND | (c.gray ? MF_GRAYED : MF_ENABLED));
    }
    // The calls above change the model; the Qt actions are compared only after DrawMenuBar has
    // brought them in step.
    DrawMenuBar(hwnd);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QAction* a = action(hwnd, c.text);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->isChecked(), c.check);
        EXPECT_EQ(a->isEnabled(), !c.gray);
        // The accelerator is the layer's: Qt shows its text but owns no shortcut.
        EXPECT_TRUE(a->shortcut().isEmpty());
    }

    // A popup of the bar grayed by position, then enabled again.
    EnableMenuItem(menu, 1, MF_BYPOSITION | MF_GRAYED);
    DrawMenuBar(hwnd);
    EXPECT_FALSE(action(hwnd, "&View")->isEnabled());
    EnableMenuItem(menu, 1, MF_BYPOSITION | MF_ENABLED);
    DrawMenuBar(hwnd);
    EXPECT_TRUE(action(hwnd, "&View")->isEnabled());
}

TEST_F(QtWindowTest, OpeningAPopupSendsInitMenuBeforeItShowsAndBeforeThePick) {
    // Set before the window is made; the handler changes the model's menu without calling
    // DrawMenuBar, so opening the popup has to carry the changes over to Qt by itself.
    windowBehaviour().onInitMenu = [](HWND hwnd) {
        CheckMenuItem(GetMenu(hwnd), cmdGrid, MF_BYCOMMAND | MF_CHECKED);
        EnableMenuItem(GetMenu(hwnd), cmdZoomOut, MF_BYCOMMAND | MF_GRAYED);
    };
    HWND hwnd = makeWindow(160, 100);
    QAction* grid = action(hwnd, "&Grid");
    QMenu* viewMenu = action(hwnd, "&View")->menu();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(viewMenu, nullptr);
    // The starting state, without which the later check for a tick would prove nothing.
    EXPECT_FALSE(grid->isChecked());
    windowLog().clear();

    // popup() returns without waiting for a pick, unlike exec(), and announces the menu before
    // showing it. The checks below therefore run at once, with no settle() between.
    viewMenu->popup(QPoint(40, 40));
    // WM_INITMENU went out while the popup was about to show, and what the
    // program did there is what the popup shows.
    ASSERT_EQ(logged(WM_INITMENU).size(), 1u);
    EXPECT_EQ(logged(WM_INITMENU).front().wParam, static_cast<WPARAM>(handleValue(GetMenu(hwnd))));
    EXPECT_TRUE(grid->isChecked());
    EXPECT_FALSE(action(hwnd, "&Out")->isEnabled());

    // trigger() stands for the user's pick. It must add one WM_COMMAND and no second WM_INITMENU.
    grid->trigger();
    viewMenu->hide();
    settle();
    // Other messages are left out, so the comparison is about the order and number of these two
    // alone.
    std::vector<UINT> order;
    for (const Logged& l : windowLog())
        if (l.message == WM_INITMENU || (l.message == WM_COMMAND && l.wParam == cmdGrid)) order.push_back(l.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_INITMENU, WM_COMMAND}));
}

// A popup whose items the program changes (a list of recent files): while
// its bar's popup is about to show, or at any time with DrawMenuBar, the
// popup gets the new items in place, the bar and the menus staying.
TEST_F(QtWindowTest, APopupsItemsChangedWhileTheProgramRunsShowInPlace) {
    // Static, so that the handler can reach the list without capturing it, and the list does not
    // end with the test body while the handler may still be set. It starts empty, hence the Zoom
    // popup does too when the window is made.
    static std::vector<std::string> entries;
    // Zoom is item 1 of View, itself item 1 of the bar. Deleting position 0 until nothing is left
    // works because the later items move up each time. New items get ids from 250 in list order.
    const auto fillZoom = [](HWND hwnd) {
        HMENU zoom = GetSubMenu(GetSubMenu(GetMenu(hwnd), 1), 1);
        while (GetMenuItemCount(zoom) > 0) DeleteMenu(zoom, 0, MF_BYPOSITION);
        for (std::size_t i = 0; i < entries.size(); ++i)
            AppendMenu(zoom, MF_STRING, 250 + static_cast<UINT>(i), entries[i].c_str());
    };
    windowBehaviour().onInitMenu = fillZoom;
    HWND hwnd = makeWindow(160, 100);
    QMenuBar* bar = menuBarOf(hwnd);
    QMenu* viewMenu = action(hwnd, "&View")->menu();
    QMenu* zoomMenu = action(hwnd, "&Zoom")->menu();
    ASSERT_NE(zoomMenu, nullptr);
    const auto texts = [&] {
        QStringList shown;
        for (QAction* a : zoomMenu->actions()) shown << a->text();
        return shown;
    };

    entries = {"&1 a.sxloc", "&2 b.sxloc"};
    viewMenu->popup(QPoint(40, 40));
    EXPECT_EQ(texts(), (QStringList{"&1 a.sxloc", "&2 b.sxloc"})) << "shown as the popup opens";
    // Looked up only after the popup has opened, since the action for this entry does not exist
    // before.
    QAction* second = action(hwnd, "&2 b.sxloc");
    ASSERT_NE(second, nullptr);
    windowLog().clear();
    second->trigger();
    viewMenu->hide();
    settle();
    ASSERT_EQ(logged(WM_COMMAND).size(), 1u);
    // The second entry has index 1, so its command is 250 + 1 = 251: a new item must carry its own
    // id, not just its text.
    EXPECT_EQ(logged(WM_COMMAND).front().wParam, 251u);

    entries = {"&1 c.sxloc"};
    // Here the program changes the items with no popup opening, so DrawMenuBar is what has to
    // bring them to Qt.
    fillZoom(hwnd);
    DrawMenuBar(hwnd);
    settle();
    EXPECT_EQ(texts(), QStringList{"&1 c.sxloc"}) << "shown on DrawMenuBar";
    // Comparing pointers shows that the same bar and menus are still in use; equal texts alone
    // would not tell them from rebuilt ones.
    EXPECT_EQ(menuBarOf(hwnd), bar) << "the bar was built anew";
    EXPECT_EQ(action(hwnd, "&View")->menu(), viewMenu);
    EXPECT_EQ(action(hwnd, "&Zoom")->menu(), zoomMenu);
}

// One Qt mouse event and the message it must become. As in Qt, button is the one that caused the
// event and buttons those held after it, so a release no longer lists its own button; keys is the
// full wParam expected from the held buttons and modifiers.
struct MouseCase {
    const char* what;
    QEvent::Type type;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    QPoint at;
    UINT message;
    WPARAM keys;
};

TEST_F(QtWindowTest, MouseEventsBecomeMouseMessagesInClientCoordinates) {
    const MouseCase cases[] = {
        {"left press",
         QEvent::MouseButtonPress,
         Qt::LeftButton,
         Qt::LeftButton,
         Qt::NoModifier,
         {10, 12},
         WM_LBUTTONDOWN,
         MK_LBUTTON},
        {"drag with shift",
         QEvent::MouseMove,
         Qt::NoButton,
         Qt::LeftButton,
         Qt::ShiftModifier,
         {15, 20},
         WM_MOUSEMOVE,
         MK_LBUTTON | MK_SHIFT},
        {"left release with control",
         QEvent::MouseButtonRelease,
         Qt::LeftButton,
         Qt::NoButton,
         Qt::ControlModifier,
         {16, 21},
         WM_LBUTTONUP,
         MK_CONTROL},
        {"right press",
         QEvent::MouseButtonPress,
         Qt::RightButton,
         Qt::RightButton,
         Qt::NoModifier,
         {3, 4},
         WM_RBUTTONDOWN,
         MK_RBUTTON},
        {"right release", QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, Qt::NoModifier, {3, 4}, WM_RBUTTONUP, 0},
        {"plain move", QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier, {7, 8}, WM_MOUSEMOVE, 0},
        {"double click is a press",
         QEvent::MouseButtonDblClick,
         Qt::LeftButton,
         Qt::LeftButton,
         Qt::NoModifier,
         {9, 9},
         WM_LBUTTONDOWN,
         MK_LBUTTON},
    };
    HWND hwnd = makeWindow(100, 80);
    QWidget* surface = qt::surfaceWidget(hwnd);
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.what);
        windowLog().clear();
        // The event carries the position both in the widget and on the screen; the message must
        // hold the first. sendEvent delivers it straight to the surface, without the window
        // system.
        QMouseEvent event(c.type, QPointF(c.at), QPointF(surface->mapToGlobal(c.at)), c.button, c.buttons, c.modifiers);
        QApplication::sendEvent(surface, &event);
        settle();
        const std::vector<Logged> got = logged(c.message);
        // Exactly one message per event, so a press may not be reported twice. The double click
        // counts as an ordinary WM_LBUTTONDOWN.
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got.front().wParam, c.keys);
        EXPECT_EQ(static_cast<std::int16_t>(LOWORD(got.front().lParam)), c.at.x());
        EXPECT_EQ(static_cast<std::int16_t>(HIWORD(got.front().lParam)), c.at.y());
    }
}

TEST_F(QtWindowTest, MovesOutsideTheClientWhileHeldKeepTheirCoordinates) {
    // Makes the window take the capture on a press, which the end of the test relies on: the
    // release must give it up.
    windowBehaviour().captureOnPress = true;
    HWND hwnd = makeWindow(100, 80);
    QWidget* surface = qt::surfaceWidget(hwnd);
    auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
        QMouseEvent event(type, QPointF(at), QPointF(surface->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(surface, &event);
        settle();
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {50, 40});
    windowLog().clear();
    // Qt keeps sending to the pressed widget beyond its edges.
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {-5, 130});
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {-7, 140});
    const std::vector<Logged> moves = logged(WM_MOUSEMOVE);
    const std::vector<Logged> ups = logged(WM_LBUTTONUP);
    ASSERT_EQ(moves.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    // A word holds -5 as 65531; reading it as a signed 16-bit value gives -5 back. Coordinates
    // clamped to the client area would show as 0 and 79 here.
    EXPECT_EQ(static_cast<std::int16_t>(LOWORD(moves.front().lParam)), -5);
    EXPECT_EQ(static_cast<std::int16_t>(HIWORD(moves.front().lParam)), 130);
    EXPECT_EQ(static_cast<std::int16_t>(LOWORD(ups.front().lParam)), -7);
    // After the button goes up, no window holds the capture any more.
    EXPECT_EQ(GetCapture(), HWND{});
}

TEST_F(QtWindowTest, KeysArriveAsVirtualKeys) {
    struct Case {
        int key;
        UINT virtualKey;
    };
    // Letters and digits have their upper-case ASCII code as virtual key. Function keys count up
    // from 0x70, so F10 is 0x70 + 9 = 0x79. Return and the keypad's Enter share 0x0D, and the
    // arrows run left, up, right, down from 0x25.
    const Case cases[] = {
        {Qt::Key_A, 'A'},       {Qt::Key_Z, 'Z'},     {Qt::Key_0, '0'},       {Qt::Key_7, '7'},
        {Qt::Key_F1, 0x70},     {Qt::Key_F10, 0x79},  {Qt::Key_Return, 0x0D}, {Qt::Key_Enter, 0x0D},
        {Qt::Key_Escape, 0x1B}, {Qt::Key_Left, 0x25}, {Qt::Key_Up, 0x26},     {Qt::Key_Right, 0x27},
        {Qt::Key_Down, 0x28},
    };
    HWND hwnd = makeWindow(100, 80);
    QWidget* surface = qt::surfaceWidget(hwnd);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.virtualKey);
        windowLog().clear();
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier);
        QApplication::sendEvent(surface, &press);
        QApplication::sendEvent(surface, &release);
        settle();
        // Exactly one message each way, F10 included, which must come as a plain WM_KEYDOWN. The
        // sizes are checked before front() is used, as that needs a non-empty list.
        ASSERT_EQ(logged(WM_KEYDOWN).size(), 1u);
        ASSERT_EQ(logged(WM_KEYUP).size(), 1u);
        EXPECT_EQ(logged(WM_KEYDOWN).front().wParam, c.virtualKey);
        EXPECT_EQ(logged(WM_KEYUP).front().wParam, c.virtualKey);
    }
}

TEST_F(QtWindowTest, AltWithAnArrowIsASystemKeyAltWithALetterIsTheMenuBars) {
    struct Case {
        int key;
        UINT sysKeys;  // WM_SYSKEYDOWN messages expected
    };
    HWND hwnd = makeWindow(100, 80);
    QWidget* surface = qt::surfaceWidget(hwnd);
    // The arrows give one system key message down and one up. The letter and F4 give none.
    for (const Case c : {Case{Qt::Key_Left, 1}, Case{Qt::Key_Right, 1}, Case{Qt::Key_F, 0}, Case{Qt::Key_F4, 0}}) {
        SCOPED_TRACE(c.key);
        windowLog().clear();
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::AltModifier);
        QKeyEvent release(QEvent::KeyRelease, c.key, Qt::AltModifier);
        QApplication::sendEvent(surface, &press);
        QApplication::sendEvent(surface, &release);
        settle();
        EXPECT_EQ(logged(WM_SYSKEYDOWN).size(), c.sysKeys);
        EXPECT_EQ(logged(WM_SYSKEYUP).size(), c.sysKeys);
        // Holds for every case: a key pressed with Alt must not reach the program as a plain key
        // either.
        EXPECT_TRUE(logged(WM_KEYDOWN).empty());
    }
}

TEST_F(QtWindowTest, WheelNotchesBecomeWheelMessagesAtThePointer) {
    HWND hwnd = makeWindow(100, 80);
    QWidget* surface = qt::surfaceWidget(hwnd);
    struct Case {
        int angle;     // eighths of a degree
        int distance;  // of the message, 0 for none
    };
    // A fine wheel's halves add up to one notch.
    for (const Case c : {Case{120, 120}, Case{-240, -240}, Case{60, 0}, Case{60, 120}}) {
        SCOPED_TRACE(c.angle);
        windowLog().clear();
        const QPointF at(30, 40);
        QWheelEvent event(at, surface->mapToGlobal(at), QPoint(), QPoint(0, c.angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &event);
        settle();
        const std::vector<Logged> got = logged(WM_MOUSEWHEEL);
        ASSERT_EQ(got.size(), c.distance != 0 ? 1u : 0u);
        // A case that expects no message has nothing further to compare, and front() on an empty
        // list is not allowed.
        if (got.empty()) continue;
        // The distance is signed and sits in the high word of wParam: -240 is stored as 65296 and
        // must be read back as a 16-bit signed value.
        EXPECT_EQ(static_cast<std::int16_t>(HIWORD(got.front().wParam)), c.distance);
        EXPECT_EQ(LOWORD(got.front().lParam), 30);
        EXPECT_EQ(HIWORD(got.front().lParam), 40);
    }
}

TEST_F(QtWindowTest, ControlKeysReachTheAccelerators) {
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        int commands;  // WM_COMMAND cmdCopy / cmdIndex expected
        UINT command;
    };
    const Case cases[] = {
        {"Ctrl+C copies", Qt::Key_C, Qt::ControlModifier, 1, cmdCopy},
        {"plain C does not", Qt::Key_C, Qt::NoModifier, 0, cmdCopy},
        {"F1 asks for help", Qt::Key_F1, Qt::NoModifier, 1, cmdIndex},
    };
    HWND hwnd = makeWindow(100, 80);
    // The accelerators are applied while messages are taken from the queue, so the table is handed
    // to runUntilIdle below.
    HACCEL keys = LoadAccelerators(HINSTANCE{}, "TestKeys");
    QWidget* surface = qt::surfaceWidget(hwnd);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        windowLog().clear();
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(surface, &press);
        QApplication::processEvents();
        // Used here in place of settle(), because the key press becomes a WM_COMMAND only in a
        // message loop that knows the table.
        headless::runUntilIdle(hwnd, keys);
        int commands = 0;
        // Each comparison adds 1 or 0, so only the command of this case is counted and other
        // WM_COMMAND messages do not disturb it.
        for (const Logged& l : logged(WM_COMMAND)) commands += l.wParam == c.command;
        EXPECT_EQ(commands, c.commands);
    }
}

TEST_F(QtWindowTest, CloseButtonAsksTheModel) {
    windowBehaviour().refuseClose = true;
    HWND hwnd = makeWindow(100, 80);
    QMainWindow* top = qt::topLevelWidget(hwnd);
    // Closing the Qt window must not close it outright: the request goes to the model as
    // WM_SYSCOMMAND with SC_CLOSE, and while the program refuses, both the model's window and Qt's
    // stay.
    top->close();
    settle();
    ASSERT_EQ(logged(WM_SYSCOMMAND).size(), 1u);
    EXPECT_EQ(logged(WM_SYSCOMMAND).front().wParam, SC_CLOSE);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_TRUE(top->isVisible());

    // Changed while the window lives, so the second close asks again and is now granted.
    windowBehaviour().refuseClose = false;
    top->close();
    settle();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(logged(WM_DESTROY).size(), 1u);
    // Once the window is destroyed its handle leads to no Qt widget, and the pointer in top must
    // not be used any more.
    EXPECT_EQ(qt::topLevelWidget(hwnd), nullptr);
}

TEST_F(QtWindowTest, CursorFollowsSetCursor) {
    HWND hwnd = makeWindow(100, 80);
    QWidget* surface = qt::surfaceWidget(hwnd);

    // The wait cursor is an override, which in Qt applies to the whole application and not just to
    // the surface.
    SetCursor(LoadCursor(HINSTANCE{}, IDC_WAIT));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    SetCursor(LoadCursor(HINSTANCE{}, "TestCursor"));
    // The override must be gone when another cursor is set, as Qt would go on showing it over the
    // surface's own cursor.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(surface->cursor().shape(), Qt::BitmapCursor);
    // The hot spot has to come along with the picture, or clicks would land beside the point the
    // cursor shows.
    EXPECT_EQ(surface->cursor().hotSpot(), QPoint(7, 7));

    // Going back to a standard shape must replace the bitmap cursor on the surface itself.
    SetCursor(LoadCursor(HINSTANCE{}, IDC_ARROW));
    EXPECT_EQ(surface->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace plat::qttest
