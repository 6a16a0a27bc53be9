// Film Parameters and Animation Speed, worked through their controls by scripts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "app/core/deep_zoom.h"
#include "app/film/film_dialogs.h"
#include "app/resources/program_resources.h"
#include "platform/dialogs.h"
#include "tests/support/program_fixture.h"

namespace spiralux::testing {
namespace {

using plat::headless::DialogDriver;
namespace ids = controls::parameters;
namespace speed = controls::animationSpeed;

// Runs the two dialogs inside a started program. A test hands over a command and a script; the
// script types, clicks and scrolls through a DialogDriver and reads back fields, focus and scroll
// positions, and once the dialog has ended the test compares the program's settings. Typed numbers
// reach the settings before OK, so they are examined both inside the script and after it. The
// scripts end by clicking OK or Cancel, and which of the two decides what the settings must hold
// afterwards.
class FilmDialogs : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // An ASSERT stops this method alone when the start fails; googletest then skips the test
        // body, so no script runs against a program without a window.
        ASSERT_TRUE(start());
        run();
    }
    // Compares window handles, so the id has to belong to a control of this dialog.
    static bool focused(const DialogDriver& d, int id) { return plat::GetFocus() == plat::GetDlgItem(d.window(), id); }
    static void expectCentred(const DialogDriver& d) {
        const plat::RECT r = d.windowRect();
        // The sum of two opposite edges is twice the centre, so on a 1024 x 768 screen it should
        // be 1024 across and 768 down. The 1 allows for halving an odd remainder: a box 351 pixels
        // wide starts at 336, ends at 687 and gives 1023.
        EXPECT_LE(std::abs((r.left + r.right) - 1024), 1);
        EXPECT_LE(std::abs((r.top + r.bottom) - 768), 1);
    }
    // Opens Film Parameters with Generate Film checked.
    void openFilmGroup(std::function<void(DialogDriver&)> script) {
        // The script is copied into the lambda, so it does not depend on the lifetime of this
        // method's parameter.
        openWith(commands::filmParameters, [script](DialogDriver& d) {
            // A check box click toggles. After an earlier OK stored Generate Film the dialog opens
            // with it checked, and an unconditional click would close the group that the script
            // needs open.
            if (!d.checked(ids::generateFilm)) d.click(ids::generateFilm);
            script(d);
        });
    }
};

TEST_F(FilmDialogs, ParametersTemplateHoldsEveryControlInItsPlace) {
    struct Control {
        int id;
        const char* className;
        const char* text;
        int x, y, cx, cy;
    };
    // The order of the rows counts as well as their contents: row i is compared with control i of
    // the template. Positions and sizes are the template's own figures, not pixels on the screen.
    const std::vector<Control> expected = {
        {3081, "BUTTON", "Generate Film", 5, 7, 127, 10},
        {3331, "BUTTON", "Film", 3, 18, 345, 102},
        {3329, "STATIC", "Quantity of frames", 11, 35, 64, 8},
        {2567, "EDIT", "", 79, 33, 19, 12},
        {3080, "SCROLLBAR", "", 98, 24, 10, 32},
        {3083, "STATIC", "", 126, 27, 53, 27},
        {3075, "BUTTON", "Zoom in", 130, 30, 47, 10},
        {3076, "BUTTON", "Zoom out", 130, 41, 46, 10},
        {3079, "BUTTON", "Keep unchanged the detail level", 11, 58, 131, 10},
        {3330, "STATIC", "Zoom at each Frame (percentage)", 11, 77, 114, 8},
        {2568, "EDIT", "", 126, 75, 18, 12},
        {3110, "SCROLLBAR", "", 145, 65, 10, 32},
        {3078, "BUTTON", "Save intermediate frames", 11, 101, 96, 10},
        {3100, "BUTTON", "File Name", 117, 99, 40, 14},
        {2574, "EDIT", "", 166, 100, 157, 12},
        {3082, "BUTTON", "Advanced options for iterations", 191, 31, 146, 10},
        {3084, "STATIC", "", 186, 27, 156, 51},
        {3332, "STATIC", "Base value (= # of iter. for width = 1)", 190, 48, 122, 8},
        {2569, "EDIT", "", 315, 45, 21, 12},
        {3333, "STATIC", "Iterations' increase every width x 10", 191, 62, 121, 8},
        {2570, "EDIT", "", 315, 60, 21, 12},
        {3334, "STATIC", "Iterations - 1st Frame:", 166, 84, 74, 8},
        {2576, "EDIT", "", 239, 85, 29, 12},
        {3335, "STATIC", "Last:", 270, 85, 20, 8},
        {2577, "EDIT", "", 293, 85, 28, 12},
        {1, "BUTTON", "OK", 118, 132, 40, 14},
        {2, "BUTTON", "Cancel", 174, 132, 40, 14},
    };
    const plat::DialogTemplate& t = programResources().dialogs.at("PARAMETERS");
    EXPECT_EQ(t.caption, "Film Parameters");
    EXPECT_EQ(t.cx, 351);
    EXPECT_EQ(t.cy, 152);
    // Has to be an ASSERT, as the loop below indexes the template's controls by the length of this
    // table.
    ASSERT_EQ(t.controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Control& e = expected[i];
        const plat::ControlTemplate& c = t.controls[i];
        EXPECT_EQ(c.id, e.id) << "control " << i;
        EXPECT_EQ(c.className, e.className) << e.id;
        EXPECT_EQ(c.text, e.text) << e.id;
        // Packs the four figures into one vector, so that a failure prints the whole rectangle and
        // not a single coordinate.
        EXPECT_EQ((std::vector<int>{c.x, c.y, c.cx, c.cy}), (std::vector<int>{e.x, e.y, e.cx, e.cy})) << e.id;
    }
    // The fields for the file name and for the first and last frame's iterations only display. An
    // id that the template lacked would pass through this loop unnoticed; the comparison above is
    // what proves that the three exist.
    for (int readOnly : {2574, 2576, 2577})
        for (const auto& c : t.controls)
            if (c.id == readOnly) {
                EXPECT_NE(c.style & plat::ES_READONLY, 0u) << readOnly;
            }
}

