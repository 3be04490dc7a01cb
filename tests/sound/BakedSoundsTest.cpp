/*
 * Checks the sound files against the tables that name them, then listens to loops as the mixer
 * really plays them. The first two tests only ask for each file's duration, where zero or less
 * counts as a missing file. The third plays through a Speaker while Recorder taps the mix, and
 * compares the samples around the loop's join with the start of the same recording.
 */
#include <SDL_mixer.h>

#include <algorithm>
#include <future>
#include <span>

#include "config/AnimeTemplate.h"
#include "config/ConfigDataTemplate.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Speaker.h"
#include "sound/TRAudioControllerT.h"
#include "support/EngineTest.h"

namespace tavvy {
namespace {

using engine::Audio;

using BakedSounds = test::EngineTest;

TEST_F(BakedSounds, EveryFileIsThereAndEndsBeforeItIsCutOff) {
    SoundTemplate::InitData();
    for (const auto& [id, row] : ConfigDataTemplate<SoundTemplate>::mapdata) {
        std::vector<std::string> files;
        // One row may name several files parted by colons, and each is measured by itself. Empty
        // names are dropped, so a row without files passes.
        SoundController::split(row.SoundFiles, ':', files);
        std::erase(files, "");
        for (const std::string& file : files) {
            const float seconds = Audio::getDuration(file);
            EXPECT_GT(seconds, 0) << id << ": " << file;
            // A Duration of 0 sets no limit. A file of 2.5 seconds passes with 0 or 3 and fails
            // with 2.
            EXPECT_TRUE(row.Duration == 0 || seconds <= row.Duration) << id << ": " << file << " lasts " << seconds;
        }
    }
}

/// A dialogue line may run on into the pause that follows its time, before the next line or the end of the talk.
constexpr float kPauseAfterALine = 1;

TEST_F(BakedSounds, EveryDialogueLineIsSpokenAndFitsItsTime) {
    ConfigLanguageSetting::instance()->setCurLanguage(ConfigLanguageSetting::kEnglish);
    AnimeTemplate::InitData();
    for (const auto& [key, talk] : ConfigDataTemplate<AnimeTemplate>::mapdata) {
        for (const auto& [id, text, limit] : {std::tuple{talk.PrincessSound, talk.PrincessText, talk.PrincessDuration},
                                              {talk.GuestSound, talk.GuestText, talk.GuestDuration}}) {
            const std::string line = key + ": \"" + text + "\" (" + id + ")";
            const SoundTemplate* row = SoundTemplate::find(id);
            if (!row) {
                ADD_FAILURE() << line << " has no row in the sound table";
                // ADD_FAILURE doesn't leave the test, so this skips the code below that
                // dereferences the row.
                continue;
            }
            const float seconds = Audio::getDuration(row->SoundFiles);
            EXPECT_GT(seconds, 0) << line << " isn't spoken: " << row->SoundFiles << " was never made";
            // With a limit of 3 seconds, a line may last up to 4.
            EXPECT_LE(seconds, limit + kPauseAfterALine) << line;
        }
    }
}

/// Records the left channel of what the mixer sends to the sound card, from the first sound on.
class Recorder {
public:
    // The hook is set before the sound starts, so the opening samples are caught, and removed
    // before the local recorder that it points to goes away. After a minute without enough samples
    // it returns a shorter wave, which the caller must check for.
    static std::vector<int> record(size_t frames, const std::function<void()>& startSound) {
        Recorder recorder(frames);
        Mix_SetPostMix(
            [](void* self, Uint8* bytes, int size) {
                static_cast<Recorder*>(self)->hear({reinterpret_cast<Sint16*>(bytes), size / sizeof(Sint16)});
            },
            &recorder);
        startSound();
        recorder.full_.get_future().wait_for(std::chrono::minutes(1));
        Mix_SetPostMix(nullptr, nullptr);
        return recorder.left_;
    }

private:
    explicit Recorder(size_t frames) : frames_(frames) {}

    void hear(std::span<const Sint16> samples) {
        // Silent buffers are dropped until the first with a nonzero sample, which is kept whole:
        // the loop test counts on index 0 being the start of the sound.
        if (left_.empty() && std::ranges::count(samples, 0) == std::ssize(samples)) return;
        // Left and right samples alternate, hence the step of two.
        for (size_t i = 0; i < samples.size() && left_.size() < frames_; i += 2) {
            left_.push_back(samples[i]);
            // Reached once only, as the loop's condition stops any later push; a second set_value
            // would throw.
            if (left_.size() == frames_) full_.set_value();
        }
    }

    size_t frames_;
    std::vector<int> left_;
    std::promise<void> full_;
};

/// How sharply the wave bends at worst: a click stands out by this.
int sharpestBend(std::span<const int> wave) {
    // Takes the largest second difference: 0, 10, 20 is straight and gives 0, while 0, 10, 0 gives
    // 20. Fewer than three samples give 0.
    int sharpest = 0;
    for (size_t i = 2; i < wave.size(); ++i)
        sharpest = std::max(sharpest, std::abs(wave[i] - 2 * wave[i - 1] + wave[i - 2]));
    return sharpest;
}

TEST_F(BakedSounds, LoopsComeRoundWithoutAGapOrAClick) {
    constexpr double kSampleRate = 44100;
    constexpr size_t kMargin = 4096;
    constexpr size_t kSeam = 16;
    // This sound card takes samples as fast as they come.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    // These settings must be in place before the speaker is opened, or SDL would not pick them up
    // for it.
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);

    // The long ones are streamed, the short ones are decoded whole.
    for (const char* id :
         {"BGM:Homepage", "BGM:001", "BGM:002", "BGM:003", "BGM:004", "Common:025", "P005:017", "P005:030"}) {
        const auto speaker = engine::Speaker::open();
        ASSERT_NE(speaker, nullptr);
        const std::string file = SoundTemplate::find(id)->SoundFiles;
        const double seconds = Audio::getDuration(file);
        const auto length = static_cast<size_t>(std::lround(seconds * kSampleRate));
        const std::vector<int> wave =
            Recorder::record(length + kMargin, [&] { speaker->play(1, test::assetFolder() + file, seconds, true, 1); });
        // Stops the test here on a short recording, since the spans below need their full length.
        ASSERT_EQ(wave.size(), length + kMargin) << id;

        // The join lies in the middle, at index kMargin. For a sound of 2.5 seconds, length is
        // 110250 and this span starts at 106154, so its index 4096 is sample 110250, the first of
        // the second round.
        const std::span around = std::span(wave).last(2 * kMargin);
        // Looks for 16 samples in a row that are no further than 2 from zero, about a third of a
        // millisecond of near silence.
        const auto gap = std::search_n(around.begin(), around.end(), kSeam, 2,
                                       [](int sample, int faint) { return std::abs(sample) <= faint; });
        EXPECT_TRUE(gap == around.end()) << id;
        // The second round must repeat the first to within one step per sample; a join that is
        // early or late shifts the wave and fails here.
        EXPECT_TRUE(std::ranges::equal(std::span(wave).first(kMargin), around.last(kMargin), [](int first, int second) {
            return std::abs(first - second) <= 1;
        })) << id;
        // The 8 samples on either side of the join may bend no more sharply than the sound itself
        // does somewhere in its first round, so the limit adapts to each file.
        EXPECT_LE(sharpestBend(around.subspan(kMargin - kSeam / 2, kSeam)), sharpestBend(std::span(wave).first(length)))
            << id;
    }
}

}  // namespace
}  // namespace tavvy
