// Small indexed pictures and films for the encoder tests: bottom-up rows
// padded to 4 bytes, as the program holds them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/export/exported_film.h"

namespace spiralux::testing {

// A picture whose pixel at (x, y from the top) has index (seed + 3x + 7y) % 256,
// so that a flipped or shifted row shows.
inline std::vector<std::uint8_t> patternBits(std::int32_t width, std::int32_t height, int seed) {
    const std::uint32_t stride = static_cast<std::uint32_t>((width + 3) & ~3);
    std::vector<std::uint8_t> bits(stride * static_cast<std::uint32_t>(height), 0xEE);  // padding
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            bits[static_cast<std::size_t>(height - 1 - y) * stride + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>((seed + 3 * x + 7 * y) % 256);
    return bits;
}

inline std::uint8_t patternIndex(std::int32_t x, std::int32_t y, int seed) {
    return static_cast<std::uint8_t>((seed + 3 * x + 7 * y) % 256);
}

// Colour k: red k, green 255 - k, blue 3k.
inline ColourTable patternColours() {
    ColourTable colours;
    for (int k = 0; k < 256; ++k)
        colours[static_cast<std::size_t>(k)] = RgbColour{
            static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(255 - k), static_cast<std::uint8_t>(3 * k)};
    return colours;
}

// A film of frames of the pattern with seeds 0, 10, 20, ...
struct PatternFilm {
    std::vector<std::vector<std::uint8_t>> bits;
    ExportedFilm film;
    PatternFilm(std::int32_t width, std::int32_t height, int frames, int milliseconds = 40, bool loops = false) {
        for (int k = 0; k < frames; ++k) bits.push_back(patternBits(width, height, 10 * k));
        film.width = width;
        film.height = height;
        film.stride = static_cast<std::uint32_t>((width + 3) & ~3);
        for (const auto& b : bits) film.frames.push_back(b.data());
        film.colours = patternColours();
        film.frameMilliseconds = milliseconds;
        film.loops = loops;
    }
};

// A sink into memory that refuses every write once it holds limit bytes.
struct MemorySink {
    std::vector<std::uint8_t> bytes;
    std::size_t limit = SIZE_MAX;
    ByteSink sink() {
        return [this](const void* data, std::size_t size) {
            if (bytes.size() + size > limit) return false;
            const auto* b = static_cast<const std::uint8_t*>(data);
            bytes.insert(bytes.end(), b, b + size);
            return true;
        };
    }
};

}  // namespace spiralux::testing
