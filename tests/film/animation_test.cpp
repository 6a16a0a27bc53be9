// Playing a film: the orders, toggles during playback, the delays on the fake
// clock, the menus and titles of a playback, and what it leaves behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/film/animation.h"
#include "app/film/film_file.h"
#include "app/film/film_store.h"
#include "platform/dialogs.h"
#include "platform/headless_system.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "tests/support/program_fixture.h"

namespace spiralux::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;
using plat::headless::menuItem;
using plat::headless::menuPopup;

// The width is a multiple of 4, so rows need no padding, and the 32 pixels of a frame fit into one
// packed run.
constexpr int filmWidth = 8, filmHeight = 4;

// Frame k of the test films is all k; palette entry k is red 10 k + 5, so the
// frame on the screen can be told from the colour of one pixel.
Bytes testFilm(int frames) {
    // Builds a bitmap header of 40 bytes, little-endian. The values are all below 256, so setting
    // the low byte of each field is enough and the rest stays zero.
    Bytes b(40, 0);
    b[0] = 40;
    b[4] = filmWidth;
    b[8] = filmHeight;
    b[12] = 1;
    b[14] = 8;
    b[20] = filmWidth * filmHeight;
    b[32] = 16;
    // Four bytes per colour, red first. The byte wraps from entry 26 on (265 becomes 9), so short
    // films like the ones here are needed to tell the frames apart.
    for (int i = 0; i < 256; ++i) b.insert(b.end(), {static_cast<std::uint8_t>(10 * i + 5), 0, 0, 0});
    // Each frame is packed as a single run of two bytes: 192 plus the count, here 192 + 32 = 224,
    // and then the index to repeat.
    for (int k = 0; k < frames; ++k)
        b.insert(b.end(), {static_cast<std::uint8_t>(192 + filmWidth * filmHeight), static_cast<std::uint8_t>(k)});
    return b;
}

// The headless backend, noting each film frame painted during playback and each sleep.
class PlaybackRecorder : public TitleRecorder {
public:
    std::vector<int> frames;
    std::vector<plat::DWORD> frameTimes;
    std::vector<plat::DWORD> sleeps;
    // Called after the frame and its time are recorded, so it receives 1 for the first frame.
    // Tests post commands from it at a chosen point of the playback.
    std::function<void(int framesShown)> onFrame;

    void surfaceChanged(plat::HWND hwnd, const plat::RECT& r) override {
        TitleRecorder::surfaceChanged(hwnd, r);
        // Painting outside playback, and painting of any area other than exactly one whole frame,
        // is not counted. Otherwise an ordinary repaint would look like an extra frame.
        if (program().drawState != Animating || r.left != 0 || r.top != 0 || r.right != filmWidth ||
            r.bottom != filmHeight)
            return;
        // Red sits in bits 16 to 23. Frame 3 has red 10 * 3 + 5 = 35, and 35 / 10 gives 3 again. A
        // red off by up to 4 either way would still give the right frame.
        frames.push_back(static_cast<int>((plat::headless::surfacePixel(hwnd, 0, 0) >> 16) / 10));
        frameTimes.push_back(tickCount());
        if (onFrame) onFrame(static_cast<int>(frames.size()));
    }
    void sleep(plat::DWORD ms) override {
        // The request is noted and then passed on, so that the base class still deals with the
        // sleep.
        sleeps.push_back(ms);
        TitleRecorder::sleep(ms);
    }
};

// Runs films made by testFilm in the real program, with a PlaybackRecorder noting what is painted.
// What the tests do during playback hangs on its onFrame.
class Playback : public ProgramTest {
protected:
    PlaybackRecorder* playback = nullptr;

    void SetUp() override { fresh(); }
    // Usable again in the middle of a test: it brings a new backend with empty records and a new
    // program, and points playback and recorder at that backend.
    void fresh(const plat::headless::DisplayModel& display = plat::headless::trueColourDisplay) {
        auto backend = std::make_unique<PlaybackRecorder>();
        playback = backend.get();
        recorder = backend.get();
        startAfresh(std::move(backend));
        plat::headless::setDisplay(display);
    }
    // Starts the program, draws a picture and loads a test film of n frames.
    void startWithFilm(int n, void (*adjust)(PictureSettings&) = nullptr) {
        // adjust changes the settings at the start; with null they stay at their defaults, where
        // pong is on.
        ASSERT_TRUE(start(adjust));
        post(commands::startDrawing);
        run();
        const Bytes film = testFilm(n);
        // The bytes go straight to the film reader, without a file or dialog. A result of 1 means
        // the film was taken.
        ASSERT_EQ(readFilmData(p(), film.data(), film.size()), 1);
        ASSERT_EQ(p().film.store.count, n);
    }
    // Stops the playback after this many frames.
    void stopAfter(int frames) {
        // frames is copied, as the callback runs long after this function has returned. The stop
        // command is just queued, and since one message is taken after each frame, playback ends
        // before the next one is shown.
        playback->onFrame = [this, frames](int shown) {
            if (shown == frames) post(commands::stopAnimation);
        };
    }
    // All pixels of a test frame are equal, so the first byte tells which frame has become the
    // picture. Without a picture the result is -1.
    int pictureFrame() { return bits().empty() ? -1 : bits()[0]; }
};

