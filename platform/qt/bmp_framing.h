// A packed DIB (header, colour table, bits) and the bytes of a BMP file,
// which put a 14-byte file header in front, as other programs paste and
// copy pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace plat::qt {

// The BMP file of a packed DIB with a BITMAPINFOHEADER (or a larger
// header); none when the DIB's header and colour table do not fit its bytes.
std::optional<std::vector<std::uint8_t>> bmpFileFromDib(const std::vector<std::uint8_t>& dib);

// The packed DIB of a BMP file; none unless the data is a BMP whose header,
// colour table and bits lie within it. Bits that the file places after a
// gap are joined to the colour table, as a packed DIB holds them.
std::optional<std::vector<std::uint8_t>> dibFromBmpFile(const std::uint8_t* data, std::size_t size);

}  // namespace plat::qt
