// The Area dialog: the centre and width of the area drawn, typed or taken
// from the built-in examples.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "app/core/decimal_text.h"
#include "app/core/deep_zoom.h"
#include "app/core/dialog_kit.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/options/area_number.h"
#include "app/options/options_dialogs.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

namespace {

namespace ids = controls::area;

// One row for each number field. enableExamples walks the rows to switch the fields on and off,
// readFields to read and check them.
struct Field {
    int id;
    unsigned form;  // the warning that says what the field accepts
    bool positive;  // only numbers above 0
};
// The order is fixed by ok, which takes the numbers by position: 0 is the real part of the centre,
// 1 the imaginary part, 2 the width. A row moved here must be moved there too.
constexpr std::array<Field, 3> fields = {{
    {ids::centreRe, strings::realCoordinateForm, false},
    {ids::centreIm, strings::imaginaryCoordinateForm, false},
    {ids::width, strings::widthForm, true},
}};

// Writes the fields only, not the settings. OK reads these texts back, so the numbers pass through
// their 18 decimals on the way to the settings.
void showArea(plat::HWND dialog, double centreRe, double centreIm, double width) {
    plat::SetDlgItemText(dialog, ids::centreRe, fixedDecimals(centreRe, 18).c_str());
    plat::SetDlgItemText(dialog, ids::centreIm, fixedDecimals(centreIm, 18).c_str());
    plat::SetDlgItemText(dialog, ids::width, fixedDecimals(width, 18).c_str());
}

// With Deep Zoom on, a place its doubles do not hold is shown with as many
// digits as tell it apart far below a pixel: the centre to 1e-10 of the
// width, the width with 20 digits. A field left as shown keeps its value
// exactly (the texts are made again from the same place on OK).
std::string centreText(const BigReal& centre, const BigReal& width) {
    if (mpfr_zero_p(centre.get())) return "0";
    const long bits = static_cast<long>(mpfr_get_exp(centre.get())) - static_cast<long>(mpfr_get_exp(width.get()));
    // 10 bits are about 3 digits; 34 bits more are the 1e-10.
    const long digits = (std::max(bits, 0L) + 34) * 3 / 10 + 2;
    return bigDecimalText(centre, static_cast<std::size_t>(std::min<long>(digits, maxPlaceDigits)));
}

std::array<std::string, 3> placeTexts(const Place& place) {
    return {centreText(place.centreRe, place.width), centreText(place.centreIm, place.width),
            bigDecimalText(place.width, 20)};
}

// Whether the place is shown as the Parts show the doubles.
bool heldByDoubles(const Place& place, const PictureSettings& s) { return place == Place::ofSettings(s); }

void showPlace(plat::HWND dialog, const Place& place) {
    const std::array<std::string, 3> texts = placeTexts(place);
    for (std::size_t i = 0; i < fields.size(); ++i) plat::SetDlgItemText(dialog, fields[i].id, texts[i].c_str());
}

// The number fields and the example list take turns: whichever side is switched on, the other is
// disabled, so the user edits only one of them at a time.
void enableExamples(plat::HWND dialog, bool on) {
    for (const Field& f : fields) plat::EnableWindow(plat::GetDlgItem(dialog, f.id), on ? plat::FALSE : plat::TRUE);
    plat::EnableWindow(plat::GetDlgItem(dialog, ids::exampleList), on ? plat::TRUE : plat::FALSE);
}

int selectedExample(plat::HWND dialog) {
    const auto selection = plat::SendDlgItemMessage(dialog, ids::exampleList, plat::LB_GETCURSEL, 0, 0);
    // A negative answer means that nothing is selected, and the upper bound keeps the result a
    // valid index into exampleAreas. Callers need only test for a result below 0.
    if (selection < 0 || selection >= static_cast<plat::LRESULT>(exampleAreas.size())) return -1;
    return static_cast<int>(selection);
}

void init(plat::HWND dialog) {
    const Program& p = program();
    const PictureSettings& s = p.settings;
    centreOnScreen(dialog);
    if (const Place place = currentPlace(p); p.deep.on && !heldByDoubles(place, s))
        showPlace(dialog, place);
    else
        showArea(dialog, s.centreRe, s.centreIm, s.areaWidth);
    plat::EnableWindow(plat::GetDlgItem(dialog, ids::exampleList), plat::FALSE);
    // The names sort in table order, so a position in the list is an index in the table.
    for (const ExampleArea& example : exampleAreas)
        plat::SendDlgItemMessage(dialog, ids::exampleList, plat::LB_ADDSTRING, 0,
                                 reinterpret_cast<plat::LPARAM>(example.name));
    plat::CheckDlgButton(dialog, ids::examples, plat::BST_UNCHECKED);
    plat::SetFocus(plat::GetDlgItem(dialog, ids::centreRe));
}

// Reads the three fields. A field that holds no finite number, or a width
// that is not above 0, is refused: its warning is shown, it gets the focus,
// and nothing is stored.
bool readFields(plat::HWND dialog, std::array<double, 3>& values) {
    // Stops at the first refused field, so one press of OK shows at most one warning. The caller
    // must not use the values after false, as earlier fields may already be filled in.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        char text[400];
        plat::GetDlgItemText(dialog, fields[i].id, text, sizeof text);
        const AreaNumber number = readAreaNumber(text);
        // An empty field reads as 0.0 and is finite, so it passes as a coordinate but not as a
        // width. A width of 1e-400 is too small for a double, reads as 0.0 and is refused as well.
        if (!number.finite || (fields[i].positive && !(number.value > 0.0))) {
            showWarning(loadMessage(fields[i].form));
            const plat::HWND field = plat::GetDlgItem(dialog, fields[i].id);
            // While the examples are in use the number fields are disabled and cannot take the
            // focus, so the dialog gets it instead.
            plat::SetFocus(plat::IsWindowEnabled(field) ? field : dialog);
            return false;
        }
        values[i] = number.value;
    }
    return true;
}

