#include "generator/row_pool.h"

#include <algorithm>

namespace spiralux::gen {

namespace {

using Clock = std::chrono::steady_clock;

inline void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Spins until ready() or for `spin`; true when ready.
template <class Ready>
bool spinFor(std::chrono::microseconds spin, Ready ready) {
    const auto deadline = Clock::now() + spin;
    for (unsigned k = 1;; ++k) {
        if (ready()) return true;
        cpuRelax();
        if (k % 64 == 0 && Clock::now() >= deadline) return ready();
    }
}

}  // namespace

RowPool::RowPool(int workers) : wanted_(workers) {
    try {
        threads_.reserve(static_cast<std::size_t>(workers));
        for (int i = 0; i < workers; ++i) threads_.emplace_back([this](std::stop_token token) { work(token); });
    } catch (const std::exception&) {
        // Out of threads or memory: the pool works with those it has.
    }
}

RowPool::~RowPool() {
    for (std::jthread& t : threads_) t.request_stop();
    wake_.fetch_add(1);
    wake_.notify_all();
    threads_.clear();  // joins
}

void RowPool::reserve(int rows) {
    if (rows <= 0 || static_cast<std::size_t>(rows) <= capacity_) return;
    // Zero is no pass number, so the new flags read as not finished.
    finished_ = std::make_unique<std::atomic<std::uint32_t>[]>(static_cast<std::size_t>(rows));
    capacity_ = static_cast<std::size_t>(rows);
}

std::uint8_t* RowPool::rowBuffers(std::size_t bytes) {
    if (bytes > bufferBytes_) {
        buffers_.reset();  // the old ones go first: never both at once
        bufferBytes_ = 0;
        buffers_ = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
        bufferBytes_ = bytes;
    }
    return buffers_.get();
}

void RowPool::start(int count, int window, std::function<void(int)> job, int done, std::chrono::microseconds spin) {
    count = std::max(count, 0);
    spinMicros_.store(spin.count());
    reserve(count);
    job_ = std::move(job);
    if (++pass_ == 0) pass_ = 1;  // flags of an earlier pass never match
    count_ = static_cast<std::uint32_t>(count);
    window_ = static_cast<std::uint32_t>(std::max(window, 1));
    committed_ = 0;
    const auto first = static_cast<std::uint32_t>(std::clamp(done, 0, static_cast<int>(std::min(count_, window_))));
    for (std::uint32_t row = 0; row < first; ++row) finished_[row].store(pass_);
    // Nothing is claimable before (stop froze the word), so no worker is
    // inside a row: this store publishes everything above.
    const std::uint32_t limit = std::min(count_, window_);
    claim_.store(claimWord(first, limit));
    if (limit > 0) {
        wake_.fetch_add(1);
        if (sleepers_.load() > 0) wake_.notify_all();
    }
}

bool RowPool::tryClaim(int& row) {
    std::uint64_t w = claim_.load();
    while (nextOf(w) < limitOf(w)) {
        if (claim_.compare_exchange_weak(w, w + 1)) {
            row = static_cast<int>(nextOf(w));
            return true;
        }
    }
    return false;
}

void RowPool::runRow(int row) {
    job_(row);
    finished_[static_cast<std::size_t>(row)].store(pass_);
    if (waitingFor_.load() == row) {
        progress_.fetch_add(1);
        progress_.notify_one();
    }
}

void RowPool::setLimit(std::uint32_t limit) {
    std::uint64_t w = claim_.load();
    while (!claim_.compare_exchange_weak(w, claimWord(nextOf(w), limit))) {}
    const std::uint32_t next = nextOf(w);
    if (next < limitOf(w) || next >= limit) return;  // no row became claimable
    wake_.fetch_add(1);
    if (sleepers_.load() == 0) return;
    if (limit - next == 1)
        wake_.notify_one();
    else
        wake_.notify_all();
}

void RowPool::waitRow(int i) {
    for (;;) {
        if (finished(i)) return;
        int row;
        if (tryClaim(row)) {
            runRow(row);
            continue;
        }
        // Only this thread opens rows, so nothing else to do here: wait for
        // row i, spinning first.
        if (spinFor(this->spin(), [&] { return finished(i); })) return;
        waitingFor_.store(i);
        const std::uint32_t seen = progress_.load();
        if (!finished(i)) progress_.wait(seen);
        waitingFor_.store(-1);
    }
}

void RowPool::release(int i) {
    committed_ = static_cast<std::uint32_t>(i) + 1;
    setLimit(std::min(count_, committed_ + window_));
}

void RowPool::stop() {
    // Freeze the word: the rows begun are those below next.
    std::uint64_t w = claim_.load();
    while (!claim_.compare_exchange_weak(w, claimWord(nextOf(w), nextOf(w)))) {}
    const std::uint32_t begun = nextOf(w);
    stoppedBegun_ = std::max(begun, committed_);
    for (std::uint32_t row = committed_; row < begun; ++row) {
        const int r = static_cast<int>(row);
        if (spinFor(this->spin(), [&] { return finished(r); })) continue;
        waitingFor_.store(r);
        for (;;) {
            const std::uint32_t seen = progress_.load();
            if (finished(r)) break;
            progress_.wait(seen);
        }
        waitingFor_.store(-1);
    }
    job_ = nullptr;
}

void RowPool::work(const std::stop_token& token) {
    for (;;) {
        int row;
        if (tryClaim(row)) {
            runRow(row);
            continue;
        }
        if (spinFor(spin(), [&] { return claimable() || token.stop_requested(); })) {
            if (token.stop_requested()) return;
            continue;
        }
        sleepers_.fetch_add(1);
        const std::uint32_t seen = wake_.load();
        if (!claimable() && !token.stop_requested()) wake_.wait(seen);
        sleepers_.fetch_sub(1);
        if (token.stop_requested()) return;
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
