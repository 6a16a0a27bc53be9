/*
 * Mirrors one dialog of the platform's window model as a QDialog whose child widgets stand for the
 * dialog's controls. The model is the authority: syncFromModel() and syncControls() copy its
 * titles, rectangles, texts, states and focus onto the Qt widgets. Input on a control goes the
 * other way, from a Qt signal or the event filter through deliver() into a view:: call, after
 * which the controls are synced again, so a change the program refused disappears from the screen.
 * Signal blockers and the applyingFocus_ flag keep changes that come from the model from being
 * reported back as user input.
 */
#include "platform/qt/dialog_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <optional>

#include "platform/backend_view.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/qt/qt_backend_impl.h"
#include "platform/qt/resource_image.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace plat::qt {

namespace {

// The size is passed along, so the text need not end in a zero byte and may be empty.
QString fromModel(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A static's text shows '&' as the mark of a mnemonic; "&&" is an ampersand.
QString withoutMnemonics(const QString& text) {
    QString out;
    out.reserve(text.size());
    // At an '&' the index moves on to the next character, which is taken as it is: "&File" gives
    // "File" and "A && B" gives "A & B". Pairs are consumed from the left, so "&&&x" gives "&x". A
    // lone '&' at the end of the text is dropped.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) out += QLatin1Char('&');
            ++i;
            if (i < text.size() && text[i] != QLatin1Char('&')) out += text[i];
            continue;
        }
        out += text[i];
    }
    return out;
}

// This bit lies outside the 0x1F mask that makeWidget() uses for the static's type, so it can be
// combined with an alignment; syncControl() tests it to decide whether '&' is shown literally.
constexpr DWORD SS_NOPREFIX = 0x0080;

// A black rectangle outline with a transparent inside.
class BlackFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(Qt::black);
        // With a one-pixel pen drawRect() covers one pixel more than the width and height it is
        // given, so without the adjustment the right and bottom edges would fall outside the
        // widget. A 10 by 6 widget passes 9 by 5.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// Direction keys map by meaning and not by the bar's orientation: Left and Up are both a line up.
// An empty result tells eventFilter() to leave the key to the widget.
std::optional<WORD> scrollKey(int key) {
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            return SB_LINEUP;
        case Qt::Key_Right:
        case Qt::Key_Down:
            return SB_LINEDOWN;
        case Qt::Key_PageUp:
            return SB_PAGEUP;
        case Qt::Key_PageDown:
            return SB_PAGEDOWN;
        case Qt::Key_Home:
            return SB_TOP;
        case Qt::Key_End:
            return SB_BOTTOM;
        default:
            return std::nullopt;
    }
}

// A RECT holds edges while QRect takes a size: edges 10, 20, 110, 45 become a 100 by 25 rectangle
// at (10, 20). An inverted RECT gives a size of zero rather than a negative one.
QRect toQRect(const RECT& r) {
    return QRect(r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
}

}  // namespace

DialogWindow::DialogWindow(QtBackend& backend, HWND dialog, QWidget* parent)
    : QDialog(parent), backend_(backend), hwnd_(dialog) {
    setModal(false);  // the layer's own modal loop runs it
    setFont(backend.dialogFont());
    // Without tracking Qt reports moves only while a button is held, and the model would miss
    // plain pointer moves.
    setMouseTracking(true);
    setSizeGripEnabled(false);
    const view::WindowInfo info = view::windowInfo(dialog);
    // CustomizeWindowHint turns off the default title bar buttons, so a close button appears only
    // when the model's dialog has WS_SYSMENU.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (info.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    // The signal covers the whole application, so focusMoved() has to sort out widgets of other
    // windows. Naming this dialog as the context ends the connection when the dialog is destroyed.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    syncFromModel();
}

// The result points into controls_, or is nullptr for an unknown control. Do not keep it across a
// call that may add or remove controls; keep the HWND and look it up again.
DialogWindow::Control* DialogWindow::find(HWND control) {
    auto it = std::find_if(controls_.begin(), controls_.end(), [&](const Control& c) { return c.hwnd == control; });
    return it == controls_.end() ? nullptr : &*it;
}

const DialogWindow::Control* DialogWindow::find(HWND control) const {
    auto it = std::find_if(controls_.begin(), controls_.end(), [&](const Control& c) { return c.hwnd == control; });
    return it == controls_.end() ? nullptr : &*it;
}

QWidget* DialogWindow::controlWidget(HWND control) const {
    const Control* c = find(control);
    return c ? c->widget.data() : nullptr;
}

