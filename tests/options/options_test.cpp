// The Options menu's toggles and Set Defaults, and the Colors menu's commands.
#include <gtest/gtest.h>

#include "app/colours/palette_model.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "tests/support/program_fixture.h"

namespace spiralux::testing {
namespace {

// Sends menu commands to a started program and checks the settings, the state of the menu items,
// the message boxes, the help and the picture's colours that result. Commands are mostly posted to
// the window and take effect when run() works through the messages, so a result is read only after
// run(). Where the menu's own refusal matters, pickMenu is used instead, which fails on a grayed
// item. Each test calls start() itself, since one of them needs other settings from the beginning.
class MenuCommands : public ProgramTest {};

TEST_F(MenuCommands, TogglesFlipTheirFieldAndCheckMark) {
    ASSERT_TRUE(start());
    // The fields are reached by copy: the record is packed.
    struct Case {
        unsigned command;
        void (*set)(PictureSettings&, std::int16_t);
        int (*get)(const PictureSettings&);
    };
    // The lambdas capture nothing, so they convert to the plain function pointers of Case. The
    // braces in int{...} copy the field out of the record.
    const Case cases[] = {
        {commands::autoStart, [](PictureSettings& s, std::int16_t v) { s.autoStart = v; },
         [](const PictureSettings& s) { return int{s.autoStart}; }},
        {commands::autoZoom, [](PictureSettings& s, std::int16_t v) { s.autoZoom = v; },
         [](const PictureSettings& s) { return int{s.autoZoom}; }},
        {commands::zoomToNewWindow, [](PictureSettings& s, std::int16_t v) { s.zoomToNewWindow = v; },
         [](const PictureSettings& s) { return int{s.zoomToNewWindow}; }},
    };
    for (const Case& c : cases) {
        // The third pair shows that the command is not a plain logical not: a stored 3 becomes 1,
        // where a not would give 0.
        for (auto [before, after] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{3, 1}}) {
            c.set(p().settings, static_cast<std::int16_t>(before));
            // Posted and not picked, because New Window is grayed while its field is 1. pickMenu
            // would refuse it there, but the posted command still turns the field to 0.
            post(c.command);
            run();
            EXPECT_EQ(c.get(p().settings), after) << c.command;
            EXPECT_EQ(menuItem(window(), c.command).checked, after == 1) << c.command;
        }
    }
    // New Window and Same Window switch one field; the menu allows only the other choice.
    p().settings.zoomToNewWindow = 0;
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::zoomToNewWindow));
    run();
    EXPECT_EQ(+p().settings.zoomToNewWindow, 1);
    EXPECT_FALSE(plat::headless::pickMenu(window(), commands::zoomToNewWindow)) << "grayed now";
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::zoomToSameWindow));
    run();
    EXPECT_EQ(+p().settings.zoomToNewWindow, 0);
}

TEST_F(MenuCommands, SetDefaultsAsksThenResetsKeepingSizeAndBackground) {
    ASSERT_TRUE(start());
    // No comes first, so its run proves that nothing changes before Yes does its work.
    for (int answer : {plat::IDNO, plat::IDYES}) {
        p().settings.centreRe = 0.3;
        p().settings.pictureWidth = 200;
        p().settings.intensityRed = 9;
        p().settings.backgroundIndex = 7;
        plat::headless::answerMessageBoxes([answer](const plat::headless::MessageBoxCall&) { return answer; });
        post(commands::setDefaults);
        run();
        const bool yes = answer == plat::IDYES;
        EXPECT_EQ(+p().settings.centreRe, yes ? -0.7 : 0.3);
        EXPECT_EQ(+p().settings.intensityRed, yes ? 255 : 9);
        EXPECT_EQ(+p().settings.pictureWidth, 200);
        EXPECT_EQ(+p().settings.backgroundIndex, 7);
    }
    const auto& boxes = plat::headless::messageBoxesShown();
    // No leads to one box, the question. Yes leads to two, the question and then the report, so
    // index 2 is the report. The report is given the same answer, IDYES, which makes no difference
    // to the result.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "OK to set all the default values?");
    EXPECT_EQ(boxes[0].caption, "");
    EXPECT_EQ(boxes[0].type, plat::MB_ICONQUESTION | plat::MB_YESNO);
    EXPECT_EQ(boxes[2].text, "The default value have been set");
    EXPECT_EQ(boxes[2].type, plat::MB_ICONINFORMATION | plat::MB_OK);
    EXPECT_EQ(p().colours.colourTableStale, 1);
}

