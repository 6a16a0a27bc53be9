// Dialogs in Qt: native controls at the template's places, the user's work
// at them reaching the dialog procedure as notifications, the model keeping
// the last word over every control; message boxes and the save dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstring>

#include "platform/dialogs.h"
#include "platform/qt/save_dialog.h"
#include "tests/support/qt_fixture.h"

namespace plat::qttest {
namespace {

constexpr int idAuto = 100, idPlain = 101, idGroup = 110, idRadioOne = 111, idRadioTwo = 112, idLabel = 120,
              idEdit = 121, idFixed = 122, idFrame = 130, idIcon = 131, idVertical = 140, idHorizontal = 141,
              idList = 150, idAsk = 160;
// Differs from IDCANCEL and from the -2 that runDialog uses, so a result of 77 proves that the
// procedure itself ended the dialog.
constexpr int cancelledResult = 77;
constexpr int stripHeight = 20;  // pixels of the dialog's own painting at its top

DialogTemplate everyControl() {
    DialogTemplate t;
    t.caption = "Every control";
    t.x = 10;
    t.y = 10;
    t.cx = 220;
    t.cy = 150;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    auto add = [&](const char* cls, const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
        t.controls.push_back(ControlTemplate{cls, text, id, x, y, cx, cy, style});
    };
    add(BUTTON, "Options", idGroup, 4, 20, 100, 52, BS_GROUPBOX);
    add(BUTTON, "&Auto check", idAuto, 10, 30, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP);
    add(BUTTON, "Plain check", idPlain, 10, 42, 80, 10, BS_CHECKBOX | WS_TABSTOP);
    // WS_GROUP starts a group here, and the next one, on the label below, ends it. The two radio
    // buttons in between therefore exclude each other.
    add(BUTTON, "Radio &one", idRadioOne, 10, 54, 40, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP);
    add(BUTTON, "Radio two", idRadioTwo, 55, 54, 40, 10, BS_AUTORADIOBUTTON);
    add(STATIC, "&Name:", idLabel, 110, 20, 30, 8, SS_LEFT | WS_GROUP);
    add(EDIT, "", idEdit, 140, 18, 70, 12, ES_LEFT | WS_BORDER | WS_TABSTOP);
    add(EDIT, "fixed", idFixed, 140, 34, 70, 12, ES_READONLY | ES_CENTER | WS_BORDER);
    add(STATIC, "", idFrame, 110, 50, 40, 20, SS_BLACKFRAME);
    // For an SS_ICON control the text is not shown; it names the icon resource to draw.
    add(STATIC, "TestIcon", idIcon, 160, 50, 18, 20, SS_ICON);
    add(SCROLLBAR, "", idVertical, 200, 50, 10, 40, SBS_VERT | WS_TABSTOP);
    add(SCROLLBAR, "", idHorizontal, 4, 78, 100, 10, SBS_HORZ | WS_TABSTOP);
    add(LISTBOX, "", idList, 110, 76, 60, 40, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP);
    add(BUTTON, "OK", IDOK, 20, 130, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP);
    add(BUTTON, "Cancel", IDCANCEL, 70, 130, 40, 14, BS_PUSHBUTTON | WS_TABSTOP);
    add(BUTTON, "&Ask", idAsk, 120, 130, 40, 14, BS_PUSHBUTTON | WS_TABSTOP);
    return t;
}

// The message as the procedure got it. For WM_COMMAND wParam is the control's id and the high word
// of lParam the notification code; for scrolling wParam is the scroll code, and lParam holds the
// thumb position in its low word and the bar's handle in its high word.
struct DialogEvent {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The dialog procedure is a plain function without room for a test's own data, so the log, the
// dialog's handle and the box's answer are kept in statics. They outlast a test, and SetUp has to
// clear them.
std::vector<DialogEvent>& events() {
    static std::vector<DialogEvent> log;
    return log;
}
HWND& runningDialog() {
    static HWND dialog{};
    return dialog;
}
int& boxAnswer() {
    static int answer = 0;
    return answer;
}

// Records everything; moves a scroll bar only for line-down and a final
// thumb position; ignores OK; Cancel ends the dialog; Ask asks a question.
BOOL everyControlProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before it is handled, so that messages raised while handling this one stand after
    // it in the log.
    events().push_back(DialogEvent{message, wParam, lParam});
    switch (message) {
        case WM_INITDIALOG:
            runningDialog() = dialog;
            for (int id : {idVertical, idHorizontal}) {
                SetScrollRange(GetDlgItem(dialog, id), SB_CTL, 0, 100, FALSE);
                // Starting at 10 in a range of 0 to 100 leaves room both ways, so that a step, a
                // page or a jump to either end would show if the bar moved by itself.
                SetScrollPos(GetDlgItem(dialog, id), SB_CTL, 10, FALSE);
            }
            for (const char* item : {"alpha", "beta", "gamma"})
                SendDlgItemMessage(dialog, idList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            SetDlgItemText(dialog, idEdit, "start");
            return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(dialog, &ps);
            HBRUSH brush = CreateSolidBrush(RGB(200, 30, 60));
            // The strip is wider than the part the painting test samples, and its height is the
            // one that test uses.
            RECT strip{0, 0, 300, stripHeight};
            FillRect(dc, &strip, brush);
            DeleteObject(brush);
            EndPaint(dialog, &ps);
            return TRUE;
        }
        case WM_VSCROLL:
        case WM_HSCROLL: {
            // A handle fits into 16 bits here, so the bar can be found again from the high word of
            // lParam.
            HWND bar{static_cast<std::uint16_t>(HIWORD(lParam))};
            if (wParam == SB_LINEDOWN) SetScrollPos(bar, SB_CTL, GetScrollPos(bar, SB_CTL) + 1, TRUE);
            // The low word is read as a signed number, so a position below zero would keep its
            // sign: 0xFFFF is -1.
            if (wParam == SB_THUMBPOSITION) SetScrollPos(bar, SB_CTL, static_cast<std::int16_t>(LOWORD(lParam)), TRUE);
            return TRUE;
        }
        case WM_COMMAND:
            if (wParam == IDCANCEL) EndDialog(dialog, cancelledResult);
            // MessageBox runs a loop of its own and returns once it is answered, so the answer is
            // stored only after the box has closed. OK has no branch here, which leaves the dialog
            // open on Enter.
            if (wParam == idAsk) boxAnswer() = MessageBox(dialog, "Really?", "Ask", MB_YESNO | MB_ICONQUESTION);
            return TRUE;
        default:
            return FALSE;
    }
}

// Returns copies in the order of arrival; a caller can keep them while further messages are logged
// or the log is cleared.
std::vector<DialogEvent> eventsOf(UINT message) {
    std::vector<DialogEvent> out;
    for (const DialogEvent& e : events())
        if (e.message == message) out.push_back(e);
    return out;
}

// WM_COMMAND notifications from one control, as (code) in order.
std::vector<WORD> notifications(int id) {
    std::vector<WORD> codes;
    for (const DialogEvent& e : eventsOf(WM_COMMAND))
        if (static_cast<int>(e.wParam) == id) codes.push_back(HIWORD(e.lParam));
    return codes;
}

// The user presses Escape in the dialog.
void escapePressedByUser(HWND dialog) {
    // Does nothing when the dialog has no window any more, so it may also be called after the
    // dialog has ended.
    if (QDialog* window = qt::dialogWidget(dialog)) QTest::keyClick(window, Qt::Key_Escape);
}

class QtDialogTest : public QtBackendTest {
protected:
    void SetUp() override {
        QtBackendTest::SetUp();
        ResourceTable r = testResources();
        r.dialogs["EVERY"] = everyControl();
        // The dialog is added to the test resources before they are registered; DialogBox finds it
        // by the name "EVERY".
        registerResources(r);
        events().clear();
        runningDialog() = HWND{};
        boxAnswer() = 0;
        owner_ = makeWindow(320, 240);
    }

