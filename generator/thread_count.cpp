/*
 * Turns an environment setting or the hardware's count into a thread number from 1 to maxThreads.
 */
#include "generator/thread_count.h"

#include <cstdlib>
#include <thread>

namespace spiralux::gen {

int parseThreadCount(const char* text) {
    if (text == nullptr || *text == '\0') return 0;
    int value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return 0;
        value = value * 10 + (*c - '0');
        // Tested after each digit, so value peaks at 2569 (256 * 10 + 9) and a long number cannot
        // overflow.
        if (value > maxThreads) return 0;
    }
    return value;
}

int threadCount() {
    if (const int n = parseThreadCount(std::getenv("SPIRALUX_THREADS")); n > 0) return n;
    const unsigned hardware = std::thread::hardware_concurrency();
    // Zero means the count is unknown.
    if (hardware == 0) return 1;
    return hardware > static_cast<unsigned>(maxThreads) ? maxThreads : static_cast<int>(hardware);
}

}  // namespace spiralux::gen
