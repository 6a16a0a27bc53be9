// The headless backend's clipboard store, beeps and help viewer: kept in the
// backend, so that a reset starts with an empty clipboard and no help shown.
#include "platform/headless/headless_backend.h"

namespace plat::headless {

void HeadlessBackend::setClipboard(const ClipboardContents& contents) { clipboard_ = contents; }
ClipboardContents HeadlessBackend::clipboard() { return clipboard_; }
void HeadlessBackend::beep(UINT) { ++beeps_; }
void HeadlessBackend::showHelp(const std::string& helpFile) { helpShown_ = helpFile; }
void HeadlessBackend::closeHelp() { helpShown_.clear(); }

}  // namespace plat::headless
