// The run-length code of film frames, both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/film/frame_rle.h"

namespace spiralux {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gathers the whole code of one frame by appending each piece the encoder hands to the sink, so
// callers compare plain bytes however many writes it took. The sink always reports success, so a
// false result is a test failure, but a non-fatal one: whatever arrived is still returned and
// compared. For an empty frame the size is 0 and data() may be null.
Bytes encoded(const Bytes& frame) {
    Bytes out;
    const bool ok = encodeFrame(frame.data(), static_cast<std::uint32_t>(frame.size()),
                                [&](const std::uint8_t* data, std::size_t n) {
                                    out.insert(out.end(), data, data + n);
                                    return true;
                                });
    EXPECT_TRUE(ok);
    return out;
}

Bytes repeated(std::size_t n, std::uint8_t v) { return Bytes(n, v); }

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The code as it is defined, one run at a time, to hold the encoder's fast paths against.
Bytes referenceEncoding(const Bytes& frame) {
    Bytes out;
    for (std::size_t i = 0; i < frame.size();) {
        // A run counts its own first pixel, so n starts at 1 and the loop stops it at 63, which
        // keeps 192 + n within a byte. 64 nines give n = 63, written as 255 9, then a fresh run
        // with n = 1, written as a bare 9.
        std::size_t n = 1;
        while (i + n < frame.size() && n < 63 && frame[i + n] == frame[i]) ++n;
        // A bare byte must stay below 192, since from 192 up it would read as a count. A lone 200
        // therefore becomes 193 200.
        if (n == 1 && frame[i] < 192) {
            out.push_back(frame[i]);
        } else {
            out.push_back(static_cast<std::uint8_t>(192 + n));
            out.push_back(frame[i]);
        }
        i += n;
    }
    return out;
}

// A source handing out the data in pieces of at most `piece` bytes.
FrameDecoder::Source sourceOf(const Bytes& data, std::size_t piece = 1 << 20) {
    // The position lives on the heap because a lambda's by-value captures are const in its call,
    // and so that copies of the source go on from one shared position. The data itself is captured
    // by copy and need not outlive the call.
    auto at = std::make_shared<std::size_t>(0);
    return [data, at, piece](std::uint8_t* buffer, std::size_t room) {
        // Once all the data is handed out this is 0, which is how the source signals its end.
        const std::size_t n = std::min({room, piece, data.size() - *at});
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(*at), n, buffer);
        *at += n;
        return n;
    };
}

struct EncodingCase {
    std::string name;
    Bytes frame;
    Bytes code;
};

TEST(FrameRle, EncodesRunsAndSinglePixelsAsTheCodeDefines) {
    Bytes alternating;
    // No two neighbours are equal and both values are below 192, so the code is the frame
    // unchanged.
    for (int i = 0; i < 40; ++i) alternating.push_back(i % 2 ? 7 : 5);
    const std::vector<EncodingCase> cases = {
        {"100 zeros: a full run of 63, then 37", repeated(100, 0), {255, 0, 229, 0}},
        {"a lone 200 needs a count", {200}, {193, 200}},
        {"5 5 7", {5, 5, 7}, {194, 5, 7}},
        {"a frame of 200s: full runs and a short last one", repeated(130, 200), {255, 200, 255, 200, 196, 200}},
        {"alternating 5 and 7 is the bytes themselves", alternating, alternating},
        {"exactly 63", repeated(63, 9), {255, 9}},
        {"64: the 64th starts a run of its own, a single pixel", repeated(64, 9), {255, 9, 9}},
        {"a lone 191 is a pixel, a lone 192 a run", {191, 192}, {191, 193, 192}},
        {"255 repeated", repeated(3, 255), {195, 255}},
        {"a run after eight singles",
         concat({{1, 2, 3, 4, 5, 6, 7, 8, 9}, repeated(4, 3)}),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 196, 3}},
        {"singles whose ninth byte repeats the eighth", {1, 2, 3, 4, 5, 6, 7, 8, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 194, 8, 9}},
        {"a high byte among singles", {1, 2, 3, 250, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 193, 250, 5, 6, 7, 8, 9, 10}},
        {"an empty frame", {}, {}},
    };
    for (const EncodingCase& c : cases) EXPECT_EQ(encoded(c.frame), c.code) << c.name;
}

TEST(FrameRle, EncoderAgreesWithTheDefinitionOnMixedFrames) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 200; ++trial) {
        Bytes frame;
        const std::size_t size = random() % 2000;
        while (frame.size() < size) {
            // Every third trial draws only from 189 to 192, both sides of the limit between bare
            // pixels and counts, where neighbours also repeat often. The others use the whole byte
            // range.
            const std::uint8_t value = static_cast<std::uint8_t>(trial % 3 == 0 ? random() % 4 + 189 : random() % 256);
            // About one draw in four is a run of 1 to 140 pixels, long enough to pass the limit of
            // 63 twice.
            const std::size_t run = random() % 4 == 0 ? random() % 140 + 1 : 1;
            frame.insert(frame.end(), std::min(run, size - frame.size()), value);
        }
        ASSERT_EQ(encoded(frame), referenceEncoding(frame)) << "trial " << trial << ", " << size << " bytes";
    }
}