TEST_F(MenuCommands, HelpIndexAndF1OpenTheHelpAndDestroyingTheWindowClosesIt) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::helpIndex));
    run();
    EXPECT_EQ(plat::headless::helpShown(), "Spiralux.HLP");
    plat::DestroyWindow(window());
    EXPECT_EQ(plat::headless::helpShown(), "");
    freshMachine();
    ASSERT_TRUE(start());
    plat::headless::pressKey(window(), plat::VK_F1);
    run();
    EXPECT_EQ(plat::headless::helpShown(), "Spiralux.HLP") << "the accelerator F1";
}

TEST_F(MenuCommands, QuantityGreyAndPasteChangeTheColoursNotThePicture) {
    ASSERT_TRUE(start([](PictureSettings& s) { s.algorithm = 0; }));
    post(commands::startDrawing);
    run();
    const auto before = bits();
    post(commands::sixteenColours);
    run();
    EXPECT_EQ(+p().settings.paletteSize, 16);
    const auto sixteen = bits();
    ASSERT_EQ(sixteen.size(), before.size());
    // Fewer colours fold the pixels already there and do not calculate the picture anew: index 200
    // becomes 200 % 16, or 8. Every 97th byte is enough as a sample, and the size check before it
    // keeps the index inside both copies.
    for (std::size_t i = 0; i < before.size(); i += 97) ASSERT_EQ(sixteen[i], before[i] % 16) << i;
    post(commands::manyColours);
    run();
    EXPECT_EQ(+p().settings.paletteSize, 236);
    EXPECT_EQ(plat::headless::title(window()), "Spiralux");

    post(commands::greyScale);
    run();
    EXPECT_EQ(+p().settings.greyScale, 1);
    std::uint8_t grey[4] = {};
    // A PALETTEENTRY is four bytes, red, green, blue and flags, so a grey has the first three
    // equal.
    plat::GetPaletteEntries(p().colours.picturePalette, 0, 1, reinterpret_cast<plat::PALETTEENTRY*>(grey));
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);
    post(commands::greyScale);
    run();
    EXPECT_EQ(+p().settings.greyScale, 0) << "turning grey off keeps the greys until the next build";

    // A palette of 16 entries from another program.
    std::vector<std::uint8_t> record{0x00, 0x03, 16, 0};
    // The record has the layout of a LOGPALETTE: the version 0x0300 and the number of entries,
    // each two bytes with the low one first, then four bytes for each entry.
    for (int i = 0; i < 16; ++i) record.insert(record.end(), {static_cast<std::uint8_t>(i), 0, 0, 0});
    plat::ClipboardContents other;
    other.palette = record;
    plat::headless::setClipboardContents(other);
    // Windows sends this message before a menu opens, which is when a program brings its items up
    // to date. The clipboard has just changed, so without it the Paste item could still show its
    // earlier state.
    plat::SendMessage(window(), plat::WM_INITMENU, 0, 0);
    ASSERT_FALSE(menuItem(window(), commands::pastePalette).grayed);
    post(commands::pastePalette);
    run();
    EXPECT_EQ(+p().settings.paletteSize, 16);
    EXPECT_EQ(bits().size(), before.size()) << "the pixels stay";

    // Palettes larger than the picture can use: it takes 236 of their entries.
    for (const int entries : {236, 237, 250, 255, 256}) {
        // The count is split into two bytes: 236 is 0xEC and 0x00, while 256 is 0x00 and 0x01 and
        // is the one case that needs the high byte.
        std::vector<std::uint8_t> large{0x00, 0x03, static_cast<std::uint8_t>(entries & 0xFF),
                                        static_cast<std::uint8_t>(entries >> 8)};
        for (int i = 0; i < entries; ++i) large.insert(large.end(), {static_cast<std::uint8_t>(i), 1, 2, 0});
        plat::ClipboardContents pasted;
        pasted.palette = large;
        plat::headless::setClipboardContents(pasted);
        post(commands::pastePalette);
        run();
        EXPECT_EQ(+p().settings.paletteSize, 236) << entries << " entries pasted";
    }
}

}  // namespace
}  // namespace spiralux::testing
