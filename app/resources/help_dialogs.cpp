// The templates of the Help menu's dialogs: DISCLAIMER, TERMS, AUTHOR, ABOUT.
#include "app/resources/dialog_controls.h"
#include "app/resources/resource_parts.h"
#include "platform/window.h"

namespace spiralux::resources {

using namespace plat;

namespace {

constexpr DWORD okButton = BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP;

// A text dialog: a caption, no system menu.
DialogTemplate dialog(const char* caption, int cx, int cy, std::vector<ControlTemplate> controls,
                      DWORD extraStyle = 0) {
    DialogTemplate t;
    t.caption = caption;
    t.x = 20;
    t.y = 20;
    t.cx = cx;
    t.cy = cy;
    // modalDialog() has no way to add a style. Here ABOUT passes WS_SYSMENU, which gives its
    // caption a close box, while the other three leave it out.
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | extraStyle;
    t.controls = std::move(controls);
    return t;
}

}  // namespace

DialogTemplates helpDialogs() {
    namespace h = controls::help;
    // OK is centred by hand: half of the dialog's width less the button's, (313 - 51) / 2 = 131
    // for DISCLAIMER, so a new width needs a new x. The author line is read-only but a tab stop,
    // so its text can be selected and copied; the version field is disabled and takes no focus. An
    // SS_ICON control takes its text as the name of an icon, so AppIcon must match the key in
    // programResources(). The three ABOUT statics share one number and cannot be told apart by it.
    return {
        {"DISCLAIMER",
         dialog("Disclaimer", 313, 190,
                {
                    control(STATIC, "", h::disclaimerText, 3, 7, 306, 151, SS_CENTER),
                    control(BUTTON, "OK", IDOK, 131, 170, 51, 14, okButton),
                })},
        {"TERMS",
         dialog("Terms of Use", 311, 257,
                {
                    control(STATIC, "", h::termsText, 3, 8, 306, 217, SS_CENTER),
                    control(BUTTON, "OK", IDOK, 130, 237, 51, 14, okButton),
                })},
        {"AUTHOR",
         dialog("Author", 238, 140,
                {
                    control(STATIC, "", h::authorText, 3, 9, 233, 103, SS_CENTER),
                    control(EDIT, "", h::authorLine, 14, 73, 210, 12,
                            ES_CENTER | ES_MULTILINE | ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP),
                    control(BUTTON, "OK", IDOK, 93, 120, 51, 14, okButton),
                })},
        {"ABOUT",
         dialog("About Spiralux", 160, 75,
                {
                    control(STATIC, "Spiralux", h::unnumbered, 0, 4, 160, 8, SS_CENTER),
                    control(STATIC, "Mandelbrot explorer and zoom films", h::unnumbered, 0, 17, 160, 8, SS_CENTER),
                    control(STATIC, "AppIcon", h::unnumbered, 2, 5, 18, 20, SS_ICON),
                    control(EDIT, "", h::version, 0, 31, 158, 9, ES_CENTER | ES_READONLY | WS_DISABLED),
                    control(BUTTON, "OK", IDOK, 64, 59, 32, 14, okButton),
                },
                WS_SYSMENU)},
    };
}

}  // namespace spiralux::resources
