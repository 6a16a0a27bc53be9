// The Qt backend installed offscreen over a fresh model, a window class whose
// procedure records what reaches it, and small resources: a menu with
// popups, accelerators, an icon and a cursor.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend_view.h"
#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/headless_input.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/qt_backend.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "tests/support/own_config_folder.h"

namespace plat::qttest {

// Commands of the test menu.
constexpr UINT cmdSave = 101, cmdExit = 102, cmdGrid = 201, cmdZoomIn = 211, cmdZoomOut = 212, cmdIndex = 301,
               cmdCopy = 401;
inline const char* const windowClass = "QtTestWindow";

struct Logged {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// What the window procedure does besides recording.
struct WindowBehaviour {
    // Runs inside WM_INITMENU, where a program checks or greys its items before the menu shows;
    // may be empty.
    std::function<void(HWND)> onInitMenu;
    // Swallows SC_CLOSE, so DefWindowProc never turns it into WM_CLOSE.
    bool refuseClose = false;
    bool captureOnPress = false;
};

// Shared by every window of the test class; SetUp clears it, since it lives as long as the
// process.
inline std::vector<Logged>& windowLog() {
    static std::vector<Logged> log;
    return log;
}
inline WindowBehaviour& windowBehaviour() {
    static WindowBehaviour b;
    return b;
}

inline std::vector<Logged> logged(UINT message) {
    std::vector<Logged> out;
    for (const Logged& l : windowLog())
        if (l.message == message) out.push_back(l);
    return out;
}

// Records first, so a refused close still shows in the log. A case that returns 0 keeps the
// message from DefWindowProc; one that breaks lets it through.
inline LRESULT testWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    windowLog().push_back(Logged{hwnd, message, wParam, lParam});
    WindowBehaviour& b = windowBehaviour();
    switch (message) {
        case WM_INITMENU:
            if (b.onInitMenu) b.onInitMenu(hwnd);
            return 0;
        case WM_SYSCOMMAND:
            if (wParam == SC_CLOSE && b.refuseClose) return 0;
            break;
        case WM_LBUTTONDOWN:
            if (b.captureOnPress) SetCapture(hwnd);
            return 0;
        case WM_LBUTTONUP:
            // Tests the same flag as the press, so captureOnPress must not change between press
            // and release or the capture stays.
            if (b.captureOnPress) ReleaseCapture();
            return 0;
        default:
            break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A square of 16 x 16 pixels in one colour; hot serves as both coordinates of the hot spot, so 7
// means (7, 7).
inline ImageResource smallImage(std::uint32_t colour, int hot) {
    ImageResource image;
    image.width = image.height = 16;
    image.hotX = image.hotY = hot;
    image.pixels.assign(16 * 16, colour);
    return image;
}

inline MenuItemTemplate item(const char* text, UINT id) { return MenuItemTemplate{text, id, false, {}}; }
inline MenuItemTemplate separator() { return MenuItemTemplate{"", 0, true, {}}; }
// A popup has id 0 because it sends no command; items may themselves be popups, as Zoom within
// View is.
inline MenuItemTemplate popup(const char* text, std::vector<MenuItemTemplate> items) {
    return MenuItemTemplate{text, 0, false, std::move(items)};
}

inline ResourceTable testResources() {
    ResourceTable r;
    r.menus["TestMenu"] = MenuTemplate{{
        popup("&File", {item("&Save\tCTRL+S", cmdSave), separator(), item("E&xit", cmdExit)}),
        popup("&View", {item("&Grid", cmdGrid), popup("&Zoom", {item("&In", cmdZoomIn), item("&Out", cmdZoomOut)})}),
        popup("&Help", {item("&Index\tF1", cmdIndex), item("&Copy\tCTRL+C", cmdCopy)}),
    }};
    // The key names after the tab in the menu texts are only labels; this table makes keys work.
    // It covers F1 and Ctrl+C, so Ctrl+S has a label but no accelerator.
    r.accelerators["TestKeys"] = {AcceleratorTemplate{VK_F1, false, false, false, cmdIndex},
                                  AcceleratorTemplate{'C', true, false, false, cmdCopy}};
    r.icons["TestIcon"] = smallImage(0xFF2040C0u, 0);
    r.cursors["TestCursor"] = smallImage(0xFF000000u, 7);
    r.strings[1] = "unused";
    return r;
}

class QtBackendTest : public ::testing::Test {
protected:
    // Resets the model before installing the backend over it, and registers resources and class
    // after that. Tests create their own windows with makeWindow.
    void SetUp() override {
        headless::reset();
        // QApplication keeps references to argc and argv for as long as it lives, so they are
        // static and not locals of one SetUp.
        static int argc = 1;
        static char name[] = "qt_backend_test";
        static char* argv[] = {name, nullptr};
        qt::install(argc, argv);
        registerResources(testResources());
        windowLog().clear();
        windowBehaviour() = WindowBehaviour{};
        WNDCLASS wc;
        wc.lpfnWndProc = testWindowProc;
        wc.hbrBackground = GetStockBrush(WHITE_BRUSH);
        wc.lpszClassName = windowClass;
        ASSERT_NE(RegisterClass(&wc), 0);
    }

    // The model (and with it every widget) goes before the next test.
    void TearDown() override { headless::reset(); }

    // A shown top-level window whose client area is width x height.
    HWND makeWindow(int width, int height, bool withMenu = true) {
        // CreateWindow takes the outer size, so the frame is added on both sides, and the caption
        // and menu once. With a frame of 4 and caption and menu of 20 each, a 200 x 100 client
        // area needs 208 x 148.
        const int w = width + 2 * GetSystemMetrics(SM_CXFRAME);
        const int h = height + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) +
                      (withMenu ? GetSystemMetrics(SM_CYMENU) : 0);
        HMENU menu = withMenu ? LoadMenu(HINSTANCE{}, "TestMenu") : HMENU{};
        HWND hwnd = CreateWindow(windowClass, "Test window", WS_OVERLAPPEDWINDOW, 30, 40, w, h, HWND{}, menu,
                                 HINSTANCE{}, nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        settle();
        return hwnd;
    }

    // Lets Qt deliver what is pending and the program handle what it queued.
    static void settle() {
        // Qt events can queue messages for the program, and handling those can cause new Qt
        // events, so the two take turns. Four rounds bound the wait.
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            headless::runUntilIdle();
        }
    }

    static QMenuBar* menuBarOf(HWND hwnd) {
        // menuWidget returns null when there is no bar, whereas menuBar would create an empty one
        // and hide its absence.
        QMainWindow* top = qt::topLevelWidget(hwnd);
        return top ? qobject_cast<QMenuBar*>(top->menuWidget()) : nullptr;
    }

    // The action with this text anywhere in the menu bar, popups included.
    static QAction* findAction(const QList<QAction*>& actions, const QString& text) {
        // Searches depth first and returns the first match. The text must match exactly, including
        // any & that marks a mnemonic.
        for (QAction* a : actions) {
            if (a->text() == text) return a;
            if (QMenu* sub = a->menu())
                if (QAction* found = findAction(sub->actions(), text)) return found;
        }
        return nullptr;
    }
    // Null when the window has no menu bar or no such action, so a test must check before using
    // the result.
    static QAction* action(HWND hwnd, const char* text) {
        QMenuBar* bar = menuBarOf(hwnd);
        return bar ? findAction(bar->actions(), QString::fromUtf8(text)) : nullptr;
    }
};

}  // namespace plat::qttest
