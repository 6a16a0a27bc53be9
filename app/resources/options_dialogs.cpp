// The templates of the Options menu's dialogs: AREA, ITERATIONS, SHOWMODE, GUESSMODE.
#include "app/resources/dialog_controls.h"
#include "app/resources/resource_parts.h"
#include "platform/window.h"

namespace spiralux::resources {

using namespace plat;

namespace {

constexpr DWORD modalFrame = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
constexpr DWORD label = SS_LEFT;
// The field takes any text, so a sign, a point or an exponent can be typed, and the reader of the
// field must check it. ES_AUTOHSCROLL lets in more digits than the field can show.
constexpr DWORD numberEdit = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// Enter presses this button, and its WS_GROUP ends a radio group standing right before it, as in
// GUESSMODE.
constexpr DWORD okButton = BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP;
constexpr DWORD cancelButton = BS_PUSHBUTTON | WS_TABSTOP;
// Opens a radio group: the Tab key stops here, and the arrow keys move on within the group.
constexpr DWORD firstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
// Joins the group opened before it, so it must follow a firstRadio in the control list.
// BS_AUTORADIOBUTTON clears the other buttons of the same group by itself.
constexpr DWORD nextRadio = BS_AUTORADIOBUTTON;

DialogTemplate dialog(const char* caption, int cx, int cy, std::vector<ControlTemplate> controls) {
    DialogTemplate t;
    t.caption = caption;
    // Without DS_ABSALIGN the position counts from the owner window's client area, not from the
    // screen.
    t.x = 20;
    t.y = 20;
    t.cx = cx;
    t.cy = cy;
    t.style = modalFrame;
    t.controls = std::move(controls);
    return t;
}

}  // namespace

// This map goes first into dialogTemplates(), so on a shared key its template would win over those
// of the other menus.
DialogTemplates optionsDialogs() {
    namespace a = controls::area;
    namespace i = controls::iterations;
    namespace s = controls::showMode;
    namespace g = controls::algorithm;
    // LBS_SORT orders the examples by their text, so a row's index does not tell when it was
    // added, and LBS_NOTIFY makes the list report selections and double clicks to the dialog. The
    // iterations edit ends at 114 + 32 = 146 and its bar starts at 145, so their borders overlap
    // by one unit. In SHOWMODE the interval bar's WS_GROUP closes the radio group, and the bar is
    // the way to change the interval, as its value field is disabled. Within SHOWMODE and
    // GUESSMODE the letters after & must stay different, so that Alt and a letter reach one
    // control.
    return {
        {"AREA",
         dialog("Area", 287, 126,
                {
                    control(STATIC, "Center", 101, 80, 6, 25, 8, label),
                    control(STATIC, "Real coordinate", 102, 10, 19, 81, 8, label),
                    control(EDIT, "", a::centreRe, 101, 18, 101, 12, numberEdit),
                    control(STATIC, "Imaginary coordinate", 103, 10, 33, 81, 8, label),
                    control(EDIT, "", a::centreIm, 101, 34, 101, 12, numberEdit),
                    control(STATIC, "Width", 104, 79, 62, 35, 8, label),
                    control(STATIC, "Real coordinate", 106, 13, 73, 81, 8, label),
                    control(EDIT, "", a::width, 102, 73, 99, 12, numberEdit),
                    control(BUTTON, "Examples", a::examples, 226, 17, 46, 10, BS_AUTOCHECKBOX | WS_TABSTOP),
                    control(LISTBOX, "", a::exampleList, 225, 32, 48, 76,
                            LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                    control(BUTTON, "OK", IDOK, 75, 106, 40, 14, okButton),
                    control(BUTTON, "Cancel", IDCANCEL, 171, 106, 40, 14, cancelButton),
                })},
        {"ITERATIONS",
         dialog("Iterations", 175, 72,
                {
                    control(STATIC, "Quantity of iterations per frame", 101, 5, 20, 106, 8, label),
                    control(EDIT, "", i::value, 114, 18, 32, 12, numberEdit),
                    control(SCROLLBAR, "", i::scrollBar, 145, 5, 10, 37, SBS_VERT),
                    control(BUTTON, "OK", IDOK, 39, 52, 40, 14, okButton),
                    control(BUTTON, "Cancel", IDCANCEL, 95, 52, 40, 14, cancelButton),
                })},
        {"SHOWMODE",
         dialog("Picture Show Modes", 229, 116,
                {
                    control(BUTTON, "Show &every pixel", s::everyPixel, 22, 18, 112, 10, firstRadio),
                    control(BUTTON, "Show &whole picture at end", s::wholePicture, 22, 35, 109, 10, nextRadio),
                    control(BUTTON, "Show at &intervals (msec.)", s::intervals, 22, 52, 98, 10, nextRadio),
                    control(SCROLLBAR, "", s::intervalBar, 125, 53, 75, 10, SBS_HORZ | WS_TABSTOP | WS_GROUP),
                    control(EDIT, "", s::intervalValue, 152, 65, 26, 12,
                            ES_LEFT | ES_READONLY | WS_BORDER | WS_DISABLED),
                    control(BUTTON, "&OK", IDOK, 39, 94, 50, 14, okButton),
                    control(BUTTON, "&Cancel", IDCANCEL, 138, 94, 50, 14, cancelButton),
                })},
        {"GUESSMODE",
         dialog("Calculation Algorithm", 229, 116,
                {
                    control(BUTTON, "&Exact - calculate every point (slowest)", g::exact, 22, 18, 182, 10,
                            firstRadio),
                    control(BUTTON, "Interpolation at &last two steps", g::lastTwoSteps, 22, 35, 182, 10,
                            nextRadio),
                    control(BUTTON, "Interpolation at &all steps (fastest)", g::allSteps, 22, 52, 168, 10,
                            nextRadio),
                    control(BUTTON, "&OK", IDOK, 39, 94, 50, 14, okButton),
                    control(BUTTON, "&Cancel", IDCANCEL, 138, 94, 50, 14, cancelButton),
                })},
    };
}

}  // namespace spiralux::resources