    // Runs the dialog; `user` works it from inside the modal loop. Whatever
    // happens there, the dialog is ended afterwards, so that nothing hangs.
    int runDialog(std::function<void(HWND)> user) {
        // DialogBox does not return until the dialog ends, so the work is queued first and runs
        // inside the modal loop. By then WM_INITDIALOG has stored the handle. If no dialog came
        // up, the handle is still null and `user` is not called.
        QTimer::singleShot(0, [user] {
            const HWND dialog = runningDialog();
            if (!isNull(dialog)) user(dialog);
            // Reached with the dialog still open when `user` did not close it, for instance
            // because a failed ASSERT left the lambda early. The result is then -2.
            if (IsWindow(dialog)) {
                EndDialog(dialog, -2);
                PostMessage(dialog, WM_NULL, 0, 0);  // the modal loop looks again after a message
            }
        });
        return DialogBox(HINSTANCE{}, "EVERY", owner_, everyControlProc);
    }

    template <class W>
    static W* widget(HWND dialog, int id) {
        // The result is null when the control is shown by another widget class, or by none.
        return dynamic_cast<W*>(qt::controlWidget(GetDlgItem(dialog, id)));
    }

    HWND owner_{};
};

TEST_F(QtDialogTest, ControlsAreNativeWidgetsAtTheirPlaces) {
    struct Case {
        int id;
        const char* kind;
        // Gets the widget as its base class and checks both its real class and the state that the
        // template or WM_INITDIALOG gave it.
        std::function<bool(QWidget*)> isRight;
    };
    const Case cases[] = {
        {idGroup, "group box",
         [](QWidget* w) {
             auto* g = dynamic_cast<QGroupBox*>(w);
             return g && g->title() == "Options";
         }},
        {idAuto, "check box", [](QWidget* w) { return dynamic_cast<QCheckBox*>(w) != nullptr; }},
        {idPlain, "check box", [](QWidget* w) { return dynamic_cast<QCheckBox*>(w) != nullptr; }},
        {idRadioOne, "radio button", [](QWidget* w) { return dynamic_cast<QRadioButton*>(w) != nullptr; }},
        {idLabel, "label without the mnemonic mark",
         [](QWidget* w) {
             auto* l = dynamic_cast<QLabel*>(w);
             // The template's text is "&Name:"; the mark must not be shown.
             return l && l->text() == "Name:";
         }},
        {idEdit, "edit",
         [](QWidget* w) {
             auto* e = dynamic_cast<QLineEdit*>(w);
             // "start" is not in the template: WM_INITDIALOG sets it, so finding it here shows
             // that the model's text has reached the widget.
             return e && !e->isReadOnly() && e->text() == "start";
         }},
        {idFixed, "read-only edit",
         [](QWidget* w) {
             auto* e = dynamic_cast<QLineEdit*>(w);
             return e && e->isReadOnly() && (e->alignment() & Qt::AlignHCenter);
         }},
        {idFrame, "black frame", [](QWidget* w) { return w && w->testAttribute(Qt::WA_TransparentForMouseEvents); }},
        {idIcon, "icon",
         [](QWidget* w) {
             auto* l = dynamic_cast<QLabel*>(w);
             // A pixmap that is not null shows that the name in the control's text led to an icon.
             return l && !l->pixmap().isNull();
         }},
        {idVertical, "vertical scroll bar",
         [](QWidget* w) {
             auto* s = dynamic_cast<QScrollBar*>(w);
             // Again a value from WM_INITDIALOG, which must already show when the dialog becomes
             // visible.
             return s && s->orientation() == Qt::Vertical && s->value() == 10;
         }},
        {idHorizontal, "horizontal scroll bar",
         [](QWidget* w) {
             auto* s = dynamic_cast<QScrollBar*>(w);
             return s && s->orientation() == Qt::Horizontal;
         }},
        {idList, "list box",
         [](QWidget* w) {
             auto* l = dynamic_cast<QListWidget*>(w);
             return l && l->count() == 3 && l->item(2)->text() == "gamma";
         }},
        {IDOK, "default push button",
         [](QWidget* w) {
             auto* b = dynamic_cast<QPushButton*>(w);
             return b && b->isDefault();
         }},
        {IDCANCEL, "push button",
         [](QWidget* w) {
             auto* b = dynamic_cast<QPushButton*>(w);
             return b && !b->isDefault();
         }},
    };
    const int result = runDialog([&](HWND dialog) {
        QDialog* window = qt::dialogWidget(dialog);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Every control"));
        RECT client;
        GetClientRect(dialog, &client);
        // The Qt window has no size of its own to keep: it must match the client area that the
        // model worked out from the template's dialog units.
        EXPECT_EQ(window->size(), QSize(client.right, client.bottom));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.kind);
            QWidget* w = qt::controlWidget(GetDlgItem(dialog, c.id));
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(c.isRight(w));
            EXPECT_TRUE(w->isVisible());
            const view::WindowInfo info = view::windowInfo(GetDlgItem(dialog, c.id));
            if (c.id != idIcon) {
                // The model's rectangle holds edges while QRect takes a width and a height, hence
                // the differences: edges 20 and 100 make a width of 80.
                EXPECT_EQ(w->geometry(), QRect(info.rect.left, info.rect.top, info.rect.right - info.rect.left,
                                               info.rect.bottom - info.rect.top));
            }
        }
        // Dialog units follow the font: a button's text fits the button.
        QPushButton* cancel = widget<QPushButton>(dialog, IDCANCEL);
        EXPECT_LT(cancel->fontMetrics().horizontalAdvance(cancel->text()), cancel->width());
        // Escape leads through IDCANCEL to EndDialog with 77. A failed ASSERT above skips this
        // line, and the result below is then wrong as well.
        escapePressedByUser(dialog);
    });
    EXPECT_EQ(result, cancelledResult);
}

