/*
 * Checks which plays a SoundController accepts, which file it picks and when sounds start and end,
 * against the real sound table. The constructor puts a silent file behind each name in that table
 * and lets the audio observer append whatever starts to heard_, so tests compare file keys instead
 * of listening. Time is virtual and moves only in wait(), so plays in a row fall in the same
 * instant. kNoSound means that nothing started at once: the play was refused, or it is only
 * delayed.
 */
#include <gmock/gmock.h>

#include <set>

#include "config/ConfigDataTemplate.h"
#include "engine/audio/Audio.h"
#include "framework/platform/KXUtils.h"
#include "sound/SoundRows.h"
#include "sound/TRAudioControllerT.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"
#include "support/SilentMp3.h"

namespace tavvy {
namespace {

using engine::Audio;
using testing::ElementsAre;
using testing::IsEmpty;
using Table = ConfigDataTemplate<SoundTemplate>;

/// Every file of the table is half a second long.
class SoundControllerTest : public test::EngineTest {
protected:
    SoundControllerTest() {
        SoundTemplate::InitData();
        std::vector<std::string> files;
        for (const auto& [id, row] : Table::mapdata) SoundController::split(row.SoundFiles, ':', files);
        std::erase(files, "");
        const std::string silence = folder_.write("sound/silence", engine::silentMp3(0.5));
        // The set drops names that several rows share, as create_hard_link throws when its target
        // exists. Through the links one MP3 on disk serves them all.
        for (const std::string& file : std::set(files.begin(), files.end())) {
            std::filesystem::create_hard_link(silence, folder_.path(file));
        }
        // The observer holds `this`, so the destructor has to take it back before heard_ is gone.
        Audio::setObserver(
            [this](int, const std::string& file, bool) { heard_.push_back(KXUtils::getEffectKeyByFileName(file)); });
    }
    ~SoundControllerTest() override {
        sound_.unloadAll();
        Audio::setObserver(nullptr);
    }

    // No frame passes between the plays, so from the second on each meets the one before still
    // sounding.
    void playTimes(const std::string& soundId, int times) {
        for (int i = 0; i < times; ++i) sound_.play(soundId);
    }
    static bool sounds(int audioId) { return KXUtils::isEffectPlayingOrPaused(audioId); }