// Walks through the enabling in stages: first everything is closed, then Generate Film opens its
// own group, while the advanced numbers and the file name button still wait for their own check
// boxes.
TEST_F(FilmDialogs, ParametersOpenWithTheDefaultsAndTheFilmGroupClosed) {
    openWith(commands::filmParameters, [&](DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Film Parameters");
        expectCentred(d);
        EXPECT_TRUE(focused(d, ids::generateFilm));
        EXPECT_EQ(d.text(ids::frameCount), "20");
        EXPECT_EQ(d.text(ids::zoomPercent), "10");
        EXPECT_EQ(d.text(ids::iterationBase), "94");
        EXPECT_EQ(d.text(ids::iterationIncrease), "29");
        // 94 - trunc(log10(3) x 29) and 94 - trunc(log10(3 x 0.9^19) x 29).
        EXPECT_EQ(d.text(ids::firstFrameIterations), "81");
        EXPECT_EQ(d.text(ids::lastFrameIterations), "105");
        EXPECT_FALSE(d.checked(ids::generateFilm));
        EXPECT_TRUE(d.checked(ids::keepDetail));
        EXPECT_TRUE(d.checked(ids::zoomIn));
        EXPECT_FALSE(d.checked(ids::zoomOut));
        // The position is bottom + top - value, here 2 + 500 - 20 = 482. A scroll bar's position
        // falls as its thumb goes up, so mirroring it lets the upper arrow raise the number.
        EXPECT_EQ(d.scrollPosition(ids::frameSpin), 2 + 500 - 20) << "the spins are inverted";
        EXPECT_EQ(d.scrollPosition(ids::zoomSpin), 1 + 99 - 10);
        for (int id : {ids::frameCount, ids::frameSpin, ids::zoomPercent, ids::zoomSpin, ids::advanced, ids::saveFrames,
                       ids::fileName, ids::iterationBase})
            EXPECT_FALSE(d.enabled(id)) << id << " is disabled while Generate Film is off";
        d.click(ids::generateFilm);
        for (int id : {ids::frameCount, ids::frameSpin, ids::zoomPercent, ids::zoomSpin, ids::advanced, ids::saveFrames})
            EXPECT_TRUE(d.enabled(id)) << id;
        EXPECT_FALSE(d.enabled(ids::iterationBase)) << "the advanced group opens with its check box";
        EXPECT_FALSE(d.enabled(ids::fileName)) << "the file group opens with Save intermediate frames";
        d.click(plat::IDOK);
    });
    EXPECT_EQ(p().settings.generateFilm, 1) << "stored by OK";
    // The defaults lie within their ranges, so this OK must pass without a warning.
    EXPECT_TRUE(boxTexts().empty());
}