TEST_F(QtDialogTest, ButtonsNotifyAndTheModelDecidesTheirChecks) {
    runDialog([&](HWND dialog) {
        // click() takes the same path as a user's click, signals included, so the layer hears of
        // it and tells the procedure.
        widget<QCheckBox>(dialog, idAuto)->click();
        widget<QCheckBox>(dialog, idPlain)->click();
        widget<QRadioButton>(dialog, idRadioOne)->click();
        widget<QRadioButton>(dialog, idRadioTwo)->click();
        // An automatic check box checks itself; a plain one is the procedure's
        // to check, and this procedure does not.
        EXPECT_EQ(IsDlgButtonChecked(dialog, idAuto), BST_CHECKED);
        EXPECT_TRUE(widget<QCheckBox>(dialog, idAuto)->isChecked());
        // Qt checks the box by itself on a click. The widget must be set back to what the model
        // says, so the model and the widget are both looked at.
        EXPECT_EQ(IsDlgButtonChecked(dialog, idPlain), BST_UNCHECKED);
        EXPECT_FALSE(widget<QCheckBox>(dialog, idPlain)->isChecked());
        // Radio buttons of a group: the last one clicked is the one checked.
        EXPECT_FALSE(widget<QRadioButton>(dialog, idRadioOne)->isChecked());
        EXPECT_TRUE(widget<QRadioButton>(dialog, idRadioTwo)->isChecked());
        EXPECT_EQ(IsDlgButtonChecked(dialog, idRadioOne), BST_UNCHECKED);
        escapePressedByUser(dialog);
    });
    // Exactly one notification each: the first radio button loses its check when the second is
    // clicked, and that must not be reported as another click.
    for (int id : {idAuto, idPlain, idRadioOne, idRadioTwo}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(notifications(id), std::vector<WORD>{BN_CLICKED});
    }
}

