// Test material for the film benchmarks: a Mandelbrot-like frame (bands of
// escape counts, as a film frame holds), a film file made of such frames, and
// the program started on the backend in use with a film loaded.
#pragma once

#include <complex>
#include <cstdint>
#include <vector>

#include "app/drawing/frame_buffer.h"
#include "app/film/frame_rle.h"

namespace spiralux::bench {

// The escape counts (mod 236, 145 inside) of the default area, rows padded to 4 bytes.
inline std::vector<std::uint8_t> mandelbrotFrame(int width, int height, int iterations = 200) {
    const int stride = rowStride(width);
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::complex<double> c(-2.2 + 3.0 * x / width, -1.1 + 2.2 * y / height);
            std::complex<double> z = 0;
            int n = 0;
            while (n < iterations && std::norm(z) <= 4.0) {
                z = z * z + c;
                ++n;
            }
            frame[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(n == iterations ? 145 : n % 236);
        }
    return frame;
}

inline std::vector<std::uint8_t> encodedFrame(const std::vector<std::uint8_t>& frame) {
    std::vector<std::uint8_t> out;
    encodeFrame(frame.data(), static_cast<std::uint32_t>(frame.size()), [&](const std::uint8_t* data, std::size_t n) {
        out.insert(out.end(), data, data + n);
        return true;
    });
    return out;
}

// The bytes of a film file of `frames` frames of width x height.
inline std::vector<std::uint8_t> filmFileBytes(int width, int height, int frames) {
    const std::vector<std::uint8_t> frame = mandelbrotFrame(width, height);
    std::vector<std::uint8_t> file(1064, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, static_cast<std::uint32_t>(width));
    put32(8, static_cast<std::uint32_t>(height));
    file[12] = 1;
    file[14] = 8;
    put32(20, static_cast<std::uint32_t>(frame.size()));
    put32(32, 236);
    for (int i = 0; i < 236; ++i) {
        file[40 + 4 * static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        file[41 + 4 * static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(255 - i);
    }
    const std::vector<std::uint8_t> code = encodedFrame(frame);
    for (int k = 0; k < frames; ++k) file.insert(file.end(), code.begin(), code.end());
    return file;
}

}  // namespace spiralux::bench
