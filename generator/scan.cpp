#include "generator/scan.h"

#include "generator/number_formats.h"
#include "generator/parallel_rows.h"
#include "generator/progressive_scan.h"
#include "generator/row_pool.h"
#include "generator/thread_count.h"

namespace spiralux::gen {

namespace {

// One thread draws as the scan always has; more share the rows of each pass:
// the calling thread and threads - 1 workers.
template <class Format>
void scanWith(GeneratorState& st, Format& f, const ScanArguments& args) {
    const int threads = threadCount();
    if (threads <= 1) return progressiveScan(st, f, args);
    ParallelRows<Format> runner(rowPool(threads - 1));
    progressiveScan(st, f, args, runner);
}

}  // namespace

void ScanFixed(GeneratorState& st, const ScanArguments& args) {
    FixedFormat f(st, args, st.settingsCopy.pictureHeight);
    scanWith(st, f, args);
}

void ScanFloat(GeneratorState& st, const ScanArguments& args) {
    FloatFormat f(st, args, st.settingsCopy.pictureHeight);
    scanWith(st, f, args);
}

}  // namespace spiralux::gen
