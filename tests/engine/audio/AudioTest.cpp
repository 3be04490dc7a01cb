/*
 * Plays short generated files and checks ids, states, volumes and stopping. All but the last test
 * run on a virtual clock, where a sound ends only when wait() moves the time on and then calls
 * update(). The last one uses the real clock and asks SDL_mixer itself what is playing. The
 * players are shared by the whole process, so the fixture ends them after each test.
 */
#include "engine/audio/Audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "support/ScratchFolder.h"
#include "support/SilentMp3.h"

namespace engine {
namespace {

using Ids = std::vector<int>;

class AudioTest : public testing::Test {
protected:
    AudioTest() {
        Clock::useVirtual(0);
        folder.write("pop.mp3", silentMp3(1));
        folder.write("tune.mp3", silentMp3(30));
    }
    ~AudioTest() override { Audio::end(); }

    static void wait(double seconds) {
        Clock::advance(seconds);
        Audio::update();
    }

    ScratchFolder folder;
};

TEST_F(AudioTest, ASoundLastsAsLongAsItsFileNotCountingPauses) {
    const int pop = Audio::play2d("pop.mp3");
    const int loop = Audio::play2d("pop.mp3", true);
    wait(0.6);
    // The pop has played 0.6 of its 1 second. The 5 seconds of pause don't count, so it is at 0.9
    // after the next 0.3 and over at 1.1.
    Audio::pauseAllExcept(loop);
    wait(5);
    EXPECT_EQ(Audio::getState(pop), AudioState::Paused);

    Audio::resumeAll();
    wait(0.3);
    EXPECT_EQ(Audio::getState(pop), AudioState::Playing);
    wait(0.2);
    EXPECT_EQ(Audio::getState(pop), AudioState::Unknown);
    EXPECT_EQ(Audio::getState(loop), AudioState::Playing);
}

TEST_F(AudioTest, IdsAreNeverReusedAndStaleOnesAreHarmless) {
    const int first = Audio::play2d("pop.mp3");
    Audio::end();
    const int second = Audio::play2d("pop.mp3");
    EXPECT_GT(first, 0);
    // Ids go on rising even across end(), so an id kept from before can't hit a newer sound.
    EXPECT_GT(second, first);

    for (const int stale : {first, 0, Audio::kInvalidId}) {
        Audio::setVolume(stale, 0.5f);
        Audio::pause(stale);
        Audio::stop(stale);
        EXPECT_EQ(Audio::getVolume(stale), 0);
    }
    EXPECT_EQ(Audio::getLiveIds(), Ids{second});
}

TEST_F(AudioTest, TheGlobalVolumeReachesEverySoundNotSparedByTheCall) {
    Audio::setAllVolume(0);
    EXPECT_EQ(Audio::getAllVolume(), 1) << "there is no player yet";

    // Unlike setAllVolume above, this takes effect with no player and applies to sounds started
    // later.
    Audio::setAllVolumeValue(0.5f);
    const int music = Audio::play2d("tune.mp3", true, 0.8f, true);
    // A volume of 7 is clamped to 1, which the global 0.5 halves. The music's last argument
    // exempts it, so it stays at 0.8.
    const int pop = Audio::play2d("pop.mp3", false, 7);
    EXPECT_EQ(Audio::getOutputVolume(music), 0.8f);
    EXPECT_EQ(Audio::getOutputVolume(pop), 0.5f);

    // The -1 is clamped to 0. It silences the pop's output but leaves its own volume at 1.
    Audio::setAllVolume(-1, music);
    EXPECT_EQ(Audio::getOutputVolume(music), 0.8f);
    EXPECT_EQ(Audio::getOutputVolume(pop), 0);
    EXPECT_EQ(Audio::getVolume(pop), 1);

    Audio::setAllVolume(0.5f);
    EXPECT_EQ(Audio::getOutputVolume(music), 0.4f) << "the ignore flag is not remembered";
}

TEST_F(AudioTest, StopsByExceptionAndByFile) {
    const int music = Audio::play2d("tune.mp3");
    const int kept = Audio::play2d("pop.mp3");
    Audio::play2d("pop.mp3");

    Audio::stopAllExcept(Ids{music, kept});
    EXPECT_EQ(Audio::getLiveIds(), (Ids{music, kept}));
    // Dropping a file from the cache also stops the sounds that play it.
    Audio::uncache("pop.mp3");
    EXPECT_EQ(Audio::getLiveIds(), Ids{music});
    Audio::stopAllExcept(Ids{});
    EXPECT_EQ(Audio::getLiveIds(), Ids{});
}

TEST_F(AudioTest, ABadFileGivesNoIdAndOneLogLine) {
    folder.write("noise.mp3", "this is not a sound");
    int lines = 0;
    const LogSink usual = setLogSink([&](LogLevel, const std::string&) { ++lines; });
    for (const char* file : {"noise.mp3", "absent.mp3", "noise.mp3", "absent.mp3"}) {
        EXPECT_EQ(Audio::play2d(file), Audio::kInvalidId);
    }
    // The sink refers to the local counter, so the usual one must be back before this test
    // returns.
    setLogSink(usual);
    // Four attempts on two files give two lines: a file that fails again is not reported again.
    EXPECT_EQ(lines, 2);
}

TEST_F(AudioTest, TheSoundCardStreamsTheTuneAndNeverRunsOutOfVoices) {
    // SDL reads this variable when it opens the audio, so it must be set before the first sound.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Clock::useReal();
    const int music = Audio::play2d("tune.mp3", true);
    for (int i = 0; i < 100; ++i) Audio::play2d("pop.mp3", true);
    EXPECT_TRUE(Mix_PlayingMusic());
    // The long tune is streamed as music and takes no channel. The 100 pops loop, so none can end
    // before they are counted.
    EXPECT_EQ(Mix_Playing(-1), 100);

    Audio::pauseAll();
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_EQ(Mix_Paused(-1), 100);

    Audio::stopAllExcept(music);
    EXPECT_EQ(Mix_Playing(-1), 0);
    Audio::stop(music);
    Audio::play2d("tune.mp3", true);
    // The former tune was stopped while paused, and the new one must not inherit that pause.
    EXPECT_FALSE(Mix_PausedMusic());
}

}  // namespace
}  // namespace engine