TEST_F(QtDialogTest, TypingRaisesChangeNotifications) {
    runDialog([&](HWND dialog) {
        // WM_INITDIALOG has already set the edit's text. Clearing the log leaves only the changes
        // made below to be counted.
        events().clear();
        QLineEdit* edit = widget<QLineEdit>(dialog, idEdit);
        edit->setFocus();
        // The cursor goes to the end with nothing selected, so that the typed characters are added
        // to "start" and do not replace it.
        edit->end(false);
        QTest::keyClicks(edit, "42");
        char text[32] = {};
        GetDlgItemText(dialog, idEdit, text, sizeof text);
        EXPECT_STREQ(text, "start42");
        // Qt's focus has to reach the model too, since a procedure asks GetFocus and knows nothing
        // of widgets.
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, idEdit));
        // A program's change of the text is shown without being reported back.
        SetDlgItemText(dialog, idEdit, "set");
        // Showing the new text changes the widget, which signals that as it does typing. If this
        // were passed on, a fourth EN_CHANGE would stand in the list below.
        EXPECT_EQ(edit->text(), QStringLiteral("set"));
        escapePressedByUser(dialog);
    });
    const std::vector<WORD> codes = notifications(idEdit);
    // Two typed characters, then the program's own change.
    EXPECT_EQ(codes, (std::vector<WORD>{EN_CHANGE, EN_CHANGE, EN_CHANGE}));
}

// One action on a bar and what must come of it: the message, its codes in order, and where the bar
// stands at the end.
struct ScrollCase {
    const char* what;
    int id;
    std::function<void(QScrollBar*)> act;
    UINT message;
    std::vector<WORD> codes;
    int thumb;     // of the last code
    int position;  // the model's position afterwards, which the bar shows
};

