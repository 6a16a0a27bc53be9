// The pool that runs the rows of a pass: every row once, in the window,
// visible to the calling thread when it waits for it, none after a stop, and
// passes back to back or after the workers fell asleep.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "generator/row_pool.h"

namespace spiralux::gen {
namespace {

// One pass of `count` rows; every row writes its own number into its cell.
struct PassCheck {
    std::vector<int> cells;
    std::vector<std::atomic<int>> runs;
    std::atomic<int> released{0};
    std::atomic<int> outsideWindow{0};
    int window;

    PassCheck(int count, int window)
        : cells(static_cast<std::size_t>(count), -1), runs(static_cast<std::size_t>(count)), window(window) {}
    void row(int i) {
        if (i >= released.load() + window) outsideWindow.fetch_add(1);
        runs[static_cast<std::size_t>(i)].fetch_add(1);
        cells[static_cast<std::size_t>(i)] = i;
    }
};

// Runs a whole pass as the scan does and checks what the calling thread sees.
void runPass(RowPool& pool, int count, int window, const std::string& what) {
    PassCheck check(count, window);
    pool.start(count, window, [&check](int i) { check.row(i); });
    for (int i = 0; i < count; ++i) {
        pool.waitRow(i);
        ASSERT_EQ(check.cells[static_cast<std::size_t>(i)], i) << what << ": row " << i << " seen finished";
        check.released.store(i + 1);
        pool.release(i);
    }
    pool.stop();
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(check.runs[static_cast<std::size_t>(i)].load(), 1) << what << ": row " << i;
    EXPECT_EQ(check.outsideWindow.load(), 0) << what << ": a row began beyond the window";
}

TEST(RowPool, RunsEveryRowOnceWithinTheWindow) {
    // Passes with no rows, fewer rows than workers, and many; windows of one
    // row up to more than the pass; no workers at all (the calling thread
    // does every row).
    const struct {
        int workers, count, window;
    } cases[] = {{14, 0, 8},   {14, 1, 120}, {14, 3, 120}, {14, 13, 120}, {14, 500, 120},
                 {14, 500, 1}, {3, 257, 5},  {1, 64, 2},   {0, 40, 8},    {14, 40, 1000}};
    for (const auto& c : cases) {
        RowPool pool(c.workers);
        pool.reserve(c.count);
        runPass(pool, c.count, c.window,
                std::to_string(c.workers) + " workers, " + std::to_string(c.count) + " rows, window " +
                    std::to_string(c.window));
    }
}

TEST(RowPool, PassesFollowEachOtherAndAfterTheWorkersSlept) {
    RowPool pool(6);
    pool.reserve(100);
    // Back to back, while the workers still spin: a row finished in an
    // earlier pass must not read as finished in this one.
    for (int pass = 0; pass < 300; ++pass) {
        runPass(pool, 1 + pass % 23, 1 + pass % 7, "pass " + std::to_string(pass) + " back to back");
        if (HasFailure()) return;
    }
    // After the spin ran out, so that the workers must be woken.
    for (int pass = 0; pass < 3; ++pass) {
        std::this_thread::sleep_for(RowPool::idleSpin * 20);
        runPass(pool, 50, 8, "pass " + std::to_string(pass) + " after a sleep");
    }
}

TEST(RowPool, StopFinishesTheRowsBegunAndBeginsNoMore) {
    for (int stopAt : {0, 1, 5, 30}) {
        std::atomic<int> late{0};
        {
            RowPool pool(8);
            pool.reserve(200);
            std::atomic<bool> stopped{false};
            std::vector<std::atomic<int>> state(200);  // 1 begun, 2 finished
            pool.start(200, 16, [&](int i) {
                if (stopped.load()) late.fetch_add(1);
                state[static_cast<std::size_t>(i)].store(1);
                std::this_thread::yield();
                state[static_cast<std::size_t>(i)].store(2);
            });
            for (int i = 0; i < stopAt; ++i) {
                pool.waitRow(i);
                pool.release(i);
            }
            pool.stop();
            stopped.store(true);
            for (std::size_t i = 0; i < state.size(); ++i)
                ASSERT_NE(state[i].load(), 1) << "stop at " << stopAt << ": row " << i << " still running";
            // The pool serves the next pass as before.
            runPass(pool, 37, 8, "pass after a stop at " + std::to_string(stopAt));
        }  // workers joined: nothing of the stopped pass can run any more
        EXPECT_EQ(late.load(), 0) << "stop at " << stopAt << ": rows began after the stop";
    }
}

}  // namespace
}  // namespace spiralux::gen