// With endsByItself false, the length of shown also says when to stop, so it must reach past the
// turn or restart being tested.
struct OrderCase {
    std::string name;
    int n;
    bool pong, reverse, continuous;
    std::vector<int> shown;  // the frames shown; a playback that does not end is stopped after them
    bool endsByItself;
};

// Without pong, a pass runs through all frames, and continuous starts it again. With pong,
// playback begins one step away from the starting end: frame 1 of five forwards, frame 3 with
// reverse. The end frames are shown once at each turn, as in 3, 4, 3. Pong goes on until stopped,
// whether continuous is set or not.
std::vector<OrderCase> orderCases() {
    return {
        {"none", 2, false, false, false, {0, 1}, true},
        {"none", 5, false, false, false, {0, 1, 2, 3, 4}, true},
        {"reverse", 2, false, true, false, {1, 0}, true},
        {"reverse", 5, false, true, false, {4, 3, 2, 1, 0}, true},
        {"continuous", 2, false, false, true, {0, 1, 0, 1, 0}, false},
        {"continuous", 5, false, false, true, {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0}, false},
        {"reverse + continuous", 2, false, true, true, {1, 0, 1, 0, 1}, false},
        {"reverse + continuous", 5, false, true, true, {4, 3, 2, 1, 0, 4, 3, 2, 1, 0, 4}, false},
        {"pong", 2, true, false, false, {1, 0, 1, 0, 1}, false},
        {"pong", 5, true, false, false, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2}, false},
        {"pong + continuous", 5, true, false, true, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2}, false},
        {"pong + reverse", 2, true, true, false, {0, 1, 0, 1}, false},
        {"pong + reverse", 5, true, true, false, {3, 2, 1, 0, 1, 2, 3, 4, 3, 2, 1}, false},
    };
}

TEST_F(Playback, EveryOrderShowsItsFramesAndLeavesTheLastOneAsThePicture) {
    for (const OrderCase& c : orderCases()) {
        SCOPED_TRACE(c.name + ", " + std::to_string(c.n) + " frames");
        // Empties the recorded frames and titles, which would otherwise add up over the cases.
        fresh();
        startWithFilm(c.n);
        p().settings.pong = c.pong;
        p().settings.reverse = c.reverse;
        p().settings.continuous = c.continuous;
        // The cases that end by themselves get no stop command, so run() returning shows that they
        // really end.
        if (!c.endsByItself) stopAfter(static_cast<int>(c.shown.size()));
        ASSERT_TRUE(plat::headless::pickMenu(window(), commands::animate));
        run();
        EXPECT_EQ(playback->frames, c.shown);
        EXPECT_EQ(p().drawState, Idle);
        // The last frame shown must stay as the picture, even when playback was stopped in the
        // middle of a pass.
        EXPECT_EQ(pictureFrame(), c.shown.back());
        EXPECT_EQ(plat::headless::title(window()), "Spiralux");
        EXPECT_NE(std::find(recorder->titles.begin(), recorder->titles.end(), "Spiralux - Animating"),
                  recorder->titles.end());
    }
}

