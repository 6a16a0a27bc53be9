// The Options menu's dialogs, worked through their controls by scripts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/options/area_number.h"
#include "app/options/options_dialogs.h"
#include "platform/dialogs.h"
#include "tests/support/program_fixture.h"

namespace spiralux::testing {
namespace {

using plat::headless::DialogDriver;
namespace area = controls::area;
namespace its = controls::iterations;
namespace show = controls::showMode;
namespace algo = controls::algorithm;

// Opens the Area, Iterations, Show Mode and Algorithm dialogs of a started program, works their
// controls, and checks which values reach p().settings. A test sets the stored values, hands
// openWith a menu command and a script, and reads the settings back after the script has closed
// the dialog with OK or Cancel. Inside the script the DialogDriver is the user's hand and eye.
// Message boxes shown for one case would still be seen by the next, so loops that expect refusals
// call restart between cases. The number reader behind the Area fields is also tested directly,
// without a program or a dialog.
class OptionsDialogs : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(start());
        run();
    }
    // A fresh program, for a case that must not see what the one before showed.
    void restart() {
        plat::DestroyWindow(window());
        freshMachine();
        ASSERT_TRUE(start());
        run();
    }
    // Returns the control with this id and checks nothing by itself. Tests compare the result with
    // plat::GetFocus() to see that the focus is there.
    static plat::HWND focused(DialogDriver& d, int id) { return plat::GetDlgItem(d.window(), id); }
    // The dialog's window is centred on the 1024 x 768 screen.
    static void expectCentred(const DialogDriver& d) {
        const plat::RECT r = d.windowRect();
        // Left plus right is twice the middle, so it is compared with the full screen width and
        // not with 512. The tolerance of 1 allows an odd size: a window 201 wide at 411 ends at
        // 612, and the sum is 1023.
        EXPECT_LE(std::abs((r.left + r.right) - 1024), 1);
        EXPECT_LE(std::abs((r.top + r.bottom) - 768), 1);
    }
};

TEST_F(OptionsDialogs, AreaExampleSixThroughTheList) {
    // A value other than the default -0.7 shows that the dialog opens with the stored setting.
    // 0.25 is exact in binary, so its 18 decimals end in zeros.
    p().settings.centreRe = 0.25;
    openWith(commands::area, [&](DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Area");
        expectCentred(d);
        EXPECT_EQ(d.text(area::centreRe), "0.250000000000000000");
        EXPECT_EQ(d.text(area::width), "3.000000000000000000");
        EXPECT_EQ(plat::GetFocus(), focused(d, area::centreRe));
        EXPECT_FALSE(d.checked(area::examples));
        EXPECT_FALSE(d.enabled(area::exampleList));
        const auto items = d.listItems(area::exampleList);
        ASSERT_EQ(items.size(), 8u);
        // The list has to keep the order of exampleAreas, because an example is chosen by its
        // position: index 5 below is the sixth one.
        for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i], exampleAreas[i].name);

        d.click(area::examples);
        EXPECT_TRUE(d.enabled(area::exampleList));
        // While the examples are on, the typed fields are locked and only show the numbers of the
        // selected example.
        for (int id : {area::centreRe, area::centreIm, area::width}) EXPECT_FALSE(d.enabled(id)) << id;
        d.selectListItem(area::exampleList, 5);
        EXPECT_EQ(d.text(area::centreRe), "-1.575094363734335978");
        EXPECT_EQ(d.text(area::width), "0.000000022400000000");
        d.click(plat::IDOK);
        EXPECT_TRUE(d.ended());
    });
    // The unary plus makes a temporary copy of the field. The settings record is packed, and
    // EXPECT_EQ takes its arguments by reference, which must not be bound to a packed field.
    EXPECT_EQ(+p().settings.centreRe, -1.575094363734336);
    EXPECT_EQ(+p().settings.centreIm, 0.0061199197579218);
    EXPECT_EQ(+p().settings.areaWidth, 2.24e-8);
    // An example brings its own iteration count as well as its coordinates. The default here would
    // be 120.
    EXPECT_EQ(+p().settings.iterations, 220);
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(OptionsDialogs, AreaExamplesOnWithNothingSelectedWarnsAndKeepsTheTypedValues) {
    openWith(commands::area, [&](DialogDriver& d) {
        d.type(area::centreRe, "0.5");
        d.type(area::centreIm, "-0.25");
        d.type(area::width, "0.125");
        d.click(area::examples);
        d.click(plat::IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"No elements from the list were selected"});
        EXPECT_EQ(plat::GetFocus(), d.window());
        // Read while the dialog is still open: OK has already stored the three typed numbers,
        // although it then warned about the empty selection and did not close. A number that is
        // refused behaves differently, since then none of the fields is stored.
        EXPECT_EQ(+p().settings.centreRe, 0.5);
        EXPECT_EQ(+p().settings.centreIm, -0.25);
        EXPECT_EQ(+p().settings.areaWidth, 0.125);
        // Examples off again: OK closes with what the fields hold.
        d.click(area::examples);
        d.click(plat::IDOK);
        EXPECT_TRUE(d.ended());
    });
    // With the examples off again no example supplies an iteration count, so the default stays.
    EXPECT_EQ(+p().settings.iterations, 120);
}

