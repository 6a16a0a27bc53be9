// The Qt backend: application object, event pump, and which widget shows
// which window of the model.
#include "platform/qt_backend.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QTextBrowser>
#include <QWindow>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/backend_view.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/qt_backend_impl.h"
#include "platform/qt/resource_image.h"
#include "platform/qt/top_window.h"

// The font configuration library that Qt loads keeps its caches until the
// process ends; the leak checker of sanitizer builds is told not to count them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace plat::qt {

namespace {

// At the end of the process Qt's own static objects go away in an order
// nobody controls, so neither the application object nor the widgets are
// destroyed then: the process ending frees them.
bool processEnding = false;
void noteProcessEnding() { processEnding = true; }

// The font that stands in for 8-point "MS Sans Serif": the desktop's own sans.
QFont dialogTypeface() {
    QFont font = QApplication::font();
    font.setPointSize(8);
    return font;
}

}  // namespace

QtBackend* activeBackend() { return dynamic_cast<QtBackend*>(&plat::backend()); }

void install(int& argc, char** argv) {
    // The layer's state exists before the exit handler below is registered,
    // so the handler runs before the state (and this backend) is destroyed.
    (void)plat::backend();
    if (!QApplication::instance()) {
        // Lives as long as the process, see processEnding.
        static QApplication& application = *new QApplication(argc, argv);
        (void)application;
        std::atexit(noteProcessEnding);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    auto backend = std::make_unique<QtBackend>();
    // Dialog units follow the real font: the average width of the letters
    // and the line height, as the dialog font's base units are defined.
    const QFontMetrics metrics(backend->dialogFont());
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int baseX = (metrics.horizontalAdvance(letters) + 26) / 52;
    const int baseY = metrics.height();
    plat::setBackend(std::move(backend));
    view::setDialogBaseUnits(baseX, baseY);
}

QtBackend::QtBackend() : dialogFont_(dialogTypeface()), cursor_(Qt::ArrowCursor) {
    clock_.start();
    wakeTimer_.setSingleShot(true);
}

QtBackend::~QtBackend() {
    if (processEnding) {
        // Qt may be half gone: leave the widgets to the end of the process.
        for (auto& [hwnd, dialog] : dialogs_) dialog.abandon();
        for (auto& [hwnd, top] : tops_) top.abandon();
        help_.abandon();
        return;
    }
    shutdown();
}

void QtBackend::shutdown() {
    if (waitCursor_) QGuiApplication::restoreOverrideCursor();
    waitCursor_ = false;
    std::vector<int> watched;
    for (const auto& [fd, watch] : processWatches_) watched.push_back(fd);
    processWatches_.clear();
    for (int fd : watched) ::close(fd);
    // Dialogs first: they may be Qt children of the windows that own them.
    for (auto& [hwnd, dialog] : dialogs_) dialog.destroyNow();
    for (auto& [hwnd, top] : tops_) top.destroyNow();
    help_.destroyNow();
    dialogs_.clear();
    tops_.clear();
    controlDialogs_.clear();
    // Widgets retired earlier (a replaced menu bar, a closed window) go too.
    if (deliveryDepth_ == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QtBackend::processStarted(int pid) {
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return;  // no pidfd: the process is reaped at the next input
    auto watch = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(watch.get(), &QSocketNotifier::activated, watch.get(), [this, fd] {
        // It has ended; the queue read that follows the wake reaps it.
        auto it = processWatches_.find(fd);
        if (it == processWatches_.end()) return;
        it->second->setEnabled(false);
        it->second.release()->deleteLater();
        processWatches_.erase(it);
        ::close(fd);
    });
    processWatches_[fd] = std::move(watch);
}

DWORD QtBackend::tickCount() { return static_cast<DWORD>(clock_.elapsed()); }

ScreenArea QtBackend::screenArea() {
    // The screen of the first window shown, else the primary screen.
    const QScreen* screen = nullptr;
    for (auto& [hwnd, top] : tops_)
        if (top && top->windowHandle() && top->isVisible()) {
            screen = top->windowHandle()->screen();
            break;
        }
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return ScreenArea{};
    auto toRect = [](const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; };
    const QRect whole = screen->geometry();
    QRect free = screen->availableGeometry();
    if (free.isEmpty()) free = whole;
    return ScreenArea{toRect(whole), toRect(free)};
}

int QtBackend::dragDistance() { return std::max(1, QApplication::startDragDistance()); }

void QtBackend::flushPaints() {
    for (auto& [hwnd, top] : tops_)
        if (top) top->flushPaint();
    for (auto& [hwnd, dialog] : dialogs_)
        if (dialog) dialog->flushPaint();
}

void QtBackend::settle() {
    // Widgets retired outside any event handler wait for an explicit sweep;
    // those retired inside one are deleted by Qt when it has returned.
    if (deliveryDepth_ == 0 && pendingDeletes_) {
        pendingDeletes_ = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void QtBackend::collectInput() {
    flushPaints();
    settle();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtBackend::waitForInput(int timeoutMs) {
    flushPaints();
    settle();
    if (timeoutMs == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // The single-shot timer ends the wait; without a timeout only input does.
    if (timeoutMs > 0) wakeTimer_.start(timeoutMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    wakeTimer_.stop();
}

// What was drawn is shown first (paint events only, no input reaches the
// core); then the thread sleeps.
void QtBackend::sleep(DWORD milliseconds) {
    const DWORD start = tickCount();
    flushPaints();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const DWORD passed = tickCount() - start;
    if (passed < milliseconds) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds - passed));
}

TopWindow* QtBackend::topWindow(HWND hwnd) const {
    auto it = tops_.find(hwnd);
    return it == tops_.end() ? nullptr : it->second.get();
}

DialogWindow* QtBackend::dialogWindow(HWND hwnd) const {
    auto it = dialogs_.find(hwnd);
    return it == dialogs_.end() ? nullptr : it->second.get();
}

DialogWindow* QtBackend::dialogOfControl(HWND control) const {
    auto it = controlDialogs_.find(control);
    return it == controlDialogs_.end() ? nullptr : dialogWindow(it->second);
}

QWidget* QtBackend::windowWidget(HWND hwnd) const {
    if (isNull(hwnd)) return nullptr;
    if (TopWindow* top = topWindow(hwnd)) return top;
    if (DialogWindow* dialog = dialogWindow(hwnd)) return dialog;
    return nullptr;
}

void QtBackend::windowCreated(HWND hwnd) {
    const view::WindowInfo info = view::windowInfo(hwnd);
    if (!info.exists) return;
    switch (info.kind) {
        case view::WindowKind::TopLevel: {
            if (topWindow(hwnd)) return;
            if (QApplication::windowIcon().isNull()) {
                const QImage icon = programIcon();
                if (!icon.isNull()) QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
            }
            auto* top = new TopWindow(*this, hwnd);
            tops_[hwnd] = OwnedWidget<TopWindow>(top);
            top->syncFromModel();
            break;
        }
        case view::WindowKind::Dialog: {
            if (dialogWindow(hwnd)) return;
            auto* dialog = new DialogWindow(*this, hwnd, windowWidget(info.parent));
            dialogs_[hwnd] = OwnedWidget<DialogWindow>(dialog);
            for (HWND control : view::childWindows(hwnd)) {
                controlDialogs_[control] = hwnd;
                dialog->addControl(control);
            }
            break;
        }
        case view::WindowKind::Control: {
            controlDialogs_[hwnd] = info.parent;
            if (DialogWindow* dialog = dialogWindow(info.parent)) dialog->addControl(hwnd);
            break;
        }
    }
}

void QtBackend::windowDestroyed(HWND hwnd) {
    if (auto it = controlDialogs_.find(hwnd); it != controlDialogs_.end()) {
        if (DialogWindow* dialog = dialogWindow(it->second)) dialog->removeControl(hwnd);
        controlDialogs_.erase(it);
    }
    if (auto it = dialogs_.find(hwnd); it != dialogs_.end()) {
        std::erase_if(controlDialogs_, [&](const auto& entry) { return entry.second == hwnd; });
        dialogs_.erase(it);  // hidden now, deleted once its handlers are done
    }
    if (auto it = tops_.find(hwnd); it != tops_.end()) tops_.erase(it);
    pendingDeletes_ = true;
}

void QtBackend::windowChanged(HWND hwnd) {
    if (TopWindow* top = topWindow(hwnd)) {
        top->syncFromModel();
    } else if (DialogWindow* dialog = dialogWindow(hwnd)) {
        dialog->syncFromModel();
    } else if (DialogWindow* owner = dialogOfControl(hwnd)) {
        owner->syncControl(hwnd);
    }
}

void QtBackend::menuChanged(HWND hwnd) {
    if (TopWindow* top = topWindow(hwnd)) {
        top->syncMenu();
        pendingDeletes_ = true;  // a rebuilt menu bar retires the old one
    }
}

void QtBackend::surfaceChanged(HWND hwnd, const RECT& rect) {
    if (TopWindow* top = topWindow(hwnd))
        top->markDirty(rect);
    else if (DialogWindow* dialog = dialogWindow(hwnd))
        dialog->markDirty(rect);
}

void QtBackend::dialogOpened(HWND hwnd) {
    if (!dialogWindow(hwnd)) windowCreated(hwnd);
    DialogWindow* dialog = dialogWindow(hwnd);
    if (!dialog) return;
    for (HWND control : view::childWindows(hwnd)) {
        controlDialogs_[control] = hwnd;
        dialog->addControl(control);  // those not shown yet
    }
    dialog->open();
}

void QtBackend::dialogClosed(HWND hwnd) {
    if (DialogWindow* dialog = dialogWindow(hwnd)) dialog->hide();
}

// ---- What tests look at ----------------------------------------------------

QMainWindow* topLevelWidget(HWND hwnd) {
    QtBackend* backend = activeBackend();
    return backend ? backend->topWindow(hwnd) : nullptr;
}

QWidget* surfaceWidget(HWND hwnd) {
    QtBackend* backend = activeBackend();
    if (!backend) return nullptr;
    if (TopWindow* top = backend->topWindow(hwnd)) return top->surface();
    return backend->dialogWindow(hwnd);
}

QDialog* dialogWidget(HWND hwnd) {
    QtBackend* backend = activeBackend();
    return backend ? backend->dialogWindow(hwnd) : nullptr;
}

QWidget* controlWidget(HWND control) {
    QtBackend* backend = activeBackend();
    DialogWindow* dialog = backend ? backend->dialogOfControl(control) : nullptr;
    return dialog ? dialog->controlWidget(control) : nullptr;
}

QWidget* helpWidget() {
    QtBackend* backend = activeBackend();
    return backend ? backend->helpWindow() : nullptr;
}

}  // namespace plat::qt