// Changes a setting while frame 1, the second one, is on the screen. Pong and continuous are
// looked at again when a pass ends, while the direction is fixed when playback begins.
TEST_F(Playback, TogglesTakeEffectDuringPlayback) {
    struct Case {
        std::string name;
        unsigned command;  // posted after the second frame
        std::vector<int> shown;
    };
    const std::vector<Case> cases = {
        {"Continuous on: after the last frame the pass starts again", commands::continuous, {0, 1, 2, 3, 4, 0, 1}},
        {"Pong on: the next pass runs back", commands::pong, {0, 1, 2, 3, 4, 3, 2, 1, 0, 1}},
        {"Reverse counts from the next Animate on", commands::reverse, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        startWithFilm(5, [](PictureSettings& s) { s.pong = 0; });
        // Copied out of the case so that the callback holds plain values of its own.
        const unsigned command = c.command;
        const int stop = static_cast<int>(c.shown.size());
        playback->onFrame = [this, command, stop](int shown) {
            if (shown == 2) post(command);
            // Continuous and pong would go on for ever and need a stop. The reverse case must end
            // by itself after frame 4, which shows that the toggle changed nothing in this
            // playback.
            if (shown == stop && command != commands::reverse) post(commands::stopAnimation);
        };
        ASSERT_TRUE(plat::headless::pickMenu(window(), commands::animate));
        run();
        EXPECT_EQ(playback->frames, c.shown);
    }
}

// Three toggles are queued at once and the setting is noted at each frame, so the notes show how
// fast the queue is worked off.
TEST_F(Playback, OneMessageIsTakenAfterEachFrame) {
    startWithFilm(5, [](PictureSettings& s) { s.pong = 0; });
    std::vector<int> reverseAtFrame;
    playback->onFrame = [&](int shown) {
        reverseAtFrame.push_back(p().settings.reverse);
        if (shown == 1) {
            post(commands::reverse);
            post(commands::reverse);
            post(commands::reverse);
        }
    };
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::animate));
    run();
    // Frame 1 notes 0 before it posts. One toggle after each of the first three frames gives 1, 0,
    // 1, and then the queue is empty. Taking all three at once would give 0, 1, 1, 1, 1.
    EXPECT_EQ(reverseAtFrame, (std::vector<int>{0, 1, 0, 1, 1}));
}

TEST_F(Playback, DelaysFollowTheSpeedOnTheClockAndWaitInOneSleep) {
    struct Case {
        int speed, delay;
    };
    // The delay falls in a straight line from 200 ms at speed 0 to nothing at 15, rounded up:
    // speed 2 gives 200 - 26.67 = 173.33 and so 174. Speeds above 15 stay at 0 and do not go
    // negative.
    const std::vector<Case> table = {{0, 200}, {1, 187}, {2, 174}, {3, 160}, {5, 134}, {7, 107},
                                     {10, 67}, {12, 40}, {13, 27}, {14, 14}, {15, 0},  {20, 0}};
    for (const Case& c : table) {
        EXPECT_EQ(animationDelay(c.speed), c.delay) << "speed " << c.speed;
        fresh();
        // Static so that the function given to startWithFilm can read it without a capture.
        static int speed;
        speed = c.speed;
        startWithFilm(3, [](PictureSettings& s) {
            s.pong = 0;
            s.animSpeed = static_cast<std::int16_t>(speed);
        });
        ASSERT_TRUE(plat::headless::pickMenu(window(), commands::animate));
        run();
        ASSERT_EQ(playback->frames.size(), 3u) << "speed " << c.speed;
        // Three frames have two gaps. The times come from the fake clock, so the gaps can be
        // compared exactly.
        for (std::size_t i = 1; i < 3; ++i)
            EXPECT_EQ(playback->frameTimes[i] - playback->frameTimes[i - 1], static_cast<plat::DWORD>(c.delay))
                << "speed " << c.speed << ", frame " << i;
        // Three sleeps are expected, not two, as the last frame is also held for its delay. A
        // delay of 0 must cause no sleep at all, not a sleep of 0.
        const std::vector<plat::DWORD> sleeps =
            c.delay == 0 ? std::vector<plat::DWORD>{} : std::vector<plat::DWORD>(3, static_cast<plat::DWORD>(c.delay));
        EXPECT_EQ(playback->sleeps, sleeps) << "speed " << c.speed << ": one sleep per frame, nothing spins";
    }
}

