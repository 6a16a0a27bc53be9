// The headless backend's message boxes, file dialog and dialogs: answered by test scripts.
#include "platform/headless/headless_backend.h"

namespace plat::headless {

void HeadlessBackend::dialogOpened(HWND) {}
void HeadlessBackend::dialogClosed(HWND) {}
int HeadlessBackend::messageBox(const MessageBoxRequest&) { return 1; }
std::optional<FileDialogAnswer> HeadlessBackend::saveFileName(const FileDialogRequest&) { return std::nullopt; }

}  // namespace plat::headless
