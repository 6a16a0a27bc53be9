// The templates of the Film menu's dialogs: PARAMETERS and ANIMSPEED.
#include "app/resources/dialog_controls.h"
#include "app/resources/resource_parts.h"
#include "platform/window.h"

namespace spiralux::resources {

using namespace plat;

namespace {

// BS_AUTOCHECKBOX flips its own mark on a click, so the dialog code has only to read it. WS_GROUP
// is left out and added in the template where a box must open a new group.
constexpr DWORD checkBox = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD label = SS_LEFT;
// ES_AUTOHSCROLL lets the text grow past the visible field, which can be as narrow as 18 units.
// Without ES_NUMBER the field takes any character, so whoever reads it must check the text.
constexpr DWORD numberEdit = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// Read-only and without WS_TABSTOP: the Tab key passes it by and the user cannot type in it. The
// file name adds ES_AUTOHSCROLL, since a path can outgrow its 157 units.
constexpr DWORD shownValue = ES_LEFT | ES_READONLY | WS_BORDER;
// Enter presses the default button. Its WS_GROUP closes the group before it and opens one that
// Cancel, which has no WS_GROUP, joins.
constexpr DWORD okButton = BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP;
constexpr DWORD cancelButton = BS_PUSHBUTTON | WS_TABSTOP;

}  // namespace

// dialogTemplates() merges this map after the options and colours maps, and merge() skips a key
// already present, so a name used twice would lose the later template without any error.
DialogTemplates filmDialogs() {
    namespace f = controls::parameters;
    namespace a = controls::animationSpeed;
    // The order of the controls is the Tab order and also sets the groups: Zoom in opens one with
    // WS_GROUP, Zoom out joins it, and the WS_GROUP of the next check box closes it, so the two
    // radio buttons clear only each other. The frame bar starts where its edit ends (79 + 19 =
    // 98). The vertical bars are no tab stops, as their values can be typed; in ANIMSPEED the
    // value is read-only, so the scroll bar needs WS_TABSTOP to be reached by keyboard.
    return {
        {"PARAMETERS",
         modalDialog("Film Parameters", 20, 20, 351, 152,
                     {
                         control(BUTTON, "Generate Film", f::generateFilm, 5, 7, 127, 10, checkBox | WS_GROUP),
                         control(BUTTON, "Film", f::filmGroup, 3, 18, 345, 102, BS_GROUPBOX),
                         control(STATIC, "Quantity of frames", f::quantityLabel, 11, 35, 64, 8, label),
                         control(EDIT, "", f::frameCount, 79, 33, 19, 12, numberEdit),
                         control(SCROLLBAR, "", f::frameSpin, 98, 24, 10, 32, SBS_VERT),
                         control(STATIC, "", f::directionFrame, 126, 27, 53, 27, SS_BLACKFRAME),
                         control(BUTTON, "Zoom in", f::zoomIn, 130, 30, 47, 10,
                                 BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP),
                         control(BUTTON, "Zoom out", f::zoomOut, 130, 41, 46, 10, BS_AUTORADIOBUTTON),
                         control(BUTTON, "Keep unchanged the detail level", f::keepDetail, 11, 58, 131, 10,
                                 checkBox | WS_GROUP),
                         control(STATIC, "Zoom at each Frame (percentage)", f::zoomLabel, 11, 77, 114, 8, label),
                         control(EDIT, "", f::zoomPercent, 126, 75, 18, 12, numberEdit),
                         control(SCROLLBAR, "", f::zoomSpin, 145, 65, 10, 32, SBS_VERT),
                         control(BUTTON, "Save intermediate frames", f::saveFrames, 11, 101, 96, 10, checkBox),
                         control(BUTTON, "File Name", f::fileName, 117, 99, 40, 14, BS_PUSHBUTTON | WS_TABSTOP),
                         control(EDIT, "", f::fileNameShown, 166, 100, 157, 12, shownValue | ES_AUTOHSCROLL),
                         control(BUTTON, "Advanced options for iterations", f::advanced, 191, 31, 146, 10, checkBox),
                         control(STATIC, "", f::advancedFrame, 186, 27, 156, 51, SS_BLACKFRAME),
                         control(STATIC, "Base value (= # of iter. for width = 1)", f::baseLabel, 190, 48, 122, 8,
                                 label),
                         control(EDIT, "", f::iterationBase, 315, 45, 21, 12, numberEdit),
                         control(STATIC, "Iterations' increase every width x 10", f::increaseLabel, 191, 62, 121, 8,
                                 label),
                         control(EDIT, "", f::iterationIncrease, 315, 60, 21, 12, numberEdit),
                         control(STATIC, "Iterations - 1st Frame:", f::firstFrameLabel, 166, 84, 74, 8, label),
                         control(EDIT, "", f::firstFrameIterations, 239, 85, 29, 12, shownValue),
                         control(STATIC, "Last:", f::lastFrameLabel, 270, 85, 20, 8, label),
                         control(EDIT, "", f::lastFrameIterations, 293, 85, 28, 12, shownValue),
                         control(BUTTON, "OK", IDOK, 118, 132, 40, 14, okButton),
                         control(BUTTON, "Cancel", IDCANCEL, 174, 132, 40, 14, cancelButton),
                     })},
        {"ANIMSPEED",
         modalDialog("Animation speed", 20, 20, 160, 69,
                     {
                         control(SCROLLBAR, "", a::scrollBar, 38, 25, 75, 10, SBS_HORZ | WS_TABSTOP),
                         control(EDIT, "", a::value, 69, 8, 19, 12, shownValue),
                         control(STATIC, "1%", a::slowestLabel, 12, 26, 20, 8, label),
                         control(STATIC, "100%", a::fastestLabel, 128, 26, 20, 8, label),
                         control(BUTTON, "OK", IDOK, 29, 49, 40, 14, okButton),
                         control(BUTTON, "Cancel", IDCANCEL, 85, 49, 40, 14, cancelButton),
                     })},
    };
}

}  // namespace spiralux::resources
