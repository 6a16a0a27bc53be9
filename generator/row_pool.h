// Worker threads that compute the rows of a pass, in any order, while the
// calling thread takes the finished rows in row order.
//
// A row takes a few microseconds in a cheap picture, and waking a sleeping
// thread costs about as much, so nothing here sleeps while there is work:
// rows are claimed with one atomic word, each row has its own finished
// flag, and a thread that finds nothing to do spins a bounded time
// (idleSpin) before it sleeps. A sleeping thread is woken only when work
// appears for it (a pass starts, the window of rows opens, the row the
// calling thread waits for is finished), so an idle program uses no CPU.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

namespace spiralux::gen {

class RowPool {
public:
    // How long a thread with nothing to do keeps looking before it sleeps:
    // long enough to bridge the end of one pass and the start of the next.
    // A pass may ask for longer (start's spin), where its last rows take
    // longer than that.
    static constexpr std::chrono::microseconds idleSpin{50};

    // Starts up to `workers` threads: fewer when the system has no more.
    explicit RowPool(int workers);
    RowPool(const RowPool&) = delete;
    RowPool& operator=(const RowPool&) = delete;
    ~RowPool();  // the threads are asked to stop, woken and joined

    int workers() const { return static_cast<int>(threads_.size()); }
    // Memory for passes of up to `rows` rows, so that start allocates
    // nothing; throws std::bad_alloc. Only between passes.
    void reserve(int rows);
    // At least `bytes` of memory for the rows a pass keeps in flight. It is
    // kept from picture to picture, because fresh pages for every picture
    // cost more than a small picture's rows, and it holds whatever the last
    // picture left there. Only between passes; throws std::bad_alloc.
    std::uint8_t* rowBuffers(std::size_t bytes);

    // Starts rows 0 ... count - 1, each by job(row) on some worker. A row is
    // begun only when it is fewer than `window` rows beyond the rows
    // released, so that its buffers can be reused. Rows 0 ... done - 1 (at
    // most window of them) count as finished already: their results are in
    // the buffers from before. Until the next start, an idle thread spins
    // for `spin` before it sleeps.
    void start(int count, int window, std::function<void(int)> job, int done = 0,
               std::chrono::microseconds spin = idleSpin);
    // Waits until row i is finished, computing rows on the calling thread
    // meanwhile while there are any to begin; what row i wrote is then
    // visible here.
    void waitRow(int i);
    // Rows 0 ... i are taken: row i + window may begin.
    void release(int i);
    // Begins no further row and waits for the rows in progress. Also ends a
    // pass whose rows are all finished.
    void stop();
    // After stop: the rows beyond those released that were finished.
    int finishedAhead() const { return static_cast<int>(stoppedBegun_ - committed_); }

    // Rows a stopped pass finished ahead of its stop, kept in the buffers
    // for a resume of that pass (the scan decides what "that pass" is).
    struct Carried {
        std::vector<std::uint8_t> key;  // what the rows were computed from
        int rows = 0;                   // how many, from the row the pass stopped at
        int firstSlot = 0;              // the buffer slot of the first of them
        int window = 0;                 // the slots of the window they were kept in
    };
    Carried& carried() { return carried_; }

private:
    // The claim word: the next row to begin (low half) and the first row
    // that may not begin yet (high half).
    static std::uint64_t claimWord(std::uint32_t next, std::uint32_t limit) {
        return (std::uint64_t{limit} << 32) | next;
    }
    static std::uint32_t nextOf(std::uint64_t w) { return static_cast<std::uint32_t>(w); }
    static std::uint32_t limitOf(std::uint64_t w) { return static_cast<std::uint32_t>(w >> 32); }
    bool claimable() const {
        const std::uint64_t w = claim_.load();
        return nextOf(w) < limitOf(w);
    }
    bool finished(int row) const { return finished_[static_cast<std::size_t>(row)].load() == pass_; }
    // Claims the next row if one may begin.
    bool tryClaim(int& row);
    void runRow(int row);
    // Sets the limit of the claim word; wakes the workers when rows became
    // claimable.
    void setLimit(std::uint32_t limit);
    void work(const std::stop_token& token);

    // Written by the calling thread between passes only; a worker reads
    // them after it has claimed a row (the claim word orders the two).
    std::function<void(int)> job_;
    std::uint32_t pass_ = 0;  // number of the current pass, stored in finished_
    std::uint32_t count_ = 0;
    std::uint32_t window_ = 1;
    std::uint32_t committed_ = 0;     // rows released
    std::uint32_t stoppedBegun_ = 0;  // rows begun when the pass stopped
    Carried carried_;
    std::unique_ptr<std::atomic<std::uint32_t>[]> finished_;  // pass number when finished
    std::size_t capacity_ = 0;
    std::unique_ptr<std::uint8_t[]> buffers_;
    std::size_t bufferBytes_ = 0;

    std::atomic<std::uint64_t> claim_{0};
    // The spin of the current pass, in microseconds (read by idle workers).
    std::atomic<std::int64_t> spinMicros_{idleSpin.count()};
    std::chrono::microseconds spin() const { return std::chrono::microseconds(spinMicros_.load()); }
    // Sleeping workers wait for wake_ to change.
    std::atomic<std::uint32_t> wake_{0};
    std::atomic<int> sleepers_{0};
    // The calling thread, asleep, waits for progress_ to change; the worker
    // that finishes row waitingFor_ changes it.
    std::atomic<std::uint32_t> progress_{0};
    std::atomic<int> waitingFor_{-1};

    int wanted_;
    std::vector<std::jthread> threads_;  // last: joined before the rest goes

    friend RowPool& rowPool(int workers);
};

// The pool of this library, with `workers` threads (recreated when the number changes).
RowPool& rowPool(int workers);

}  // namespace spiralux::gen
