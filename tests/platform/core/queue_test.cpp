// The queue: what PeekMessage takes in which order, waiting without
// spinning, timers on the clock, and the characters of key messages.
#include <stdexcept>

#include "platform/backend.h"
#include "tests/support/window_fixture.h"

namespace plat::test {
namespace {

using QueueTest = WindowTest;

// The tests fill the queue with posted messages, timers, invalid windows and quit requests, then
// read it back with PeekMessage or GetMessage, or let headless::runUntilIdle dispatch it and look
// at the recorded events. Time moves only when a test advances the fake clock, a tick step is set
// or a substitute backend is asked to wait, so timer results are exact. This helper removes one
// message and returns its number, with WM_NULL standing for an empty queue.
UINT take() {
    MSG m{};
    return PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE) ? m.message : WM_NULL;
}

TEST_F(QueueTest, PostedBeforeTimerBeforePaintBeforeQuit) {
    HWND w = mainWindow();
    // The calls below make one message of each kind pending, in an order unlike the one expected.
    // Quit is requested before WM_USER is posted and still comes out last, so the kind decides and
    // not the time of the call.
    SetTimer(w, 5, 10, nullptr);
    headless::advanceClock(10);
    InvalidateRect(w, nullptr, FALSE);
    PostQuitMessage(3);
    PostMessage(w, WM_USER, 1, 2);

    MSG peeked{};
    ASSERT_TRUE(PeekMessage(&peeked, HWND{}, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(peeked.message, WM_USER) << "PM_NOREMOVE leaves the message for the next call";
    EXPECT_EQ(take(), WM_USER);
    EXPECT_EQ(take(), WM_TIMER);
    EXPECT_EQ(take(), WM_PAINT);
    EXPECT_EQ(take(), WM_PAINT) << "a paint stays due until the window is validated";
    // Without this the paint would stay due and the quit message behind it would not be reached.
    ValidateRect(w, nullptr);
    MSG quit{};
    ASSERT_TRUE(PeekMessage(&quit, HWND{}, 0, 0, PM_REMOVE));
    EXPECT_EQ(quit.message, WM_QUIT);
    // wParam carries the exit code given to PostQuitMessage.
    EXPECT_EQ(quit.wParam, 3u);
    EXPECT_EQ(take(), WM_NULL);
}

TEST_F(QueueTest, FiltersByWindowAndMessageRange) {
    HWND a = mainWindow();
    HWND b = CreateWindow("Plain", "B", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    // The message for b is posted first, so a peek without a filter finds it, while a filter on a
    // has to pass over it to reach WM_USER + 1.
    PostMessage(b, WM_USER, 0, 0);
    PostMessage(a, WM_USER + 1, 0, 0);
    SetTimer(a, 1, 10, nullptr);
    headless::advanceClock(10);
    InvalidateRect(b, nullptr, FALSE);
    PostQuitMessage(0);

    struct Case {
        const char* name;
        HWND filter;
        UINT lo, hi;
        UINT message;  // WM_NULL: nothing
        HWND hwnd;
    };
    // A range of 0 to 0 means no limit on the message. The range WM_PAINT to WM_TIMER takes in
    // both kinds, yet with filter b it must yield the paint, because the timer belongs to a.
    const Case cases[] = {
        {"anything", HWND{}, 0, 0, WM_USER, b},
        {"window a", a, 0, 0, WM_USER + 1, a},
        {"timers only", HWND{}, WM_TIMER, WM_TIMER, WM_TIMER, a},
        {"b has no timer, only a paint", b, WM_PAINT, WM_TIMER, WM_PAINT, b},
        {"a needs no paint", a, WM_PAINT, WM_PAINT, WM_NULL, HWND{}},
        {"quit without a window filter", HWND{}, WM_QUIT, WM_QUIT, WM_QUIT, HWND{}},
        {"quit belongs to no window", a, WM_QUIT, WM_QUIT, WM_NULL, HWND{}},
    };
    for (const Case& c : cases) {
        MSG m{};
        // PM_NOREMOVE leaves the queue as it was, so the cases do not depend on their order.
        BOOL found = PeekMessage(&m, c.filter, c.lo, c.hi, PM_NOREMOVE);
        EXPECT_EQ(found != FALSE, c.message != WM_NULL) << c.name;
        if (found) {
            EXPECT_EQ(m.message, c.message) << c.name;
            EXPECT_EQ(m.hwnd, c.hwnd) << c.name;
        }
    }
}

// A backend that records how GetMessage waits.
class ClockBackend : public Backend {
public:
    std::vector<int> waits;
    DWORD now = 0;
    // Moves the clock on by the whole timeout at once, so a timer falls due without real time
    // passing. A negative timeout has no end and throws, which makes a hang a test failure.
    void waitForInput(int timeoutMs) override {
        waits.push_back(timeoutMs);
        if (timeoutMs < 0) throw std::logic_error("would wait for ever");
        now += static_cast<DWORD>(timeoutMs);
    }
    DWORD tickCount() override { return now; }
    int messageBox(const MessageBoxRequest&) override { return IDOK; }
    std::optional<FileDialogAnswer> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
    void setClipboard(const ClipboardContents&) override {}
    ClipboardContents clipboard() override { return {}; }
};

TEST_F(QueueTest, GetMessageSleepsUntilTheNextTimerInOneWait) {
    auto owned = std::make_unique<ClockBackend>();
    // Ownership passes to setBackend, so a plain pointer is kept for reading the recorded waits.
    ClockBackend* clock = owned.get();
    setBackend(std::move(owned));
    HWND w = mainWindow();
    SetTimer(w, 9, 250, nullptr);

    MSG m{};
    ASSERT_TRUE(GetMessage(&m, HWND{}, 0, 0));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(m.wParam, 9u);
    // One wait of the full 250 ms, not a series of short polls.
    EXPECT_EQ(clock->waits, (std::vector<int>{250}));

    PostMessage(w, WM_USER, 0, 0);
    ASSERT_TRUE(GetMessage(&m, HWND{}, 0, 0));
    EXPECT_EQ(m.message, WM_USER);
    EXPECT_EQ(clock->waits.size(), 1u) << "a waiting message needs no wait";

    ASSERT_TRUE(GetMessage(&m, HWND{}, 0, 0));
    EXPECT_EQ(m.message, WM_TIMER);
    // The clock stood at 250 and the timer is next due at 500, so the second wait is 250 again.
    // The posted message in between cost no time.
    EXPECT_EQ(clock->waits, (std::vector<int>{250, 250}));
    EXPECT_EQ(GetTickCount(), 500u);

    PostQuitMessage(4);
    // GetMessage returns FALSE for WM_QUIT but still fills in the message, so the exit code can be
    // read.
    EXPECT_FALSE(GetMessage(&m, HWND{}, 0, 0));
    EXPECT_EQ(m.wParam, 4u);
}

TEST_F(QueueTest, HeadlessWaitWithNothingToComeFailsInsteadOfHanging) {
    MSG m{};
    EXPECT_THROW(GetMessage(&m, HWND{}, 0, 0), std::logic_error);
}

TEST_F(QueueTest, TimersFireAtTheirPeriodOnTheFakeClock) {
    HWND w = mainWindow();
    ASSERT_EQ(SetTimer(w, 3456, 100, nullptr), 3456u);
    // ticks counts the WM_TIMER messages of that step alone, not a running total.
    struct Step {
        DWORD advance;
        std::size_t ticks;
    };
    // At 550 the ticks missed since 300 fold into one; the next is due at 650.
    // A tick read late (at 780) keeps the period's beat: the next is due at 850.
    const Step steps[] = {{99, 0}, {1, 1}, {100, 1}, {0, 0}, {350, 1}, {99, 0}, {1, 1}, {130, 1}, {70, 1}};
    DWORD now = 0;
    // The clock reads 99, 100, 200, 200, 550, 649, 650, 780 and 850 after the steps. At 550 the
    // tick due at 300 is more than a period late, and the next one is counted from 550. At 780 the
    // tick due at 750 is only 30 late, and the next one stays at 850.
    for (const Step& s : steps) {
        events().clear();
        headless::advanceClock(s.advance);
        now += s.advance;
        headless::runUntilIdle();
        auto timers = eventsOf(WM_TIMER);
        EXPECT_EQ(timers.size(), s.ticks) << "at " << now;
        for (const Event& e : timers) EXPECT_EQ(e.wParam, 3456u);
    }
}

TEST_F(QueueTest, SetTimerAgainRestartsThePeriodAndKillTimerStopsIt) {
    HWND w = mainWindow();
    SetTimer(w, 1, 100, nullptr);
    headless::advanceClock(60);
    // By the second advance 120 ms have passed since the first call, enough for the old period,
    // but only 60 since this one. The tick comes after 40 more.
    SetTimer(w, 1, 100, nullptr);
    headless::advanceClock(60);
    headless::runUntilIdle();
    EXPECT_TRUE(eventsOf(WM_TIMER).empty());
    headless::advanceClock(40);
    headless::runUntilIdle();
    EXPECT_EQ(eventsOf(WM_TIMER).size(), 1u);

    EXPECT_TRUE(KillTimer(w, 1));
    EXPECT_FALSE(KillTimer(w, 1));
    // Ten periods pass, and the count must still be 1.
    headless::advanceClock(1000);
    headless::runUntilIdle();
    EXPECT_EQ(eventsOf(WM_TIMER).size(), 1u);
}

TEST_F(QueueTest, TickCountStepLetsAProgramWaitBySpinning) {
    headless::setTickCountStep(7);
    DWORD start = GetTickCount();
    // At 7 ms a read, fifteen reads come to 105 and end the loop. The limit of 1000 ends it if the
    // clock stands still.
    int reads = 0;
    while (GetTickCount() - start < 100 && reads < 1000) ++reads;
    EXPECT_LT(reads, 1000);
    EXPECT_GE(GetTickCount() - start, 100u);
}

TEST_F(QueueTest, TranslateMessageMakesTheCharacterOfAKeyNext) {
    struct Case {
        UINT key;
        bool control;
        WPARAM character;  // 0: none
    };
    // Without Control, C gives the lower-case letter. With Control it gives 3, the letter's place
    // in the alphabet. F1 has no character.
    const Case cases[] = {
        {'C', false, 'c'}, {'C', true, 3}, {'7', false, '7'}, {VK_RETURN, false, '\r'}, {VK_F1, false, 0},
    };
    HWND w = mainWindow();
    for (const Case& c : cases) {
        events().clear();
        headless::pressKey(w, c.key, c.control);
        headless::runUntilIdle();
        // WM_CHAR must land between the two key messages, not after WM_KEYUP.
        std::vector<UINT> expected =
            c.character ? std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP} : std::vector<UINT>{WM_KEYDOWN, WM_KEYUP};
        EXPECT_EQ(received(), expected) << "key " << c.key;
        if (c.character) {
            EXPECT_EQ(eventsOf(WM_CHAR).at(0).wParam, c.character) << "key " << c.key;
        }
    }
}

}  // namespace
}  // namespace plat::test
