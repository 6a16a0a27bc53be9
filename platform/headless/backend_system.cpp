// The headless backend's clipboard, beeps and help viewer.
#include "platform/headless/headless_backend.h"

namespace plat::headless {

namespace {
ClipboardContents& store() {
    static ClipboardContents contents;
    return contents;
}
}  // namespace

void HeadlessBackend::setClipboard(const ClipboardContents& contents) { store() = contents; }
ClipboardContents HeadlessBackend::clipboard() { return store(); }
void HeadlessBackend::beep(UINT) {}
void HeadlessBackend::showHelp(const std::string&) {}
void HeadlessBackend::closeHelp() {}

}  // namespace plat::headless