// The field's text without the blanks around it.
std::string fieldText(plat::HWND dialog, int id) {
    std::string text(maxPlaceTextLength + 64, '\0');
    const int length = plat::GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Reads the three fields in full precision (Deep Zoom on). A field left as
// shown keeps the place's value; one that holds no number in the C
// conventions, or a width not above 0 or below 1e-4000, is refused as in readFields.
bool readPlace(plat::HWND dialog, Place& out) {
    const Place now = currentPlace(program());
    const std::array<std::string, 3> shown = placeTexts(now);
    const std::array<const BigReal*, 3> kept = {&now.centreRe, &now.centreIm, &now.width};
    std::array<BigReal*, 3> values = {&out.centreRe, &out.centreIm, &out.width};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string text = fieldText(dialog, fields[i].id);
        std::optional<BigReal> number = text == shown[i] ? std::optional<BigReal>(*kept[i]) : readBigDecimal(text);
        if (number && fields[i].positive && !isPlaceWidth(*number)) number.reset();
        if (!number) {
            showWarning(loadMessage(fields[i].form));
            const plat::HWND field = plat::GetDlgItem(dialog, fields[i].id);
            plat::SetFocus(plat::IsWindowEnabled(field) ? field : dialog);
            return false;
        }
        *values[i] = std::move(*number);
    }
    return true;
}

void ok(plat::HWND dialog) {
    Program& p = program();
    PictureSettings& s = p.settings;
    if (p.deep.on) {
        Place place;
        if (!readPlace(dialog, place)) return;
        setPlace(p, place);
    } else {
        std::array<double, 3> values{};
        if (!readFields(dialog, values)) return;
        s.centreRe = values[0];
        s.centreIm = values[1];
        s.areaWidth = values[2];
    }
    if (plat::IsDlgButtonChecked(dialog, ids::examples) == plat::BST_CHECKED) {
        const int example = selectedExample(dialog);
        if (example < 0) {
            showWarning(loadMessage(strings::noListElementSelected));
            plat::SetFocus(dialog);
            return;
        }
        useExampleArea(s, exampleAreas[static_cast<std::size_t>(example)]);
        if (p.deep.on) {
            setPlace(p, Place::ofSettings(s));
            setIterationBound(p, s.iterations);
        }
    }
    plat::EndDialog(dialog, 1);
}

plat::DialogTemplate areaTemplate() {
    using namespace plat;
    return modalDialog("Area", 20, 20, 287, 126,
                       {
                           control(STATIC, "Center", 101, 80, 6, 25, 8, styles::label),
                           control(STATIC, "Real coordinate", 102, 10, 19, 81, 8, styles::label),
                           control(EDIT, "", ids::centreRe, 101, 18, 101, 12, styles::numberEdit),
                           control(STATIC, "Imaginary coordinate", 103, 10, 33, 81, 8, styles::label),
                           control(EDIT, "", ids::centreIm, 101, 34, 101, 12, styles::numberEdit),
                           control(STATIC, "Width", 104, 79, 62, 35, 8, styles::label),
                           control(STATIC, "Real coordinate", 106, 13, 73, 81, 8, styles::label),
                           control(EDIT, "", ids::width, 102, 73, 99, 12, styles::numberEdit),
                           control(BUTTON, "Examples", ids::examples, 226, 17, 46, 10, BS_AUTOCHECKBOX | WS_TABSTOP),
                           control(LISTBOX, "", ids::exampleList, 225, 32, 48, 76,
                                   LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                           okButton("OK", 75, 106, 40, 14),
                           cancelButton("Cancel", 171, 106, 40, 14),
                       });
}

}  // namespace

plat::BOOL areaDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM) {
    switch (message) {
        case plat::WM_INITDIALOG:
            init(dialog);
            return plat::FALSE;
        case plat::WM_COMMAND:
            switch (static_cast<int>(wParam)) {
                case ids::examples:
                    enableExamples(dialog, plat::IsDlgButtonChecked(dialog, ids::examples) == plat::BST_CHECKED);
                    return plat::TRUE;
                case ids::exampleList:
                    if (const int example = selectedExample(dialog); example >= 0) {
                        const ExampleArea& e = exampleAreas[static_cast<std::size_t>(example)];
                        showArea(dialog, e.centreRe, e.centreIm, e.areaWidth);
                    }
                    return plat::TRUE;
                default:
                    return okOrCancel(dialog, static_cast<int>(wParam), ok);
            }
        default:
            return plat::FALSE;
    }
}

const DialogDefinition areaDialog{"AREA", areaTemplate, areaDialogProc};

}  // namespace spiralux
