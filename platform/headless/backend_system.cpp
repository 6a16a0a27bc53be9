// The headless backend's clipboard store, beeps and help viewer: kept in the
// backend, so that a reset starts with an empty clipboard and no help shown.
#include "platform/headless/headless_backend.h"

#include <utility>

namespace plat::headless {

void HeadlessBackend::setClipboard(const ClipboardContents& contents) { clipboard_ = contents; }
ClipboardContents HeadlessBackend::clipboard() { return clipboard_; }
void HeadlessBackend::beep(UINT) { ++beeps_; }
void HeadlessBackend::showHelp(const std::string& helpFile) { helpShown_ = helpFile; }
void HeadlessBackend::closeHelp() { helpShown_.clear(); }

// WinExec: the command line is recorded; a real process starts only when a
// test asks for one.
std::optional<UINT> HeadlessBackend::answerProcessStart(const std::string& commandLine) {
    processStarts_.commandLines.push_back(commandLine);
    if (processStarts_.failWith != 0) return std::exchange(processStarts_.failWith, 0);
    if (!processStarts_.real) return UINT{33};
    return std::nullopt;
}

}  // namespace plat::headless
