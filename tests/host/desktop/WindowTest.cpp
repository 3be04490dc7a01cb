/*
 * Checks the desktop host at two levels. Option parsing, window planning, step pacing and input
 * are called directly with made-up values, and time is a number the test itself moves on. The
 * Program tests run the built game through a shell and judge it by its exit status and by what it
 * writes. For input, SDL events go into one Input, and the touches that reach a listener on the
 * stage are recorded as text, so one expected list checks positions, touch numbers and order
 * together.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "host/desktop/Input.h"
#include "host/desktop/Options.h"
#include "host/desktop/StepPacer.h"
#include "host/desktop/Window.h"
#include "support/EngineTest.h"
#include "support/ScratchFolder.h"

namespace tavvy::test {
namespace {

using testing::ElementsAre;

TEST(Options, TakesGoodLinesAndExplainsBadOnes) {
    const Options options = Options::parse(std::vector{"--size", "800x600", "--data-dir", "saves", "--fullscreen"});
    EXPECT_EQ(std::tie(options.width, options.height, options.dataFolder, options.fullscreen, options.error),
              std::tuple(800, 600, "saves", true, ""));
    const std::vector<const char*> badLines[] = {{"--size"},          {"--size", "800"},
                                                 {"--size", "0x600"}, {"--size", "800x600x"},
                                                 {"--data-dir"},      {"--sise", "800x600"}};
    // The message must name the option itself, even where its value is at fault, as with 800x600x.
    for (const auto& line : badLines) EXPECT_THAT(Options::parse(line).error, testing::HasSubstr(line.front()));
}

TEST(WindowPlan, FitsTheScreenInTheGamesShapesAndFillsOneTooSmallForAWindow) {
    struct Case {
        const char* screen = "";
        ScreenArea whole;
        ScreenArea usable;
        // Left, top, right and bottom; a plan's area lies inside it.
        WindowFrame frame;
        WindowPlan plan;
    };
    // In the first case the title bar leaves 1040 - 37 = 1003 rows, so the window starts at 37 +
    // (1003 - 768) / 2 = 154, rounded down. With 1366x768 only 704 rows are left, and the width
    // shrinks with them to 704 * 1363 / 768 = 1249. At 800x600 a window fits exactly, but a panel
    // that takes 24 rows turns the plan to fullscreen.
    const Case cases[] = {
        {"1920x1080, a panel below", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {0, 37, 0, 0}, {{278, 154, 1363, 768}}},
        {"2560x1080", {0, 0, 2560, 1080}, {0, 0, 2560, 1080}, {}, {{598, 156, 1363, 768}}},
        {"1366x768, a panel below", {0, 0, 1366, 768}, {0, 0, 1366, 736}, {2, 30, 2, 2}, {{58, 30, 1249, 704}}},
        {"1024x768", {0, 0, 1024, 768}, {0, 0, 1024, 768}, {}, {{0, 0, 1024, 768}}},
        {"1024x768, a panel above", {0, 0, 1024, 768}, {0, 28, 1024, 740}, {1, 29, 1, 1}, {{1, 57, 1022, 710}}},
        {"1280x1024", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, {}, {{0, 128, 1280, 768}}},
        {"800x600", {0, 0, 800, 600}, {0, 0, 800, 600}, {}, {{0, 0, 800, 600}}},
        {"800x600, a panel", {0, 0, 800, 600}, {0, 0, 800, 576}, {}, {{0, 0, 800, 600}, true}},
        {"768x1024, upright", {0, 0, 768, 1024}, {0, 0, 768, 1024}, {}, {{0, 0, 768, 1024}, true}},
        {"a second screen", {1920, 0, 1440, 900}, {1920, 0, 1440, 900}, {}, {{1958, 66, 1363, 768}}},
    };
    for (const Case& screen : cases) {
        EXPECT_EQ(Window::plan({}, screen.whole, screen.usable, screen.frame), screen.plan) << screen.screen;
    }

    const ScreenArea small{0, 0, 800, 600};
    Options options = Options::parse(std::vector{"--size", "1363x768"});
    // A size that was asked for is kept even on a smaller screen, and the frame's corner stays at
    // 0,0, so the title bar can be reached.
    EXPECT_EQ(Window::plan(options, small, small, {1, 20, 1, 1}), (WindowPlan{{1, 20, 1363, 768}}));
    options.fullscreen = true;
    const ScreenArea large{0, 0, 1920, 1080};
    // Fullscreen overrides the size still set above and covers the panel's strip too.
    EXPECT_EQ(Window::plan(options, large, {0, 40, 1920, 1040}, {}), (WindowPlan{large, true}));
}

TEST(Program, SaysSoWhenThereIsNoDisplay) {
    const ScratchFolder folder;
    const std::string command = "env -i " TAVVY_PROGRAM " --data-dir " + folder.path() + " 2>" + folder.path("log");
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    EXPECT_THAT(FileSystem::read("log"), testing::HasSubstr("no display"));
}

/// A sanitizer's report, a leak's included, would change the status.
TEST(Program, EndsCleanlyWhenAskedTo) {
    const ScratchFolder folder;
    // The signal is held back until settings.db exists, and kill -0 ends the loop if the game dies
    // before that. The shell ends with the status from wait, so a game that the signal simply
    // killed would give 143 instead of 0.
    const std::string command = "cd " + folder.path() + R"( || exit
        SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy )" TAVVY_PROGRAM R"( --size 320x180 --data-dir . &
        while [ ! -e settings.db ] && kill -0 $!; do sleep 0.05; done
        kill $!
        wait $!)";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

/// A parent reads the log: the sound system's own notes stay out of it, and playing without sound is no error.
TEST(Program, SaysPlainlyThatItPlaysWithoutSound) {
    const ScratchFolder folder;
    const std::string command = "cd " + folder.path() + R"( || exit
        SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa AUDIODEV=nothing.here )" TAVVY_PROGRAM R"( --size 320x180 \
            --data-dir . 2>log &
        while ! grep -q sound log && kill -0 $!; do sleep 0.05; done
        kill $!
        wait $!)";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // Nothing may come before this message in the log, which holds the whole of standard error.
    EXPECT_THAT(FileSystem::read("log"), testing::StartsWith("Playing without sound: ALSA: "));
    EXPECT_THAT(FileSystem::read("log"), testing::Not(testing::HasSubstr("ALSA lib")));
}

TEST(StepPacer, MakesSixtyStepsASecondOnAnyDisplayAndDoesNotRaceAfterAStall) {
    for (const double refreshRate : {24.0, 59.94, 60.0, 75.0, 144.0}) {
        StepPacer pacer(1.0 / 60, 0);
        int steps = 0;
        double now = 0;
        while (now < 10) {
            now += pacer.secondsUntilDue(now);
            steps += pacer.takeDueSteps(now);
            // On to the next refresh. Without the small addition, a product rounded to just under
            // a whole number would give the same moment again.
            now = (std::floor(now * refreshRate + 1e-6) + 1) / refreshRate;
        }
        EXPECT_NEAR(steps, 600, 2) << refreshRate;
        // A stall of 60 s is worth 3600 steps. One call gives no more than the limit, and the next
        // call at the same moment gives none, so the rest is dropped and not caught up on later.
        EXPECT_EQ(pacer.takeDueSteps(now + 60), StepPacer::kMaxStepsPerFrame);
        EXPECT_EQ(pacer.takeDueSteps(now + 60), 0);
    }
}

/// A dense window, two pixels to a mouse unit and to a point, with a bar of 100 units on either side.
class WindowInput : public EngineTest {
protected:
    static constexpr Size kWindow{1363 + 200, 768};

    WindowInput() {
        // The view is sized in pixels, whereas events are handled in window units.
        Director::instance().getView().setFrameSize(kWindow * 2);
        TouchListener* listener = TouchListener::create();
        listener->onTouchBegan = [this](Touch* touch, Event*) { return note("down", touch); };
        listener->onTouchMoved = [this](Touch* touch, Event*) { note("move", touch); };
        listener->onTouchEnded = [this](Touch* touch, Event*) { note("up", touch); };
        EventDispatcher::instance().addListener(listener, stage());
    }

    bool note(const char* phase, const Touch* touch) {
        // Heights count from the bottom: the mouse at 300,68 is noted as 300 - 100 = 200 and 768 -
        // 68 = 700.
        touches.push_back(
            format("%s%d %.0f,%.0f", phase, touch->getId(), touch->getLocation().x, touch->getLocation().y));
        return true;
    }
    void button(Uint32 type, int x, int y) {
        // SDL_Event is a union whose members each begin with the type, so setting it here sets it
        // for the whole event.
        input.handle({.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = x, .y = y}}, kWindow);
    }
    void motion(int x, int y) { input.handle({.motion = {.type = SDL_MOUSEMOTION, .x = x, .y = y}}, kWindow); }
    void finger(Uint32 type, SDL_FingerID id, float y) {
        // SDL gives a finger's place as a fraction of the window, so x stands for unit 300, which
        // is 200 past the bar.
        input.handle({.tfinger = {.type = type, .fingerId = id, .x = 300 / kWindow.width, .y = y}}, kWindow);
    }

    Input input;
    std::vector<std::string> touches;
};

TEST_F(WindowInput, TheMouseIsAFingerThatLandsRightInALetterbox) {
    motion(500, 500);
    // This press is in the left bar, which ends at 100, so neither it nor its release may leave a
    // touch.
    button(SDL_MOUSEBUTTONDOWN, 50, 68);
    button(SDL_MOUSEBUTTONUP, 50, 68);
    button(SDL_MOUSEBUTTONDOWN, 300, 68);
    motion(350, 168);
    button(SDL_MOUSEBUTTONUP, 350, 168);
    EXPECT_THAT(touches, ElementsAre("down0 200,700", "move0 250,600", "up0 250,600"));
}

TEST_F(WindowInput, CtrlPinsTheFirstFingerAndDragsASecond) {
    input.handle({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_LCTRL, .mod = KMOD_LCTRL}}}, kWindow);
    button(SDL_MOUSEBUTTONDOWN, 300, 68);
    motion(350, 168);
    button(SDL_MOUSEBUTTONUP, 350, 168);
    // The second finger lands 100 to the right of the first and keeps that distance from the
    // mouse: 250 + 100 = 350. It lifts first, and the pinned one then lifts where it landed.
    EXPECT_THAT(touches, ElementsAre("down0 200,700", "down1 300,700", "move1 350,600", "up1 350,600", "up0 200,700"));
}

TEST_F(WindowInput, RealFingersKeepTheirOwnTouches) {
    finger(SDL_FINGERDOWN, 71, 0.25f);
    finger(SDL_FINGERDOWN, 72, 0.5f);
    // Lifting the first finger must not renumber the second, which still moves as touch 1.
    finger(SDL_FINGERUP, 71, 0.25f);
    finger(SDL_FINGERMOTION, 72, 0.75f);
    EXPECT_THAT(touches, ElementsAre("down0 200,576", "down1 200,384", "up0 200,576", "move1 200,192"));
}

}  // namespace
}  // namespace tavvy::test
