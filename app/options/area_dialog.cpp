// The Area dialog: the centre and width of the area drawn, typed or taken
// from the built-in examples.
#include <array>

#include "app/core/decimal_text.h"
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

struct Field {
    int id;
    unsigned form;  // the warning that says what the field accepts
    bool positive;  // only numbers above 0
};
constexpr std::array<Field, 3> fields = {{
    {ids::centreRe, strings::realCoordinateForm, false},
    {ids::centreIm, strings::imaginaryCoordinateForm, false},
    {ids::width, strings::widthForm, true},
}};

void showArea(plat::HWND dialog, double centreRe, double centreIm, double width) {
    plat::SetDlgItemText(dialog, ids::centreRe, fixedDecimals(centreRe, 18).c_str());
    plat::SetDlgItemText(dialog, ids::centreIm, fixedDecimals(centreIm, 18).c_str());
    plat::SetDlgItemText(dialog, ids::width, fixedDecimals(width, 18).c_str());
}

void enableExamples(plat::HWND dialog, bool on) {
    for (const Field& f : fields) plat::EnableWindow(plat::GetDlgItem(dialog, f.id), on ? plat::FALSE : plat::TRUE);
    plat::EnableWindow(plat::GetDlgItem(dialog, ids::exampleList), on ? plat::TRUE : plat::FALSE);
}

int selectedExample(plat::HWND dialog) {
    const auto selection = plat::SendDlgItemMessage(dialog, ids::exampleList, plat::LB_GETCURSEL, 0, 0);
    if (selection < 0 || selection >= static_cast<plat::LRESULT>(exampleAreas.size())) return -1;
    return static_cast<int>(selection);
}

void init(plat::HWND dialog) {
    const PictureSettings& s = program().settings;
    centreOnScreen(dialog);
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
    for (std::size_t i = 0; i < fields.size(); ++i) {
        char text[400];
        plat::GetDlgItemText(dialog, fields[i].id, text, sizeof text);
        const AreaNumber number = readAreaNumber(text);
        if (!number.finite || (fields[i].positive && !(number.value > 0.0))) {
            showWarning(loadMessage(fields[i].form));
            const plat::HWND field = plat::GetDlgItem(dialog, fields[i].id);
            plat::SetFocus(plat::IsWindowEnabled(field) ? field : dialog);
            return false;
        }
        values[i] = number.value;
    }
    return true;
}

void ok(plat::HWND dialog) {
    std::array<double, 3> values{};
    if (!readFields(dialog, values)) return;
    PictureSettings& s = program().settings;
    s.centreRe = values[0];
    s.centreIm = values[1];
    s.areaWidth = values[2];
    if (plat::IsDlgButtonChecked(dialog, ids::examples) == plat::BST_CHECKED) {
        const int example = selectedExample(dialog);
        if (example < 0) {
            showWarning(loadMessage(strings::noListElementSelected));
            plat::SetFocus(dialog);
            return;
        }
        useExampleArea(s, exampleAreas[static_cast<std::size_t>(example)]);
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