    engine::ScratchFolder folder_;
    SoundController sound_;
    std::vector<std::string> heard_;
};

TEST_F(SoundControllerTest, GroupsAreListedByWholeWordsAndConflictsNameRealIds) {
    EXPECT_EQ(Table::Lis("Common").size(), 46u);
    EXPECT_EQ(Table::Lis("Common:").size(), 46u);
    // A full id finds its single row, while "P00", a mere beginning of ids such as P005:017, finds
    // none.
    EXPECT_EQ(Table::Lis("P011:008").size(), 1u);
    EXPECT_THAT(Table::Lis("P00"), IsEmpty());

    std::vector<std::string> conflicts;
    for (const auto& [id, row] : Table::mapdata) SoundController::split(row.ConflictIds, ',', conflicts);
    // Splitting a list without conflicts, or with a stray comma, leaves empty or blank pieces;
    // these are no ids and may pass.
    for (const std::string& id : conflicts) EXPECT_TRUE(id.empty() || id == " " || isExistSoundId(id)) << id;
    EXPECT_EQ(Table::mapdata.size(), std::size(sounds::kRows)) << "an id written down twice hides its second row";
}

TEST_F(SoundControllerTest, IdsWithoutARowOrAFilePlayNothing) {
    const test::LogCapture log;
    for (const char* id : {"P005:018", "Common::001", "", "Common:037", "Common:047"}) {
        EXPECT_EQ(sound_.play(id), kNoSound) << id;
        // The longer call has to refuse these ids as well, and neither form may log a miss or ask
        // the file system for an asset.
        EXPECT_EQ(sound_.play(id, 1, 0, false, nullptr, 1), kNoSound) << id;
        sound_.preloadOne(id);
        sound_.stop(id);
    }
    sound_.playBackgroundMusic("BGM:999");
    EXPECT_THAT(heard_, IsEmpty());
    EXPECT_FALSE(isExistSoundId("P005:018"));
    EXPECT_EQ(log.count("Not found sound file"), 0);
    EXPECT_THAT(FileSystem::getMissingAssets(), IsEmpty());
}

TEST_F(SoundControllerTest, OrderCyclesSkipsNothingWhenRefusedAndRestartsAfterUnloading) {
    // 0.6 s outlasts the half-second file, so the first play of each round is accepted and the
    // second refused. Had a refusal moved the order on, round two would give "empty" instead of
    // "Tavvy_051".
    for (int i = 0; i < 4; ++i) {
        playTimes("P010:009", 2);
        wait(0.6f);
    }
    sound_.unloadAll();
    sound_.play("P010:009");
    // Rounds one to four give the three files and then the first again. The last entry is the play
    // after unloading: the order starts over, where it would otherwise go on to "Tavvy_051".
    EXPECT_THAT(heard_, ElementsAre("Tavvy_046", "Tavvy_051", "empty", "Tavvy_046", "Tavvy_046"));
}

TEST_F(SoundControllerTest, RandomModesReachEveryFileAndOnlyTheFreeOneRepeats) {
    for (const auto& [id, repeats] : {std::pair{"P001:005", false}, {"P005:013", true}}) {
        heard_.clear();
        // Forty picks among three files are plenty to reach each one, and to show two equal
        // neighbours where repeats are allowed.
        playTimes(id, 40);
        EXPECT_EQ(std::set(heard_.begin(), heard_.end()).size(), 3u) << id;
        EXPECT_EQ(std::ranges::adjacent_find(heard_) != heard_.end(), repeats) << id;
    }
}

TEST_F(SoundControllerTest, ConflictsLastWhileTheOtherSoundsOrForItsWholeDuration) {
    ASSERT_NE(sound_.play("P002:010"), kNoSound);
    EXPECT_EQ(sound_.play("P002:011"), kNoSound);
    wait(0.6f);

    ASSERT_NE(sound_.play("P002:011"), kNoSound);
    // The file itself ended after 0.5 s, yet P002:011 still blocks P002:010 at 3.8 s and has let
    // go by 4.2 s: the conflict follows the sound's duration, not its file.
    wait(3.8f);
    EXPECT_EQ(sound_.play("P002:010"), kNoSound);
    wait(0.4f);
    EXPECT_NE(sound_.play("P002:010"), kNoSound);

    sound_.play("Home:002");
    // Unlike P010:009, this sound may start again while it is still playing.
    EXPECT_NE(sound_.play("Home:002"), kNoSound);
}

TEST_F(SoundControllerTest, ADelayedSoundStartsOnceAndItsDurationCountsFromThen) {
    // Asks for 2 s of looping after a delay of 1 s, at half volume.
    const auto playDelayed = [this] { return sound_.play("P005:026", 2, 1, true, nullptr, 0.5f); };
    EXPECT_EQ(playDelayed(), kNoSound);
    wait(0.6f);
    // The second call, at 0.6 s, starts the delay anew, so the sound is due at 1.6 s: silence at
    // 1.4 s, a single start by 1.8 s.
    playDelayed();
    wait(0.8f);
    EXPECT_THAT(heard_, IsEmpty());
    wait(0.4f);
    ASSERT_THAT(heard_, ElementsAre("P005_020"));

    const int audioId = sound_.getFreeConParam("P005:026")->effectId;
    EXPECT_EQ(Audio::getVolume(audioId), 0.5f);
    // Two seconds from the start at 1.6 s end at 3.6 s, so it still sounds at 3.4 s and is over at
    // 3.9 s. Counted from the second call they would end at 2.6 s.
    wait(1.6f);
    EXPECT_TRUE(sounds(audioId));
    wait(0.5f);
    EXPECT_FALSE(sounds(audioId));
}

TEST_F(SoundControllerTest, StoppingEndsLoopsCancelsDelaysLiftsConflictsAndSparesTheMusic) {
    sound_.playBackgroundMusic("BGM:001");
    const int tap = sound_.play("P005:017");
    const int sea = sound_.play("Common:025");
    wait(2);
    sound_.play("P006:015");
    sound_.stop("P006:015");
    sound_.stop("P005:017");
    wait(2);
    EXPECT_FALSE(sounds(tap));
    // Four seconds after its start a half-second file can only be heard if it loops.
    EXPECT_TRUE(sounds(sea));

    sound_.play("P006:023");
    sound_.play("P003:009");
    // Cleared after the plays and before stopAll(), so anything heard later is a delayed start
    // that was not cancelled.
    heard_.clear();
    sound_.stopAll();
    wait(2);
    EXPECT_THAT(heard_, IsEmpty());
    EXPECT_THAT(Audio::getLiveIds(), ElementsAre(KXUtils::getBackgroundMusicId()));
    EXPECT_EQ(Audio::getVolume(KXUtils::getBackgroundMusicId()), 1);
    EXPECT_NE(sound_.play("P003:010"), kNoSound);
}

TEST_F(SoundControllerTest, PreloadingRegistersEachFileOnceUntilItIsUnloaded) {
    sound_.preload("Home");
    sound_.preload("Home");
    sound_.play("Home:002");
    // Indexes count from 0, so 5 is the sixth file; a second registration by either preload would
    // shift it.
    EXPECT_EQ(KXUtils::getEffectIndexByKey("Home_003"), 5);  // After the five distinct lines.
    sound_.unloadAll();
    EXPECT_EQ(KXUtils::getEffectIndexByKey("Home_003"), -1);
    EXPECT_NE(sound_.play("Home:003"), kNoSound);
}

TEST_F(SoundControllerTest, TheListenerHearsOfAcceptedPlaysOnly) {
    std::vector<std::string> ids;
    sound_.setOnPlay([&ids](const std::string& id) { ids.push_back(id); });
    playTimes("Common:popup", 2);
    sound_.play("P005:018");
    sound_.playBackgroundMusic("BGM:Homepage");
    // The second popup was refused and P005:018 has no row, so neither is reported; music is.
    EXPECT_THAT(ids, ElementsAre("Common:popup", "BGM:Homepage"));
}

}  // namespace
}  // namespace tavvy
