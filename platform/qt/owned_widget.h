// Ownership of a Qt window by the backend. Qt may delete a widget through its
// parent first, so the holder watches it with a QPointer; by default it is
// hidden and deleted once control is back in the event loop, since the
// widget may be the one whose event handler is running.
#pragma once

#include <QPointer>
#include <QWidget>

#include <utility>

namespace plat::qt {

template <class W>
class OwnedWidget {
public:
    OwnedWidget() = default;
    explicit OwnedWidget(W* widget) : widget_(widget) {}
    OwnedWidget(const OwnedWidget&) = delete;
    OwnedWidget& operator=(const OwnedWidget&) = delete;
    OwnedWidget(OwnedWidget&& other) noexcept : widget_(std::exchange(other.widget_, nullptr)) {}
    OwnedWidget& operator=(OwnedWidget&& other) noexcept {
        if (this != &other) {
            retire();
            widget_ = std::exchange(other.widget_, nullptr);
        }
        return *this;
    }
    ~OwnedWidget() { retire(); }

    W* get() const { return widget_.data(); }
    W* operator->() const { return widget_.data(); }
    explicit operator bool() const { return !widget_.isNull(); }

    // Forgets the widget without touching it.
    void abandon() { widget_ = nullptr; }

    // Deletes the widget at once: only where no handler of it can be running.
    void destroyNow() {
        delete widget_.data();
        widget_ = nullptr;
    }

private:
    void retire() {
        if (W* w = widget_.data()) {
            w->hide();
            w->deleteLater();
        }
        widget_ = nullptr;
    }

    QPointer<W> widget_;
};

}  // namespace plat::qt