TEST_F(OptionsDialogs, AreaReadsWhatEachFieldHolds) {
    struct Case {
        int field;
        const char* text;
        double stored;
    };
    // The number is the longest decimal at the start of the text, after blanks. In "  -1.5e2abc"
    // that is -1.5e2, or -150; in "2e" the exponent has no digits, so the reading ends after the
    // 2. The width has no case that gives 0, because OK refuses such a width.
    const Case cases[] = {
        {area::centreRe, "letters", 0.0},  // no number: 0.0
        {area::centreIm, "xyz", 0.0},
        {area::centreRe, "  -1.5e2abc", -150.0},  // reading stops at the first other character
        {area::centreIm, "+.25", 0.25},
        {area::centreRe, "2e", 2.0},      // an exponent needs digits
        {area::centreIm, "1e-400", 0.0},  // too small for a double
        {area::width, "7.5e-12", 7.5e-12},
    };
    for (const Case& c : cases) {
        // All three fields start at 0.5, so a stored 0.0 must come from the text, and the two
        // fields not under test are always acceptable to OK.
        p().settings.centreRe = 0.5;
        p().settings.centreIm = 0.5;
        p().settings.areaWidth = 0.5;
        openWith(commands::area, [&](DialogDriver& d) {
            d.type(c.field, c.text);
            d.click(plat::IDOK);
            EXPECT_TRUE(d.ended()) << c.text;
        });
        const PictureSettings& s = p().settings;
        const double stored = c.field == area::centreRe   ? s.centreRe
                              : c.field == area::centreIm ? s.centreIm
                                                          : s.areaWidth;
        // Compared exactly, without a tolerance: the reader must give the same double as the
        // compiler gives for the literal.
        EXPECT_EQ(stored, c.stored) << c.text;
        EXPECT_TRUE(boxTexts().empty()) << c.text;
    }
}

TEST_F(OptionsDialogs, AreaRefusesNumbersThatAreNotFiniteAndWidthsThatAreNotPositive) {
    const std::string realForm = "The real coordinate must be a number, such as -0.7";
    const std::string imaginaryForm = "The imaginary coordinate must be a number, such as 0.25";
    const std::string widthForm = "The width must be a number greater than 0, such as 3.0";
    struct Case {
        int field;
        const char* text;
        const std::string& warning;
    };
    // Text that is no number reads as 0.0, which is a valid coordinate but not a valid width, so
    // "letters" is refused for the width only. "-0.0" is refused too, because negative zero is
    // equal to zero and not greater. "1e309" is beyond the largest double, about 1.8e308, and so
    // counts as not finite.
    const Case cases[] = {
        {area::centreRe, "nan", realForm},
        {area::centreRe, "-inf", realForm},
        {area::centreIm, "Infinity", imaginaryForm},
        {area::centreIm, "1e999", imaginaryForm},
        {area::centreRe, "-9e400", realForm},
        {area::width, "0", widthForm},
        {area::width, "letters", widthForm},
        {area::width, "-3", widthForm},
        {area::width, "NaN", widthForm},
        {area::width, "1e309", widthForm},
        {area::width, "-0.0", widthForm},
    };
    for (const Case& c : cases) {
        restart();
        openWith(commands::area, [&](DialogDriver& d) {
            // In the cases for the real coordinate, the next line types over this value. In the
            // others it stays as a valid entry, and the -0.7 expected at the end shows that one
            // bad field keeps all of them from being stored.
            d.type(area::centreRe, "0.125");  // a good value in another field is not stored either
            d.type(c.field, c.text);
            d.click(plat::IDOK);
            EXPECT_FALSE(d.ended()) << c.text;
            EXPECT_EQ(boxTexts(), std::vector<std::string>{c.warning}) << c.text;
            EXPECT_EQ(plat::GetFocus(), focused(d, c.field)) << c.text;
            d.click(plat::IDCANCEL);
        });
        EXPECT_EQ(+p().settings.centreRe, -0.7) << c.text;
        EXPECT_EQ(+p().settings.centreIm, 0.0) << c.text;
        EXPECT_EQ(+p().settings.areaWidth, 3.0) << c.text;
    }
}

