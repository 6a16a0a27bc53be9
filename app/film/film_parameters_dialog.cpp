// The Film Parameters dialog.
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "app/core/deep_zoom.h"
#include "app/core/dialog_kit.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/drawing/drawing_run.h"
#include "app/export/file_dialog.h"
#include "app/film/film_dialogs.h"
#include "app/film/frame_file_name.h"
#include "app/film/spin_control.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

namespace {

namespace ids = controls::parameters;

// Everything that is greyed while Generate Film is off. Generate Film itself is left out, or it
// could not be switched on again. The file name controls and the advanced fields have groups of
// their own because they depend on a second box as well.
constexpr std::initializer_list<int> filmGroup = {
    ids::frameCount,         ids::frameSpin,       ids::zoomPercent,    ids::zoomSpin,
    ids::saveFrames,         ids::keepDetail,      ids::zoomIn,         ids::zoomOut,
    ids::quantityLabel,      ids::zoomLabel,       ids::filmGroup,      ids::directionFrame,
    ids::advanced,           ids::firstFrameLabel, ids::lastFrameLabel, ids::firstFrameIterations,
    ids::lastFrameIterations};
constexpr std::initializer_list<int> advancedGroup = {ids::advancedFrame, ids::baseLabel, ids::iterationBase,
                                                      ids::increaseLabel, ids::iterationIncrease};
constexpr std::initializer_list<int> fileGroup = {ids::fileName, ids::fileNameShown};

// A greyed control keeps its text and check mark, so ok can still read the advanced numbers while
// their group is closed.
void enableGroup(plat::HWND dialog, std::initializer_list<int> group, bool on) {
    for (int id : group) plat::EnableWindow(plat::GetDlgItem(dialog, id), on ? plat::TRUE : plat::FALSE);
}

bool checked(plat::HWND dialog, int id) { return plat::IsDlgButtonChecked(dialog, id) != 0; }

// An empty or unreadable edit gives 0, because GetDlgItemInt is passed no place to report failure.
// The lowest values ok accepts are 1 and 2, so such a 0 is refused there. The last argument lets a
// minus sign be read.
std::int16_t editValue(plat::HWND dialog, int id) {
    return static_cast<std::int16_t>(plat::GetDlgItemInt(dialog, id, nullptr, plat::TRUE));
}

void setNumber(plat::HWND dialog, int id, int value) {
    plat::SetDlgItemInt(dialog, id, static_cast<plat::UINT>(value), plat::TRUE);
}

// Going through 32 unsigned bits limits the text to ten digits, which with the terminator fits the
// 16 bytes even where unsigned long is wider.
void showIterations(plat::HWND dialog, int id, std::int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(static_cast<std::uint32_t>(value)));
    plat::SetDlgItemText(dialog, id, text);
}

// Works from the settings, not the edits, so callers store a typed value before calling it. While
// the user types, those settings may be out of range: a frame count of 0 or 900 can arrive here.
void updateIterationDisplay(plat::HWND dialog) {
    const Program& p = program();
    if (p.deep.on) {
        // The bounds a film with Deep Zoom draws with: above 32767 where the
        // width asks for it, the last frame's place stepped to in full
        // precision (a double's width would end at 0 below 1e-308).
        const PictureSettings& s = p.settings;
        Place place = currentPlace(p);
        // The floor of 50 is the one frameIterations applies on the ordinary path.
        showIterations(dialog, ids::firstFrameIterations, std::max(50, deepFilmFrameIterations(s, p.deep, place)));
        // The first frame is the current place, so 3 frames take two steps. A count below 2 takes
        // none and shows the first frame's number twice, and the cap stops a larger typed number
        // at the film's limit.
        for (int i = 1; i < std::min<int>(s.frameCount, maxFilmFrames); ++i) place = nextFilmPlace(s, place);
        showIterations(dialog, ids::lastFrameIterations, std::max(50, deepFilmFrameIterations(s, p.deep, place)));
        return;
    }
    showIterations(dialog, ids::firstFrameIterations, frameIterations(p.settings.areaWidth));
    showIterations(dialog, ids::lastFrameIterations, frameIterations(lastFrameWidth()));
}

void showFrameFileName(plat::HWND dialog) {
    const FrameFileName& f = program().film.frameFileName;
    char text[sizeof f.directory + sizeof f.name + sizeof f.extension];
    // The precisions keep each read inside its field, even if a part fills it without a
    // terminator. The frame number that goes between name and extension in the saved files is not
    // shown.
    std::snprintf(text, sizeof text, "%.*s%.*s%.*s", static_cast<int>(sizeof f.directory), f.directory,
                  static_cast<int>(sizeof f.name), f.name, static_cast<int>(sizeof f.extension), f.extension);
    plat::SetDlgItemText(dialog, ids::fileNameShown, text);
}

