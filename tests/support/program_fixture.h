// The real program on the headless backend: start-up, the main window, and
// helpers to drive it as a user would.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/locked_block.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/shell/fresh_start.h"
#include "app/shell/startup.h"
#include "platform/headless.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless_dialogs.h"
#include "platform/headless_input.h"
#include "platform/headless_system.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux::testing {

// The headless backend, recording every title the main window is given.
class TitleRecorder : public plat::headless::HeadlessBackend {
public:
    std::vector<std::string> titles;
    void windowChanged(plat::HWND hwnd) override {
        HeadlessBackend::windowChanged(hwnd);
        const std::string t = plat::windowText(hwnd);
        if (titles.empty() || titles.back() != t) titles.push_back(t);
    }
};

// The state of a menu item that must be there: a test that reads an item the
// menu does not have fails, rather than seeing it unchecked and enabled.
inline plat::headless::MenuItemState menuItem(plat::HWND window, unsigned command) {
    const plat::headless::MenuItemState item = plat::headless::menuItem(window, command);
    EXPECT_TRUE(item.exists) << "the menu has no item " << command;
    return item;
}

class ProgramTest : public ::testing::Test {
protected:
    TitleRecorder* recorder = nullptr;

    void SetUp() override { freshMachine(); }
    // The program closes as at the end of a session; what it made it must
    // have released by then, and every scripted dialog must have ended. A
    // start-up that failed before the main window existed ends the process
    // with code 1, which releases everything.
    void TearDown() override {
        const bool hadWindow = !plat::isNull(program().mainWindow);
        if (plat::IsWindow(program().mainWindow)) plat::DestroyWindow(program().mainWindow);
        plat::headless::runUntilIdle();
        if (hadWindow) {
            const plat::headless::LiveObjects live = plat::headless::liveObjects();
            EXPECT_EQ(live.deviceContexts, 0) << "device contexts not released";
            EXPECT_EQ(live.gdiObjects, 0) << "palettes, brushes or pens not deleted";
            EXPECT_EQ(live.globalBlocks, 0) << "global blocks not freed";
            EXPECT_EQ(live.localBlocks, 0) << "local blocks not freed";
            EXPECT_EQ(live.lockedBlocks, 0) << "blocks left locked";
        }
        EXPECT_EQ(plat::headless::unfinishedDialogs(), 0) << "dialogs their scripts left open";
        startAfresh();
    }
    void freshMachine(const plat::headless::DisplayModel& display = plat::headless::trueColourDisplay) {
        auto backend = std::make_unique<TitleRecorder>();
        recorder = backend.get();
        startAfresh(std::move(backend));
        plat::headless::setDisplay(display);
    }
    // Start-up as from an empty command line, with the settings adjusted first when asked.
    bool start(void (*adjust)(PictureSettings&) = nullptr) {
        PictureSettings s{};
        setStartupDefaults(s);
        s.autoStart = 0;
        if (adjust) adjust(s);
        return startProgram(plat::HINSTANCE{1}, plat::HINSTANCE{}, "", plat::SW_SHOWNORMAL, &s);
    }
    // The default picture (340 x 250, width 3 about -0.7) drawn in this
    // window, with Autostart on or off afterwards.
    void startDrawnInThisWindow(bool autoStart = true) {
        ASSERT_TRUE(start([](PictureSettings& s) { s.zoomToNewWindow = 0; }));
        program().settings.autoStart = autoStart ? 1 : 0;
        post(commands::startDrawing);
        run();
    }
    // Start-up for a film of 110 x 30 frames that saves each frame as
    // folder + name + NNN + extension.
    bool startFilmWithFrameFiles(int frames, const std::string& folder, const char* name, const char* extension) {
        if (!start([](PictureSettings& s) {
                s.generateFilm = 1;
                s.saveFrames = 1;
                s.pictureWidth = 110;
                s.pictureHeight = 30;
            }))
            return false;
        FrameFileName& f = program().film.frameFileName;
        program().settings.frameCount = static_cast<std::int16_t>(frames);
        std::snprintf(f.directory, sizeof f.directory, "%s", folder.c_str());
        std::snprintf(f.name, sizeof f.name, "%s", name);
        std::snprintf(f.extension, sizeof f.extension, "%s", extension);
        program().files.fileDialog.typeIndex = 1;
        return true;
    }
    // Opens the dialog of the command through the menu; the script works the
    // real dialog and must end it.
    void openWith(unsigned command, std::function<void(plat::headless::DialogDriver&)> script) {
        plat::headless::scriptDialog([script](plat::headless::DialogDriver& d, const std::string&) { script(d); });
        ASSERT_TRUE(plat::headless::pickMenu(window(), command));
        run();
        EXPECT_EQ(plat::headless::unfinishedDialogs(), 0) << "the script left the dialog open";
    }
    Program& p() { return program(); }
    plat::HWND window() { return program().mainWindow; }
    void post(unsigned command) { plat::PostMessage(window(), plat::WM_COMMAND, command, 0); }
    int run() { return plat::headless::runUntilIdle(window(), program().accelerators); }
    std::vector<std::uint8_t> bits() {
        LockedBlock b(program().drawing.frameBuffer.bits);
        if (!b) return {};
        return std::vector<std::uint8_t>(b.get(), b.get() + plat::GlobalSize(program().drawing.frameBuffer.bits));
    }
    std::vector<std::uint8_t> header() {
        LockedBlock b(program().drawing.frameBuffer.header);
        if (!b) return {};
        return std::vector<std::uint8_t>(b.get(), b.get() + 1064);
    }
    std::vector<std::string> boxTexts() {
        std::vector<std::string> texts;
        for (const auto& b : plat::headless::messageBoxesShown()) texts.push_back(b.text);
        return texts;
    }
};

}  // namespace spiralux::testing
