/*
 * Turns a packed DIB into the bytes of a BMP file and back by adding or removing the 14-byte file
 * header. Both directions first measure header and colour table with the same bounds check,
 * because the file header stores where the bits begin while a packed DIB leaves that to be worked
 * out. Numbers are read and written byte by byte, low byte first, so neither alignment nor the
 * host's byte order matters.
 */
#include "platform/qt/bmp_framing.h"

namespace plat::qt {

namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint32_t biBitfields = 3;

std::uint32_t read16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
std::uint32_t read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Bytes of header and colour table of the DIB at `header` with `available`
// bytes; none when they are not all there.
std::optional<std::uint64_t> headerAndTableSize(const std::uint8_t* header, std::size_t available) {
    if (available < infoHeaderSize) return std::nullopt;
    const std::uint64_t size = read32(header);
    if (size < infoHeaderSize || size > available) return std::nullopt;
    const std::uint32_t bitCount = read16(header + 14);
    const std::uint32_t compression = read32(header + 16);
    const std::uint64_t used = read32(header + 32);
    std::uint64_t entries = used;
    // A count of 0 means a full table up to 8 bits per pixel: at 8 bits that is 256 entries, so 40
    // + 256 * 4 = 1064 bytes. At 24 bits a count of 0 means no table.
    if (entries == 0 && bitCount <= 8) entries = std::uint64_t{1} << bitCount;
    if (bitCount <= 8 && entries > (std::uint64_t{1} << bitCount)) return std::nullopt;
    // Worked out in 64 bits, so a huge entry count cannot wrap round and pass the check against
    // available.
    std::uint64_t total = size + entries * 4;
    if (compression == biBitfields && size == infoHeaderSize) total += 12;  // the three colour masks
    if (total > available) return std::nullopt;
    return total;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> bmpFileFromDib(const std::vector<std::uint8_t>& dib) {
    const std::optional<std::uint64_t> table = headerAndTableSize(dib.data(), dib.size());
    const std::uint64_t fileSize = fileHeaderSize + static_cast<std::uint64_t>(dib.size());
    // The file header holds the size in 32 bits, so a larger file cannot be described.
    if (!table || fileSize > 0xFFFFFFFFu) return std::nullopt;
    std::vector<std::uint8_t> file;
    file.reserve(static_cast<std::size_t>(fileSize));
    file.push_back('B');
    file.push_back('M');
    put32(file, static_cast<std::uint32_t>(fileSize));
    put32(file, 0);  // reserved
    put32(file, static_cast<std::uint32_t>(fileHeaderSize + *table));
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

std::optional<std::vector<std::uint8_t>> dibFromBmpFile(const std::uint8_t* data, std::size_t size) {
    if (!data || size < fileHeaderSize || data[0] != 'B' || data[1] != 'M') return std::nullopt;
    const std::optional<std::uint64_t> table = headerAndTableSize(data + fileHeaderSize, size - fileHeaderSize);
    if (!table) return std::nullopt;
    const std::uint64_t tableEnd = fileHeaderSize + *table;
    const std::uint64_t bits = read32(data + 10);
    // Bits may start after a gap but not inside the table. An offset equal to size passes and
    // gives a DIB without bits.
    if (bits < tableEnd || bits > size) return std::nullopt;
    std::vector<std::uint8_t> dib(data + fileHeaderSize, data + tableEnd);
    dib.insert(dib.end(), data + bits, data + size);
    return dib;
}

}  // namespace plat::qt