// The result has two parts that must be read together. Infinity, NaN and overflow give the value
// 0.0 with finite false, while text without a number gives the same 0.0 with finite true, so a
// caller that looks at the value alone cannot tell them apart.
TEST(AreaNumber, ReadsDecimalsWhateverFollows) {
    struct Case {
        const char* text;
        double value;
        bool finite;
    };
    // The size of the whole number decides, not that of the exponent. 123456789e300 is
    // 1.23456789e308 and still fits, while e301 overflows. A zero mantissa stays zero under any
    // exponent, as in "0.000e99999". 0.0001e-320 is 1e-324, less than half the smallest double,
    // and rounds to 0. Reading also stops at the x of "0x10" and at the comma of "12,5".
    const Case cases[] = {
        {"", 0.0, true},
        {"   ", 0.0, true},
        {"-", 0.0, true},
        {".", 0.0, true},
        {"1.", 1.0, true},
        {"\t-0.5x", -0.5, true},
        {"1e+2", 100.0, true},
        {"1E-2", 0.01, true},
        {"0x10", 0.0, true},
        {"12,5", 12.0, true},
        {"inf", 0.0, false},
        {"+NAN(1)", 0.0, false},
        {"1e99999999999", 0.0, false},
        {"0.000e99999", 0.0, true},
        {"123456789e300", 1.23456789e308, true},
        {"123456789e301", 0.0, false},
        {"0.0001e-320", 0.0, true},
    };
    for (const Case& c : cases) {
        const AreaNumber n = readAreaNumber(c.text);
        EXPECT_EQ(n.value, c.value) << c.text;
        EXPECT_EQ(n.finite, c.finite) << c.text;
    }
}

TEST_F(OptionsDialogs, AreaCancelChangesNothing) {
    openWith(commands::area, [&](DialogDriver& d) {
        d.type(area::centreRe, "1.25");
        d.click(area::examples);
        // Selecting an example changes the fields in the dialog only. Its coordinates and
        // iteration count reach the settings with OK, so Cancel leaves the defaults -0.7 and 120.
        d.selectListItem(area::exampleList, 2);
        d.click(plat::IDCANCEL);
    });
    EXPECT_EQ(+p().settings.centreRe, -0.7);
    EXPECT_EQ(+p().settings.iterations, 120);
}

TEST_F(OptionsDialogs, IterationsAcceptsFiftyToNineHundredNinetyNine) {
    const std::string refusal = "The value is not valid.\nMust be in the range 50 - 999.";
    struct Case {
        const char* text;
        bool accepted;
        int stored;
    };
    // Both ends of the range are tried from each side: 49 and 1000 are refused, 50 and 999 stored.
    // As in the Area fields, blanks, a plus sign and trailing characters are accepted, so "
    // +300x" is 300. "abc" holds no number and is refused like a value out of range.
    const Case cases[] = {
        {"49", false, 120},     {"1000", false, 120}, {"50", true, 50},      {"999", true, 999},
        {"  +300x", true, 300}, {"abc", false, 120},  {"99999", false, 120},
    };
    for (const Case& c : cases) {
        p().settings.iterations = 120;
        openWith(commands::iterations, [&](DialogDriver& d) {
            d.type(its::value, c.text);
            d.click(plat::IDOK);
            EXPECT_EQ(d.ended(), c.accepted) << c.text;
            if (!c.accepted) {
                // After a refusal the dialog stays open with the focus back in the field, so the
                // script has to cancel it.
                EXPECT_EQ(plat::GetFocus(), focused(d, its::value)) << c.text;
                d.click(plat::IDCANCEL);
            }
        });
        EXPECT_EQ(+p().settings.iterations, c.stored) << c.text;
        const auto texts = boxTexts();
        if (c.accepted)
            EXPECT_TRUE(texts.empty()) << c.text;
        else
            EXPECT_EQ(texts, std::vector<std::string>{refusal}) << c.text;
        restart();
    }
}

