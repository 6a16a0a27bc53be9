// Entry point of the generator library.
#include "generator/mand_main.h"

#include <cstring>

#include "generator/draw_progress.h"
#include "generator/generator_state.h"
#include "generator/scan.h"

namespace spiralux::gen {

GeneratorState& generatorState() {
    // Lives as long as the library stays loaded, so a later call with newPicture 0 still finds
    // what a paused scan saved.
    static GeneratorState state{};
    return state;
}

}  // namespace spiralux::gen

extern "C" __attribute__((visibility("default"))) std::int16_t MAND_MAIN(
    double leftRe, double bottomIm, double pixelSize, std::int16_t maxIterations, std::int16_t colourCount,
    std::int16_t newPicture, plat::HDC hdc, std::int16_t fixedPoint, const spiralux::PictureSettings* settings,
    std::int16_t drawState, std::uint8_t* bits) {
    using namespace spiralux::gen;
    GeneratorState& st = generatorState();
    std::memcpy(&st.settingsCopy, settings, sizeof st.settingsCopy);
    // Set afresh on each call: pumpOneMessage leaves Paused here, and a resume that kept it would
    // stop before its first row.
    st.drawState = drawState;
    st.bits = bits;
    const ScanArguments args{leftRe, bottomIm, pixelSize, maxIterations, colourCount, newPicture, hdc};
    // Each format has resume fields of its own, so a resume must repeat the paused call's choice
    // to find them.
    if (fixedPoint != 0)
        ScanFixed(st, args);
    else
        ScanFloat(st, args);
    return 0;
}

extern "C" __attribute__((visibility("default"))) spiralux::DrawProgress mand_progress() {
    return spiralux::gen::progressCount().progress();
}