TEST_F(QtDialogTest, ScrollBarActionsArriveAsScrollCodes) {
    // The cases share one dialog and run in this order, so positions carry over. The vertical bar
    // goes from 10 to 11, stays there through the actions the procedure ignores, is dragged to 35
    // and ends at 36; the horizontal bar goes from 10 to 11. Moving or removing a case changes
    // what later ones must expect.
    const ScrollCase cases[] = {
        {"down arrow",
         idVertical,
         [](QScrollBar* b) { b->triggerAction(QAbstractSlider::SliderSingleStepAdd); },
         WM_VSCROLL,
         {SB_LINEDOWN},
         0,
         11},
        {"up arrow, ignored by the procedure",
         idVertical,
         [](QScrollBar* b) { b->triggerAction(QAbstractSlider::SliderSingleStepSub); },
         WM_VSCROLL,
         {SB_LINEUP},
         0,
         11},
        {"page down",
         idVertical,
         [](QScrollBar* b) { b->triggerAction(QAbstractSlider::SliderPageStepAdd); },
         WM_VSCROLL,
         {SB_PAGEDOWN},
         0,
         11},
        {"page up",
         idVertical,
         [](QScrollBar* b) { b->triggerAction(QAbstractSlider::SliderPageStepSub); },
         WM_VSCROLL,
         {SB_PAGEUP},
         0,
         11},
        {"to the top",
         idVertical,
         [](QScrollBar* b) { b->triggerAction(QAbstractSlider::SliderToMinimum); },
         WM_VSCROLL,
         {SB_TOP},
         0,
         11},
        {"to the bottom",
         idVertical,
         [](QScrollBar* b) { b->triggerAction(QAbstractSlider::SliderToMaximum); },
         WM_VSCROLL,
         {SB_BOTTOM},
         0,
         11},
        {"dragging the thumb",
         idVertical,
         [](QScrollBar* b) {
             // While the slider is held down, each new position counts as tracking, which makes
             // two SB_THUMBTRACK. Letting go sends SB_THUMBPOSITION with the last position, 35,
             // and this is the code on which the procedure moves the bar.
             b->setSliderDown(true);
             b->setSliderPosition(30);
             b->setSliderPosition(35);
             // Tracking is reported, but only SetScrollPos moves the thumb.
             EXPECT_EQ(b->value(), 11);
             b->setSliderDown(false);
         },
         WM_VSCROLL,
         {SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION},
         35,
         35},
        {"right arrow key on the horizontal bar",
         idHorizontal,
         [](QScrollBar* b) { QTest::keyClick(b, Qt::Key_Right); },
         WM_HSCROLL,
         {SB_LINEDOWN},
         0,
         11},
        {"left arrow key",
         idHorizontal,
         [](QScrollBar* b) { QTest::keyClick(b, Qt::Key_Left); },
         WM_HSCROLL,
         {SB_LINEUP},
         0,
         11},
        {"page down key on the vertical bar",
         idVertical,
         [](QScrollBar* b) { QTest::keyClick(b, Qt::Key_PageDown); },
         WM_VSCROLL,
         {SB_PAGEDOWN},
         0,
         35},
        {"end key", idVertical, [](QScrollBar* b) { QTest::keyClick(b, Qt::Key_End); }, WM_VSCROLL, {SB_BOTTOM}, 0, 35},
        {"a wheel notch down is a line down",
         idVertical,
         [](QScrollBar* b) {
             const QPointF at(b->width() / 2.0, b->height() / 2.0);
             // One notch of a wheel is 120 units of angle, and a negative vertical value turns it
             // towards the user, which is down.
             QWheelEvent wheel(at, b->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             // sendEvent returns after the event was handled, so its codes are in the log when the
             // case is checked.
             QApplication::sendEvent(b, &wheel);
         },
         WM_VSCROLL,
         {SB_LINEDOWN},
         0,
         36},
    };
    runDialog([&](HWND dialog) {
        for (const ScrollCase& c : cases) {
            SCOPED_TRACE(c.what);
            // Cleared for each case, so that the codes compared below come from this action alone.
            events().clear();
            HWND control = GetDlgItem(dialog, c.id);
            QScrollBar* bar = widget<QScrollBar>(dialog, c.id);
            ASSERT_NE(bar, nullptr);
            c.act(bar);
            std::vector<WORD> codes;
            for (const DialogEvent& e : eventsOf(c.message)) {
                // The message must name the bar that was worked with, as this handle is how the
                // procedure finds what to move.
                EXPECT_EQ(HIWORD(e.lParam), handleValue(control));
                codes.push_back(static_cast<WORD>(e.wParam));
            }
            EXPECT_EQ(codes, c.codes);
            // Only the last code's thumb position is compared. The check is skipped when nothing
            // arrived, where back() would have no element to return; the comparison of codes has
            // then failed already.
            if (!codes.empty()) {
                EXPECT_EQ(static_cast<std::int16_t>(LOWORD(eventsOf(c.message).back().lParam)), c.thumb);
            }
            // Three numbers have to agree. Qt keeps the value and the slider's position apart, and
            // an action such as a page down moves the slider first. When the procedure ignores the
            // code, both must be back at the model's position.
            EXPECT_EQ(GetScrollPos(control, SB_CTL), c.position);
            EXPECT_EQ(bar->value(), c.position);
            EXPECT_EQ(bar->sliderPosition(), c.position);
            // The bar worked with holds the focus, as a procedure may ask.
            EXPECT_EQ(GetFocus(), control);
        }
        escapePressedByUser(dialog);
    });
}

TEST_F(QtDialogTest, ListSelectionNotifies) {
    runDialog([&](HWND dialog) {
        QListWidget* list = widget<QListWidget>(dialog, idList);
        // The change of row is made at the widget, so it counts as the user's choice and must
        // reach the model and the procedure.
        list->setCurrentRow(1);
        EXPECT_EQ(SendDlgItemMessage(dialog, idList, LB_GETCURSEL, 0, 0), 1);
        // A double click on the third item, as the window system delivers it.
        const QPoint at = list->visualItemRect(list->item(2)).center();
        // A double click arrives as press, release, double click, release: the second press is
        // replaced by the double click event. The second value is the buttons still down after the
        // event, so it is empty for a release.
        for (auto [type, held] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                                  std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons()},
                                  std::pair{QEvent::MouseButtonDblClick, Qt::MouseButtons(Qt::LeftButton)},
                                  std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons()}}) {
            // The item's rectangle is in the coordinates of the viewport, the inner widget that
            // takes the list's mouse events, so the events go there and not to the list itself.
            QMouseEvent event(type, QPointF(at), QPointF(list->viewport()->mapToGlobal(at)), Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &event);
        }
        EXPECT_EQ(SendDlgItemMessage(dialog, idList, LB_GETCURSEL, 0, 0), 2);
        // The program's selection is shown, not reported.
        SendDlgItemMessage(dialog, idList, LB_SETCURSEL, 0, 0);
        // The program sets row 0 after the double click. Were that reported, LBN_DBLCLK would not
        // be the last code below.
        EXPECT_EQ(list->currentRow(), 0);
        escapePressedByUser(dialog);
    });
    const std::vector<WORD> codes = notifications(idList);
    ASSERT_FALSE(codes.empty());
    // The first code comes from choosing row 1, before any mouse event.
    EXPECT_EQ(codes.front(), LBN_SELCHANGE);
    EXPECT_EQ(codes.back(), LBN_DBLCLK);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), LBN_DBLCLK), 1);
}

