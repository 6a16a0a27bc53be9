// The real program on the Qt backend (offscreen): start, draw, pause and
// resume through the menu bar's actions.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>

#include "app/core/locked_block.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/drawing/generator_arguments.h"
#include "app/shell/startup.h"
#include "platform/backend_view.h"
#include "platform/headless.h"
#include "platform/headless_input.h"
#include "platform/memory.h"
#include "platform/messages.h"
#include "platform/qt_backend.h"
#include "platform/window.h"

namespace spiralux {
namespace {

// Searches depth first and returns the first match, or null. The text is compared with its &
// marks, so a caller has to write "&Animate" and not "Animate".
QAction* findAction(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions) {
        if (a->text() == text) return a;
        if (QMenu* sub = a->menu())
            if (QAction* found = findAction(sub->actions(), text)) return found;
    }
    return nullptr;
}

class ProgramOnQt : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::reset();
        resetProgram();
        // Qt keeps using argc and argv for as long as the application object exists, so they must
        // outlive this function.
        static int argc = 1;
        static char name[] = "program_qt_test";
        static char* argv[] = {name, nullptr};
        plat::qt::install(argc, argv);
    }
    void TearDown() override {
        // The window goes first, because resetting the program would drop the handle needed to
        // destroy it.
        if (plat::IsWindow(program().mainWindow)) plat::DestroyWindow(program().mainWindow);
        plat::headless::reset();
        resetProgram();
    }
    plat::HWND window() { return program().mainWindow; }
    // A menu pick as the user makes it: the menu opens (WM_INITMENU), then the action fires.
    bool pick(const char* text) {
        QMainWindow* top = plat::qt::topLevelWidget(window());
        if (!top || !top->menuWidget()) return false;
        auto* bar = qobject_cast<QMenuBar*>(top->menuWidget());
        QAction* action = bar ? findAction(bar->actions(), QString::fromUtf8(text)) : nullptr;
        if (!action) return false;
        // Opening the menu comes before the isEnabled() test because it updates which items are
        // gray. True means that the action fired, not that its work is done; settle() sees to
        // that.
        plat::view::menuOpening(window());
        if (!action->isEnabled()) return false;
        action->trigger();
        return true;
    }
    // Qt events can queue program messages and the other way round, so the two are served in turn.
    // The fixed number of rounds ends the wait even if one side keeps producing work.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            plat::headless::runUntilIdle(window(), program().accelerators);
        }
    }
    std::vector<std::uint8_t> bits() {
        // The lock lasts until the function returns, so the bytes are copied out while the block
        // is held. Without a picture the result is empty.
        LockedBlock b(program().drawing.frameBuffer.bits);
        if (!b) return {};
        return std::vector<std::uint8_t>(b.get(), b.get() + plat::GlobalSize(program().drawing.frameBuffer.bits));
    }
};

TEST_F(ProgramOnQt, StartPauseAndResumeThroughTheMenus) {
    PictureSettings s{};
    setStartupDefaults(s);
    s.autoStart = 0;
    s.algorithm = 0;
    ASSERT_TRUE(startProgram(plat::HINSTANCE{1}, plat::HINSTANCE{}, "", plat::SW_SHOWNORMAL, &s));
    settle();
    ASSERT_NE(plat::qt::topLevelWidget(window()), nullptr);

    ASSERT_TRUE(pick("Start drawing"));
    settle();
    ASSERT_FALSE(bits().empty());
    // The picture of an undisturbed run is the reference for the paused and the resumed one.
    const auto whole = bits();
    EXPECT_EQ(plat::qt::topLevelWidget(window())->windowTitle().toStdString(), "Spiralux");

    // Pause comes from the menu while the generator works: its pump lets Qt run this.
    bool paused = false;
    // With an interval of 0 the timer fires whenever Qt processes events. It does nothing until
    // the state is Drawing, then tries the menu once and stops. It must be started before the
    // drawing, which keeps control until it is paused or done.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (program().drawState != Drawing) return;
        paused = pick("Pause drawing");
        watch.stop();
    });
    watch.start(0);
    ASSERT_TRUE(pick("Start drawing"));
    settle();
    ASSERT_TRUE(paused) << "Pause drawing was enabled during the run";
    EXPECT_EQ(program().drawState, Paused);
    EXPECT_EQ(plat::qt::topLevelWidget(window())->windowTitle().toStdString(), "Spiralux - paused");
    EXPECT_NE(bits(), whole);

    ASSERT_TRUE(pick("Resume drawing"));
    settle();
    EXPECT_EQ(program().drawState, Idle);
    // Equality with the first run shows that resuming neither skips nor spoils a row.
    EXPECT_EQ(bits(), whole);
    EXPECT_EQ(plat::qt::topLevelWidget(window())->windowTitle().toStdString(), "Spiralux");
}

