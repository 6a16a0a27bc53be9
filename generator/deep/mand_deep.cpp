// The generator library's second entry point: a picture below the
// extended-precision limit, drawn by perturbation.
#include <cstring>
#include <type_traits>

#include "generator/deep/deep_engine.h"
#include "generator/generator_state.h"
#include "protocol/deep_call.h"

extern "C" __attribute__((visibility("default"))) std::int16_t mand_deep(const spiralux::DeepCall* call, plat::HDC hdc,
                                                                         const spiralux::PictureSettings* settings,
                                                                         std::int16_t drawState, std::uint8_t* bits) {
    using namespace spiralux::gen;
    // The null check precedes any write, so a refused call leaves the kept state as it was.
    if (call == nullptr || settings == nullptr) return spiralux::deepBadPlace;
    GeneratorState& st = generatorState();
    std::memcpy(&st.settingsCopy, settings, sizeof st.settingsCopy);
    st.drawState = drawState;
    // Only the pointer is stored, so the buffer must outlive every later use of st.bits.
    st.bits = bits;
    return deep::drawDeep(st, *call, hdc);
}

// An extern "C" symbol carries no parameter types, so a mismatch with the caller's function type
// has to be caught here at compile time.
static_assert(std::is_same_v<decltype(&mand_deep), spiralux::MandDeepFunction>,
              "mand_deep has the signature the program calls");
