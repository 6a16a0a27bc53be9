// The help viewer, the system beep and the processor flags.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/headless.h"
#include "platform/headless_system.h"
#include "platform/system.h"
#include "platform/window.h"

namespace plat::test {
namespace {

// Checks three separate pieces of system state: the help file on show, the beep count and the
// coprocessor flag. The reset before each test clears the first two. The flag follows an
// environment variable that belongs to the whole process, so its test saves and restores that
// value itself.
class System : public ::testing::Test {
protected:
    void SetUp() override { headless::reset(); }
};

TEST_F(System, HelpIndexShowsTheFileAndHelpQuitClosesIt) {
    EXPECT_TRUE(WinHelp(HWND{}, "SPIRALUX.HLP", HELP_INDEX, 0));
    EXPECT_EQ(headless::helpShown(), "SPIRALUX.HLP");
    EXPECT_FALSE(WinHelp(HWND{}, "OTHER.HLP", 0x0001, 0)) << "other commands are not offered";
    EXPECT_EQ(headless::helpShown(), "SPIRALUX.HLP");
    EXPECT_FALSE(WinHelp(HWND{}, nullptr, HELP_INDEX, 0));
    EXPECT_TRUE(WinHelp(HWND{}, "SPIRALUX.HLP", HELP_QUIT, 0));
    EXPECT_EQ(headless::helpShown(), "");
    WinHelp(HWND{}, "SPIRALUX.HLP", HELP_INDEX, 0);
    headless::reset();
    EXPECT_EQ(headless::helpShown(), "") << "a reset closes it";
}

TEST_F(System, BeepsAreCountedUntilTheReset) {
    MessageBeep(0);
    MessageBeep(MB_ICONEXCLAMATION);
    EXPECT_EQ(headless::beepCount(), 2);
    headless::reset();
    EXPECT_EQ(headless::beepCount(), 0);
}

TEST_F(System, TheCoprocessorFlagCanBeWithheld) {
    const char* saved = std::getenv("SPIRALUX_NO_COPROCESSOR");
    // Copied into a string because setenv and unsetenv may invalidate the pointer that getenv
    // returned.
    const std::optional<std::string> before = saved ? std::optional<std::string>(saved) : std::nullopt;
    struct Case {
        const char* value;  // nullptr: not set
        DWORD flags;
    };
    // Among these values only "1" withholds the flag; "0" and an empty value act like an unset
    // variable.
    for (const Case& c : {Case{nullptr, WF_80x87}, Case{"1", 0}, Case{"0", WF_80x87}, Case{"", WF_80x87}}) {
        if (c.value)
            setenv("SPIRALUX_NO_COPROCESSOR", c.value, 1);
        else
            unsetenv("SPIRALUX_NO_COPROCESSOR");
        // GetWinFlags has to look at the variable on each call, since the value changes between
        // cases. The mask drops the other flags.
        EXPECT_EQ(GetWinFlags() & WF_80x87, c.flags) << (c.value ? c.value : "unset");
    }
    if (before)
        setenv("SPIRALUX_NO_COPROCESSOR", before->c_str(), 1);
    else
        unsetenv("SPIRALUX_NO_COPROCESSOR");
}

}  // namespace
}  // namespace plat::test