TEST_F(Playback, TheMenusAllowOnlyStopSettingsAndParametersAndCloseIsRefused) {
    startWithFilm(3);  // pong by default: plays until stopped
    // The menu states have to be copied while the film plays, because they change back when it
    // ends.
    struct Seen {
        bool file, image, options, film, colours, help, animate, speed, load, save, stop, parameters, pong, close;
        bool closePressed;
        std::string helpShown;
        bool clipboardDib;
    } seen{};
    playback->onFrame = [&](int shown) {
        if (shown == 1) {
            const plat::HWND w = window();
            // The values are matched to the members by position, so the order here must follow the
            // declaration. The last two are placeholders, filled in at frame 8.
            seen = Seen{menuPopup(w, popups::file).grayed,
                        menuPopup(w, popups::image).grayed,
                        menuPopup(w, popups::options).grayed,
                        menuPopup(w, popups::film).grayed,
                        menuPopup(w, popups::colours).grayed,
                        menuPopup(w, popups::help).grayed,
                        menuItem(w, commands::animate).grayed,
                        menuItem(w, commands::animationSpeed).grayed,
                        menuItem(w, commands::loadFilm).grayed,
                        menuItem(w, commands::saveFilmAs).grayed,
                        menuItem(w, commands::stopAnimation).grayed,
                        menuItem(w, commands::filmParameters).grayed,
                        menuItem(w, commands::pong).grayed,
                        plat::headless::systemMenuClose(w).grayed,
                        plat::headless::pressClose(w),
                        "",
                        false};
            // Sends the close command past the grayed menu, followed by two keys. None of them may
            // have an effect during playback.
            plat::PostMessage(w, plat::WM_SYSCOMMAND, plat::SC_CLOSE, 0);
            plat::headless::pressKey(w, plat::VK_F1);
            plat::headless::pressKey(w, 'C', true);
        }
        // Messages are taken one per frame, so the seven frames since the posts give the queue
        // time to be worked off before the results are read.
        if (shown == 8) {
            seen.helpShown = plat::headless::helpShown();
            seen.clipboardDib = plat::headless::clipboardContents().dib.has_value();
            post(commands::stopAnimation);
        }
    };
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::animate));
    run();
    EXPECT_TRUE(seen.file && seen.image && seen.options && seen.colours && seen.help) << "popups grayed";
    EXPECT_FALSE(seen.film) << "the Film menu stays";
    EXPECT_TRUE(seen.animate && seen.speed && seen.load && seen.save);
    EXPECT_FALSE(seen.stop);
    EXPECT_FALSE(seen.parameters);
    EXPECT_FALSE(seen.pong);
    EXPECT_TRUE(seen.close);
    EXPECT_FALSE(seen.closePressed);
    EXPECT_TRUE(plat::IsWindow(window())) << "SC_CLOSE is refused while animating";
    EXPECT_EQ(seen.helpShown, "") << "F1 is no accelerator during playback";
    EXPECT_FALSE(seen.clipboardDib) << "nor is Ctrl+C";
    // Playback went on to the requested stop, so neither the refused close nor the keys cut it
    // short.
    EXPECT_EQ(playback->frames.size(), 8u);

    // Afterwards the menus are those after a run, and Stop animation is grayed again.
    EXPECT_FALSE(menuPopup(window(), popups::file).grayed);
    EXPECT_FALSE(plat::headless::systemMenuClose(window()).grayed);
    // Opening a menu is when the program updates its items, so the message is sent here before
    // they are read.
    plat::SendMessage(window(), plat::WM_INITMENU, 0, 0);
    EXPECT_FALSE(menuItem(window(), commands::animate).grayed);
    EXPECT_TRUE(menuItem(window(), commands::stopAnimation).grayed);
    plat::headless::pressKey(window(), plat::VK_F1);
    run();
    EXPECT_NE(plat::headless::helpShown(), "") << "F1 works again outside playback";
}

// Checks the limit twice: the grayed item keeps the user from choosing it, and the handler itself
// refuses a command that gets past the menu.
TEST_F(Playback, AnimateNeedsTwoFrames) {
    startWithFilm(1);
    plat::SendMessage(window(), plat::WM_INITMENU, 0, 0);
    EXPECT_TRUE(menuItem(window(), commands::animate).grayed);
    post(commands::animate);  // even when the command arrives, one frame is not played
    run();
    EXPECT_TRUE(playback->frames.empty());
    EXPECT_EQ(p().drawState, Idle);
}

