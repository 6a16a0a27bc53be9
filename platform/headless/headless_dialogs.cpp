// What a test sees and does of boxes and dialogs headless: the records of
// what was shown, the answers, and the driver a dialog script works with.
#include "platform/headless_dialogs.h"

#include "platform/backend_view.h"
#include "platform/core/state.h"
#include "platform/dialogs.h"
#include "platform/headless/scripted_answers.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace plat::headless {

// One set of answers and records, built on the first call and shared by the backend, which fills
// it, and the functions below, which read it.
ScriptedDialogs& scriptedAnswers() {
    static ScriptedDialogs answers;
    return answers;
}

// Assigns over the same object, so references to it stay valid, but the records, pending scripts
// and answers are emptied.
void forgetScriptedAnswers() { scriptedAnswers() = ScriptedDialogs{}; }

namespace {
ScriptedDialogs& scripted() { return scriptedAnswers(); }
}  // namespace

// The reference is to the live record: boxes shown later are appended to it, which may move its
// elements.
const std::vector<MessageBoxCall>& messageBoxesShown() { return scripted().messageBoxes; }

// Stays in force for each later box until replaced. With an empty function the backend answers
// IDYES to an MB_YESNO box and IDOK to others.
void answerMessageBoxes(std::function<int(const MessageBoxCall&)> answer) {
    scripted().messageBoxAnswer = std::move(answer);
}

// Without an answer function the backend returns no file name, but still records the request.
void answerFileDialog(std::function<std::optional<FileDialogAnswer>(const FileDialogRequest&)> answer) {
    scripted().fileDialogAnswer = std::move(answer);
}

const std::vector<FileDialogRequest>& fileDialogsShown() { return scripted().fileDialogs; }

// Scripts wait in a queue and each opened dialog takes the front one. With two queued, a third
// dialog gets none; if still open after its first dispatch it is ended with IDCANCEL and counted
// as unfinished.
void scriptDialog(std::function<void(DialogDriver&, const std::string& templateName)> script) {
    scripted().scripts.push_back(std::move(script));
}

const std::vector<std::string>& dialogsShown() { return scripted().dialogsShown; }

int unfinishedDialogs() { return scripted().unfinished; }

// ---- The driver --------------------------------------------------------

std::string DialogDriver::caption() const { return windowText(dialog_); }

std::string DialogDriver::text(int id) const { return windowText(GetDlgItem(dialog_, id)); }

bool DialogDriver::checked(int id) const { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }

// The null test comes first, so a missing control reads as not enabled; hasControl tells the two
// cases apart.
bool DialogDriver::enabled(int id) const {
    HWND control = GetDlgItem(dialog_, id);
    return !isNull(control) && IsWindowEnabled(control);
}

bool DialogDriver::hasControl(int id) const { return !isNull(GetDlgItem(dialog_, id)); }

int DialogDriver::scrollPosition(int id) const { return GetScrollPos(GetDlgItem(dialog_, id), SB_CTL); }

std::vector<std::string> DialogDriver::listItems(int id) const {
    return view::controlState(GetDlgItem(dialog_, id)).listItems;
}

int DialogDriver::listSelection(int id) const { return view::controlState(GetDlgItem(dialog_, id)).listSelection; }

RECT DialogDriver::windowRect() const {
    RECT r{};
    GetWindowRect(dialog_, &r);
    return r;
}

// Like the other actions below, does nothing once the dialog has ended, and dispatches the queued
// messages before returning, so that the script's next line sees the dialog's reaction.
void DialogDriver::type(int id, const std::string& text) {
    if (ended()) return;
    view::editChanged(GetDlgItem(dialog_, id), text);
    dispatchQueued();
}

void DialogDriver::click(int id) {
    if (ended()) return;
    view::buttonClicked(GetDlgItem(dialog_, id));
    dispatchQueued();
}

void DialogDriver::scroll(int id, WORD code, int thumb) {
    if (ended()) return;
    view::scrolled(GetDlgItem(dialog_, id), code, thumb);
    dispatchQueued();
}

void DialogDriver::selectListItem(int id, int index) {
    if (ended()) return;
    view::listSelected(GetDlgItem(dialog_, id), index, false);
    dispatchQueued();
}

// Differs from selectListItem only in the last argument, which marks the choice as a double click.
void DialogDriver::doubleClickListItem(int id, int index) {
    if (ended()) return;
    view::listSelected(GetDlgItem(dialog_, id), index, true);
    dispatchQueued();
}

void DialogDriver::pressEnter() {
    if (ended()) return;
    view::enterPressed(dialog_);
    dispatchQueued();
}

void DialogDriver::pressEscape() {
    if (ended()) return;
    view::escapePressed(dialog_);
    dispatchQueued();
}

void DialogDriver::mouseDown(int x, int y) {
    if (ended()) return;
    // Remembered so that moves until mouseUp carry MK_LBUTTON, which makes them a drag.
    buttonDown_ = true;
    view::mouseInput(dialog_, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    dispatchQueued();
}

void DialogDriver::mouseUp(int x, int y) {
    if (ended()) return;
    buttonDown_ = false;
    // The key state is 0 because a button-up message describes the buttons after the release.
    view::mouseInput(dialog_, WM_LBUTTONUP, x, y, 0);
    dispatchQueued();
}

void DialogDriver::mouseMove(int x, int y) {
    if (ended()) return;
    view::mouseInput(dialog_, WM_MOUSEMOVE, x, y, buttonDown_ ? MK_LBUTTON : 0);
    dispatchQueued();
}

void DialogDriver::dispatchQueued() { core::dispatchQueued(dialog_); }

// Looks the dialog up by its handle on each call, since any dispatched message may have ended it.
// A dialog no longer found counts as ended too.
bool DialogDriver::ended() const {
    const core::Dialog* d = core::findDialog(dialog_);
    return !d || d->ended;
}

}  // namespace plat::headless