// Arrows move by 1 and a page by 10. The final 1 selects the inverted scale: with a range of 2 to
// 500, the value 30 sits at position 2 + 500 - 30 = 472.
SpinControl spin(plat::HWND bar, std::int16_t minimum, std::int16_t maximum, int editId) {
    return SpinControl{bar, minimum, maximum, 1, 10, static_cast<std::uint16_t>(editId), 1};
}

// Fills the dialog from the settings. Writing an edit's text sends a notification that command
// answers by storing the number again, so the copies for Cancel are taken before the first
// setNumber.
void init(plat::HWND dialog) {
    Program& p = program();
    PictureSettings& s = p.settings;
    FilmDialogState& d = p.film.dialogs;
    // Emptied first, so that notifications sent while the edits are being filled do not work on
    // scroll bar handles from an earlier opening.
    d.frameSpin = SpinControl{};
    d.zoomSpin = SpinControl{};
    // What Cancel puts back.
    d.frameCount = s.frameCount;
    d.zoomPercent = s.zoomPercent;
    d.iterationBase = s.iterationBase;
    d.iterationIncrease = s.iterationIncrease;
    d.zoomDirection = s.zoomDirection;
    d.keepDetail = s.keepDetail;
    d.generateFilm = s.generateFilm;

    centreOnScreen(dialog);
    setNumber(dialog, ids::frameCount, s.frameCount);
    setNumber(dialog, ids::zoomPercent, s.zoomPercent);
    setNumber(dialog, ids::iterationBase, s.iterationBase);
    setNumber(dialog, ids::iterationIncrease, s.iterationIncrease);
    updateIterationDisplay(dialog);
    plat::CheckDlgButton(dialog, ids::saveFrames, s.saveFrames ? plat::BST_CHECKED : plat::BST_UNCHECKED);
    plat::CheckDlgButton(dialog, ids::keepDetail, s.keepDetail ? plat::BST_CHECKED : plat::BST_UNCHECKED);
    plat::CheckDlgButton(dialog, ids::generateFilm, s.generateFilm ? plat::BST_CHECKED : plat::BST_UNCHECKED);
    plat::CheckDlgButton(dialog, ids::advanced, plat::BST_UNCHECKED);
    // The file name needs both boxes: frames are saved only as part of a film being generated.
    enableGroup(dialog, fileGroup, s.saveFrames != 0 && s.generateFilm != 0);
    if (p.film.frameFileName.name[0] != '\0') showFrameFileName(dialog);
    // CheckRadioButton clears the buttons whose ids lie between the two given, so zoomIn must stay
    // the lower id and no unrelated button may be numbered between them.
    plat::CheckRadioButton(dialog, ids::zoomIn, ids::zoomOut, s.zoomDirection == 1 ? ids::zoomIn : ids::zoomOut);
    enableGroup(dialog, filmGroup, s.generateFilm != 0);
    // The advanced fields start closed at every opening, matching the box unchecked above.
    enableGroup(dialog, advancedGroup, false);

    d.frameSpin = spin(plat::GetDlgItem(dialog, ids::frameSpin), 2, 500, ids::frameCount);
    d.zoomSpin = spin(plat::GetDlgItem(dialog, ids::zoomSpin), 1, 99, ids::zoomPercent);
    // Ranges are set before positions because Windows holds a scroll position to the range in
    // force at that moment.
    for (const SpinControl* c : {&d.frameSpin, &d.zoomSpin})
        plat::SetScrollRange(c->scrollBar, plat::SB_CTL, c->minimum, c->maximum, plat::FALSE);
    setSpinPosition(d.frameSpin, s.frameCount);
    setSpinPosition(d.zoomSpin, s.zoomPercent);
    plat::SetFocus(plat::GetDlgItem(dialog, ids::generateFilm));
}

void chooseFrameFileName(plat::HWND dialog) {
    Program& p = program();
    // A cancelled choice leaves the earlier name and its display as they were.
    if (!chooseFile(plat::OFN_HIDEREADONLY | plat::OFN_PATHMUSTEXIST | plat::OFN_NOREADONLYRETURN, FileTypes::Bitmap))
        return;
    splitFrameFileName(p.film.frameFileName, p.files.fileDialog.file, 5);
    showFrameFileName(dialog);
}

