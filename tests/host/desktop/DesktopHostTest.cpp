/*
 * Checks how the desktop host answers the platform calls that the game makes through KXUtils:
 * movies, questions, notices, photos and quitting. The tests call KXUtils rather than the host,
 * and collect what comes back through noteAnswer(). One fixture gives the host no screen, where it
 * must answer by itself; another gives it an Overlay, whose drawing is read back pixel by pixel
 * and whose buttons are tapped. The last fixture lays that overlay over the whole running game.
 */
#include "host/desktop/answers/DesktopHost.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <thread>

#include "engine/events/EventDispatcher.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "framework/platform/KXUtils.h"
#include "framework/platform/TRToolbar.h"
#include "host/desktop/LaunchPicture.h"
#include "host/desktop/answers/DeviceFacts.h"
#include "host/desktop/overlay/Overlay.h"
#include "support/EngineTest.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"

namespace tavvy::test {
namespace {

using testing::ElementsAre;

class HostTest : public EngineTest {
protected:
    // Joins value and text into one string, so that a single comparison checks both, and their
    // order: 4 with "Y" becomes "4:Y", 0 without text "0:". The callback holds `this`, so it must
    // not be called after the fixture is gone.
    KXUtils::ActionCallback noteAnswer() {
        return [this](int value, const std::string& text) { answers.push_back(std::to_string(value) + ':' + text); };
    }

    ScratchFolder folder;
    std::vector<std::string> answers;
};

class HostWithoutScreen : public HostTest {
protected:
    DesktopHost host{dataDir()};
};

TEST_F(HostWithoutScreen, AnswersAtOnceAndNeverQuits) {
    KXUtils::playVideo("movie.mp4", noteAnswer());
    KXUtils::callaction_void(KX_ACTION_EXIT_PROMPT);
    // Gives a quit that comes some frames late the chance to show.
    step(5);
    EXPECT_THAT(answers, ElementsAre("0:"));
    EXPECT_FALSE(Director::instance().hasEnded());
}

TEST_F(HostWithoutScreen, KeepsPhotosInTheDataFolderAndOffersNothingToBuy) {
    KXUtils::captureScreen(stage(), {0, 0, 8, 8}, false);
    EXPECT_THAT(KXUtils::saveLastScreenShot(false, false), testing::StartsWith(dataDir()));
    KXUtils::saveLastScreenShotToSystemAlbum("Tavvy", true, false);
    std::vector<std::string> photos;
    KXUtils::getFolderFiles(dataDir() + "Pictures", photos, ".jpg");
    EXPECT_THAT(photos, ElementsAre(dataDir() + "Pictures/Tavvy" + KXUtils::getSystemYMDHMS() + ".jpg"));

    EXPECT_FALSE(KXUtils::isMoreGameEnabled());
    EXPECT_FALSE(KXUtils::isAdsVisible());
    EXPECT_FALSE(KXUtils::isSmallScreen());
}

TEST(DeviceFacts, FindsThePicturesFolderUnderItsLocalName) {
    const ScratchFolder config;
    // The folder is still empty, so the first call finds no user-dirs.dirs and must fall back to
    // the plain name.
    setenv("XDG_CONFIG_HOME", config.path().c_str(), true);
    const std::string plain = device::picturesFolder();
    ASSERT_THAT(plain, testing::EndsWith("/Pictures"));
    // The music line comes first, so that a reader which takes the first entry it meets would
    // fail. $HOME must be expanded too: with a plain folder of /home/a/Pictures, the answer is
    // /home/a/Meine Bilder.
    config.write("user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Musik\"\nXDG_PICTURES_DIR=\"$HOME/Meine Bilder\"\n");
    EXPECT_EQ(device::picturesFolder(), directoryOf(plain) + "Meine Bilder");
}

class HostOnScreen : public HostTest {
protected:
    static constexpr Vec2 kLeftButton{570, 234};
    static constexpr Vec2 kMiddleButton{681, 234};
    // Must stay inside the rectangle that playMovie() gives for the button. x 1300 lies between
    // 1254 and 1343; y counts from the bottom, so on a screen 768 high 700 is 68 from the top,
    // between 20 and 109.
    static constexpr Vec2 kSkipButton{1300, 700};

    // SDL's dummy driver needs no sound card, yet its devices open and play, so their streams can
    // be counted on a machine without sound.
    HostOnScreen() { setenv("SDL_AUDIODRIVER", "dummy", true); }

