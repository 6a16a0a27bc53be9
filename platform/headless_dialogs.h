// Headless backend, dialog side: scripted answers to message boxes, the file
// dialog and modal dialogs. A dialog script works the real dialog through its
// procedure, as a user at the controls would.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/types.h"

namespace plat::headless {

struct MessageBoxCall {
    std::string text;
    std::string caption;
    UINT type;
    bool hadOwner;
};
// Every message box shown since the last reset, in order.
const std::vector<MessageBoxCall>& messageBoxesShown();
// How boxes are answered; by default IDOK, or IDYES for MB_YESNO.
void answerMessageBoxes(std::function<int(const MessageBoxCall&)> answer);

// How the save dialog is answered; by default it is cancelled. Every request is recorded.
void answerFileDialog(std::function<std::optional<FileDialogAnswer>(const FileDialogRequest&)> answer);
const std::vector<FileDialogRequest>& fileDialogsShown();

// A running modal dialog, as a script sees it.
class DialogDriver {
public:
    explicit DialogDriver(HWND dialog) : dialog_(dialog) {}
    HWND window() const { return dialog_; }
    std::string caption() const;
    std::string text(int id) const;
    bool checked(int id) const;
    bool enabled(int id) const;
    bool hasControl(int id) const;
    int scrollPosition(int id) const;
    std::vector<std::string> listItems(int id) const;
    int listSelection(int id) const;
    RECT windowRect() const;

    // What the user does: each sends the notifications a real control sends.
    void type(int id, const std::string& text);     // replaces the edit's text: EN_CHANGE
    void click(int id);                             // buttons, check boxes, radio buttons: BN_CLICKED
    void scroll(int id, WORD code, int thumb = 0);  // WM_HSCROLL / WM_VSCROLL with the SB_ code
    void selectListItem(int id, int index);         // LBN_SELCHANGE
    void doubleClickListItem(int id, int index);    // LBN_SELCHANGE, LBN_DBLCLK
    void pressEnter();                              // IDOK (or the default button) to the procedure
    void pressEscape();                             // IDCANCEL to the procedure
    void mouseDown(int x, int y);                   // WM_LBUTTONDOWN to the dialog itself
    void mouseUp(int x, int y);
    void mouseMove(int x, int y);  // with the left button held between down and up
    // Lets the modal loop dispatch what is queued (posted messages, paints,
    // timers that are due); every action above does so after it acts.
    void dispatchQueued();
    bool ended() const;

private:
    HWND dialog_;
    bool buttonDown_ = false;
};

// Scripts for the next modal dialogs, one each in order; the script gets the
// dialog's template name. A script runs when its dialog is shown, after the
// dialog has dispatched what was queued; actions on controls that are not
// there, or after the dialog has ended, do nothing. A dialog left open by
// its script (or with no script) ends with IDCANCEL and is recorded as a
// failure of the test. A dialog that ends within WM_INITDIALOG is never
// shown: it takes no script and is not recorded.
void scriptDialog(std::function<void(DialogDriver&, const std::string& templateName)> script);
// Template names of the dialogs opened since the last reset.
const std::vector<std::string>& dialogsShown();
// Dialogs that a script left open (the test's fault).
int unfinishedDialogs();

}  // namespace plat::headless