TEST_F(OptionsDialogs, IterationsScrollBarIsInvertedAndHeldToTwoAndNineHundredNinetyNine) {
    struct Case {
        const char* name;
        plat::WORD code;
        int thumb;
        int shown;  // the field's value after the action, from 120
    };
    // The bar stands at 1001 minus the value, so that moving up raises the number. From 120 the
    // bar is at 881, and one line up gives 121 and 880. A thumb at 501 means 500, and the ends 2
    // and 999 change places. The thumb number matters to the two thumb codes only.
    const Case cases[] = {
        {"line up adds one", plat::SB_LINEUP, 0, 121},
        {"line down subtracts one", plat::SB_LINEDOWN, 0, 119},
        {"page up adds ten", plat::SB_PAGEUP, 0, 130},
        {"page down subtracts ten", plat::SB_PAGEDOWN, 0, 110},
        {"dragged to the bottom", plat::SB_THUMBTRACK, 999, 2},
        {"dropped at the top", plat::SB_THUMBPOSITION, 2, 999},
        {"dropped in the middle", plat::SB_THUMBPOSITION, 501, 500},
        {"other codes change nothing", plat::SB_ENDSCROLL, 0, 120},
        {"top code changes nothing", plat::SB_TOP, 0, 120},
    };
    for (const Case& c : cases) {
        openWith(commands::iterations, [&](DialogDriver& d) {
            EXPECT_EQ(d.text(its::value), "120");
            EXPECT_EQ(d.scrollPosition(its::scrollBar), 881);
            d.scroll(its::scrollBar, c.code, c.thumb);
            EXPECT_EQ(d.text(its::value), std::to_string(c.shown)) << c.name;
            EXPECT_EQ(d.scrollPosition(its::scrollBar), 1001 - c.shown) << c.name;
            // Cancel keeps the stored 120, from which every case and its expected value start.
            d.click(plat::IDCANCEL);
        });
    }
    // Held at the ends, and typing moves the bar.
    openWith(commands::iterations, [&](DialogDriver& d) {
        d.type(its::value, "999");
        EXPECT_EQ(d.scrollPosition(its::scrollBar), 2);
        // One more than 999 would put the bar at 1, outside its range, so both stay where they
        // are.
        d.scroll(its::scrollBar, plat::SB_LINEUP);
        EXPECT_EQ(d.text(its::value), "999");
        d.scroll(its::scrollBar, plat::SB_THUMBTRACK, 999);
        // Ten less than 2 would be negative, so the value is held at 2. The bar reaches lower than
        // the 50 from which OK accepts a value.
        d.scroll(its::scrollBar, plat::SB_PAGEDOWN);
        EXPECT_EQ(d.text(its::value), "2");
        d.type(its::value, "300");
        EXPECT_EQ(d.scrollPosition(its::scrollBar), 701);
        d.click(plat::IDOK);
    });
    EXPECT_EQ(+p().settings.iterations, 300);
}

TEST_F(OptionsDialogs, IterationsIsGreyedWhileAFilmIsToBeGenerated) {
    p().settings.generateFilm = 1;
    EXPECT_FALSE(plat::headless::pickMenu(window(), commands::iterations));
    EXPECT_TRUE(menuItem(window(), commands::iterations).grayed);
    p().settings.generateFilm = 0;
    openWith(commands::iterations, [](DialogDriver& d) { d.click(plat::IDCANCEL); });
    // One dialog in the list shows that the refused menu pick above opened nothing.
    EXPECT_EQ(plat::headless::dialogsShown(), std::vector<std::string>{"ITERATIONS"});
}

TEST_F(OptionsDialogs, ShowModeOpensAtTheStoredChoice) {
    struct Case {
        std::int16_t showMode, showInterval;
        int selected;
        bool barEnabled;
        int barPosition;
        const char* shown;
    };
    // A stored interval other than 0 selects the intervals button whatever showMode holds, as the
    // last case shows with 1 and 2500. Only with an interval of 0 does showMode decide between
    // every pixel and the whole picture. The bar then rests at 100, its position for no interval,
    // while the text still says 0.
    const Case cases[] = {
        {0, 1000, show::intervals, true, 1000, "1000"},  // the defaults
        {1, 0, show::everyPixel, false, 100, "0"},
        {0, 0, show::wholePicture, false, 100, "0"},
        {1, 2500, show::intervals, true, 2500, "2500"},
    };
    for (const Case& c : cases) {
        p().settings.showMode = c.showMode;
        p().settings.showInterval = c.showInterval;
        openWith(commands::showMode, [&](DialogDriver& d) {
            EXPECT_EQ(d.caption(), "Picture Show Modes");
            expectCentred(d);
            for (int id : {show::everyPixel, show::wholePicture, show::intervals})
                EXPECT_EQ(d.checked(id), id == c.selected) << id;
            EXPECT_EQ(plat::GetFocus(), focused(d, c.selected));
            EXPECT_EQ(d.enabled(show::intervalBar), c.barEnabled);
            EXPECT_EQ(d.scrollPosition(show::intervalBar), c.barPosition);
            EXPECT_EQ(d.text(show::intervalValue), c.shown);
            EXPECT_FALSE(d.enabled(show::intervalValue));
            d.click(plat::IDCANCEL);
        });
        EXPECT_EQ(+p().settings.showMode, c.showMode);
        EXPECT_EQ(+p().settings.showInterval, c.showInterval);
    }
}