// With Deep Zoom on the display shows the bounds a deep film draws with: past
// 32767 where the width asks for it, the last frame stepped to in full
// precision; above the limit, the Parts' figures.
TEST_F(FilmDialogs, WithDeepZoomTheDisplayShowsTheDeepFilmsBounds) {
    // The width is kept as text because 1e-1200 is far below the smallest double; readBigDecimal
    // turns it into a BigReal.
    struct Case {
        const char* name;
        const char* width;
        bool keepDetail;
        std::string first, last;
    };
    // 94 - trunc(-1200 x 29) and 94 - trunc((-1200 + 19 log10(0.9)) x 29).
    for (const Case& c : {Case{"1e-1200, the detail kept", "1e-1200", true, "34894", "34919"},
                          Case{"1e-1200, the detail not kept", "1e-1200", false, "50000", "50000"},
                          Case{"width 3", "3", true, "81", "105"}}) {
        // The place, the bound and the detail setting are set again in each round, before the
        // dialog opens, because the display is already read as the script's first step.
        setDeepZoom(p(), true);
        setPlace(p(), Place{BigReal(-1.75), BigReal(0.0), *readBigDecimal(c.width)});
        // The bound is what both fields show when the detail is not kept. It also lies above
        // 34919, the largest computed figure in the table.
        setIterationBound(p(), 50000);
        p().settings.keepDetail = c.keepDetail ? 1 : 0;
        openFilmGroup([&](DialogDriver& d) {
            // For 1e-1200 the logarithm is -1200, so the first frame gets 94 + 34800 = 34894.
            // Nineteen steps of 0.9 add -0.869 to the logarithm, which makes 34825 after
            // truncation and 34919 in all.
            EXPECT_EQ(d.text(ids::firstFrameIterations), c.first) << c.name;
            EXPECT_EQ(d.text(ids::lastFrameIterations), c.last) << c.name;
            d.click(plat::IDCANCEL);
        });
    }
}

// Each case changes one thing and reads the two display fields straight away, without OK, so the
// display has to be recomputed by the change itself.
TEST_F(FilmDialogs, TheIterationDisplayFollowsWhatIsTyped) {
    struct Case {
        std::string name;
        std::function<void(DialogDriver&)> act;
        std::string first, last;
    };
    // With width 3 and 20 frames, zooming out by 10 percent gives 3 x 1.1^19, whose logarithm is
    // 1.2636; times 29 and truncated that is 36, so 94 - 36 = 58. With two frames the last width
    // is 2.7, the product is 12.5, and 94 - 12 = 82. In the first case both results fall below 50
    // and are raised to it.
    const std::vector<Case> cases = {
        {"base 1, increase 100: 1 - 47 is shown as 50",
         [](DialogDriver& d) {
             d.click(ids::advanced);
             d.type(ids::iterationBase, "1");
             d.type(ids::iterationIncrease, "100");
         },
         "50", "50"},
        {"the detail not kept shows the iteration bound in both", [](DialogDriver& d) { d.click(ids::keepDetail); },
         "250", "250"},
        {"zoom out grows the last width", [](DialogDriver& d) { d.click(ids::zoomOut); }, "81", "58"},
        {"two frames", [](DialogDriver& d) { d.type(ids::frameCount, "2"); }, "81", "82"},
    };
    for (const Case& c : cases) {
        // Gives the case without kept detail a known bound to show; the other cases compute their
        // figures from the width.
        p().settings.iterations = 250;
        openFilmGroup([&](DialogDriver& d) {
            c.act(d);
            EXPECT_EQ(d.text(ids::firstFrameIterations), c.first) << c.name;
            EXPECT_EQ(d.text(ids::lastFrameIterations), c.last) << c.name;
            d.click(plat::IDCANCEL);
        });
    }
}