TEST_F(QtDialogTest, EnterAndEscapeReachTheProcedureWhichDecides) {
    // Noted inside the lambda and checked after the dialog has ended, when its window can no
    // longer be asked.
    bool stillOpenAfterEnter = false;
    const int result = runDialog([&](HWND dialog) {
        QLineEdit* edit = widget<QLineEdit>(dialog, idEdit);
        QTest::keyClick(edit, Qt::Key_Return);  // OK: this procedure ignores it
        // IsWindow comes first: if Enter had ended the dialog, there might be no widget left to
        // ask.
        stillOpenAfterEnter = IsWindow(dialog) && qt::dialogWidget(dialog)->isVisible();
        // Pressed in the list and not on the dialog's window, so the key has to find its way up
        // from a control.
        QTest::keyClick(widget<QListWidget>(dialog, idList), Qt::Key_Escape);
    });
    EXPECT_TRUE(stillOpenAfterEnter);
    EXPECT_EQ(result, cancelledResult);
    // Enter is the default button's command, Escape is Cancel's.
    EXPECT_EQ(notifications(IDOK), std::vector<WORD>{BN_CLICKED});
    EXPECT_EQ(notifications(IDCANCEL), std::vector<WORD>{BN_CLICKED});
}

TEST_F(QtDialogTest, DialogShowsItsOwnPaintingAndTakesTheMouse) {
    runDialog([&](HWND dialog) {
        // Qt's own events are handled first, then the layer's queue, so that the painting is done
        // before the window is grabbed.
        QApplication::processEvents();
        headless::runUntilIdle();  // the dialog's WM_PAINT
        QDialog* window = qt::dialogWidget(dialog);
        const QImage shown = window->grab(QRect(0, 0, 40, stripHeight)).toImage();
        int red = 0;
        // The mask drops the alpha byte. What is left must be 0xC81E3C, which is the RGB(200, 30,
        // 60) of the procedure's brush. The comparison counts 1 for each match, and all 40 * 20 =
        // 800 pixels have to match, so a control or background showing through the strip fails the
        // test.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) red += (shown.pixel(x, y) & 0xFFFFFFu) == 0xC81E3Cu;
        EXPECT_EQ(red, 40 * stripHeight);
        events().clear();
        const QPoint at(12, 7);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(window->mapToGlobal(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &press);
        // The press may wait in the layer's queue; it is run empty before the log is read.
        headless::runUntilIdle();
        const std::vector<DialogEvent> presses = eventsOf(WM_LBUTTONDOWN);
        ASSERT_EQ(presses.size(), 1u);
        // The low word is x and the high word y, counted from the dialog's client area. Two
        // different numbers are used so that swapped words would show.
        EXPECT_EQ(LOWORD(presses.front().lParam), 12);
        EXPECT_EQ(HIWORD(presses.front().lParam), 7);
        escapePressedByUser(dialog);
    });
}

TEST_F(QtDialogTest, AMessageBoxInsideADialogIsAnswered) {
    runDialog([&](HWND dialog) {
        // The answer has to be queued before the click: click() leads through WM_COMMAND into
        // MessageBox and does not return until the box is closed. The timer then fires inside the
        // box's own loop.
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QStringLiteral("Really?"));
            box->button(QMessageBox::No)->click();
        });
        // When this returns, the procedure has stored the answer, and the dialog is the active one
        // again for Escape.
        widget<QPushButton>(dialog, idAsk)->click();
        escapePressedByUser(dialog);
    });
    EXPECT_EQ(boxAnswer(), IDNO);
}

