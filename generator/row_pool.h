// Worker threads that compute the rows of a pass, in any order, while the
// calling thread takes the finished rows in row order.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace spiralux::gen {

class RowPool {
public:
    // Starts up to `workers` threads: fewer when the system has no more.
    explicit RowPool(int workers);
    RowPool(const RowPool&) = delete;
    RowPool& operator=(const RowPool&) = delete;
    ~RowPool() = default;  // the threads are asked to stop and joined

    int workers() const { return static_cast<int>(threads_.size()); }
    // Memory for passes of up to `rows` rows, so that start allocates
    // nothing; throws std::bad_alloc.
    void reserve(int rows);

    // Starts rows 0 ... count - 1, each by job(row) on some worker. A row is
    // begun only when it is fewer than `window` rows beyond the rows
    // released, so that its buffers can be reused.
    void start(int count, int window, std::function<void(int)> job);
    // Waits until row i is finished, computing rows on the calling thread
    // meanwhile while there are any to begin; what row i wrote is then
    // visible here.
    void waitRow(int i);
    // Rows 0 ... i are taken: row i + window may begin.
    void release(int i);
    // Begins no further row and waits for the rows in progress. Also ends a
    // pass whose rows are all finished.
    void stop();

private:
    void work(const std::stop_token& token);
    bool mayBegin() const { return active_ && next_ < count_ && next_ < released_ + window_; }
    // Runs row next_ with the lock held on entry and on return.
    void runNext(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable_any workAvailable_;
    std::condition_variable rowFinished_;
    std::function<void(int)> job_;
    std::vector<char> finished_;
    int count_ = 0;
    int window_ = 1;
    int next_ = 0;
    int released_ = 0;
    int busy_ = 0;
    bool active_ = false;
    int wanted_;
    std::vector<std::jthread> threads_;  // last: joined before the rest goes

    friend RowPool& rowPool(int workers);
};

// The pool of this library, with `workers` threads (recreated when the number changes).
RowPool& rowPool(int workers);

}  // namespace spiralux::gen
