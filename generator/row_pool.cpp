#include "generator/row_pool.h"

#include <memory>

namespace spiralux::gen {

RowPool::RowPool(int workers) : wanted_(workers) {
    try {
        threads_.reserve(static_cast<std::size_t>(workers));
        for (int i = 0; i < workers; ++i) threads_.emplace_back([this](std::stop_token token) { work(token); });
    } catch (const std::exception&) {
        // Out of threads or memory: the pool works with those it has.
    }
}

void RowPool::reserve(int rows) {
    std::lock_guard lock(mutex_);
    if (rows > 0) finished_.reserve(static_cast<std::size_t>(rows));
}

void RowPool::start(int count, int window, std::function<void(int)> job) {
    {
        std::lock_guard lock(mutex_);
        job_ = std::move(job);
        finished_.assign(static_cast<std::size_t>(count), 0);  // within the capacity reserved
        count_ = count;
        window_ = window < 1 ? 1 : window;
        next_ = 0;
        released_ = 0;
        active_ = true;
    }
    workAvailable_.notify_all();
}

void RowPool::waitRow(int i) {
    std::unique_lock lock(mutex_);
    const auto done = [&] { return finished_[static_cast<std::size_t>(i)] != 0; };
    while (!done() && mayBegin()) runNext(lock);
    rowFinished_.wait(lock, done);
}

void RowPool::runNext(std::unique_lock<std::mutex>& lock) {
    const int row = next_++;
    ++busy_;
    lock.unlock();
    job_(row);
    lock.lock();
    finished_[static_cast<std::size_t>(row)] = 1;
    --busy_;
}

void RowPool::release(int i) {
    bool wake;
    {
        std::lock_guard lock(mutex_);
        // A worker may be waiting for this slot only when the window held it back.
        wake = next_ < count_ && next_ >= released_ + window_;
        released_ = i + 1;
    }
    if (wake) workAvailable_.notify_one();
}

void RowPool::stop() {
    std::unique_lock lock(mutex_);
    active_ = false;
    rowFinished_.wait(lock, [&] { return busy_ == 0; });
    job_ = nullptr;
}

void RowPool::work(const std::stop_token& token) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!workAvailable_.wait(lock, token, [&] { return mayBegin(); })) return;  // asked to stop
        runNext(lock);
        rowFinished_.notify_one();
    }
}

RowPool& rowPool(int workers) {
    static std::unique_ptr<RowPool> pool;
    if (!pool || pool->wanted_ != workers) {
        pool.reset();
        pool = std::make_unique<RowPool>(workers);
    }
    return *pool;
}

}  // namespace spiralux::gen
