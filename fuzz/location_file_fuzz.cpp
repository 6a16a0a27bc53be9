// The location file reader: any text is read without fault; a text it
// accepts has the area and reads back the same after the writer, and its
// centre is a double and its width a place's (above 0, at least 1e-4000).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/core/decimal_text.h"
#include "app/core/place.h"
#include "app/places/location.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace spiralux;
    const LocationReading r = readLocation(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!r.location) {
        if (r.fault == LocationFault::None || r.line < 1) std::abort();
        return 0;
    }
    double re = 0, im = 0;
    const std::optional<BigReal> width = readBigDecimal(r.location->width);
    if (!readDecimal(r.location->centreRe, re) || !readDecimal(r.location->centreIm, im) || !width ||
        !isPlaceWidth(*width))
        std::abort();
    const LocationReading back = readLocation(writeLocation(*r.location));
    if (!back.location || !(*back.location == *r.location)) std::abort();
    return 0;
}