// Finds which spin was used and moves its value. The message packs two things into lParam: the
// bar's handle in the high word and the thumb position in the low word.
void scrolled(plat::HWND dialog, plat::WORD code, plat::LPARAM lParam) {
    FilmDialogState& d = program().film.dialogs;
    const auto bar = static_cast<std::uint16_t>(plat::HIWORD(lParam));
    for (const SpinControl* c : {&d.frameSpin, &d.zoomSpin}) {
        // The null test matters because an emptied spin has handle value 0 and would otherwise
        // match a message whose high word is 0.
        if (plat::isNull(c->scrollBar) || plat::handleValue(c->scrollBar) != bar) continue;
        const int value = spinValue(*c, code, plat::LOWORD(lParam));
        setSpinPosition(*c, value);
        setNumber(dialog, c->editId, value);  // the edit's notification stores it
        return;
    }
}

// Shows "The value is not valid. Must be in the range low - high." and puts the focus on the edit.
bool inRange(plat::HWND dialog, int id, int value, int low, int high) {
    // Both ends are allowed: 2 and 500 frames pass, 1 and 501 are refused.
    if (value >= low && value <= high) return true;
    showRangeWarning(low, high);
    plat::SetFocus(plat::GetDlgItem(dialog, id));
    return false;
}

// Checks the fields one after another and stores each number once it has passed. The first refusal
// returns with the dialog still open and the focus on the field concerned.
void ok(plat::HWND dialog) {
    PictureSettings& s = program().settings;
    s.generateFilm = checked(dialog, ids::generateFilm) ? 1 : 0;
    // With no film asked for, the dialog closes without checking the numbers or reading the
    // remaining boxes.
    if (s.generateFilm == 0) {
        plat::EndDialog(dialog, 1);
        return;
    }
    const std::int16_t frames = editValue(dialog, ids::frameCount);
    // The upper limit equals the number of frame slots in FilmStore, so an accepted count has a
    // slot for every frame.
    if (!inRange(dialog, ids::frameCount, frames, 2, maxFilmFrames)) return;
    s.frameCount = frames;
    const std::int16_t zoom = editValue(dialog, ids::zoomPercent);
    if (!inRange(dialog, ids::zoomPercent, zoom, 1, 99)) return;
    s.zoomPercent = zoom;
    s.saveFrames = checked(dialog, ids::saveFrames) ? 1 : 0;
    s.keepDetail = checked(dialog, ids::keepDetail) ? 1 : 0;
    s.zoomDirection = checked(dialog, ids::zoomIn) ? 1 : -1;
    // The advanced numbers are checked even when their group was closed again
    // after typing: what was typed has been stored already.
    const std::int16_t base = editValue(dialog, ids::iterationBase);
    const std::int16_t increase = editValue(dialog, ids::iterationIncrease);
    const bool advancedInRange = base >= 1 && base <= 999 && increase >= 1 && increase <= 100;
    // Opens the group before the range check complains, since a greyed edit cannot take the focus
    // inRange gives it. A base of 1000 left behind a closed group thus reappears along with the
    // warning for 1 to 999.
    if (!advancedInRange && !checked(dialog, ids::advanced)) {
        plat::CheckDlgButton(dialog, ids::advanced, plat::BST_CHECKED);
        enableGroup(dialog, advancedGroup, true);
    }
    if (!inRange(dialog, ids::iterationBase, base, 1, 999)) return;
    s.iterationBase = base;
    if (!inRange(dialog, ids::iterationIncrease, increase, 1, 100)) return;
    s.iterationIncrease = increase;
    plat::EndDialog(dialog, 1);
}

// Needed because command writes typed values straight into the settings; the copies made by init
// undo that. A new field that command stores at once needs a copy there and a line here.
void cancel(plat::HWND dialog) {
    Program& p = program();
    PictureSettings& s = p.settings;
    const FilmDialogState& d = p.film.dialogs;
    s.frameCount = d.frameCount;
    s.zoomPercent = d.zoomPercent;
    s.iterationBase = d.iterationBase;
    s.iterationIncrease = d.iterationIncrease;
    s.zoomDirection = d.zoomDirection;
    s.keepDetail = d.keepDetail;
    s.generateFilm = d.generateFilm;
    // The same result as OK, so the caller cannot tell from it which button closed the dialog.
    plat::EndDialog(dialog, 1);
}

