// A headless model with one window class whose procedure records every
// message it gets, the program-like resources the tests load, and helpers
// to read what arrived.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "platform/headless.h"
#include "platform/headless_input.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace plat::test {

struct Event {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<Event>& events() {
    static std::vector<Event> log;
    return log;
}

// Lets a test answer a message itself; no answer means DefWindowProc.
using Hook = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
inline Hook& hook() {
    static Hook h;
    return h;
}

inline LRESULT recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    events().push_back(Event{hwnd, message, wParam, lParam});
    if (hook())
        if (std::optional<LRESULT> answer = hook()(hwnd, message, wParam, lParam)) return *answer;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Command numbers of the test menu.
constexpr UINT cmdOpen = 101, cmdExit = 102, cmdCopy = 201, cmdDeep = 211, cmdDeeper = 212, cmdIndex = 301;

inline MenuItemTemplate item(const char* text, UINT id) { return MenuItemTemplate{text, id, false, {}}; }
inline MenuItemTemplate separator() { return MenuItemTemplate{"", 0, true, {}}; }
inline MenuItemTemplate popup(const char* text, std::vector<MenuItemTemplate> items) {
    return MenuItemTemplate{text, 0, false, std::move(items)};
}

inline ResourceTable testResources() {
    ResourceTable r;
    r.menus["Main"].items = {
        popup("&File", {item("&Open", cmdOpen), separator(), item("E&xit", cmdExit)}),
        popup("&Edit",
              {item("&Copy\tCtrl+C", cmdCopy), popup("&More", {item("Deep", cmdDeep), item("Deeper", cmdDeeper)})}),
        popup("&Help", {item("&Index\tF1", cmdIndex)}),
    };
    r.accelerators["Keys"] = {{'C', true, false, false, cmdCopy}, {VK_F1, false, false, false, cmdIndex}};
    r.strings[7] = "Spiralux";
    r.cursors["Pointer"] = ImageResource{1, 1, 0, 0, {0xFF000000u}};
    return r;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        events().clear();
        hook() = nullptr;
        registerResources(testResources());
        WNDCLASS plain{};
        plain.lpfnWndProc = recordingProc;
        plain.lpszClassName = "Plain";
        ASSERT_NE(RegisterClass(&plain), 0);
        WNDCLASS withMenu = plain;
        withMenu.lpszClassName = "WithMenu";
        withMenu.lpszMenuName = "Main";
        withMenu.hCursor = LoadCursor(HINSTANCE{}, "Pointer");
        ASSERT_NE(RegisterClass(&withMenu), 0);
    }
    void TearDown() override { hook() = nullptr; }

    // An overlapped window with the test menu, its client area 200 x 100 at (50, 44) on the screen.
    HWND mainWindow() {
        HWND hwnd = CreateWindow("WithMenu", "Main", WS_OVERLAPPEDWINDOW, 46, 0, 208, 148, HWND{}, HMENU{}, HINSTANCE{},
                                 nullptr);
        EXPECT_FALSE(isNull(hwnd));
        return hwnd;
    }

    // The messages received, in order, leaving out the ones creation and geometry produce.
    static std::vector<UINT> received(std::initializer_list<UINT> only = {}) {
        std::vector<UINT> out;
        for (const Event& e : events()) {
            bool wanted = only.size() == 0 ? (e.message != WM_CREATE && e.message != WM_MOVE && e.message != WM_SIZE)
                                           : std::find(only.begin(), only.end(), e.message) != only.end();
            if (wanted) out.push_back(e.message);
        }
        return out;
    }

    static std::vector<Event> eventsOf(UINT message) {
        std::vector<Event> out;
        for (const Event& e : events())
            if (e.message == message) out.push_back(e);
        return out;
    }
};

}  // namespace plat::test
