// The templates of the Colors menu's dialogs: PALETTE, BACKGROUND, INTENSITA.
#include "app/resources/dialog_controls.h"
#include "app/resources/resource_parts.h"
#include "platform/window.h"

namespace spiralux::resources {

using namespace plat;

namespace {

// The default button answers the Enter key. WS_GROUP starts a new group at OK, so in the Win32
// scheme the arrow keys move among OK and the buttons listed after it, apart from the controls
// before it.
constexpr DWORD okButton = BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP;
constexpr DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
// These buttons open disabled and cannot be pressed until code enables them at run time.
constexpr DWORD colourButton = BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED;
constexpr DWORD intensityBar = SBS_HORZ | WS_TABSTOP;
// Read-only and without WS_TABSTOP: the Tab key passes over the number, and the user changes it
// through the bar beside it, which is a tab stop.
constexpr DWORD intensityValue = ES_LEFT | ES_READONLY | WS_BORDER;

// Fills in a template with the frame style that the three dialogs share; what is not set here
// keeps DialogTemplate's own default. The controls are taken by value so that the list can be
// moved into the template instead of copied again.
DialogTemplate dialog(const char* caption, int x, int y, int cx, int cy, std::vector<ControlTemplate> controls) {
    DialogTemplate t;
    t.caption = caption;
    t.x = x;
    t.y = y;
    t.cx = cx;
    t.cy = cy;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.controls = std::move(controls);
    return t;
}

}  // namespace

// Pairs each dialog's name with its template. The names are the strings by which dialogs are
// opened, so a changed spelling here must be changed at the opening call too. Control numbers come
// from dialog_controls.h, which the dialog procedures share; the colour labels 101 to 103 are
// plain numbers without a name there.
DialogTemplates coloursDialogs() {
    namespace pal = controls::palette;
    namespace in = controls::intensity;
    // The order of controls is also the Tab order in Win32 dialogs, so moving a line changes how
    // the keyboard walks the dialog. Positions are worked out by hand: the eight colour buttons
    // are 31 wide and 34 apart, from 1 to 239, so the last ends at 270 of 272. The four buttons
    // below are 40 wide and 56 apart, which leaves 32 free on either side. A changed dialog width
    // means new positions for both rows.
    return {
        {"PALETTE",
         dialog("Palette", 20, 20, 272, 141,
                {
                    control(BUTTON, "Set New", pal::setNew, 2, 77, 66, 10, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP),
                    control(BUTTON, "Color Intensity", pal::colourIntensity, 205, 70, 65, 17, button),
                    control(BUTTON, "Black", pal::black, 1, 92, 31, 17, colourButton),
                    control(BUTTON, "Red", pal::red, 35, 92, 31, 17, colourButton),
                    control(BUTTON, "Yellow", pal::yellow, 69, 92, 31, 17, colourButton),
                    control(BUTTON, "Green", pal::green, 103, 92, 31, 17, colourButton),
                    control(BUTTON, "Cyan", pal::cyan, 137, 92, 31, 17, colourButton),
                    control(BUTTON, "Blue", pal::blue, 171, 92, 31, 17, colourButton),
                    control(BUTTON, "Magenta", pal::magenta, 205, 92, 31, 17, colourButton),
                    control(BUTTON, "White", pal::white, 239, 92, 31, 17, colourButton),
                    control(BUTTON, "OK", IDOK, 32, 121, 40, 14, okButton),
                    control(BUTTON, "Clear", pal::clear, 88, 121, 40, 14, button),
                    control(BUTTON, "Original", pal::original, 144, 121, 40, 14, button),
                    control(BUTTON, "Cancel", IDCANCEL, 200, 121, 40, 14, button),
                })},
        {"BACKGROUND",
         dialog("Background", 20, 20, 194, 113,
                {
                    control(BUTTON, "OK", IDOK, 49, 93, 40, 14, okButton),
                    control(BUTTON, "Cancel", IDCANCEL, 105, 93, 40, 14, button),
                })},
        // Not centred: it opens at this place in its owner's client area.
        {"INTENSITA",
         dialog("Color Intensity", 40, 24, 175, 99,
                {
                    control(STATIC, "Red", 101, 19, 16, 20, 8, SS_LEFT),
                    control(SCROLLBAR, "", in::redBar, 51, 15, 75, 10, intensityBar),
                    control(EDIT, "", in::redValue, 137, 14, 25, 12, intensityValue),
                    control(STATIC, "Green", 102, 19, 36, 20, 8, SS_LEFT),
                    control(SCROLLBAR, "", in::greenBar, 51, 35, 75, 10, intensityBar),
                    control(EDIT, "", in::greenValue, 137, 34, 25, 12, intensityValue),
                    control(STATIC, "Blue", 103, 19, 55, 20, 8, SS_LEFT),
                    control(SCROLLBAR, "", in::blueBar, 51, 54, 75, 10, intensityBar),
                    control(EDIT, "", in::blueValue, 137, 53, 25, 12, intensityValue),
                    control(BUTTON, "OK", IDOK, 39, 79, 40, 14, okButton),
                    control(BUTTON, "Cancel", IDCANCEL, 95, 79, 40, 14, button),
                })},
    };
}

}  // namespace spiralux::resources