TEST_F(ProgramOnQt, AnimatePlaysTheFilmAndWaitsAfterEachFrame) {
    PictureSettings s{};
    setStartupDefaults(s);
    s.autoStart = 0;
    s.generateFilm = 1;
    s.frameCount = 3;
    s.pong = 0;
    s.animSpeed = 13;  // 27 ms after each frame
    ASSERT_TRUE(startProgram(plat::HINSTANCE{1}, plat::HINSTANCE{}, "", plat::SW_SHOWNORMAL, &s));
    settle();
    ASSERT_TRUE(pick("Start drawing"));
    settle();
    ASSERT_EQ(program().film.store.count, 3);
    std::vector<std::uint8_t> last;
    {
        // The braces release this lock before the animation uses the frame itself.
        LockedBlock frame(program().film.store.frames[2]);
        ASSERT_TRUE(frame);
        last.assign(frame.get(), frame.get() + plat::GlobalSize(program().film.store.frames[2]));
    }
    ASSERT_TRUE(pick("&Animate"));
    const plat::DWORD started = plat::GetTickCount();
    settle();
    // The delay also follows the last frame, so at least 3 * 27 = 81 ms must pass, not 54.
    EXPECT_GE(plat::GetTickCount() - started, 3u * 27u) << "each of the three frames was followed by its delay";
    EXPECT_EQ(program().drawState, Idle);
    EXPECT_EQ(bits(), last) << "the frame shown last is the picture";
    EXPECT_EQ(plat::qt::topLevelWidget(window())->windowTitle().toStdString(), "Spiralux");
}

// The status bar below the picture: the pointer over a pixel of the surface
// shows that pixel's point; the window grows by the bar, the surface keeps its size.
TEST_F(ProgramOnQt, TheStatusBarShowsThePointOfThePixelUnderThePointer) {
    PictureSettings s{};
    setStartupDefaults(s);
    s.autoStart = 0;
    ASSERT_TRUE(startProgram(plat::HINSTANCE{1}, plat::HINSTANCE{}, "", plat::SW_SHOWNORMAL, &s));
    settle();
    ASSERT_TRUE(pick("Start drawing"));
    settle();
    QMainWindow* top = plat::qt::topLevelWidget(window());
    ASSERT_NE(top, nullptr);
    QWidget* surface = top->centralWidget();
    // Measured before the bar appears, so that a bar taking its height from the picture would be
    // noticed.
    const QSize surfaceBefore = surface->size();
    EXPECT_FALSE(top->statusBar()->isVisible()) << "off by default";
    ASSERT_TRUE(pick("Status &Bar"));
    settle();
    EXPECT_TRUE(top->statusBar()->isVisible());
    EXPECT_EQ(surface->size(), surfaceBefore) << "the picture keeps its size";
    EXPECT_EQ(surface->geometry().bottom() < top->statusBar()->geometry().top(), true) << "the bar is below";

    const GeneratorArguments a = generatorArguments(program().settings, fixedPointTolerance);
    const QPoint at(17, 203);
    // No button is held, so this is plain pointer movement and not a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), surface->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    settle();
    auto* text = top->findChild<QLabel*>("statusText");
    ASSERT_NE(text, nullptr);
    const std::string shown = text->text().toStdString();
    double re = 0, im = 0;
    // sscanf counts only the two numbers; the i behind them does not add to the result.
    ASSERT_EQ(std::sscanf(shown.c_str(), "%lf %lf i", &re, &im), 2) << shown;
    EXPECT_NEAR(re, a.leftRe + 17 * a.pixelSize, 0.0005) << shown;
    // Rows count from the top but the imaginary part grows from the bottom edge, so row 203 of 250
    // lies 47 pixels above it. The tolerance of 0.0005 is the most that rounding to three decimals
    // can shift a value.
    EXPECT_NEAR(im, a.bottomIm + (250 - 203) * a.pixelSize, 0.0005) << shown;
    EXPECT_NE(shown.find("width 3    iterations "), std::string::npos) << shown;
}

}  // namespace
}  // namespace spiralux
