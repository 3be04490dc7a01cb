#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/audio/Speaker.h"
#include "support/GameTest.h"
#include "support/Paths.h"
#include "support/ScratchFolder.h"
#include "support/games/PlayThroughs.h"

namespace tavvy {
namespace {

using engine::Audio;
using engine::AudioState;

constexpr double kSampleRate = 44100;
constexpr double kFullScale = 32767;
/// Past this, in dB below full scale, the sum would be clipped on a device that adds a little of its own.
constexpr double kLoudestAllowed = -0.5;
constexpr SDL_AudioDeviceID kMostDevices = 16;

/// What the mixer hands the sound card: it hears in the mixer's thread.
struct Ear {
    std::atomic<long> frames = 0;
    std::atomic<int> loudest = 0;
    std::atomic<long> loudestFrame = 0;

    // NOLINTNEXTLINE(readability-non-const-parameter): the mixer's callback type
    static void hear(void* self, Uint8* stream, int bytes) {
        Ear& ear = *static_cast<Ear*>(self);
        const auto* samples = reinterpret_cast<const Sint16*>(stream);
        const int count = bytes / static_cast<int>(sizeof(Sint16));
        for (int i = 0; i < count; ++i) {
            if (std::abs(samples[i]) > ear.loudest) {
                ear.loudest = std::abs(samples[i]);
                ear.loudestFrame = ear.frames + i / 2;
            }
        }
        ear.frames += count / 2;
    }
};

double decibelsOf(int sample) { return 20 * std::log10(std::max(sample, 1) / kFullScale); }

/// The loudest sample in a file of 16-bit samples.
int loudestIn(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<Sint16> block(1 << 16);
    int loudest = 0;
    while (file.read(reinterpret_cast<char*>(block.data()), std::streamsize(block.size() * sizeof(Sint16))) ||
           file.gcount() > 0) {
        const auto count = static_cast<size_t>(file.gcount()) / sizeof(Sint16);
        for (size_t i = 0; i < count; ++i) loudest = std::max(loudest, std::abs(int(block[i])));
    }
    return loudest;
}

/// Plays every game through by touch while a sound card that writes to a file plays what the game plays, in step with
/// the game's clock.
class LoudestMoment : public test::GameTest {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", recording_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);  // It takes samples as fast as they come, while it is let.
        speaker_ = engine::Speaker::open();
        ASSERT_NE(speaker_, nullptr);
        for (SDL_AudioDeviceID id = 1; id < kMostDevices && !device_; ++id) {
            if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) device_ = id;
        }
        ASSERT_NE(device_, 0u);
        SDL_LockAudioDevice(device_);
        Mix_SetPostMix(Ear::hear, &ear_);
        Audio::setObserver([this](int id, const std::string& file, bool loop) { started_[id] = {file, loop}; });
        launchWithoutGift();
    }

    void TearDown() override {
        Audio::setObserver(nullptr);
        Mix_SetPostMix(nullptr, nullptr);
        SDL_UnlockAudioDevice(device_);
        speaker_.reset();
        GameTest::TearDown();
    }

    /// The sounds that the game has started, stopped, paused or turned are mirrored on the sound card, which is then
    /// let play as far as the game's clock has come.
    void stepOnce() override {
        GameTest::stepOnce();
        ++steps_;
        for (const auto& [id, sound] : std::exchange(started_, {})) {
            speaker_->play(id, test::assetFolder() + sound.first, Audio::getDuration(sound.first), sound.second,
                           Audio::getOutputVolume(id));
            playing_[id] = false;
        }
        const std::vector<int> live = Audio::getLiveIds();
        for (auto it = playing_.begin(); it != playing_.end();) {
            if (std::ranges::find(live, it->first) == live.end()) {
                speaker_->stop(it->first);
                it = playing_.erase(it);
                continue;
            }
            speaker_->setVolume(it->first, Audio::getOutputVolume(it->first));
            if (const bool paused = Audio::getState(it->first) == AudioState::Paused; paused != it->second) {
                speaker_->setPaused(it->first, paused);
                it->second = paused;
            }
            ++it;
        }
        const auto due = static_cast<long>(steps_ * kSampleRate / test::kFramesPerSecond);
        SDL_UnlockAudioDevice(device_);
        while (ear_.frames < due) SDL_Delay(0);
        SDL_LockAudioDevice(device_);
    }

    engine::ScratchFolder scratch_;
    const std::string recording_ = scratch_.path("mix.raw");
    std::unique_ptr<engine::Speaker> speaker_;
    SDL_AudioDeviceID device_ = 0;
    Ear ear_;
    long steps_ = 0;
    std::map<int, std::pair<std::string, bool>> started_;
    /// And whether each is paused.
    std::map<int, bool> playing_;
};

TEST_F(LoudestMoment, OfEveryGameIsBelowFullScale) {
    for (const std::string& entrance : test::playableGames()) {
        ear_.loudest = 0;
        const long start = ear_.frames;
        test::playGame(*this, entrance);
        const double loudest = decibelsOf(ear_.loudest);
        std::printf("%-8s loudest %6.2f dBFS, %5.1f s into the game\n", entrance.c_str(), loudest,
                    double(ear_.loudestFrame - start) / kSampleRate);
        EXPECT_LT(loudest, kLoudestAllowed) << entrance;
    }
    SDL_UnlockAudioDevice(device_);
    SDL_Delay(100);  // Whatever is left in the sound card's hands reaches the file.
    SDL_LockAudioDevice(device_);
    const double recorded = decibelsOf(loudestIn(recording_));
    std::printf("the recording: loudest %.2f dBFS over %.0f s\n", recorded, double(ear_.frames) / kSampleRate);
    EXPECT_LT(recorded, kLoudestAllowed);
}

}  // namespace
}  // namespace tavvy