TEST_F(Playback, APaletteDisplayShowsTheFramesThroughThePalette) {
    // Loads the film through the command and its dialog, not through startWithFilm, so the file
    // reading is covered as well.
    fresh(plat::headless::paletteDisplay256);
    ASSERT_TRUE(start([](PictureSettings& s) { s.pong = 0; }));
    post(commands::startDrawing);
    run();
    const std::string path = ::testing::TempDir() + "palette_film_" + std::to_string(getpid()) + ".flm";
    {
        const Bytes film = testFilm(3);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(film.data(), 1, film.size(), f);
        std::fclose(f);
    }
    plat::headless::answerFileDialog([path](const plat::FileDialogRequest&) {
        return std::optional<plat::FileDialogAnswer>(plat::FileDialogAnswer{path, 1});
    });
    post(commands::loadFilm);
    run();
    // The film is held in memory once loaded, so playback below works without the file.
    std::remove(path.c_str());
    // Must hold before the header is read.
    ASSERT_EQ(p().film.store.count, 3);
    // The film header holds palette indices: entry k is index k.
    EXPECT_EQ(p().film.store.header[40 + 2], 1);
    // Each entry is now a 16-bit index, low byte first: entry 1 is the bytes 1, 0 at offset 42. In
    // the RGB form of the file, byte 42 would be the third byte of entry 0, which is 0.
    EXPECT_EQ(p().film.store.header[40 + 3], 0);
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::animate));
    run();
    // The frames are told apart by the red on the screen, so this order also shows that the
    // indices led to the film's colours.
    EXPECT_EQ(playback->frames, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace spiralux::testing

namespace spiralux::testing {
namespace {

TEST_F(Playback, TheAnimationSettingsToggleAndCheckTheirItems) {
    startWithFilm(2);
    // Maps a command to the setting it toggles. Any command other than pong and reverse gives
    // continuous, so it suits just the three used below.
    auto field = [this](unsigned command) -> int {
        const PictureSettings& s = p().settings;
        return command == commands::pong ? s.pong : command == commands::reverse ? s.reverse : s.continuous;
    };
    for (unsigned command : {commands::pong, commands::reverse, commands::continuous}) {
        // Read instead of assumed, because the defaults differ: pong starts on.
        const int before = field(command);
        ASSERT_TRUE(plat::headless::pickMenu(window(), command));
        run();
        EXPECT_EQ(field(command), before == 1 ? 0 : 1) << command;
        EXPECT_EQ(menuItem(window(), command).checked, field(command) == 1) << command;
        // The second pick leads back to the start, so both directions of the toggle and of the
        // check mark are covered.
        ASSERT_TRUE(plat::headless::pickMenu(window(), command));
        run();
        EXPECT_EQ(field(command), before == 1 ? 1 : 0) << command;
        EXPECT_EQ(menuItem(window(), command).checked, field(command) == 1) << command;
    }
    // A value other than 0 or 1 toggles to 1; opening a menu shows Pong and Reverse as they are.
    p().settings.reverse = 5;
    p().settings.pong = 0;
    plat::SendMessage(window(), plat::WM_INITMENU, 0, 0);
    // Any value other than 0 is shown as checked.
    EXPECT_TRUE(menuItem(window(), commands::reverse).checked);
    EXPECT_FALSE(menuItem(window(), commands::pong).checked);
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::reverse));
    run();
    // The toggle turns 1 into 0 and everything else into 1. A plain logical negation would have
    // turned 5 into 0.
    EXPECT_EQ(p().settings.reverse, 1);
}

}  // namespace
}  // namespace spiralux::testing

namespace spiralux::testing {
namespace {

// Opens the dialog from the playback's own message handling and lets the film run to its end
// afterwards. Pong is off, so no stop command is needed.
TEST_F(Playback, ParametersOpenedDuringPlaybackHoldItUntilTheDialogCloses) {
    startWithFilm(5, [](PictureSettings& s) { s.pong = 0; });
    std::vector<int> shownWhileOpen;
    // Runs while the dialog is open, inside the run() call below, so the local variables it refers
    // to are still alive.
    plat::headless::scriptDialog([&](plat::headless::DialogDriver& d, const std::string& name) {
        EXPECT_EQ(name, "PARAMETERS");
        shownWhileOpen = playback->frames;
        // Handles what is waiting in the queue while the dialog is up. If playback were driven by
        // queued messages, a frame would appear here.
        d.dispatchQueued();
        EXPECT_EQ(playback->frames, shownWhileOpen) << "no frame is shown while the dialog is open";
        d.click(plat::IDCANCEL);
    });
    playback->onFrame = [this](int shown) {
        if (shown == 2) {
            // The pick queues the command, which is taken after the second frame. That is why
            // exactly frames 0 and 1 have been shown when the dialog opens.
            ASSERT_TRUE(plat::headless::pickMenu(window(), commands::filmParameters));
        }
    };
    ASSERT_TRUE(plat::headless::pickMenu(window(), commands::animate));
    run();
    EXPECT_EQ(shownWhileOpen, (std::vector<int>{0, 1}));
    EXPECT_EQ(playback->frames, (std::vector<int>{0, 1, 2, 3, 4})) << "playback goes on where it stood";
    // Confirms that the script closed its dialog, so the complete frame list was not reached with
    // one still open.
    EXPECT_EQ(plat::headless::unfinishedDialogs(), 0);
}

}  // namespace
}  // namespace spiralux::testing
