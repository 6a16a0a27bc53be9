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
    // in place while the items stay the same, else the bar is built anew.
    // Returns true when the bar was built anew (its height may have changed).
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
    static bool sameShape(const std::vector<Node>& nodes, const std::vector<view::MenuItemView>& items);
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