// Sees the control's id but not the notification code, so an edit's focus changes run the same
// case as typing. The edit cases only read the field again and refresh what depends on it, which
// makes repeats harmless.
void command(plat::HWND dialog, int id) {
    Program& p = program();
    PictureSettings& s = p.settings;
    FilmDialogState& d = p.film.dialogs;
    switch (id) {
        case ids::frameCount:
            // Stored without a range check, so the iteration numbers follow each keystroke. Typing
            // 120 passes through 1 and 12 on the way, and a refusal at that point would get in the
            // way; ok checks the final number.
            s.frameCount = editValue(dialog, ids::frameCount);
            updateIterationDisplay(dialog);
            setSpinPosition(d.frameSpin, s.frameCount);
            break;
        case ids::zoomPercent:
            s.zoomPercent = editValue(dialog, ids::zoomPercent);
            updateIterationDisplay(dialog);
            setSpinPosition(d.zoomSpin, s.zoomPercent);
            break;
        case ids::iterationBase:
            s.iterationBase = editValue(dialog, ids::iterationBase);
            updateIterationDisplay(dialog);
            break;
        case ids::iterationIncrease:
            s.iterationIncrease = editValue(dialog, ids::iterationIncrease);
            updateIterationDisplay(dialog);
            break;
        case ids::zoomIn:
        case ids::zoomOut:
            // Either button leads here, and the state of Zoom in decides, not the id that arrived.
            // The sign goes into the factor of lastFrameWidth.
            s.zoomDirection = checked(dialog, ids::zoomIn) ? 1 : -1;
            updateIterationDisplay(dialog);
            break;
        case ids::keepDetail:
            // Changes both displayed numbers at once, as frameIterations picks its source by this
            // setting.
            s.keepDetail = checked(dialog, ids::keepDetail) ? 1 : 0;
            updateIterationDisplay(dialog);
            break;
        case ids::saveFrames: {
            const bool on = checked(dialog, ids::saveFrames);
            enableGroup(dialog, fileGroup, on);
            // Posted, not sent, so this notification finishes before the file dialog opens. The
            // message comes back through command as if File Name had been pressed, and only while
            // no name has been chosen.
            if (on && p.film.frameFileName.name[0] == '\0')
                plat::PostMessage(dialog, plat::WM_COMMAND, ids::fileName, 0);
            break;
        }
        case ids::generateFilm: {
            // Only the controls change here; the setting is written by ok.
            const bool on = checked(dialog, ids::generateFilm);
            enableGroup(dialog, filmGroup, on);
            enableGroup(dialog, fileGroup, on && checked(dialog, ids::saveFrames));
            // Enabling the film group also enables the Advanced box, so box and fields are both
            // put back to closed to keep them in agreement.
            plat::CheckDlgButton(dialog, ids::advanced, plat::BST_UNCHECKED);
            enableGroup(dialog, advancedGroup, false);
            break;
        }
        case ids::advanced: {
            const bool on = checked(dialog, ids::advanced);
            enableGroup(dialog, advancedGroup, on);
            if (!on) {
                // Shows the settings, not the copies for Cancel, so closing the group keeps what
                // was typed: a base changed to 200 still reads 200.
                setNumber(dialog, ids::iterationBase, s.iterationBase);
                setNumber(dialog, ids::iterationIncrease, s.iterationIncrease);
            }
            break;
        }
        case ids::fileName:
            chooseFrameFileName(dialog);
            break;
        case plat::IDOK:
            ok(dialog);
            break;
        case plat::IDCANCEL:
            cancel(dialog);
            break;
        // Also ends the notifications of the display-only edits: updateIterationDisplay and
        // showFrameFileName set their texts, and having no case here keeps that from setting off
        // another update.
        default:
            break;
    }
}