TEST_F(OptionsDialogs, ShowModeStoresTheChoice) {
    struct Case {
        const char* name;
        std::function<void(DialogDriver&)> act;
        std::int16_t showMode, showInterval;
    };
    // Intervals are stored as showMode 0 with a number above 0, and the other two choices set the
    // interval to 0. Choosing intervals from 0 starts at 100.
    const Case cases[] = {
        {"every pixel, then intervals at once", [](DialogDriver& d) { d.click(show::intervals); }, 0, 100},
        {"whole picture", [](DialogDriver& d) { d.click(show::wholePicture); }, 0, 0},
        {"every pixel", [](DialogDriver& d) { d.click(show::everyPixel); }, 1, 0},
        {"intervals moved on",
         [](DialogDriver& d) {
             d.click(show::intervals);
             d.scroll(show::intervalBar, plat::SB_PAGEDOWN);  // +500
             d.scroll(show::intervalBar, plat::SB_LINEDOWN);  // +100
             d.scroll(show::intervalBar, plat::SB_LINEUP);    // -100
             d.scroll(show::intervalBar, plat::SB_PAGEUP);    // -500
             // Down adds on this bar, unlike the one for iterations. The value runs 100, 600, 700,
             // 600, 100 and ends at 200.
             d.scroll(show::intervalBar, plat::SB_LINEDOWN);
             EXPECT_EQ(d.text(show::intervalValue), "200");
         },
         0, 200},
        {"intervals dragged past the end",
         [](DialogDriver& d) {
             d.click(show::intervals);
             d.scroll(show::intervalBar, plat::SB_THUMBTRACK, 9990);
             // A page of 500 from 9990 would give 10490, so the value is held at 10000.
             d.scroll(show::intervalBar, plat::SB_PAGEDOWN);
             EXPECT_EQ(d.text(show::intervalValue), "10000");
         },
         0, 10000},
    };
    for (const Case& c : cases) {
        p().settings.showMode = 1;
        p().settings.showInterval = 0;
        openWith(commands::showMode, [&](DialogDriver& d) {
            c.act(d);
            d.click(plat::IDOK);
        });
        EXPECT_EQ(+p().settings.showMode, c.showMode) << c.name;
        EXPECT_EQ(+p().settings.showInterval, c.showInterval) << c.name;
    }
    // Choosing every pixel or the whole picture disables the bar; intervals enables it.
    openWith(commands::showMode, [](DialogDriver& d) {
        d.click(show::intervals);
        EXPECT_TRUE(d.enabled(show::intervalBar));
        d.click(show::wholePicture);
        EXPECT_FALSE(d.enabled(show::intervalBar));
        d.click(plat::IDCANCEL);
    });
}

TEST_F(OptionsDialogs, AlgorithmOpensAtTheStoredOneAndStoresTheChoice) {
    const struct {
        // A stored number outside 0 to 2, such as 7, opens at the all steps button. Escape leaves
        // the 7 in the settings, so opening the dialog does not correct it.
        std::int16_t stored;
        int selected;
    } opening[] = {{0, algo::exact}, {1, algo::lastTwoSteps}, {2, algo::allSteps}, {7, algo::allSteps}};
    for (const auto& c : opening) {
        p().settings.algorithm = c.stored;
        openWith(commands::algorithm, [&](DialogDriver& d) {
            EXPECT_EQ(d.caption(), "Calculation Algorithm");
            for (int id : {algo::exact, algo::lastTwoSteps, algo::allSteps}) EXPECT_EQ(d.checked(id), id == c.selected);
            EXPECT_EQ(plat::GetFocus(), focused(d, c.selected));
            d.pressEscape();
        });
        EXPECT_EQ(+p().settings.algorithm, c.stored);
    }
    const struct {
        int chosen;
        std::int16_t stored;
    } choices[] = {{algo::exact, 0}, {algo::lastTwoSteps, 1}, {algo::allSteps, 2}};
    // The cases need no reset in between: the stored number goes from 7 to 0, 1 and 2, so each
    // expected value differs from the one before and must have been written by this dialog.
    for (const auto& c : choices) {
        openWith(commands::algorithm, [&](DialogDriver& d) {
            d.click(c.chosen);
            d.pressEnter();
        });
        EXPECT_EQ(+p().settings.algorithm, c.stored);
    }
}

}  // namespace
}  // namespace spiralux::testing
