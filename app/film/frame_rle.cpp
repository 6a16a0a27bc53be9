#include "app/film/frame_rle.h"

#include <algorithm>
#include <cstring>

namespace spiralux {

namespace {

constexpr std::uint8_t countFlag = 192;
constexpr std::uint32_t longestRun = 63;

std::uint64_t load8(const std::uint8_t* at) {
    std::uint64_t v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

constexpr std::uint64_t lowBits = 0x0101010101010101ull;
constexpr std::uint64_t highBits = 0x8080808080808080ull;

// Nonzero when some byte of v is zero.
constexpr std::uint64_t hasZeroByte(std::uint64_t v) { return (v - lowBits) & ~v & highBits; }
// Nonzero when some byte of v is 192 or more (its top two bits set).
constexpr std::uint64_t hasCountByte(std::uint64_t v) { return v & (v << 1) & highBits; }

}  // namespace

bool encodeFrame(const std::uint8_t* frame, std::uint32_t size, const ChunkWriter& write) {
    std::array<std::uint8_t, filmBufferSize> buffer;
    std::uint8_t* out = buffer.data();
    // Room for the longest step (eight single pixels) is kept at the end.
    std::uint8_t* const flushAt = buffer.data() + buffer.size() - 8;
    std::uint32_t i = 0;
    while (i < size) {
        // Eight pixels that are each a run of one below 192 are copied as they are.
        if (size - i >= 9) {
            const std::uint64_t here = load8(frame + i);
            const std::uint64_t after = load8(frame + i + 1);
            if (!hasZeroByte(here ^ after) && !hasCountByte(here)) {
                std::memcpy(out, frame + i, 8);
                out += 8;
                i += 8;
                if (out >= flushAt) {
                    if (!write(buffer.data(), static_cast<std::size_t>(out - buffer.data()))) return false;
                    out = buffer.data();
                }
                continue;
            }
        }
        const std::uint8_t value = frame[i];
        const std::uint32_t limit = std::min(size - i, longestRun);
        std::uint32_t n = 1;
        const std::uint64_t repeated = lowBits * value;
        while (n + 8 <= limit && load8(frame + i + n) == repeated) n += 8;
        while (n < limit && frame[i + n] == value) ++n;
        if (n == 1 && value < countFlag) {
            *out++ = value;
        } else {
            *out++ = static_cast<std::uint8_t>(countFlag + n);
            *out++ = value;
        }
        i += n;
        if (out >= flushAt) {
            if (!write(buffer.data(), static_cast<std::size_t>(out - buffer.data()))) return false;
            out = buffer.data();
        }
    }
    if (out != buffer.data()) return write(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
    return true;
}

bool FrameDecoder::refill() {
    next_ = 0;
    end_ = source_ ? std::min(source_(buffer_.data(), buffer_.size()), buffer_.size()) : 0;
    return end_ != 0;
}

bool FrameDecoder::atEnd() { return next_ == end_ && !refill(); }

std::uint32_t FrameDecoder::decodeFrame(std::uint8_t* frame, std::uint32_t size) {
    std::uint8_t* out = frame;
    std::uint8_t* const outEnd = frame + size;
    while (out < outEnd) {
        if (next_ == end_ && !refill()) break;
        const std::uint8_t* in = buffer_.data() + next_;
        const std::uint8_t* const inEnd = buffer_.data() + end_;
        // Work through the buffer; a count byte at its very end waits for the refill.
        while (out < outEnd && in < inEnd) {
            const std::uint8_t b = *in;
            if (b < countFlag) {
                *out++ = b;
                ++in;
                continue;
            }
            if (in + 1 == inEnd) break;
            const std::size_t n = std::min<std::size_t>(b - countFlag, static_cast<std::size_t>(outEnd - out));
            std::memset(out, in[1], n);
            out += n;
            in += 2;
        }
        next_ = static_cast<std::size_t>(in - buffer_.data());
        if (out < outEnd && next_ + 1 == end_ && buffer_[next_] >= countFlag) {
            // A count byte ends the buffer: its value is the first byte of the next.
            const std::uint8_t count = buffer_[next_];
            if (!refill()) break;
            const std::size_t n = std::min<std::size_t>(count - countFlag, static_cast<std::size_t>(outEnd - out));
            std::memset(out, buffer_[0], n);
            out += n;
            next_ = 1;
        }
    }
    return static_cast<std::uint32_t>(out - frame);
}

}  // namespace spiralux