// Adding a control twice, or one the model no longer has, does nothing. The order matters:
// makeWidget() settles the kind, connectSignals() chooses the signals by that kind, and
// syncControl() then fills in the state that makeWidget() leaves out.
void DialogWindow::addControl(HWND control) {
    if (find(control)) return;
    const view::WindowInfo info = view::windowInfo(control);
    if (!info.exists) return;
    // Label is only a placeholder here; makeWidget() sets the kind on each of its paths.
    controls_.push_back(Control{control, Kind::Label, nullptr});
    Control& c = controls_.back();
    c.widget = makeWidget(c, info.className, info.style, info.title);
    // The filter sees the control's events before the widget does, which lets the dialog claim
    // Enter, Escape and the scroll bar input.
    c.widget->installEventFilter(this);
    connectSignals(c);
    syncControl(c);
}

void DialogWindow::removeControl(HWND control) {
    auto it = std::find_if(controls_.begin(), controls_.end(), [&](const Control& c) { return c.hwnd == control; });
    if (it == controls_.end()) return;
    if (QWidget* w = it->widget.data()) {
        // Deletion waits for the event loop, so the widget is hidden at once. With the entry
        // erased as well, a handler that looks the control up later finds nothing and returns.
        w->hide();
        w->deleteLater();  // its own handler may be the one running
    }
    controls_.erase(it);
}

