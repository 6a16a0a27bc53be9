// The reader of the program's own BMP files, which spiralux-render --join-frames uses.
#include <gtest/gtest.h>

#include <cstring>

#include "app/drawing/frame_buffer.h"
#include "app/export/bmp_file.h"

namespace spiralux::testing {
namespace {

// A 5 x 3 picture as Save as writes it: rows of 8 bytes.
std::vector<std::uint8_t> programBmp() {
    // 5 pixels take 5 bytes, padded to a row of 8, so the three rows add 24 bytes to the 1078
    // before the pixels: 1102 in all.
    std::vector<std::uint8_t> file(bmpPixelOffset + 8 * 3);
    const auto head = bmpFileHeader(8 * 3);
    std::memcpy(file.data(), head.data(), head.size());
    initBitmapHeader(file.data() + bmpFileHeaderSize, 5, 3, 8);
    // Filling starts past both headers so that they stay valid. The colour table and pixels get
    // their own offset modulo 256.
    for (std::size_t i = bmpFileHeaderSize + bitmapHeaderSize; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(i);
    return file;
}

// Writes v low byte first, as BMP stores it: 1074 becomes 0x32, 0x04, 0, 0. The indexing is
// unchecked, so b must hold at least at + 4 bytes.
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(BmpFileView, FindsThePartsOfAFileTheProgramWrote) {
    const auto file = programBmp();
    const auto view = readBmpFileView(file.data(), file.size());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->width, 5);
    EXPECT_EQ(view->height, 3);
    // The view points into the caller's buffer, so the buffer has to outlive it.
    EXPECT_EQ(view->headerBlock, file.data() + 14);
    EXPECT_EQ(view->bits, file.data() + 1078);
    EXPECT_EQ(view->bitsSize, 24u);
}

TEST(BmpFileView, RefusesAnythingElse) {
    struct Case {
        const char* what;
        void (*spoil)(std::vector<std::uint8_t>&);
    };
    // A case spoils one property of a file that is otherwise accepted, so a refusal can be put
    // down to that property.
    const Case cases[] = {
        {"another signature", [](std::vector<std::uint8_t>& b) { b[1] = 'A'; }},
        {"a file size off by one", [](std::vector<std::uint8_t>& b) { put32(b, 2, static_cast<std::uint32_t>(b.size()) + 1); }},
        {"reserved bytes set", [](std::vector<std::uint8_t>& b) { b[6] = 1; }},
        {"another pixel offset", [](std::vector<std::uint8_t>& b) { put32(b, 10, 1074); }},
        {"a header of another size", [](std::vector<std::uint8_t>& b) { put32(b, 14, 108); }},
        {"width 0", [](std::vector<std::uint8_t>& b) { put32(b, 18, 0); }},
        {"width 32768", [](std::vector<std::uint8_t>& b) { put32(b, 18, 32768); }},
        {"a top-down picture", [](std::vector<std::uint8_t>& b) { put32(b, 22, static_cast<std::uint32_t>(-3)); }},
        {"two planes", [](std::vector<std::uint8_t>& b) { b[26] = 2; }},
        {"4 bits per pixel", [](std::vector<std::uint8_t>& b) { b[28] = 4; }},
        {"compressed", [](std::vector<std::uint8_t>& b) { put32(b, 30, 1); }},
        {"an image size off by one", [](std::vector<std::uint8_t>& b) { put32(b, 34, 25); }},
        {"a resolution", [](std::vector<std::uint8_t>& b) { put32(b, 38, 2835); }},
        {"colours used set", [](std::vector<std::uint8_t>& b) { put32(b, 46, 16); }},
        {"a byte missing", [](std::vector<std::uint8_t>& b) { b.pop_back(); }},
        {"a byte more", [](std::vector<std::uint8_t>& b) {
             // The size field is brought up to date as well, so the extra byte itself has to cause
             // the refusal and not a stale size.
             b.push_back(0);
             put32(b, 2, static_cast<std::uint32_t>(b.size()));
         }},
        {"only the headers", [](std::vector<std::uint8_t>& b) { b.resize(1078); }},
        {"shorter than the headers", [](std::vector<std::uint8_t>& b) { b.resize(100); }},
        {"nothing", [](std::vector<std::uint8_t>& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        // A new file for each case keeps the spoils from adding up.
        auto file = programBmp();
        c.spoil(file);
        EXPECT_FALSE(readBmpFileView(file.data(), file.size())) << c.what;
    }
    // 2000 is more than the 1078 bytes before the pixels, so a length check alone would let the
    // null pointer through.
    EXPECT_FALSE(readBmpFileView(nullptr, 2000));
}

}  // namespace
}  // namespace spiralux::testing