plat::DialogTemplate filmParametersTemplate() {
    using namespace plat;
    // The order of the entries is the tab order. WS_GROUP on Zoom in and again on Keep unchanged
    // the detail level encloses the two radio buttons, so they switch each other off and the arrow
    // keys stay between them; an entry placed between them would join that group.
    return modalDialog(
        "Film Parameters", 20, 20, 351, 152,
        {
            control(BUTTON, "Generate Film", ids::generateFilm, 5, 7, 127, 10, styles::checkBox | WS_GROUP),
            control(BUTTON, "Film", ids::filmGroup, 3, 18, 345, 102, BS_GROUPBOX),
            control(STATIC, "Quantity of frames", ids::quantityLabel, 11, 35, 64, 8, styles::label),
            control(EDIT, "", ids::frameCount, 79, 33, 19, 12, styles::numberEdit),
            control(SCROLLBAR, "", ids::frameSpin, 98, 24, 10, 32, SBS_VERT),
            control(STATIC, "", ids::directionFrame, 126, 27, 53, 27, SS_BLACKFRAME),
            control(BUTTON, "Zoom in", ids::zoomIn, 130, 30, 47, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP),
            control(BUTTON, "Zoom out", ids::zoomOut, 130, 41, 46, 10, BS_AUTORADIOBUTTON),
            control(BUTTON, "Keep unchanged the detail level", ids::keepDetail, 11, 58, 131, 10,
                    styles::checkBox | WS_GROUP),
            control(STATIC, "Zoom at each Frame (percentage)", ids::zoomLabel, 11, 77, 114, 8, styles::label),
            control(EDIT, "", ids::zoomPercent, 126, 75, 18, 12, styles::numberEdit),
            control(SCROLLBAR, "", ids::zoomSpin, 145, 65, 10, 32, SBS_VERT),
            control(BUTTON, "Save intermediate frames", ids::saveFrames, 11, 101, 96, 10, styles::checkBox),
            control(BUTTON, "File Name", ids::fileName, 117, 99, 40, 14, BS_PUSHBUTTON | WS_TABSTOP),
            control(EDIT, "", ids::fileNameShown, 166, 100, 157, 12, styles::shownValue | ES_AUTOHSCROLL),
            control(BUTTON, "Advanced options for iterations", ids::advanced, 191, 31, 146, 10, styles::checkBox),
            control(STATIC, "", ids::advancedFrame, 186, 27, 156, 51, SS_BLACKFRAME),
            control(STATIC, "Base value (= # of iter. for width = 1)", ids::baseLabel, 190, 48, 122, 8, styles::label),
            control(EDIT, "", ids::iterationBase, 315, 45, 21, 12, styles::numberEdit),
            control(STATIC, "Iterations' increase every width x 10", ids::increaseLabel, 191, 62, 121, 8, styles::label),
            control(EDIT, "", ids::iterationIncrease, 315, 60, 21, 12, styles::numberEdit),
            control(STATIC, "Iterations - 1st Frame:", ids::firstFrameLabel, 166, 84, 74, 8, styles::label),
            control(EDIT, "", ids::firstFrameIterations, 239, 85, 29, 12, styles::shownValue),
            control(STATIC, "Last:", ids::lastFrameLabel, 270, 85, 20, 8, styles::label),
            control(EDIT, "", ids::lastFrameIterations, 293, 85, 28, 12, styles::shownValue),
            okButton("OK", 118, 132, 40, 14),
            cancelButton("Cancel", 174, 132, 40, 14),
        });
}

}  // namespace

// With keepDetail set, the count is worked out from the width, the base and the increase;
// otherwise the picture's own count serves for every width. Results below 50 are raised to 50, so
// 30 becomes 50 while 51 stays.
std::int32_t frameIterations(double areaWidth) {
    const PictureSettings& s = program().settings;
    const std::int32_t n =
        s.keepDetail != 0 ? filmIterations(areaWidth, s.iterationBase, s.iterationIncrease) : s.iterations;
    return n < 50 ? 50 : n;
}

// Applies the zoom once per frame after the first. Width 4, zooming in by 10 percent over 3
// frames, gives 4 x 0.9 x 0.9 = 3.24. A count below 2 returns the starting width.
double lastFrameWidth() {
    const PictureSettings& s = program().settings;
    // Zooming in by 10 gives 0.9 and zooming out by 10 gives 1.1. The limit of 99 percent keeps
    // the factor above 0, at 0.01 or more.
    const double factor = 1 + s.zoomDirection * s.zoomPercent * (-0.01);
    double width = s.areaWidth;
    for (int i = 1; i < s.frameCount; ++i) width *= factor;
    return width;
}

plat::BOOL filmParametersDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    switch (message) {
        case plat::WM_INITDIALOG:
            init(dialog);
            // FALSE tells Windows to leave the focus where init put it, on Generate Film; TRUE
            // would move it to the default control.
            return plat::FALSE;
        case plat::WM_VSCROLL:
            scrolled(dialog, static_cast<plat::WORD>(wParam), lParam);
            return plat::TRUE;
        case plat::WM_COMMAND:
            // The low word is the control id; the rest of wParam is dropped, so command never
            // learns the notification code.
            command(dialog, static_cast<int>(wParam & 0xFFFF));
            return plat::TRUE;
        default:
            return plat::FALSE;
    }
}

// Joins the layout and the procedure for openDialog, which filmCommand calls with this definition.
const DialogDefinition filmParametersDialog{"PARAMETERS", filmParametersTemplate, filmParametersDialogProc};

}  // namespace spiralux