// ---- Message boxes ---------------------------------------------------------

struct BoxCase {
    const char* what;
    UINT type;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    // The button the test presses, one of those in `buttons`; the result is the matching ID value
    // that MessageBox has to return.
    QMessageBox::StandardButton press;
    int result;
};

TEST_F(QtBackendTest, MessageBoxesShowTheirTypeAndAnswer) {
    const BoxCase cases[] = {
        {"warning", MB_OK | MB_ICONEXCLAMATION, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, IDOK},
        {"information", MB_OK | MB_ICONINFORMATION, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, IDOK},
        {"question, yes", MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Yes, IDYES},
        {"question, no", MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::No, IDNO},
    };
    HWND owner = makeWindow(200, 100);
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The case can be captured by reference because the timer fires while MessageBox is still
        // running, within this turn of the loop.
        QTimer::singleShot(0, [&c, owner] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Caption"));
            EXPECT_EQ(box->text(), QStringLiteral("Two\nlines"));
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->standardButtons(), c.buttons);
            // The box must belong to the window that asked, so that it is modal to that window and
            // stands above it.
            EXPECT_EQ(box->parentWidget(), qt::topLevelWidget(owner));
            // The click closes the box, so it comes after all the checks on it.
            box->button(c.press)->click();
        });
        EXPECT_EQ(MessageBox(owner, "Two\nlines", "Caption", c.type), c.result);
    }
}

// ---- The save dialog -------------------------------------------------------

struct SaveCase {
    const char* what;
    DWORD flags;
    bool asksToReplace;
};

