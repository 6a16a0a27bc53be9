// The palette file reader: any text is read without fault; a palette it
// accepts has 1 to 236 colours and reads back the same after the writer.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/places/palette_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace spiralux;
    const PaletteReading r = readPaletteFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!r.colours) {
        if (r.fault == PaletteFileFault::None || r.line < 1) std::abort();
        return 0;
    }
    if (r.colours->empty() || r.colours->size() > maxPaletteFileColours) std::abort();
    const PaletteReading back = readPaletteFile(writePaletteFile(*r.colours, "Spiralux"));
    if (!back.colours || *back.colours != *r.colours) std::abort();
    return 0;
}
