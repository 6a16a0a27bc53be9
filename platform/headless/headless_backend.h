// The backend without presentation: a fake clock, input fed by tests,
// scripted answers to boxes and dialogs, an in-process clipboard.
// Its duties are defined beside the parts of the layer they serve:
// input in backend_input.cpp, boxes and dialogs in backend_dialogs.cpp,
// clipboard, beeps and help in backend_system.cpp.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"

namespace plat::headless {

class HeadlessBackend : public Backend {
public:
    void collectInput() override;
    // Nothing outside the process can arrive, so waiting moves the fake clock
    // on by the timeout (to the next due timer).
    void waitForInput(int timeoutMs) override;
    DWORD tickCount() override { return clock_; }
    DWORD readTickCount() override {
        const DWORD now = clock_;
        clock_ += tickCountStep_;
        return now;
    }
    void advance(DWORD ms) { clock_ += ms; }
    void setTickCountStep(DWORD ms) { tickCountStep_ = ms; }
    ScreenArea screenArea() override { return screen_; }
    void setScreenArea(const ScreenArea& screen) { screen_ = screen; }
    // A batch run that reads no window's pixels keeps no surfaces (tests keep theirs).
    bool keepsSurfaces() const override { return keepsSurfaces_; }
    void keepNoSurfaces() { keepsSurfaces_ = false; }
    // Sleeping moves the fake clock on at once.
    void sleep(DWORD ms) override { clock_ += ms; }

    void dialogOpened(HWND dialog) override;
    void dialogClosed(HWND dialog) override;
    int messageBox(const MessageBoxRequest& request) override;
    std::optional<FileDialogAnswer> saveFileName(const FileDialogRequest& request) override;

    void setClipboard(const ClipboardContents& contents) override;
    ClipboardContents clipboard() override;
    void beep(UINT type) override;
    void setCursor(HCURSOR cursor) override;
    void showHelp(const std::string& helpFile) override;
    void closeHelp() override;

    // System side, read back by tests (headless_system.h).
    int beeps() const { return beeps_; }
    const std::string& helpShown() const { return helpShown_; }
    // WinExec under this backend records the command line and starts a real
    // process only when a test asks for it, so that a program under test does
    // not start copies of the test.
    struct ProcessStarts {
        std::vector<std::string> commandLines;
        bool real = false;
        UINT failWith = 0;  // nonzero: the next WinExec returns this and starts nothing
    };
    ProcessStarts& processStarts() { return processStarts_; }
    std::optional<UINT> answerProcessStart(const std::string& commandLine) override;

private:
    DWORD clock_ = 0;
    DWORD tickCountStep_ = 0;  // how far each GetTickCount reading moves the clock on
    ScreenArea screen_;
    ClipboardContents clipboard_;
    int beeps_ = 0;
    std::string helpShown_;
    ProcessStarts processStarts_;
    bool keepsSurfaces_ = true;
};

}  // namespace plat::headless