    /// Starts a movie that is all green.
    void playMovie(int seconds) {
        // The tone gives the movie a sound stream for countPlayingStreams() to find, and the plain
        // green lets showsMovie() know the picture by one pixel.
        const std::string command = format(
            "ffmpeg -y -loglevel error -f lavfi -i color=0x00ff00:64x36:d=%d -f lavfi -i sine=d=%d -vcodec mpeg4 %s",
            seconds, seconds, folder.path("movie.mp4").c_str());
        ASSERT_EQ(std::system(command.c_str()), 0);
        KXUtils::playVideo("movie.mp4", noteAnswer(), "", {1254, 20, 89, 89});
    }

    /// The decoder is another process, which lives by the real clock.
    bool waitForDecoder(const std::function<bool()>& condition) {
        return waitUntil(
            [&] {
                // Lets real time go by before each look, which the test's own frames needn't do.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return condition();
            },
            120);
    }

    // Draws the overlay afresh and reads one pixel of the result, with x and y from the bottom
    // left as OpenGL counts them. A call is thus also one more drawing of the overlay.
    Color4B shownAt(int x, int y) {
        overlay.drawOverGame();
        Color4B color;
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &color);
        return color;
    }
    // The tolerance of 10 is for the movie's lossy coding, which doesn't keep the green exact.
    bool showsMovie() { return isNear(shownAt(600, 400), {0, 255, 0, 255}, 10); }

    static int countPlayingStreams() {
        constexpr SDL_AudioDeviceID kLastDevice = 16;
        int count = 0;
        // SDL reports an id without an open device as stopped, so the ids can be tried one after
        // the other. Devices beyond kLastDevice would not be counted.
        for (SDL_AudioDeviceID device = 1; device <= kLastDevice; ++device) {
            count += SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_PLAYING;
        }
        return count;
    }

