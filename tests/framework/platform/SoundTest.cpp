/*
 * Plays silent files through KXUtils and reads back the volume the audio engine puts out, to check
 * muting, pausing, the change of music, the effect registry and fades. Since the files hold no
 * sound, the volume of a playing id is the evidence: 0 means muted or paused, any other value is
 * the one asked for. The effect is registered before each test, because it is played by its key.
 */
#include "PlatformTest.h"
#include "engine/audio/Audio.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Settings.h"
#include "support/LogCapture.h"
#include "support/SilentMp3.h"

namespace tavvy::test {
namespace {

class Sound : public PlatformTest {
protected:
    Sound() {
        for (const char* file : {"tune.mp3", "other.mp3", "fx/pop.mp3"}) folder.write(file, silentMp3(10));
        // The key is the file name without folder and ending, here "pop".
        KXUtils::addEffect("fx/pop.mp3");
    }

    static float heard(int id) { return Audio::getOutputVolume(id); }
};

TEST_F(Sound, TheTwoSwitchesAreIndependentAndActOnPlayingSounds) {
    const int music = KXUtils::playBackgroundMusic("tune.mp3", 0.5f);
    KXUtils::setIsEffectMute(true);
    // A muted effect still starts and counts as playing. It runs at volume 0 while its own 0.75 is
    // remembered for the moment the switch goes back.
    const int pop = KXUtils::playEffect("pop", false, 0.75f);
    EXPECT_TRUE(KXUtils::isEffectPlaying(pop));
    EXPECT_EQ(heard(pop), 0);
    EXPECT_EQ(heard(music), 0.5f);

    KXUtils::setIsEffectMute(false);
    KXUtils::setIsBGMusicMute(true);
    EXPECT_EQ(heard(pop), 0.75f);
    EXPECT_EQ(heard(music), 0);
    EXPECT_EQ(Settings::instance().getInt("isBGMusicMute"), 1);

    KXUtils::pauseGameSound();
    EXPECT_EQ(heard(pop), 0);
    // Resuming must give back the effect's volume without lifting the mute that still lies on the
    // music.
    KXUtils::resumeGameSound();
    EXPECT_EQ(heard(pop), 0.75f);
    EXPECT_EQ(heard(music), 0);
    KXUtils::setIsBGMusicMute(false);
    EXPECT_EQ(heard(music), 0.5f);
}

TEST_F(Sound, AMuteFromAnEarlierRunHolds) {
    Settings::instance().setInt("isEffectMute", 1);
    Settings::instance().setInt("isBGMusicMute", 1);
    // The forced effect ignores the mute and is heard at full volume.
    EXPECT_EQ(heard(KXUtils::playEffectForce("pop")), 1);
    EXPECT_EQ(heard(KXUtils::playEffect("pop")), 0);
    EXPECT_EQ(heard(KXUtils::playBackgroundMusic("tune.mp3")), 0);
}

TEST_F(Sound, TheSameMusicGoesOnAndAnotherReplacesIt) {
    const int music = KXUtils::playBackgroundMusic("tune.mp3", 0.5f);
    // Asking for the music already playing gives the same id, and the new volume of 1 is not taken
    // over.
    EXPECT_EQ(KXUtils::playBackgroundMusic("tune.mp3", 1), music);
    EXPECT_EQ(heard(music), 0.5f);
    EXPECT_NE(KXUtils::playBackgroundMusic("other.mp3"), music);
    EXPECT_FALSE(KXUtils::isEffectPlayingOrPaused(music));
}

TEST_F(Sound, OperationsOnAllEffectsSpareTheMusic) {
    const int music = KXUtils::playBackgroundMusic("tune.mp3");
    const int kept = KXUtils::playEffect("pop");
    KXUtils::playEffect("pop");
    step();
    KXUtils::pauseAllEffect();
    EXPECT_TRUE(KXUtils::isEffectPaused(kept));
    EXPECT_TRUE(KXUtils::isEffectPlaying(music));
    // The music survives although it is not in the list; the second effect is the one that goes.
    KXUtils::stopAllEffectExcept({kept});
    EXPECT_THAT(Audio::getLiveIds(), testing::UnorderedElementsAre(music, kept));
}

TEST_F(Sound, TheRegistryTakesExistingFilesAndLooksUpTheFirstKey) {
    const LogCapture log;
    KXUtils::addEffect("gone.mp3");
    EXPECT_EQ(log.count("WARNING addEffect: Not found sound file: gone.mp3"), 1);
    EXPECT_THAT(FileSystem::getMissingAssets(), testing::ElementsAre("gone.mp3"));
    EXPECT_EQ(KXUtils::playEffect("gone"), -1);

    KXUtils::addEffectOnce("fx/pop.mp3");
    KXUtils::addEffect("pop", "other.mp3");
    // Two entries exist by now, both under "pop": fx/pop.mp3 and other.mp3. The missing file and
    // the repeated path added none, so index 2 is out of range.
    EXPECT_EQ(KXUtils::playEffectByIndex(2), -1);
    EXPECT_EQ(KXUtils::getEffectFileNameByKey("pop"), "fx/pop.mp3");
    KXUtils::clearAllEffectExcept({"other.mp3"});
    EXPECT_EQ(KXUtils::getEffectFileNameByKey("pop"), "other.mp3");
}

TEST_F(Sound, AFadeRunsToItsEndUnlessItIsBroken) {
    const int faded = KXUtils::playEffect("pop");
    const int spared = KXUtils::playEffect("pop");
    int done = 0;
    KXUtils::stopEffectFadeOut(faded, 1, 0, [&] { ++done; });
    const std::string key = KXUtils::stopEffectFadeOut(spared, 1, 0, [&] { done += 10; });
    // One frame to get going, then half of a one-second fade from 1 to 0, which leaves 0.5.
    step(1 + kFramesPerSecond / 2);
    EXPECT_NEAR(heard(faded), 0.5f, 0.01f);
    KXUtils::breakEffectVolumeFade(key);
    wait(2);
    EXPECT_FALSE(KXUtils::isEffectPlayingOrPaused(faded));
    EXPECT_NEAR(heard(spared), 0.5f, 0.01f);
    // The broken fade would have added 10, so 1 shows that its callback did not run and the other
    // ran once.
    EXPECT_EQ(done, 1);
}

TEST_F(Sound, MutedMusicStaysSilentThroughAFade) {
    const int music = KXUtils::playBackgroundMusic("tune.mp3", 0.25f);
    KXUtils::setIsBGMusicMute(true);
    bool done = false;
    KXUtils::setEffectVolumeFadeTo(music, 0.5f, 0.75f, 0, false, [&] { done = true; });
    EXPECT_FALSE(waitUntil([&] { return heard(music) > 0; }, 1));
    EXPECT_TRUE(done);
    KXUtils::setIsBGMusicMute(false);
    // The fade moved the remembered volume while nothing was heard, so lifting the mute gives its
    // target and not the old 0.25.
    EXPECT_EQ(heard(music), 0.75f);
}

}  // namespace
}  // namespace tavvy::test
