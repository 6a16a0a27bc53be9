#include "generator/scan.h"

#include <exception>
#include <optional>

#include "generator/deep/deep_format.h"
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
    if (const int threads = threadCount(); threads > 1) {
        std::optional<ParallelRows<Format>> runner;
        try {
            RowPool& pool = rowPool(threads - 1);
            if (pool.workers() > 0) runner.emplace(pool, st.settingsCopy.pictureWidth, st.settingsCopy.pictureHeight);
        } catch (const std::exception&) {
            // Not enough memory for the threads' buffers: one thread draws.
            runner.reset();
        }
        if (runner) return progressiveScan(st, f, args, *runner);
    }
    progressiveScan(st, f, args);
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

void ScanDeep(GeneratorState& st, const ScanArguments& args, const deep::DeepPixels& pixels) {
    deep::DeepFormat f{st, pixels};
    scanWith(st, f, args);
}

}  // namespace spiralux::gen