TEST_F(QtBackendTest, SaveDialogOffersTheTypesAndAsksBeforeReplacingOnlyWhenTold) {
    const SaveCase cases[] = {
        {"overwrite prompt", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, true},
        {"no prompt", OFN_HIDEREADONLY, false},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The empty file has to be there for the question to come up. The dialog is asked for a name
    // and writes nothing, so both cases can use the same file.
    const QString existing = folder.filePath(QStringLiteral("picture.bmp"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Choosing a file changes the process's current directory, so the old one is kept to be put
    // back at the end.
    const QString previous = QDir::currentPath();
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        bool asked = false;
        QStringList filters;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<qt::SaveDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypes"));
            ASSERT_NE(types, nullptr);
            for (int i = 0; i < types->count(); ++i) filters << types->itemText(i);
            // The replace question comes once the name was looked at: answer it then.
            auto* answer = new QTimer(dialog);  // owned by the dialog
            // The timer fires again every 5 ms, since the question may come at any moment after
            // Enter. While the save dialog is the active one the cast gives null and nothing
            // happens; without a prompt `asked` stays false.
            QObject::connect(answer, &QTimer::timeout, [&asked] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    asked = true;
                    box->button(QMessageBox::Yes)->click();
                }
            });
            answer->start(5);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileName"));
            ASSERT_NE(name, nullptr);
            // The whole path is typed, so it does not matter which folder the dialog shows at
            // first.
            QTest::keyClicks(name, existing);
            QTest::keyClick(name, Qt::Key_Return);
        });
        char path[256] = {};
        char title[64] = {};
        OPENFILENAME ofn;
        ofn.lStructSize = 72;
        // The filter is a row of pairs, a text and its pattern, each ended by a zero byte; an
        // empty string ends the row. The literal's own final zero supplies that last one.
        ofn.lpstrFilter = "Bitmap Files (*.BMP)\0*.bmp\0";
        ofn.lpstrFile = path;
        // path and title are arrays, so sizeof gives the room they have; with pointers it would
        // give the size of a pointer.
        ofn.nMaxFile = sizeof path;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = sizeof title;
        ofn.Flags = c.flags;
        ASSERT_TRUE(GetSaveFileName(&ofn));
        EXPECT_EQ(filters, QStringList{QStringLiteral("Bitmap Files (*.BMP)")});
        EXPECT_EQ(asked, c.asksToReplace);
        EXPECT_EQ(QString::fromUtf8(path), QFileInfo(existing).absoluteFilePath());
        // The title is the file's name without its folder, while path holds the whole of it.
        EXPECT_STREQ(title, "picture.bmp");
        // Types count from 1, so the only one offered is 1.
        EXPECT_EQ(ofn.nFilterIndex, 1u);
        // The dialog leaves the current directory where the file is.
        EXPECT_EQ(QDir::currentPath(), QFileInfo(existing).absolutePath());
    }
    // The directory is left before the temporary folder is deleted at the end of the test; later
    // tests would otherwise run in a folder that is gone.
    QDir::setCurrent(previous);
}

TEST_F(QtBackendTest, SaveDialogShowsEachTypeOnceAndAddsTheChosenTypesExtension) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString previous = QDir::currentPath();
    struct Case {
        int type;  // the type the user picks, 1-based
        const char* saved;
    };
    for (const Case c : {Case{1, "zoom.bmp"}, Case{2, "zoom.flm"}}) {
        SCOPED_TRACE(c.saved);
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<qt::SaveDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypes"));
            ASSERT_NE(types, nullptr);
            for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
            // The combo box counts from 0 and the types from 1: type 2 is row 1.
            types->setCurrentIndex(c.type - 1);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileName"));
            ASSERT_NE(name, nullptr);
            // The name is typed without an extension, so the dialog has to add one.
            QTest::keyClicks(name, folder.filePath(QStringLiteral("zoom")));
            QTest::keyClick(name, Qt::Key_Return);
        });
        char path[256] = {};
        OPENFILENAME ofn;
        ofn.lStructSize = 72;
        // The second text ends in blanks, and the list expected below has it without them.
        ofn.lpstrFilter = "Bitmap Files (*.BMP)\0*.bmp\0Film File (*.FLM)   \0*.flm\0";
        ofn.lpstrFile = path;
        ofn.nMaxFile = sizeof path;
        // The default extension is "bmp" in both cases. The second still expects "zoom.flm", so
        // the type picked by the user goes before the default.
        ofn.lpstrDefExt = "bmp";
        ASSERT_TRUE(GetSaveFileName(&ofn));
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Bitmap Files (*.BMP)"), QStringLiteral("Film File (*.FLM)")}));
        EXPECT_EQ(QString::fromUtf8(path), QFileInfo(folder.filePath(QString::fromLatin1(c.saved))).absoluteFilePath());
        // The chosen type comes back to the caller, so a program can tell which format was meant
        // without looking at the name.
        EXPECT_EQ(ofn.nFilterIndex, static_cast<DWORD>(c.type));
    }
    // As in the test above, the directory is put back while the temporary folder still exists.
    QDir::setCurrent(previous);
}

}  // namespace
}  // namespace plat::qttest
