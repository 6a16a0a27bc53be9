// The headless backend's records of the boxes and dialogs shown, and the
// answers and scripts tests give for them. Forgotten at every reset().
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless_dialogs.h"

namespace plat::headless {

// What the headless backend records of boxes and dialogs, and how it answers them.
struct ScriptedDialogs {
    std::vector<MessageBoxCall> messageBoxes;
    std::function<int(const MessageBoxCall&)> messageBoxAnswer;
    std::vector<FileDialogRequest> fileDialogs;
    std::function<std::optional<FileDialogAnswer>(const FileDialogRequest&)> fileDialogAnswer;
    std::deque<std::function<void(DialogDriver&, const std::string&)>> scripts;
    std::vector<std::string> dialogsShown;
    int unfinished = 0;
};

ScriptedDialogs& scriptedAnswers();
void forgetScriptedAnswers();

}  // namespace plat::headless
