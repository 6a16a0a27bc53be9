// A table of records addressed by small handles; handle 0 is never used.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace plat::core {

// Slot 0 of the vector stays empty, which is why handle 0 can mean failure. Freed slots stay in
// place for reuse, so an old handle may later name a different record.
template <class Record>
class HandleTable {
public:
    // Stores the record and returns its handle, or 0 when all handles are taken.
    std::uint16_t add(Record record) {
        for (std::size_t i = 1; i < slots_.size(); ++i) {
            // Tries each slot from 1 up exactly once, wrapping round: with five slots and next_ at
            // 5 the order is 2, 3, 4, 1.
            std::size_t slot = (next_ + i - 1) % (slots_.size() - 1) + 1;
            if (!slots_[slot]) {
                slots_[slot] = std::move(record);
                next_ = slot + 1;
                return static_cast<std::uint16_t>(slot);
            }
        }
        // Index 0xFFFF is the last that fits a 16-bit handle.
        if (slots_.size() > 0xFFFF) return 0;
        if (slots_.empty()) slots_.emplace_back();
        slots_.emplace_back(std::move(record));
        next_ = slots_.size();
        return static_cast<std::uint16_t>(slots_.size() - 1);
    }
    Record* find(std::uint16_t handle) {
        if (handle == 0 || handle >= slots_.size() || !slots_[handle]) return nullptr;
        // The pointer leads into the vector, so an add that grows the table invalidates it.
        return &*slots_[handle];
    }
    bool remove(std::uint16_t handle) {
        if (!find(handle)) return false;
        slots_[handle].reset();
        return true;
    }
    void clear() {
        slots_.clear();
        next_ = 1;
    }
    template <class F>
    void forEach(F&& f) {
        for (std::size_t i = 1; i < slots_.size(); ++i)
            if (slots_[i]) f(static_cast<std::uint16_t>(i), *slots_[i]);
    }

private:
    std::vector<std::optional<Record>> slots_;
    std::size_t next_ = 1;
};

}  // namespace plat::core
