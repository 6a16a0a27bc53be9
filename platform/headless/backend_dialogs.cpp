// The headless backend's message boxes, file dialog and dialogs: answered by test scripts.
#include "platform/core/state.h"
#include "platform/dialogs.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/scripted_answers.h"
#include "platform/headless_dialogs.h"
#include "platform/window.h"

namespace plat::headless {

void HeadlessBackend::dialogOpened(HWND dialog) {
    ScriptedDialogs& scripted = scriptedAnswers();
    const core::Dialog* d = core::findDialog(dialog);
    const std::string name = d ? d->templateName : std::string{};
    scripted.dialogsShown.push_back(name);
    std::function<void(DialogDriver&, const std::string&)> script;
    if (!scripted.scripts.empty()) {
        script = std::move(scripted.scripts.front());
        scripted.scripts.pop_front();
    }
    // The script acts as the user of the running dialog: first the dialog
    // handles what its opening queued (its first paint), as its loop would.
    DialogDriver driver(dialog);
    driver.dispatchQueued();
    if (script && !driver.ended()) script(driver, name);
    if (!driver.ended()) {
        // Nobody is there to close it: the test left it open.
        ++scriptedAnswers().unfinished;
        EndDialog(dialog, IDCANCEL);
    }
}

void HeadlessBackend::dialogClosed(HWND) {}

int HeadlessBackend::messageBox(const MessageBoxRequest& request) {
    ScriptedDialogs& scripted = scriptedAnswers();
    MessageBoxCall call{request.text, request.caption, request.type, !isNull(request.owner)};
    scripted.messageBoxes.push_back(call);
    if (scripted.messageBoxAnswer) {
        auto answer = scripted.messageBoxAnswer;  // the answer may replace itself
        return answer(call);
    }
    return (request.type & 0x0F) == MB_YESNO ? IDYES : IDOK;
}

std::optional<FileDialogAnswer> HeadlessBackend::saveFileName(const FileDialogRequest& request) {
    ScriptedDialogs& scripted = scriptedAnswers();
    scripted.fileDialogs.push_back(request);
    if (!scripted.fileDialogAnswer) return std::nullopt;
    auto answer = scripted.fileDialogAnswer;
    return answer(request);
}

}  // namespace plat::headless