// Tries the nearest number outside each end of the four ranges. A refusal has three signs: the
// dialog stays open, the focus goes to the field at fault, and one box names its range.
TEST_F(FilmDialogs, OkRefusesNumbersOutOfRangeAndKeepsTheDialogOpen) {
    struct Case {
        int id;
        std::string typed;
        std::string range;
    };
    const std::vector<Case> cases = {
        {ids::frameCount, "1", "2 - 500"},        {ids::frameCount, "501", "2 - 500"},
        {ids::zoomPercent, "0", "1 - 99"},        {ids::zoomPercent, "100", "1 - 99"},
        {ids::iterationBase, "0", "1 - 999"},     {ids::iterationBase, "1000", "1 - 999"},
        {ids::iterationIncrease, "0", "1 - 100"}, {ids::iterationIncrease, "101", "1 - 100"},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.id) + " = " + c.typed;
        // The list of boxes grows over the whole test, so each round counts from where it stood.
        const std::size_t shown = boxTexts().size();
        openFilmGroup([&](DialogDriver& d) {
            // The two iteration fields are disabled until the advanced group is open. For the
            // other fields this click makes no difference to the result.
            d.click(ids::advanced);
            d.type(c.id, c.typed);
            d.click(plat::IDOK);
            EXPECT_FALSE(d.ended()) << name;
            EXPECT_TRUE(focused(d, c.id)) << name;
            // Cancel also puts the stored numbers back. Without that, the bad number of one case
            // would still be in the settings when the next case presses OK.
            d.click(plat::IDCANCEL);
        });
        ASSERT_EQ(boxTexts().size(), shown + 1) << name;
        EXPECT_EQ(boxTexts().back(), "The value is not valid.\nMust be in the range " + c.range + ".") << name;
    }
}

// Uses numbers outside their ranges on purpose: the ranges are checked by OK, so such values do
// reach the settings while the dialog is open, and Cancel has to undo them too.
TEST_F(FilmDialogs, CancelPutsBackWhatWasWrittenThrough) {
    openFilmGroup([](DialogDriver& d) {
        d.type(ids::frameCount, "700");
        d.type(ids::zoomPercent, "0");
        d.click(ids::zoomOut);
        d.click(ids::keepDetail);
        d.click(ids::advanced);
        d.type(ids::iterationBase, "5000");
        d.type(ids::iterationIncrease, "-3");
        // This lambda captures nothing and so cannot use the fixture's members; it reaches the
        // settings through program().
        EXPECT_EQ(program().settings.frameCount, 700) << "typed numbers are stored at once";
        // Zoom out is stored as -1 and zoom in as 1, the value expected again after Cancel.
        EXPECT_EQ(program().settings.zoomDirection, -1);
        d.click(plat::IDCANCEL);
    });
    const PictureSettings& s = p().settings;
    EXPECT_EQ(s.frameCount, 20);
    EXPECT_EQ(s.zoomPercent, 10);
    EXPECT_EQ(s.zoomDirection, 1);
    EXPECT_EQ(s.keepDetail, 1);
    EXPECT_EQ(s.iterationBase, 94);
    EXPECT_EQ(s.iterationIncrease, 29);
    EXPECT_EQ(s.generateFilm, 0) << "Generate Film is stored only by OK";
}

// An OK refused for a number out of range is no OK: Cancel after it leaves
// Generate Film as it was before the dialog opened.
TEST_F(FilmDialogs, CancelAfterARefusedOkLeavesGenerateFilmOff) {
    // openFilmGroup has checked Generate Film by the time OK is pressed, so a store made ahead of
    // the range check would show up as 1 at the end.
    openFilmGroup([](DialogDriver& d) {
        d.type(ids::frameCount, "501");
        d.click(plat::IDOK);
        EXPECT_FALSE(d.ended()) << "the range warning keeps the dialog open";
        d.click(plat::IDCANCEL);
    });
    EXPECT_EQ(p().settings.generateFilm, 0);
}

// Closing the advanced group must not hide a bad number from OK. The refusal has to open the group
// again, since a disabled field could be neither focused nor corrected.
TEST_F(FilmDialogs, AdvancedNumbersTypedThenHiddenAreStillChecked) {
    openFilmGroup([](DialogDriver& d) {
        d.click(ids::advanced);
        d.type(ids::iterationIncrease, "200");
        d.click(ids::advanced);  // closed again: the stored 200 is written back into the field
        EXPECT_EQ(d.text(ids::iterationIncrease), "200");
        EXPECT_FALSE(d.enabled(ids::iterationIncrease));
        d.click(plat::IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.checked(ids::advanced)) << "the group opens again to show the number";
        EXPECT_TRUE(d.enabled(ids::iterationIncrease));
        d.type(ids::iterationIncrease, "40");
        d.click(plat::IDOK);
        EXPECT_TRUE(d.ended());
    });
    // Comparing the whole list shows that there was one warning in all: the second OK, with 40,
    // raised none.
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"The value is not valid.\nMust be in the range 1 - 100."});
    EXPECT_EQ(p().settings.iterationIncrease, 40);
}

