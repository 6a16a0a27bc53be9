// A window's menu bar as a QMenuBar, kept in step with the model's menu.
#pragma once

#include <QPointer>

#include <functional>
#include <vector>

#include "platform/backend_view.h"
#include "platform/types.h"

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

namespace plat::qt {

class QtBackend;

class MenuBinding {
public:
    MenuBinding(QtBackend& backend, HWND hwnd, QMainWindow& window);

    // Brings the menu bar in step with the model: checks, graying and texts
    // in place; a popup whose items were added or removed gets its actions
    // anew (the popup itself stays, so it may be the one opening); when the
    // bar's own items changed, the bar is built anew. Returns true when the
    // bar was built anew (its height may have changed).
    bool update();
    // Whether the window shows a menu bar.
    bool shown() const;
    // Called after a rebuild that had to wait until a popup was shown.
    std::function<void()> onRebuilt;

private:
    struct Node {
        QPointer<QAction> action;  // the item, or the popup's own action
        QPointer<QMenu> menu;      // popups only
        UINT id = 0;
        bool separator = false;
        std::vector<Node> children;
    };

    void rebuild(const std::vector<view::MenuItemView>& items);
    std::vector<Node> fill(QWidget& parent, const std::vector<view::MenuItemView>& items, bool inBar);
    // The same items at this level: kinds and commands, popups by place.
    static bool sameItems(const std::vector<Node>& nodes, const std::vector<view::MenuItemView>& items);
    // Popups below whose items changed get their actions anew.
    void mend(std::vector<Node>& nodes, const std::vector<view::MenuItemView>& items);
    static void apply(std::vector<Node>& nodes, const std::vector<view::MenuItemView>& items);
    void opening();
    void closed();  // a popup of the bar closed
    void chosen(UINT id, bool fromBar);

    QtBackend& backend_;
    HWND hwnd_;
    QMainWindow& window_;
    QPointer<QMenuBar> bar_;
    std::vector<Node> nodes_;
    int openingDepth_ = 0;
    bool rebuildPending_ = false;
};

}  // namespace plat::qt