    // Declared before the host, which is given its address, so that it is also destroyed after it.
    Overlay overlay{Image::load(LaunchPicture::kFile)};
    DesktopHost host{dataDir(), "", &overlay};
};

TEST_F(HostOnScreen, AMoviePlaysToItsEndAndIsAnsweredOnce) {
    playMovie(1);
    ASSERT_TRUE(waitForDecoder([&] { return showsMovie(); }));
    wait(0.5f);
    // Half a second into a movie of one second the answer must still be outstanding.
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(waitForDecoder([&] { return !answers.empty(); }));
    // The movie is over, so a tap where its button was must not bring a second answer.
    tap(kSkipButton);
    wait(1);
    EXPECT_THAT(answers, ElementsAre("0:"));
    EXPECT_FALSE(showsMovie());
}

TEST_F(HostOnScreen, NoFrameGoesDarkWhileTheMovieStartsOrBeforeTheGameIsBack) {
    const Color4B launchPicture = shownAt(600, 400);
    KXUtils::callaction_void(KX_ACTION_SPLASH_OVER);
    step(2);
    playMovie(60);
    ASSERT_TRUE(waitForDecoder([&] {
        // Green is the channel to watch: the movie is pure green, so passing from the launch
        // picture to it can't lower this value, while a dark frame between them would. Two levels
        // are left for rounding. The check runs at each look until the movie shows.
        EXPECT_GE(shownAt(600, 400).g, launchPicture.g - 2);
        return showsMovie();
    }));
    tap(kSkipButton);
    wait(0.2f);
    // The skip has been taken, but the last picture must stay up until the game has had time to
    // come back.
    EXPECT_TRUE(showsMovie());
}

TEST_F(HostOnScreen, OnlyTheSkipButtonSkips) {
    playMovie(60);
    tap({600, 400});
    step();
    EXPECT_TRUE(answers.empty());
    tap(kSkipButton);
    // A second tap on the button must not be answered again.
    tap(kSkipButton);
    EXPECT_THAT(answers, ElementsAre("0:"));
}

TEST_F(HostOnScreen, AMovieSoundsOnlyWhenNeitherSwitchIsOff) {
    for (const auto& [musicOff, effectsOff] : {std::pair{false, false}, {true, false}, {false, true}}) {
        KXUtils::setIsBGMusicMute(musicOff);
        KXUtils::setIsEffectMute(effectsOff);
        // Counted before the movie starts, so that streams which already play don't enter the
        // result.
        const int others = countPlayingStreams();
        playMovie(10);
        ASSERT_TRUE(waitForDecoder([&] { return showsMovie(); }));
        // Resuming must not start a sound that a switch keeps off, so the overlay is paused and
        // resumed before the count.
        overlay.setPaused(true);
        overlay.setPaused(false);
        EXPECT_EQ(countPlayingStreams() - others, musicOff || effectsOff ? 0 : 1);
        // Ends the movie before the next round, whose `others` would otherwise include its stream.
        tap(kSkipButton);
    }
}

TEST_F(HostOnScreen, AMissingOrDamagedMovieIsAnsweredAllTheSame) {
    const LogCapture log;
    KXUtils::playVideo("gone.mp4", noteAnswer());
    // One frame is enough for a missing file. The damaged one below is only found out by the
    // decoder's process, so that answer has to be waited for.
    step();
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(log.errors().size(), 1u) << "a file missing among the assets";
    KXUtils::playVideo(folder.write("damaged.mp4", "not a movie"), noteAnswer());
    EXPECT_TRUE(waitForDecoder([&] { return answers.size() == 2; }));
    EXPECT_EQ(log.errors().size(), 1u) << "a movie that gives no picture is a developer's note";
    EXPECT_EQ(log.count("damaged.mp4\" can't be played"), 1);
}

TEST_F(HostOnScreen, ASignalToTheGamesWholeGroupLeavesItsMoviePlaying) {
    // A terminal's Ctrl-C or a time limit asks the game to end through its whole group; the game ends the movie
    // itself. The group is made anew, so that the tests' runner is kept out of it.
    const pid_t runnersGroup = getpgrp();
    if (runnersGroup == getpid()) GTEST_SKIP() << "this process leads a group, which others may share";
    // Makes this process the leader of a new group. Processes it starts from here on belong to
    // that group as well, unless they are put into another.
    ASSERT_EQ(setpgid(0, 0), 0);
    struct sigaction heard {};
    // An empty handler and not SIG_IGN: an ignored signal stays ignored in a program started by
    // exec, which would shield the decoder and let the test pass for the wrong reason. A handler
    // is reset to the default there.
    heard.sa_handler = [](int) {};
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction former {};
        sigaction(signal, &heard, &former);
        playMovie(10);
        // Process 0 stands for the caller's whole group, this process included, which survives
        // through the handler above.
        kill(0, signal);
        // Ends on either outcome, so a movie that the signal killed fails the checks below without
        // the full wait.
        EXPECT_TRUE(waitForDecoder([&] { return showsMovie() || !answers.empty(); }));
        EXPECT_TRUE(showsMovie()) << strsignal(signal);
        EXPECT_TRUE(answers.empty()) << strsignal(signal);
        sigaction(signal, &former, nullptr);
        tap(kSkipButton);
        // The skip has added its own answer, which the next round would take for a movie ended by
        // the signal.
        answers.clear();
    }
    EXPECT_EQ(setpgid(0, runnersGroup), 0);
}

TEST_F(HostOnScreen, TheQuitQuestionHoldsTheGamesInputAndOnlyItsDoorQuits) {
    add(TRToolbar::createBackKey([] { KXUtils::callaction_void(KX_ACTION_EXIT_PROMPT); }));
    int gameTouches = 0;
    TouchListener* game = TouchListener::create();
    // The count is never zero here, so the listener also claims the touch.
    game->onTouchBegan = [&](Touch*, Event*) { return ++gameTouches; };
    EventDispatcher::instance().addListener(game, stage());

    pressKey(KeyCode::Back);
    // Asks again while the question is already open; the second call must not queue another one.
    KXUtils::callaction_void(KX_ACTION_EXIT_PROMPT);
    wait(1);
    // Falls beside the buttons: it must neither reach the game nor answer the question.
    tap({10, 10});
    pressKey(KeyCode::Back);
    wait(1);
    // Back has closed the question, so this tap goes to the game and is the one touch counted. Had
    // a second question been waiting, it would have hit the door and quit.
    tap(kLeftButton);
    EXPECT_EQ(gameTouches, 1);
    EXPECT_FALSE(Director::instance().hasEnded());

    pressKey(KeyCode::Menu);
    wait(1);
    tap(kLeftButton);
    EXPECT_TRUE(Director::instance().hasEnded());
}