// An arrow moves the number by 1 and a click on the shaft by 10, upwards for the upper half. A
// step past an end stops at it: 495 + 10 gives 500, and 5 - 10 gives 2 for the frames and 1 for
// the zoom.
TEST_F(FilmDialogs, SpinsStepByLinesAndPagesAndStopAtTheirEnds) {
    struct Case {
        std::string name;
        int spin, edit;
        std::string start;
        plat::WORD code;
        // A scroll bar position, not a value, and of use only with the two thumb codes. Being
        // mirrored, position 75 of the zoom spin means 1 + 99 - 75 = 25.
        int thumb;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"frames: line up", ids::frameSpin, ids::frameCount, "20", plat::SB_LINEUP, 0, "21"},
        {"frames: line down", ids::frameSpin, ids::frameCount, "20", plat::SB_LINEDOWN, 0, "19"},
        {"frames: the shaft above the thumb", ids::frameSpin, ids::frameCount, "20", plat::SB_PAGEUP, 0, "30"},
        {"frames: the shaft below the thumb", ids::frameSpin, ids::frameCount, "20", plat::SB_PAGEDOWN, 0, "10"},
        {"frames: the top end", ids::frameSpin, ids::frameCount, "495", plat::SB_PAGEUP, 0, "500"},
        {"frames: the bottom end", ids::frameSpin, ids::frameCount, "5", plat::SB_PAGEDOWN, 0, "2"},
        {"frames: the thumb, mirrored", ids::frameSpin, ids::frameCount, "20", plat::SB_THUMBPOSITION, 2, "500"},
        {"frames: other codes change nothing", ids::frameSpin, ids::frameCount, "20", plat::SB_ENDSCROLL, 0, "20"},
        {"zoom: page up", ids::zoomSpin, ids::zoomPercent, "10", plat::SB_PAGEUP, 0, "20"},
        {"zoom: the top end", ids::zoomSpin, ids::zoomPercent, "95", plat::SB_PAGEUP, 0, "99"},
        {"zoom: the bottom end", ids::zoomSpin, ids::zoomPercent, "5", plat::SB_PAGEDOWN, 0, "1"},
        {"zoom: the thumb while dragged", ids::zoomSpin, ids::zoomPercent, "10", plat::SB_THUMBTRACK, 75, "25"},
    };
    for (const Case& c : cases) {
        openFilmGroup([&](DialogDriver& d) {
            // The spin steps from the number typed here, so a case does not depend on what the one
            // before it left in the settings.
            d.type(c.edit, c.start);
            d.scroll(c.spin, c.code, c.thumb);
            EXPECT_EQ(d.text(c.edit), c.after) << c.name;
            const int value = std::stoi(c.after);
            const int top = c.spin == ids::frameSpin ? 500 : 99, bottom = c.spin == ids::frameSpin ? 2 : 1;
            // Field, thumb and setting must agree after each step: 21 frames, for example, put the
            // thumb at 502 - 21 = 481.
            EXPECT_EQ(d.scrollPosition(c.spin), top + bottom - value) << c.name;
            const PictureSettings& s = program().settings;
            EXPECT_EQ(c.spin == ids::frameSpin ? s.frameCount : s.zoomPercent, value) << c.name << ": stored";
            // OK rather than Cancel, which also shows that each end value is accepted. Generate
            // Film stays on for the next round, where openFilmGroup finds it checked.
            d.click(plat::IDOK);
        });
    }
}

