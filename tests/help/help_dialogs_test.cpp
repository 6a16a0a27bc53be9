// The Help menu's Disclaimer, Terms of use, Author and About dialogs.
#include <gtest/gtest.h>

#include <string>

#include "app/help/help_dialogs.h"
#include "app/help/help_texts.h"
#include "platform/dialogs.h"
#include "platform/window.h"
#include "tests/support/program_fixture.h"

namespace spiralux::testing {
namespace {

using plat::headless::DialogDriver;
namespace h = controls::help;

class HelpDialogs : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(start());
        run();
    }
    void openWith(unsigned command, std::function<void(DialogDriver&)> script) {
        plat::headless::scriptDialog([script](DialogDriver& d, const std::string&) { script(d); });
        ASSERT_TRUE(plat::headless::pickMenu(window(), command));
        run();
        EXPECT_EQ(plat::headless::unfinishedDialogs(), 0) << "a script left its dialog open";
    }
};

TEST_F(HelpDialogs, TextDialogsShowTheSameTextEachTimeAndOnlyOkClosesThem) {
    struct Case {
        unsigned command;
        const char* caption;
        std::vector<int> textControls;
    };
    const Case cases[] = {
        {commands::disclaimer, "Disclaimer", {h::disclaimerText}},
        {commands::termsOfUse, "Terms of Use", {h::termsText}},
        {commands::author, "Author", {h::authorText, h::authorLine}},
    };
    for (const Case& c : cases) {
        const HelpTexts stored = p().help.texts;
        std::vector<std::vector<std::string>> shown;
        for (int opening = 0; opening < 2; ++opening) {
            openWith(c.command, [&](DialogDriver& d) {
                EXPECT_EQ(d.caption(), c.caption);
                const plat::RECT r = d.windowRect();
                EXPECT_LE(std::abs(r.left + r.right - 1024), 1) << "centred";
                EXPECT_EQ(plat::GetFocus(), plat::GetDlgItem(d.window(), plat::IDOK));
                std::vector<std::string> texts;
                for (int id : c.textControls) texts.push_back(d.text(id));
                shown.push_back(texts);
                d.pressEscape();
                EXPECT_FALSE(d.ended()) << "Escape leaves it open";
                plat::SendMessage(d.window(), plat::WM_CLOSE, 0, 0);
                EXPECT_FALSE(d.ended()) << "closing is no OK either";
                d.click(plat::IDOK);
                EXPECT_TRUE(d.ended());
            });
        }
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], shown[1]) << c.caption;
        for (const std::string& text : shown[0]) {
            EXPECT_GT(text.size(), 20u) << c.caption;
            for (char ch : text) EXPECT_TRUE(ch == '\n' || (ch >= 32 && ch < 127)) << c.caption << ": readable text";
        }
        EXPECT_EQ(p().help.texts.disclaimer, stored.disclaimer) << "stored again after closing";
        EXPECT_EQ(p().help.texts.terms, stored.terms);
        EXPECT_EQ(p().help.texts.author, stored.author);
        EXPECT_EQ(p().help.texts.authorLine, stored.authorLine);
        EXPECT_FALSE(p().help.texts.readable);
    }
    EXPECT_EQ(plat::headless::dialogsShown(),
              (std::vector<std::string>{"DISCLAIMER", "DISCLAIMER", "TERMS", "TERMS", "AUTHOR", "AUTHOR"}));
}

TEST_F(HelpDialogs, TextsAreStoredShiftedWhileNoDialogShowsThem) {
    for (std::string HelpTexts::*text :
         {&HelpTexts::disclaimer, &HelpTexts::terms, &HelpTexts::author, &HelpTexts::authorLine}) {
        std::string stored = p().help.texts.*text;
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(stored.find('\0'), std::string::npos);
        std::string readable = stored;
        shiftText(readable.data(), 0);
        for (std::size_t i = 0; i < stored.size(); ++i)
            ASSERT_EQ(static_cast<unsigned char>(readable[i]),
                      static_cast<unsigned char>(static_cast<unsigned char>(stored[i]) + readingShift))
                << i;
        for (char ch : readable) ASSERT_TRUE(ch == '\n' || (ch >= 32 && ch < 127)) << readable;
        shiftText(readable.data(), 1);
        EXPECT_EQ(readable, stored);
    }
    char empty[1] = {'\0'};
    EXPECT_EQ(shiftText(empty, 0), empty);
    EXPECT_EQ(empty[0], '\0');
}

TEST_F(HelpDialogs, AQuitWhileATextIsShownStoresItAgain) {
    const std::string stored = p().help.texts.terms;
    openWith(commands::termsOfUse, [&](DialogDriver& d) {
        EXPECT_NE(p().help.texts.terms, stored);
        plat::PostQuitMessage(0);
        d.dispatchQueued();
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(p().help.texts.terms, stored);
}

TEST_F(HelpDialogs, AboutShowsTheVersionAndOnlyOkClosesIt) {
    openWith(commands::about, [](DialogDriver& d) {
        EXPECT_EQ(d.caption(), "About Spiralux");
        EXPECT_EQ(d.text(h::version), "Version 2.3W");
        EXPECT_FALSE(d.enabled(h::version));
        EXPECT_EQ(plat::GetFocus(), plat::GetDlgItem(d.window(), plat::IDOK));
        d.pressEscape();
        EXPECT_FALSE(d.ended());
        d.pressEnter();
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(plat::headless::dialogsShown(), std::vector<std::string>{"ABOUT"});
}

}  // namespace
}  // namespace spiralux::testing