TEST_F(HostOnScreen, QuestionsWaitTheirTurnAndAMessageAnswersNothing) {
    // The message gets no callback and the question is asked while it is still open, so the
    // question must wait until the message's middle button is tapped.
    KXUtils::showMessage("Hello", "there");
    KXUtils::showMessageYesNo("Ice cream?", 4, noteAnswer());
    for (const Vec2 button : {kMiddleButton, kLeftButton}) {
        wait(1);
        tap(button);
    }
    KXUtils::showMessage3Button("Flavour", "Which?", "Lemon", "Mint", "Plum", 5, noteAnswer());
    wait(1);
    tap(kMiddleButton);
    // The message leaves no trace. "Mint" is button 1, as the buttons count from 0.
    EXPECT_THAT(answers, ElementsAre("4:Y", "5:1"));
}

TEST_F(HostOnScreen, NoButtonSeemsDead) {
    // In the band at the top of the window where notices rest.
    constexpr int kX = 400;
    constexpr int kY = 737;
    // The band without a notice. Each action must change this pixel within a second and give it
    // back four seconds later, which also leaves the band empty for the next action.
    const Color4B sky = shownAt(kX, kY);
    for (const PlatformAction action : {KX_ACTION_OPEN_URL, KX_ACTION_SEND_EMAIL, KX_ACTION_SHARE_PHOTO,
                                        KX_ACTION_PROMPT_RATING, KX_ACTION_ALBUM_SAVE_FINISHED}) {
        KXUtils::callaction_void(action);
        wait(1);
        EXPECT_NE(shownAt(kX, kY), sky) << action;
        wait(4);
        EXPECT_EQ(shownAt(kX, kY), sky) << action;
    }
}

/// The whole game with the host's screen over it, as in the window, from the hub on.
class GameOnScreen : public GameTest {
protected:
    void SetUp() override {
        launchWithoutGift();
        host.emplace(dataDir(), "", &overlay);  // Only now, so that no movie plays.
        // Otherwise the launch picture would still lie over the game in the frames read below.
        overlay.hideLaunchPicture();
    }

    /// The frame as the window shows it, top row first.
    RefPtr<Image> shownFrame() {
        overlay.drawOverGame();
        const Size size = Director::instance().getView().getFrameSize();
        RefPtr<Image> frame = Image::blank(static_cast<int>(size.width), static_cast<int>(size.height));
        glReadPixels(0, 0, frame->getWidth(), frame->getHeight(), GL_RGBA, GL_UNSIGNED_BYTE, frame->getData());
        // OpenGL delivers the bottom row first.
        frame->flipVertically();
        return frame;
    }

    /// The pixels in the rows from `topRow` to `bottomRow` and the columns of `area` that differ between the frames.
    static int changesIn(const Image& before, const Image& after, const Rect& area, int topRow, int bottomRow) {
        int changes = 0;
        // `bottomRow` itself is left out, so two areas that meet at a row don't both count it.
        for (int row = topRow; row < bottomRow; ++row) {
            for (int x = static_cast<int>(area.getMinX()); x < static_cast<int>(area.getMaxX()); ++x) {
                changes += before.getPixel(x, row) != after.getPixel(x, row);
            }
        }
        return changes;
    }

    Overlay overlay{Image::load(LaunchPicture::kFile)};
    std::optional<DesktopHost> host;
};

TEST_F(GameOnScreen, TheMailNoticePassesAboveThePhotoDialog) {
    gotoScene(GameNumber::LollyMix);
    awaitPlay();
    tap("photoButton");
    await("the photo dialog", [] { return isOnScreen(node("email")); });
    wait(1);
    // The picture and the closing button together span the part of the dialog that the notice must
    // leave alone.
    const Rect dialog = worldBox(node("art1")).unionWithRect(worldBox(node("cancle")));
    // Nodes measure upwards and the frame's rows run downwards: at a height of 768, a top edge at
    // y 700 becomes row 68.
    const int dialogTop = static_cast<int>(kDesignSize.height - dialog.getMaxY());
    const int dialogBottom = static_cast<int>(kDesignSize.height - dialog.getMinY());
    const RefPtr<Image> before = shownFrame();
    tap("email");
    wait(1);
    const RefPtr<Image> after = shownFrame();
    // Shows that a notice came at all; without it, an unchanged dialog below would prove nothing.
    EXPECT_GT(changesIn(*before, *after, dialog, 0, dialogTop), 0) << "no notice came";
    EXPECT_EQ(changesIn(*before, *after, dialog, dialogTop, dialogBottom), 0);
}

}  // namespace
}  // namespace tavvy::test