TEST_F(FilmDialogs, SaveIntermediateFramesAsksForTheFileName) {
    // The process id in the name keeps test processes that run side by side out of each other's
    // folder.
    const std::string folder = ::testing::TempDir() + "pics_" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(folder);
    // The answer must be in place before the script runs, because checking Save intermediate
    // frames opens the file dialog from within that click.
    plat::headless::answerFileDialog([folder](const plat::FileDialogRequest&) {
        return std::optional<plat::FileDialogAnswer>(plat::FileDialogAnswer{folder + "MANDELBR.BMP", 1});
    });
    openFilmGroup([&](DialogDriver& d) {
        d.click(ids::saveFrames);
        ASSERT_EQ(plat::headless::fileDialogsShown().size(), 1u) << "the file dialog opened by itself";
        // The chosen name is cut to its first five letters and keeps its extension: MANDELBR.BMP
        // becomes MANDE.BMP.
        EXPECT_EQ(d.text(ids::fileNameShown), folder + "MANDE.BMP");
        EXPECT_TRUE(d.enabled(ids::fileName));
        // Off and on again. The count of dialogs stays at 1 because a name is already held.
        d.click(ids::saveFrames);
        d.click(ids::saveFrames);
        EXPECT_EQ(plat::headless::fileDialogsShown().size(), 1u) << "a name is chosen: no dialog";
        d.click(plat::IDOK);
    });
    const plat::FileDialogRequest& request = plat::headless::fileDialogsShown().at(0);
    EXPECT_EQ(request.types.at(0).second, "*.bmp");
    EXPECT_EQ(request.flags & plat::OFN_OVERWRITEPROMPT, 0u);
    // The directory keeps its closing slash, so the three parts join up to the path that the
    // dialog shows. Wrapping them in std::string compares the text.
    EXPECT_EQ(std::string(p().film.frameFileName.directory), folder);
    EXPECT_EQ(std::string(p().film.frameFileName.name), "MANDE");
    EXPECT_EQ(std::string(p().film.frameFileName.extension), ".BMP");
    EXPECT_EQ(p().settings.saveFrames, 1);
    // The next opening shows the chosen name.
    openWith(commands::filmParameters, [&](DialogDriver& d) {
        EXPECT_EQ(d.text(ids::fileNameShown), folder + "MANDE.BMP");
        d.click(plat::IDCANCEL);
    });
    std::filesystem::remove_all(folder);
}

// Moves the bar by 6 for a line and 24 for a page, held between 1 and 100. The speeds in the table
// fit position x 15 / 100, cut to a whole number: position 73 gives 10.95 and so still speed 10,
// while 61 gives 9.
TEST_F(FilmDialogs, AnimationSpeedMovesInStepsAndCancelRestores) {
    struct Case {
        std::string name;
        int speedBefore;
        plat::WORD code;
        int thumb;
        // The thumb's place when the dialog opens, then the place and the speed expected after the
        // one scroll.
        int openPosition, position, speed;
        // Of the two cancelled cases the dragged thumb is the telling one: it goes from 3 to 7 and
        // must return to 3, whereas one line down leaves 10 as it was.
        bool cancel;
    };
    const std::vector<Case> cases = {
        {"one line down from speed 10", 10, plat::SB_LINEDOWN, 0, 67, 73, 10, false},
        {"the same, cancelled", 10, plat::SB_LINEDOWN, 0, 67, 73, 10, true},
        {"one line up", 10, plat::SB_LINEUP, 0, 67, 61, 9, false},
        {"a page up", 10, plat::SB_PAGEUP, 0, 67, 43, 6, false},
        {"a page down", 10, plat::SB_PAGEDOWN, 0, 67, 91, 13, false},
        {"speed 15 is the right end", 15, plat::SB_PAGEDOWN, 0, 100, 100, 15, false},
        {"speed 0 is the left end", 0, plat::SB_LINEUP, 0, 1, 1, 0, false},
        {"the thumb", 0, plat::SB_THUMBPOSITION, 8, 1, 8, 1, false},
        {"the thumb while dragged, cancelled", 3, plat::SB_THUMBTRACK, 50, 20, 50, 7, true},
    };
    for (const Case& c : cases) {
        // Set before the dialog opens, since the opening position and the number shown are derived
        // from it.
        p().settings.animSpeed = static_cast<std::int16_t>(c.speedBefore);
        openWith(commands::animationSpeed, [&](DialogDriver& d) {
            EXPECT_EQ(d.caption(), "Animation speed");
            expectCentred(d);
            EXPECT_TRUE(focused(d, speed::scrollBar));
            EXPECT_EQ(d.scrollPosition(speed::scrollBar), c.openPosition) << c.name;
            EXPECT_EQ(d.text(speed::value), std::to_string(c.speedBefore)) << c.name;
            d.scroll(speed::scrollBar, c.code, c.thumb);
            EXPECT_EQ(d.scrollPosition(speed::scrollBar), c.position) << c.name;
            EXPECT_EQ(d.text(speed::value), std::to_string(c.speed)) << c.name;
            // Holds for the cancelled cases as well: the new speed is in the settings while the
            // dialog is open, and Cancel has to write the old one back.
            EXPECT_EQ(program().settings.animSpeed, c.speed) << c.name << ": stored at once";
            d.click(c.cancel ? plat::IDCANCEL : plat::IDOK);
        });
        EXPECT_EQ(p().settings.animSpeed, c.cancel ? c.speedBefore : c.speed) << c.name;
    }
}

}  // namespace
}  // namespace spiralux::testing
