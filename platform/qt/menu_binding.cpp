#include "platform/qt/menu_binding.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "platform/qt/qt_backend_impl.h"

namespace plat::qt {

MenuBinding::MenuBinding(QtBackend& backend, HWND hwnd, QMainWindow& window)
    : backend_(backend), hwnd_(hwnd), window_(window) {}

bool MenuBinding::shown() const { return bar_ && !nodes_.empty(); }

bool MenuBinding::update() {
    std::vector<view::MenuItemView> items = view::menuBar(hwnd_);
    if (bar_ && sameItems(nodes_, items)) {
        mend(nodes_, items);
        apply(nodes_, items);
        return false;
    }
    if (!bar_ && items.empty()) return false;
    if (openingDepth_ > 0) {
        // A popup is about to show: its menu must outlive this handler.
        if (!rebuildPending_) {
            rebuildPending_ = true;
            QTimer::singleShot(0, &window_, [this] {
                rebuildPending_ = false;
                if (update() && onRebuilt) onRebuilt();
            });
        }
        return false;
    }
    rebuild(items);
    return true;
}

void MenuBinding::rebuild(const std::vector<view::MenuItemView>& items) {
    nodes_.clear();
    if (items.empty()) {
        window_.setMenuBar(nullptr);  // the old bar is deleted once its handlers are done
        bar_ = nullptr;
        return;
    }
    auto* bar = new QMenuBar(&window_);  // owned by the window from setMenuBar on
    bar->setNativeMenuBar(false);
    nodes_ = fill(*bar, items, true);
    window_.setMenuBar(bar);
    bar_ = bar;
}

std::vector<MenuBinding::Node> MenuBinding::fill(QWidget& parent, const std::vector<view::MenuItemView>& items,
                                                 bool inBar) {
    std::vector<Node> nodes;
    nodes.reserve(items.size());
    for (const view::MenuItemView& item : items) {
        Node node;
        node.separator = item.separator;
        node.id = item.id;
        if (item.separator) {
            auto* separator = new QAction(&parent);
            separator->setSeparator(true);
            parent.addAction(separator);
            node.action = separator;
        } else if (item.isPopup) {
            auto* menu = new QMenu(QString::fromUtf8(item.text), &parent);
            QObject::connect(menu, &QMenu::aboutToShow, &window_, [this] { opening(); });
            if (inBar) QObject::connect(menu, &QMenu::aboutToHide, &window_, [this] { closed(); });
            node.children = fill(*menu, item.popup, false);
            parent.addAction(menu->menuAction());
            node.menu = menu;
            node.action = menu->menuAction();
        } else {
            // The text after "\t" is shown as the accelerator; no Qt shortcut
            // is made, since the layer translates accelerators itself.
            auto* action = new QAction(QString::fromUtf8(item.text), &parent);
            const UINT id = item.id;
            QObject::connect(action, &QAction::triggered, &window_, [this, id, inBar] { chosen(id, inBar); });
            parent.addAction(action);
            node.action = action;
        }
        nodes.push_back(std::move(node));
    }
    apply(nodes, items);
    return nodes;
}

bool MenuBinding::sameItems(const std::vector<Node>& nodes, const std::vector<view::MenuItemView>& items) {
    if (nodes.size() != items.size()) return false;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        const view::MenuItemView& item = items[i];
        if (!n.action || n.separator != item.separator || (!n.menu.isNull()) != item.isPopup) return false;
        if (!item.isPopup && n.id != item.id) return false;
    }
    return true;
}

void MenuBinding::mend(std::vector<Node>& nodes, const std::vector<view::MenuItemView>& items) {
    for (std::size_t i = 0; i < nodes.size() && i < items.size(); ++i) {
        Node& n = nodes[i];
        if (!n.menu) continue;
        if (sameItems(n.children, items[i].popup)) {
            mend(n.children, items[i].popup);
            continue;
        }
        // Qt keeps a popup's actions until they are removed; those of a popup
        // below go with its menu. Deleted later: a handler of theirs may be running.
        for (Node& child : n.children) {
            QAction* action = child.menu ? child.menu->menuAction() : child.action.data();
            if (action) n.menu->removeAction(action);
            if (child.menu)
                child.menu->deleteLater();
            else if (child.action)
                child.action->deleteLater();
        }
        n.children = fill(*n.menu, items[i].popup, false);
    }
}

void MenuBinding::apply(std::vector<Node>& nodes, const std::vector<view::MenuItemView>& items) {
    for (std::size_t i = 0; i < nodes.size() && i < items.size(); ++i) {
        Node& n = nodes[i];
        const view::MenuItemView& item = items[i];
        if (item.separator || !n.action) continue;
        const QString text = QString::fromUtf8(item.text);
        n.action->setEnabled(!item.grayed);
        if (n.menu) {
            if (n.menu->title() != text) n.menu->setTitle(text);
            apply(n.children, item.popup);
            continue;
        }
        if (n.action->text() != text) n.action->setText(text);
        // Only a checked item is checkable, so that unchecked items show no box.
        if (item.checked) {
            n.action->setCheckable(true);
            n.action->setChecked(true);
        } else {
            n.action->setChecked(false);
            n.action->setCheckable(false);
        }
    }
}

void MenuBinding::opening() {
    ++openingDepth_;
    {
        QtBackend::Delivery delivery(backend_);
        view::menuOpening(hwnd_);
    }
    update();  // the program's WM_INITMENU changed checks and graying
    --openingDepth_;
}

void MenuBinding::closed() {
    // Esc closes the popup but leaves the bar holding the keyboard, with its
    // title lit, until a second Esc: keys such as Ctrl+C went to the bar.
    // Once no other popup has opened instead, the picture takes the keyboard
    // back and the bar leaves its keyboard mode.
    QTimer::singleShot(0, &window_, [this] {
        if (QApplication::activePopupWidget() || !bar_ || !bar_->hasFocus()) return;
        if (QWidget* picture = window_.centralWidget()) picture->setFocus(Qt::OtherFocusReason);
    });
}

void MenuBinding::chosen(UINT id, bool fromBar) {
    {
        QtBackend::Delivery delivery(backend_);
        if (fromBar) view::menuOpening(hwnd_);  // an item of the bar itself opens no popup
        view::menuChosen(hwnd_, id);
    }
    update();  // Qt toggled the check of a checkable item; the model decides
}

}  // namespace plat::qt
