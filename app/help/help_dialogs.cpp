/*
 * Builds the four Help dialogs and answers their messages. The three text dialogs share
 * textDialog, and each passes it a list pairing controls with members of the program's HelpTexts.
 * On opening, the texts are shifted to readable form and put into the controls; on closing they
 * are shifted back. The readable flag records which form they are in, so every shift is paired
 * with a change of that flag. The About dialog works apart from this and composes its version line
 * when it opens.
 */
#include "app/help/help_dialogs.h"

#include <string>

#include "app/core/dialog_kit.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/help/help_texts.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

namespace {

namespace ids = controls::help;

// A text dialog's texts: the control each is shown in.
struct ShownText {
    int control;
    // A pointer to member, so the lists can be written without a HelpTexts object; textDialog
    // applies it to the program's own.
    std::string HelpTexts::*text;
};

// Direction 0 makes the texts readable and 1 stores them again, in place.
void shiftAll(HelpTexts& texts, std::initializer_list<ShownText> shown, int direction) {
    for (const ShownText& s : shown) shiftText((texts.*s.text).data(), direction);
}

// Shown readable while open, stored again when closed: by OK, or by the
// dialog going away otherwise (the program quitting), so that the next
// opening finds the stored form.
plat::BOOL textDialog(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, std::initializer_list<ShownText> shown) {
    // One readable flag stands for all the texts, although a dialog shifts only those in its own
    // list. This relies on one text dialog being open at a time: a second would find the flag set
    // and show its texts unshifted.
    HelpTexts& texts = program().help.texts;
    switch (message) {
        case plat::WM_INITDIALOG:
            centreOnScreen(dialog);
            // Shifting a text that is already readable would garble it, hence the test. The shift
            // has to come before the controls are filled.
            if (!texts.readable) shiftAll(texts, shown, 0);
            texts.readable = true;
            for (const ShownText& s : shown) plat::SetDlgItemText(dialog, s.control, (texts.*s.text).c_str());
            plat::SetFocus(plat::GetDlgItem(dialog, plat::IDOK));
            // FALSE tells the dialog manager that the focus has already been set, so it does not
            // move it to the default control.
            return plat::FALSE;
        case plat::WM_COMMAND:
            if (static_cast<int>(wParam) == plat::IDOK) {
                // The flag is cleared before the dialog ends, so the WM_DESTROY that follows finds
                // nothing to do and does not shift the texts a second time.
                if (texts.readable) shiftAll(texts, shown, 1);
                texts.readable = false;
                plat::EndDialog(dialog, 1);
            }
            return plat::TRUE;  // nothing else closes it, Escape neither
        case plat::WM_DESTROY:
            if (texts.readable) shiftAll(texts, shown, 1);
            texts.readable = false;
            return plat::TRUE;
        default:
            return plat::FALSE;
    }
}

// The text control is empty here; textDialog fills it from its list when the dialog opens,
// matching it by control id.
plat::DialogTemplate disclaimerTemplate() {
    using namespace plat;
    return modalDialog("Disclaimer", 20, 20, 313, 190,
                       {
                           control(STATIC, "", ids::disclaimerText, 3, 7, 306, 151, SS_CENTER),
                           okButton("OK", 131, 170, 51, 14),
                       });
}

plat::DialogTemplate termsTemplate() {
    using namespace plat;
    return modalDialog("Terms of Use", 20, 20, 311, 257,
                       {
                           control(STATIC, "", ids::termsText, 3, 8, 306, 217, SS_CENTER),
                           okButton("OK", 130, 237, 51, 14),
                       });
}

// The edit line lies inside the area of the static text, at height 73 of a text running from 9 to
// 112. Being read-only with ES_AUTOHSCROLL, it can be selected and scrolled but not changed.
plat::DialogTemplate authorTemplate() {
    using namespace plat;
    return modalDialog("Author", 20, 20, 238, 140,
                       {
                           control(STATIC, "", ids::authorText, 3, 9, 233, 103, SS_CENTER),
                           control(EDIT, "", ids::authorLine, 14, 73, 210, 12,
                                   ES_CENTER | ES_MULTILINE | ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP),
                           okButton("OK", 93, 120, 51, 14),
                       });
}

// The version field starts empty and is filled on WM_INITDIALOG; WS_DISABLED keeps it out of the
// tab order. With SS_ICON the text "AppIcon" names an icon resource and is not displayed.
plat::DialogTemplate aboutTemplate() {
    using namespace plat;
    return modalDialog(
        "About Spiralux", 20, 20, 160, 75,
        {
            control(STATIC, "Spiralux", ids::unnumbered, 0, 4, 160, 8, SS_CENTER),
            control(STATIC, "Mandelbrot explorer and zoom films", ids::unnumbered, 0, 17, 160, 8, SS_CENTER),
            control(STATIC, "AppIcon", ids::unnumbered, 2, 5, 18, 20, SS_ICON),
            control(EDIT, "", ids::version, 0, 31, 158, 9, ES_CENTER | ES_READONLY | WS_DISABLED),
            okButton("OK", 64, 59, 32, 14),
        },
        WS_SYSMENU);
}

}  // namespace

plat::BOOL disclaimerDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM) {
    return textDialog(dialog, message, wParam, {{ids::disclaimerText, &HelpTexts::disclaimer}});
}

plat::BOOL termsDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM) {
    return textDialog(dialog, message, wParam, {{ids::termsText, &HelpTexts::terms}});
}

// Both texts are in one list, so they are shifted together and stay in the same form under the
// shared flag.
plat::BOOL authorDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM) {
    return textDialog(dialog, message, wParam,
                      {{ids::authorText, &HelpTexts::author}, {ids::authorLine, &HelpTexts::authorLine}});
}

plat::BOOL aboutDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM) {
    switch (message) {
        case plat::WM_INITDIALOG: {
            centreOnScreen(dialog);
            const std::string version = std::string(loadMessage(strings::version)) + "2.3W";
            plat::SetDlgItemText(dialog, ids::version, version.c_str());
            plat::SetFocus(plat::GetDlgItem(dialog, plat::IDOK));
            return plat::FALSE;
        }
        case plat::WM_COMMAND:
            // Other commands are reported as handled but do nothing, so Escape, which arrives as
            // IDCANCEL, leaves the box open.
            if (static_cast<int>(wParam) == plat::IDOK) plat::EndDialog(dialog, 1);
            return plat::TRUE;
        default:
            return plat::FALSE;
    }
}

// The extern declarations in the header give these constants external linkage; a namespace-level
// const would otherwise be private to its source file.
const DialogDefinition disclaimerDialog{"DISCLAIMER", disclaimerTemplate, disclaimerDialogProc};
const DialogDefinition termsDialog{"TERMS", termsTemplate, termsDialogProc};
const DialogDefinition authorDialog{"AUTHOR", authorTemplate, authorDialogProc};
const DialogDefinition aboutDialog{"ABOUT", aboutTemplate, aboutDialogProc};

}  // namespace spiralux
