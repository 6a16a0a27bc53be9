#include "generator/scan.h"

#include "generator/number_formats.h"
#include "generator/progressive_scan.h"

namespace spiralux::gen {

void ScanFixed(GeneratorState& st, const ScanArguments& args) {
    FixedFormat f(st, args, st.settingsCopy.pictureHeight);
    progressiveScan(st, f, args);
}

void ScanFloat(GeneratorState& st, const ScanArguments& args) {
    FloatFormat f(st, args, st.settingsCopy.pictureHeight);
    progressiveScan(st, f, args);
}

}  // namespace spiralux::gen