TEST(FrameRle, FramesLargerThanTheBufferGoOutInFullBuffers) {
    Bytes frame(300000);
    // Neighbours always differ and values stay at 190 or below, so each pixel codes to one byte
    // and the output is as long as the frame, 300000 bytes.
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7 % 191);
    std::vector<std::size_t> chunks;
    Bytes out;
    ASSERT_TRUE(encodeFrame(frame.data(), static_cast<std::uint32_t>(frame.size()),
                            [&](const std::uint8_t* data, std::size_t n) {
                                chunks.push_back(n);
                                out.insert(out.end(), data, data + n);
                                return true;
                            }));
    ASSERT_GT(chunks.size(), 2u);
    // The last chunk is left out, as it holds only the remainder and may be any size.
    for (std::size_t i = 0; i + 1 < chunks.size(); ++i) {
        EXPECT_LE(chunks[i], filmBufferSize) << "chunk " << i;
        EXPECT_GE(chunks[i], filmBufferSize - 8) << "chunk " << i << " goes out only when the buffer is full";
    }
    EXPECT_EQ(out, referenceEncoding(frame));
}

TEST(FrameRle, AFailedWriteStopsTheEncoding) {
    const Bytes frame(100000, 3);
    int calls = 0;
    // The first call already returns false, so a second call would mean the encoder went on after
    // the failure.
    EXPECT_FALSE(encodeFrame(frame.data(), static_cast<std::uint32_t>(frame.size()),
                             [&](const std::uint8_t*, std::size_t) { return ++calls < 1; }));
    EXPECT_EQ(calls, 1);
}

struct DecodingCase {
    std::string name;
    Bytes data;
    std::uint32_t frameSize;
    std::vector<Bytes> frames;  // what successive decodes produce until the data ends
};

TEST(FrameRle, DecodesFramesInTurnAndNeverPastTheirEnd) {
    const std::vector<DecodingCase> cases = {
        {"100 zeros", {255, 0, 229, 0}, 100, {repeated(100, 0)}},
        {"two frames back to back", {194, 5, 7, 7, 193, 200, 9}, 3, {{5, 5, 7}, {7, 200, 9}}},
        {"a run longer than the frame is cut at its end; the next frame starts after it",
         {255, 7, 1, 2, 3, 4},
         4,
         {{7, 7, 7, 7}, {1, 2, 3, 4}}},
        {"data ending in the middle of a frame leaves its tail", {1, 2, 195, 9}, 8, {{1, 2, 9, 9, 9, 0, 0, 0}}},
        {"a count byte with no value after it ends the data", {1, 2, 195}, 4, {{1, 2, 0, 0}}},
        {"a count of zero writes nothing", {192, 4, 1, 2}, 2, {{1, 2}}},
    };
    for (const DecodingCase& c : cases) {
        // Pieces of one byte put every count and its value in separate reads.
        for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{1} << 20}) {
            FrameDecoder decoder(sourceOf(c.data, piece));
            std::vector<Bytes> frames;
            // The limit of 10 frames ends the loop even if the decoder never reports its end.
            while (!decoder.atEnd() && frames.size() < 10) {
                Bytes frame(c.frameSize + 16, 0xEE);  // guard bytes after the frame
                decoder.decodeFrame(frame.data(), c.frameSize);
                EXPECT_EQ(Bytes(frame.begin() + c.frameSize, frame.end()), Bytes(16, 0xEE)) << c.name;
                frame.resize(c.frameSize);
                // Pixels the decoder left unwritten still hold the filler and become 0, as the
                // expected frames show them. A case must not use 0xEE as a pixel, since it would
                // be turned into 0 as well.
                std::replace(frame.begin(), frame.end(), std::uint8_t{0xEE}, std::uint8_t{0});
                frames.push_back(frame);
            }
            EXPECT_EQ(frames, c.frames) << c.name << ", data in pieces of " << piece;
        }
    }
}

TEST(FrameRle, RoundTripAcrossBufferBoundaries) {
    std::mt19937 random(11);
    Bytes frame(200003);
    for (std::size_t i = 0; i < frame.size();) {
        const std::size_t run = random() % 3 == 0 ? random() % 100 + 1 : 1;
        const auto value = static_cast<std::uint8_t>(random());
        // The last run is cut at the frame's end.
        for (std::size_t k = 0; k < run && i < frame.size(); ++k) frame[i++] = value;
    }
    const Bytes code = encoded(frame);
    // Two frames back to back, read through the 32768-byte buffer.
    const Bytes twice = concat({code, code});
    FrameDecoder decoder(sourceOf(twice));
    for (int k = 0; k < 2; ++k) {
        // The first frame must leave the second one's code unread, and only after both may the
        // decoder report the end.
        ASSERT_FALSE(decoder.atEnd());
        Bytes out(frame.size());
        EXPECT_EQ(decoder.decodeFrame(out.data(), static_cast<std::uint32_t>(out.size())), frame.size());
        EXPECT_EQ(out, frame) << "frame " << k;
    }
    EXPECT_TRUE(decoder.atEnd());
}

}  // namespace
}  // namespace spiralux
