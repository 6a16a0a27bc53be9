// Colors > Undo: the colours and pixels before each colour command.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/colours/colour_dialogs.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/memory.h"
#include "platform/resources.h"
#include "tests/support/program_fixture.h"

namespace spiralux::testing {
namespace {

using plat::headless::menuItem;

using DesktopFeatures = ProgramTest;

// What Undo must bring back: what the window shows, the pixels, both
// palettes' entries and the settings' colour fields.
struct Colours {
    std::vector<std::uint32_t> shown;
    std::vector<std::uint8_t> bits;
    // The first holds four bytes for each device colour, read from the palette object. The second
    // is the memory block behind the working palette, copied from its first byte, so a change
    // ahead of the entries shows too.
    std::vector<std::uint8_t> picture, record;
    std::int16_t paletteSize, backgroundIndex, greyScale;
    std::uint8_t red, green, blue;
    // The defaulted comparison covers every member, so a field added here is compared as soon as
    // now() fills it.
    bool operator==(const Colours&) const = default;
};

// Each test takes a snapshot with now(), sends colour commands, and compares later snapshots after
// undo(); undoGrayed() tells whether a step is left to take back.
class ColourUndo : public DesktopFeatures {
protected:
    Colours now() {
        Colours c{};
        c.shown = plat::headless::surface(window());
        c.bits = bits();
        const int count = p().settings.deviceColours;
        c.picture.resize(static_cast<std::size_t>(count) * 4);
        plat::GetPaletteEntries(p().colours.picturePalette, 0, static_cast<plat::UINT>(count),
                                reinterpret_cast<plat::PALETTEENTRY*>(c.picture.data()));
        const auto* record = static_cast<const std::uint8_t*>(plat::LocalLock(p().colours.workingPalette));
        // The bytes are copied while the block is locked; the pointer must not be used after
        // LocalUnlock.
        c.record.assign(record, record + plat::LocalSize(p().colours.workingPalette));
        plat::LocalUnlock(p().colours.workingPalette);
        const PictureSettings& s = p().settings;
        c.paletteSize = s.paletteSize;
        c.backgroundIndex = s.backgroundIndex;
        c.greyScale = s.greyScale;
        c.red = s.intensityRed;
        c.green = s.intensityGreen;
        c.blue = s.intensityBlue;
        return c;
    }
    // The key press has to be handled by run() before the next snapshot, or now() would still see
    // the old colours.
    void undo() {
        plat::headless::pressKey(window(), 'Z', true);
        run();
    }
    bool undoGrayed() {
        plat::headless::pickMenu(window(), 0);  // the menu's marks as it opens
        return menuItem(window(), commands::undoColours).grayed;
    }
};

// A 16-entry palette on the clipboard, as another instance puts it there.
void paletteOnClipboard() {
    // The 16 ahead of the entries must agree with the loop below, which adds 16 entries of four
    // bytes: 4 + 64 = 68 bytes in all.
    std::vector<std::uint8_t> record{0x00, 0x03, 16, 0};
    for (int i = 0; i < 16; ++i) record.insert(record.end(), {static_cast<std::uint8_t>(i * 16), 200, 0, 0});
    plat::ClipboardContents contents;
    contents.palette = record;
    plat::headless::setClipboardContents(contents);
}

using plat::headless::DialogDriver;

TEST_F(ColourUndo, CtrlZPutsBackThePaletteAndPixelsOfEachColourCommand) {
    struct Case {
        const char* name;
        std::function<void()> command;
    };
    const Case cases[] = {
        {"Quantity 16", [this] { post(commands::sixteenColours); }},
        {"Quantity 2", [this] { post(commands::twoColours); }},
        {"Grey scale", [this] { post(commands::greyScale); }},
        {"Palette",
         [this] {
             openWith(commands::palette, [](DialogDriver& d) {
                 // Set New comes first because the colour buttons are disabled until it is
                 // checked.
                 d.click(controls::palette::setNew);
                 d.click(controls::palette::red);
                 d.click(plat::IDOK);
             });
         }},
        {"Background",
         [this] {
             openWith(commands::background, [](DialogDriver& d) {
                 // In the grid of 29 columns this point lies in the second row, third column, so
                 // the pick is 29 + 2 = 31. It counts only once the button is let go.
                 d.mouseDown(30, 25);
                 d.mouseUp(30, 25);
                 d.click(plat::IDOK);
             });
         }},
        {"Intensity",
         [this] {
             openWith(commands::intensity, [](DialogDriver& d) {
                 d.scroll(controls::intensity::greenBar, plat::SB_THUMBTRACK, 40);
                 d.click(plat::IDOK);
             });
         }},
        {"Paste palette",
         [this] {
             paletteOnClipboard();
             post(commands::pastePalette);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshMachine();
        startDrawnInThisWindow(false);
        EXPECT_TRUE(undoGrayed()) << "nothing to undo yet";
        const Colours before = now();
        c.command();
        run();
        // This has to stop the test: if the command changed nothing, the comparisons after undo()
        // would pass without proving anything.
        ASSERT_FALSE(now() == before) << "the command changes the colours";
        EXPECT_FALSE(undoGrayed());
        undo();
        const Colours after = now();
        // The four separate checks tell which part differs; the whole comparison after them adds
        // the palette size, background, grey scale and intensities.
        EXPECT_TRUE(after.shown == before.shown) << "the window shows the picture as before";
        EXPECT_TRUE(after.bits == before.bits) << "the pixels";
        EXPECT_TRUE(after.picture == before.picture) << "the picture palette";
        EXPECT_TRUE(after.record == before.record) << "the working palette";
        EXPECT_TRUE(after == before) << "the colour settings";
        // One command must leave exactly one step, even where its dialog took several clicks, and
        // the undo itself must not count as a new step.
        EXPECT_TRUE(undoGrayed()) << "one step, undone";
        plat::DestroyWindow(window());
    }
}

TEST_F(ColourUndo, StepsGoBackOneAtATimeAndANewPictureOrACancelLeavesNone) {
    startDrawnInThisWindow(false);
    std::vector<Colours> states{now()};
    for (unsigned command : {commands::sixteenColours, commands::greyScale, commands::twoColours}) {
        post(command);
        run();
        states.push_back(now());
    }
    // The last snapshot is the present state, so it is dropped. Three remain, and the loop goes
    // back through them: after Grey scale, after Quantity 16, then the picture as first drawn.
    states.pop_back();
    while (!states.empty()) {
        SCOPED_TRACE(::testing::Message() << "back to state " << states.size() - 1);
        undo();
        EXPECT_TRUE(now() == states.back());
        states.pop_back();
    }
    EXPECT_TRUE(undoGrayed());

    // A dialog cancelled changed nothing: there is nothing to undo.
    openWith(commands::intensity, [](DialogDriver& d) {
        // The scroll already changes the colours while the dialog is open, so this shows that a
        // change taken back by Cancel leaves no step behind.
        d.scroll(controls::intensity::redBar, plat::SB_THUMBTRACK, 40);
        d.click(plat::IDCANCEL);
    });
    EXPECT_TRUE(undoGrayed()) << "Cancel";

    // The steps belong to the picture they were made on.
    post(commands::sixteenColours);
    run();
    post(commands::startDrawing);
    run();
    EXPECT_TRUE(undoGrayed()) << "after a new picture";
    const Colours drawn = now();
    // The key is sent although the menu item is grayed, so the command itself must cope with
    // having nothing to undo.
    undo();
    EXPECT_TRUE(now() == drawn) << "Ctrl+Z changes nothing of a new picture";
}

TEST_F(ColourUndo, KeepsTheLastEightSteps) {
    startDrawnInThisWindow(false);
    std::vector<Colours> states{now()};
    // The two commands alternate so that each one changes the colours. Twelve are more than are
    // kept, and states ends up with 13 snapshots, 0 to 12.
    for (int i = 0; i < 12; ++i) {
        post(i % 2 == 0 ? commands::sixteenColours : commands::manyColours);
        run();
        states.push_back(now());
    }
    int undone = 0;
    while (!undoGrayed()) {
        undo();
        ++undone;
        // After the first undo this is states[11]; with eight steps kept, the last undo ends at
        // states[4] and the older four states are out of reach.
        EXPECT_TRUE(now() == states[states.size() - 1 - static_cast<std::size_t>(undone)]) << "step " << undone;
    }
    EXPECT_EQ(undone, static_cast<int>(maxColourSteps));
}

}  // namespace
}  // namespace spiralux::testing
