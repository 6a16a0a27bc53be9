// The run-length code of film frames: a byte below 192 is one pixel; a byte
// of 192 or more repeats the byte after it (its low 6 bits) times. Runs stop
// at 63 bytes and may cross row ends, never the end of a frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace spiralux {

// Size of the film writer's output buffer and the film reader's input buffer.
constexpr std::size_t filmBufferSize = 32768;

// Receives a filled part of the output buffer; false when it cannot be written.
using ChunkWriter = std::function<bool(const std::uint8_t* data, std::size_t size)>;

// Encodes one frame of `size` bytes through a 32768-byte buffer, handed to
// `write` whenever it is full and at the end. False when a write failed.
bool encodeFrame(const std::uint8_t* frame, std::uint32_t size, const ChunkWriter& write);

// The reading side: encoded data from a source, through a 32768-byte buffer
// that is refilled whenever it is empty.
class FrameDecoder {
public:
    // Reads up to `room` bytes into `buffer`; 0 at the end of the data.
    using Source = std::function<std::size_t(std::uint8_t* buffer, std::size_t room)>;
    explicit FrameDecoder(Source source) : source_(std::move(source)) {}

    // True when no encoded byte remains.
    bool atEnd();
    // Decodes until `size` bytes are produced or the data ends; a run that
    // would pass the end of the frame is cut there. Returns the bytes produced.
    std::uint32_t decodeFrame(std::uint8_t* frame, std::uint32_t size);

private:
    bool refill();
    Source source_;
    std::array<std::uint8_t, filmBufferSize> buffer_{};
    std::size_t next_ = 0;
    std::size_t end_ = 0;
};

}  // namespace spiralux