// Creates the widget for a window class and style and records its kind in c. The dialog is the Qt
// parent and so owns the widget. The class name is upper-cased first, so its spelling in the
// resources may vary in case.
QWidget* DialogWindow::makeWidget(Control& c, const std::string& className, DWORD style, const std::string& text) {
    const QString cls = QString::fromStdString(className).toUpper();
    const QString label = fromModel(text);
    if (cls == QLatin1String(BUTTON)) {
        // The low four bits hold the button's type. Types not listed become push buttons; whether
        // one is the default button comes from the model in syncControl().
        switch (style & 0x0F) {
            case BS_CHECKBOX:
            case BS_AUTOCHECKBOX:
                c.kind = Kind::CheckBox;
                return new QCheckBox(label, this);
            case BS_RADIOBUTTON:
            case BS_AUTORADIOBUTTON: {
                c.kind = Kind::RadioButton;
                auto* radio = new QRadioButton(label, this);
                radio->setAutoExclusive(false);  // the model keeps the group
                return radio;
            }
            case BS_GROUPBOX: {
                c.kind = Kind::GroupBox;
                auto* group = new QGroupBox(label, this);
                // A group box covers the controls it surrounds. Letting the mouse through and
                // lowering it beneath its siblings keeps it from taking their clicks or painting
                // over them, even when it was created after them.
                group->setAttribute(Qt::WA_TransparentForMouseEvents);
                group->lower();
                return group;
            }
            default: {
                c.kind = Kind::PushButton;
                auto* button = new QPushButton(label, this);
                // Enter goes to the model, which knows the default button.
                button->setAutoDefault(false);
                return button;
            }
        }
    }
    if (cls == QLatin1String(EDIT)) {
        c.kind = Kind::Edit;
        auto* edit = new QLineEdit(label, this);
        if (style & ES_READONLY) {
            // A value shown, not typed: it looks like the dialog behind it and takes no focus.
            edit->setReadOnly(true);
            edit->setFocusPolicy(Qt::NoFocus);
            QPalette shown = edit->palette();
            shown.setColor(QPalette::Base, shown.color(QPalette::Window));
            edit->setPalette(shown);
        }
        edit->setFrame((style & WS_BORDER) != 0);
        // The low two bits hold the alignment; whatever is neither centre nor right is aligned
        // left.
        const DWORD align = style & 0x03;
        edit->setAlignment((align == ES_CENTER  ? Qt::AlignHCenter
                            : align == ES_RIGHT ? Qt::AlignRight
                                                : Qt::AlignLeft) |
                           Qt::AlignVCenter);
        return edit;
    }
    if (cls == QLatin1String(LISTBOX)) {
        c.kind = Kind::List;
        auto* list = new QListWidget(this);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setUniformItemSizes(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        if (!(style & WS_BORDER)) list->setFrameShape(QFrame::NoFrame);
        return list;
    }
    if (cls == QLatin1String(SCROLLBAR)) {
        c.kind = Kind::ScrollBar;
        auto* bar = new QScrollBar((style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, this);
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->setContextMenuPolicy(Qt::NoContextMenu);  // its entries would move the thumb behind the model's back
        // The step sizes do not reach the program: scrollAction() reports only that a line or page
        // step was asked for, and the program chooses the new position.
        bar->setSingleStep(1);
        bar->setPageStep(1);
        return bar;
    }
    // STATIC, and anything else shown as a label. Statics let the mouse
    // through to the dialog, which the program's palette strips rely on.
    QWidget* widget = nullptr;
    // The low five bits hold the static's type. They are read as frame or icon only for the STATIC
    // class, since the same bits mean something else in other classes.
    const DWORD type = style & 0x1F;
    if (cls == QLatin1String(STATIC) && type == SS_BLACKFRAME) {
        c.kind = Kind::Frame;
        widget = new BlackFrame(this);
    } else if (cls == QLatin1String(STATIC) && type == SS_ICON) {
        c.kind = Kind::Icon;
        auto* icon = new QLabel(this);
        // For an icon the control's text names the picture. When no image is found the label stays
        // empty.
        const QImage image = programIcon(text);
        if (!image.isNull()) icon->setPixmap(QPixmap::fromImage(image));
        widget = icon;
    } else {
        c.kind = Kind::Label;
        auto* l = new QLabel(this);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        const Qt::Alignment h = type == SS_CENTER  ? Qt::AlignHCenter
                                : type == SS_RIGHT ? Qt::AlignRight
                                                   : Qt::AlignLeft;
        l->setAlignment(h | Qt::AlignTop);
        widget = l;
    }
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

// The path from a control's signal to the model: make the control the focused one if it still
// exists, run the call, then sync all controls. The call runs before this returns, so it may
// capture locals by reference. For example, Qt has already toggled a clicked check box; if the
// program leaves it unchecked in the model, the sync clears it again.
template <class F>
void DialogWindow::deliver(HWND control, F&& call) {
    {
        QtBackend::Delivery delivery(backend_);
        if (!view::controlState(control).focused && view::windowInfo(control).exists) {
            // What the user works with has the focus, before it reports anything.
            view::focusChanged(control);
        }
        call();
    }
    syncControls();  // the procedure may have changed any control, or refused the change
}

void DialogWindow::connectSignals(Control& c) {
    // The handlers capture the HWND by value because c is an entry of controls_, which can move or
    // vanish long before a signal arrives.
    const HWND h = c.hwnd;
    switch (c.kind) {
        case Kind::PushButton:
        case Kind::CheckBox:
        case Kind::RadioButton: {
            auto* button = static_cast<QAbstractButton*>(c.widget.data());
            QObject::connect(button, &QAbstractButton::clicked, this,
                             [this, h] { deliver(h, [h] { view::buttonClicked(h); }); });
            break;
        }
        case Kind::Edit: {
            auto* edit = static_cast<QLineEdit*>(c.widget.data());
            // textEdited is emitted for the user's typing and not for setText(), so text that the
            // model sets does not come back as an edit.
            QObject::connect(edit, &QLineEdit::textEdited, this, [this, h](const QString& text) {
                const std::string bytes = text.toUtf8().toStdString();
                deliver(h, [h, &bytes] { view::editChanged(h, bytes); });
            });
            break;
        }
        case Kind::List: {
            auto* list = static_cast<QListWidget*>(c.widget.data());
            QObject::connect(list, &QListWidget::itemSelectionChanged, this, [this, h, list] {
                const QList<QListWidgetItem*> selected = list->selectedItems();
                // Row -1 reports that nothing is selected.
                const int row = selected.isEmpty() ? -1 : list->row(selected.front());
                deliver(h, [h, row] { view::listSelected(h, row, false); });
            });
            QObject::connect(list, &QListWidget::itemDoubleClicked, this, [this, h, list](QListWidgetItem* item) {
                const int row = list->row(item);
                deliver(h, [h, row] { view::listSelected(h, row, true); });
            });
            break;
        }
        case Kind::ScrollBar: {
            auto* bar = static_cast<QScrollBar*>(c.widget.data());
            QObject::connect(bar, &QAbstractSlider::actionTriggered, this,
                             [this, h](int action) { scrollAction(h, action); });
            // Remembering the position at the press gives thumbReleased() a valid value even when
            // the thumb is let go without being dragged.
            QObject::connect(bar, &QAbstractSlider::sliderPressed, this, [this, h, bar] {
                if (Control* ctl = find(h)) ctl->trackPosition = bar->sliderPosition();
            });
            QObject::connect(bar, &QAbstractSlider::sliderReleased, this, [this, h] { thumbReleased(h); });
            break;
        }
        default:
            break;
    }
}

// Translates Qt's slider actions into scroll codes. The thumb position is filled in only for a
// slider move and is 0 for the other codes.
void DialogWindow::scrollAction(HWND h, int action) {
    Control* c = find(h);
    if (!c) return;
    auto* bar = static_cast<QScrollBar*>(c->widget.data());
    if (!bar) return;
    WORD code = 0;
    int thumb = 0;
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            code = SB_LINEDOWN;
            break;
        case QAbstractSlider::SliderSingleStepSub:
            code = SB_LINEUP;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = SB_PAGEDOWN;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = SB_PAGEUP;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = SB_TOP;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = SB_BOTTOM;
            break;
        case QAbstractSlider::SliderMove:
            // Dragging tracks; any other move of the slider is a final position.
            thumb = bar->sliderPosition();
            code = bar->isSliderDown() ? SB_THUMBTRACK : SB_THUMBPOSITION;
            // Must be stored before deliver(), whose sync puts the bar back to the model's
            // position. Dragging to 37 sends SB_THUMBTRACK with 37 and keeps 37 for the release.
            c->trackPosition = thumb;
            break;
        default:
            return;
    }
    // Qt has moved sliderPosition already (value() is still the old one) and
    // applies it after this handler; syncing from the model puts it back, so
    // that only the program's SetScrollPos moves the thumb.
    deliver(h, [h, code, thumb] { view::scrolled(h, code, thumb); });
}

// Ends a drag with the final position. It is read from trackPosition and not from the bar, because
// the sync after the last tracking message may have moved the bar back.
void DialogWindow::thumbReleased(HWND h) {
    Control* c = find(h);
    if (!c) return;
    const int thumb = c->trackPosition;
    deliver(h, [h, thumb] { view::scrolled(h, SB_THUMBPOSITION, thumb); });
}

void DialogWindow::focusMoved(QWidget* now) {
    // A null widget means that no widget of the application has the focus now; the model keeps its
    // focused control in that case.
    if (applyingFocus_ || !now) return;
    // The focus may sit on a widget inside a control, so the search climbs the parents until it
    // meets a known control. It ends without effect at the dialog itself or, for a widget of
    // another window, at the top of that window.
    for (QWidget* w = now; w && w != this; w = w->parentWidget()) {
        for (const Control& c : controls_) {
            if (c.widget.data() != w) continue;
            if (view::controlState(c.hwnd).focused) return;
            QtBackend::Delivery delivery(backend_);
            view::focusChanged(c.hwnd);
            return;
        }
    }
}

// Brings the dialog window itself in line with the model: title, size, position and enabled state.
// Nothing changes once the model's window is gone.
void DialogWindow::syncFromModel() {
    const view::WindowInfo info = view::windowInfo(hwnd_);
    if (!info.exists) return;
    const QString title = fromModel(info.title);
    if (windowTitle() != title) setWindowTitle(title);
    const QSize client(std::max(0, info.client.right - info.client.left),
                       std::max(0, info.client.bottom - info.client.top));
    // setFixedSize() sets the minimum and maximum as well, so all three are compared to skip the
    // call when nothing has changed.
    if (size() != client || minimumSize() != client || maximumSize() != client) setFixedSize(client);
    const QPoint at(info.rect.left, info.rect.top);
    // move() places the window's frame, so a visible window is compared by its frame's corner.
    // Comparing the client corner would find a difference each time, by the height of the title
    // bar.
    if ((isVisible() ? frameGeometry().topLeft() : pos()) != at) move(at);
    // The QDialog itself is not disabled. The flag reaches the controls through syncControls() and
    // stops mouse input in deliverMouse().
    if (enabled_ != info.enabled) {
        enabled_ = info.enabled;
        syncControls();
    }
}

void DialogWindow::syncControls() {
    for (Control& c : controls_) syncControl(c);
}

void DialogWindow::syncControl(HWND control) {
    if (Control* c = find(control)) syncControl(*c);
}

// Copies one control's state from the model to its widget, writing only what differs. It runs
// after each delivered input, so needless writes would disturb what the user is doing.
void DialogWindow::syncControl(Control& c) {
    QWidget* w = c.widget.data();
    if (!w) return;
    const view::WindowInfo info = view::windowInfo(c.hwnd);
    if (!info.exists) return;
    const view::ControlState state = view::controlState(c.hwnd);
    // Without this the setters below would emit signals that connectSignals() hands to the model
    // as user input.
    const QSignalBlocker blocker(w);
    const QString text = fromModel(info.title);

    QRect r = toQRect(info.rect);
    if (c.kind == Kind::Icon) r.setSize(w->sizeHint().expandedTo(QSize(1, 1)));  // an icon takes its own size
    if (w->geometry() != r) w->setGeometry(r);
    // A control is usable only when both it and its dialog are enabled in the model.
    w->setEnabled(info.enabled && enabled_);

    switch (c.kind) {
        case Kind::PushButton: {
            auto* button = static_cast<QPushButton*>(w);
            if (button->text() != text) button->setText(text);
            if (button->isDefault() != state.isDefaultButton) button->setDefault(state.isDefaultButton);
            break;
        }
        case Kind::CheckBox:
        case Kind::RadioButton: {
            auto* button = static_cast<QAbstractButton*>(w);
            if (button->text() != text) button->setText(text);
            if (button->isChecked() != state.checked) button->setChecked(state.checked);
            break;
        }
        case Kind::GroupBox: {
            auto* group = static_cast<QGroupBox*>(w);
            if (group->title() != text) group->setTitle(text);
            break;
        }
        case Kind::Edit: {
            auto* edit = static_cast<QLineEdit*>(w);
            // The comparison matters while typing: setText() moves the cursor to the end and
            // clears the undo history, even when the text is the same.
            if (edit->text() != text) edit->setText(text);
            break;
        }
        case Kind::Label: {
            auto* label = static_cast<QLabel*>(w);
            const QString shown = (info.style & SS_NOPREFIX) ? text : withoutMnemonics(text);
            if (label->text() != shown) label->setText(shown);
            break;
        }
        case Kind::List: {
            auto* list = static_cast<QListWidget*>(w);
            // The selection model is an object of its own with its own signals, which the blocker
            // on the list does not stop.
            const QSignalBlocker selectionBlocker(list->selectionModel());
            // The counts are compared first, so the loop below indexes listItems only within its
            // size. Refilling only on a difference keeps the scroll position.
            bool same = list->count() == static_cast<int>(state.listItems.size());
            for (int i = 0; same && i < list->count(); ++i)
                same = list->item(i)->text() == fromModel(state.listItems[static_cast<std::size_t>(i)]);
            if (!same) {
                list->clear();
                for (const std::string& item : state.listItems) list->addItem(fromModel(item));
            }
            // A selection outside the list, such as -1, means none. The row and its selected mark
            // are both checked because an item can be the current one without being selected.
            if (state.listSelection >= 0 && state.listSelection < list->count()) {
                if (list->currentRow() != state.listSelection || !list->item(state.listSelection)->isSelected())
                    list->setCurrentRow(state.listSelection);
            } else if (!list->selectedItems().isEmpty() || list->currentRow() != -1) {
                list->clearSelection();
                list->setCurrentRow(-1);
            }
            break;
        }
        case Kind::ScrollBar: {
            auto* bar = static_cast<QScrollBar*>(w);
            // The model may hold the limits in either order; 10 and 0 become the range 0 to 10.
            const int lo = std::min(state.scrollMin, state.scrollMax);
            const int hi = std::max(state.scrollMin, state.scrollMax);
            // The range has to come before the position, because setValue() clamps to it. With an
            // old range of 0 to 10, a position of 50 would end up at 10.
            if (bar->minimum() != lo || bar->maximum() != hi) bar->setRange(lo, hi);
            // setValue moves the slider position too.
            if (bar->value() != state.scrollPos || bar->sliderPosition() != state.scrollPos)
                bar->setValue(state.scrollPos);
            break;
        }
        case Kind::Frame:
        case Kind::Icon:
            break;
    }

    // isHidden() is the widget's own flag. isVisible() would also be false for a control that
    // should show while the dialog is not yet on the screen.
    if (w->isHidden() == info.visible) w->setHidden(!info.visible);
    if (state.focused && !w->hasFocus() && w->focusPolicy() != Qt::NoFocus) {
        // setFocus() can trigger focusChanged at once; the flag makes focusMoved() ignore a move
        // that came from the model.
        applyingFocus_ = true;
        w->setFocus(Qt::OtherFocusReason);
        applyingFocus_ = false;
    }
}

void DialogWindow::open() {
    syncFromModel();
    syncControls();
    show();
    raise();
    activateWindow();
    // The focus is applied once more now that the dialog is shown, so that it rests on the model's
    // control and not on one Qt picked while showing the window.
    for (Control& c : controls_) {
        if (c.widget && view::controlState(c.hwnd).focused) {
            applyingFocus_ = true;
            c.widget->setFocus(Qt::OtherFocusReason);
            applyingFocus_ = false;
        }
    }
}

void DialogWindow::flushPaint() {
    const QRect r = dirty_.take();
    // update() only schedules the repaint; the drawing is done later in paintEvent().
    if (!r.isEmpty()) update(r);
}

// Passes Enter or Escape to the model and returns false for other keys. It does not sync the
// controls, so both key handlers do that after calling it.
bool DialogWindow::dialogKey(int key) {
    QtBackend::Delivery delivery(backend_);
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            view::enterPressed(hwnd_);
            break;
        case Qt::Key_Escape:
            view::escapePressed(hwnd_);
            break;
        default:
            return false;
    }
    return true;
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter and Escape in any control are the dialog's keys, as in the model.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        // Enter on the numeric keypad carries the keypad modifier, which is masked out so that it
        // counts as plain. Shift+Enter does not, and goes on to the widget.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) && plain) {
            dialogKey(k);
            syncControls();
            // Returning true keeps the key from the widget and from QDialog, whose own handling of
            // Escape would close the window without asking the model.
            return true;
        }
        // A scroll bar's keys, as a scroll bar control reports them (Qt
        // would turn the arrows of a horizontal bar the other way round).
        if (std::optional<WORD> code = scrollKey(k)) {
            for (const Control& c : controls_) {
                // Only the scroll bar that received the key matches. In a list or an edit field
                // the loop finds nothing and the arrow keys keep their usual effect.
                if (c.widget.data() != watched || c.kind != Kind::ScrollBar) continue;
                // The handle is copied because the program may remove controls during deliver(); c
                // must not be used after that, hence the immediate return.
                const HWND h = c.hwnd;
                deliver(h, [h, code] { view::scrolled(h, *code, 0); });
                return true;
            }
        }
    }
    // A wheel notch over a scroll bar is a line up or down.
    if (event->type() == QEvent::Wheel) {
        const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
        // The vertical turn wins, and a sideways turn counts only when there is no vertical one.
        const int steps = delta.y() != 0 ? delta.y() : delta.x();
        for (const Control& c : controls_) {
            if (c.widget.data() != watched || c.kind != Kind::ScrollBar) continue;
            // An event without movement is still consumed, so that Qt's scroll bar does not handle
            // it.
            if (steps == 0) return true;
            const HWND h = c.hwnd;
            // Only the sign matters: a delta of -120, towards the user, gives SB_LINEDOWN and 120
            // gives SB_LINEUP.
            const WORD code = steps < 0 ? SB_LINEDOWN : SB_LINEUP;
            deliver(h, [h, code] { view::scrolled(h, code, 0); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Gets the keys pressed while the dialog itself has the focus, and those a control passed on. The
// base class is not called, since it would act on Enter and Escape itself.
void DialogWindow::keyPressEvent(QKeyEvent* event) {
    const int k = event->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
        dialogKey(k);
        syncControls();
        return;
    }
    event->ignore();
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the Qt window open; whether the dialog closes is left to the
    // model's handling of Escape.
    event->ignore();
    // The close button of a dialog with a system menu is Cancel.
    if (view::windowInfo(hwnd_).style & WS_SYSMENU) dialogKey(Qt::Key_Escape);
}

void DialogWindow::paintEvent(QPaintEvent* event) { paintSurface(*this, hwnd_, event->rect()); }

// Besides clicks on the bare dialog, the four mouse handlers get those on statics and group boxes,
// which are transparent to the mouse.
void DialogWindow::mousePressEvent(QMouseEvent* event) { deliverMouse(event); }
void DialogWindow::mouseReleaseEvent(QMouseEvent* event) { deliverMouse(event); }
void DialogWindow::mouseDoubleClickEvent(QMouseEvent* event) { deliverMouse(event); }
void DialogWindow::mouseMoveEvent(QMouseEvent* event) { deliverMouse(event); }

void DialogWindow::deliverMouse(QMouseEvent* event) {
    // This check is needed because a dialog disabled in the model still receives Qt's mouse
    // events.
    if (!enabled_) return;
    std::optional<MouseMessage> m = mouseMessage(*event);
    // An event that has no matching window message is dropped.
    if (!m) return;
    QtBackend::Delivery delivery(backend_);
    view::mouseInput(hwnd_, m->message, m->x, m->y, m->keys);
}

}  // namespace plat::qt
