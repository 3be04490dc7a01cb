/*
 * Plays sounds through SDL_mixer, either streamed or from decoded samples. There is one music
 * stream, so a long sound gets it if it is free, and everything else is decoded whole and given a
 * channel. Entries of channels_ match the mixer's channels by index and share ownership of their
 * samples with the decoded_ cache. The finished mix passes through the smoother and then the
 * limiter on the mixer's thread.
 */
#include "engine/audio/Speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The rate our sounds are made at: resampling would leave a seam where a streamed loop starts over.
constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = CutSmoother::kChannels;
constexpr int kBufferSamples = 1024;
// Longer than any ambient loop, which would otherwise take the one stream from the music.
constexpr double kStreamFromSeconds = 20;
// 12 MiB, about 71 s of 16-bit stereo at 44.1 kHz.
constexpr size_t kDecodedBudgetBytes = 12 << 20;

/// Every sound is mixed with headroom, which the limiter gives back.
int mixerVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so full volume becomes 48 and half volume 24.
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * OutputLimiter::kHeadroom * MIX_MAX_VOLUME));
}

int mixerLoops(bool loop) { return loop ? -1 : 0; }

constexpr const char* kSoundSystemLibrary = "libasound.so.2";

void noteSoundSystemFault(const char* file, int line, const char* function, int error, const char* pattern, ...) {
    constexpr size_t kLongestNote = 512;
    char note[kLongestNote];
    va_list arguments;
    va_start(arguments, pattern);
    std::vsnprintf(note, sizeof note, pattern, arguments);
    va_end(arguments);
    logDebug("sound", "%s:%d (%s) %s%s%s", file, line, function, note, error ? ": " : "",
             error ? std::strerror(error) : "");
}

/// Without a sound card the sound system prints eight lines for every device that SDL tries, before SDL says the
/// same in one. It is loaded here first and stays, so that SDL's copy of it is this one.
void quietenSoundSystem() {
    // A static initialiser, so the work is done once however often a speaker is opened.
    static const bool quietened = [] {
        void* library = dlopen(kSoundSystemLibrary, RTLD_LAZY);
        using Handler = decltype(&noteSoundSystemFault);
        const auto setHandler =
            reinterpret_cast<int (*)(Handler)>(library ? dlsym(library, "snd_lib_error_set_handler") : nullptr);
        // A missing library or symbol leaves setHandler null, and the sound system then keeps its
        // own handler.
        return setHandler && setHandler(noteSoundSystemFault) == 0;
    }();
    (void)quietened;
}

}  // namespace

// Shared by the cache and the channels that play it; the chunk is freed when the last of them lets
// go. Ids only grow, so lastPlayedId doubles as an age.
struct Speaker::Samples {
    std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk{nullptr, Mix_FreeChunk};
    int lastPlayedId = 0;
};

struct Speaker::Stream {
    std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music{nullptr, Mix_FreeMusic};
    int id = 0;
};

bool Speaker::startAudio() {
    // Has to come before SDL opens the sound system, or the messages would already be out.
    quietenSoundSystem();
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

std::unique_ptr<Speaker> Speaker::open() {
    const bool started = startAudio();
    if (started && Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kOutputChannels, kBufferSamples, nullptr, 0) == 0) {
        return std::unique_ptr<Speaker>(new Speaker);
    }
    // The error is read before the subsystem is shut down, which could replace it.
    logNote("Playing without sound: %s", SDL_GetError());
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
}

Speaker::Speaker() {
    const auto smooth = [](int, void* buffer, int bytes, void* smoother) {
        static_cast<CutSmoother*>(smoother)->process(
            {static_cast<std::int16_t*>(buffer), bytes / sizeof(std::int16_t)});
    };
    // Effects run in the order they are registered. The smoother must come first, so that the
    // limiter has the last word on any peak that the glide adds.
    Mix_RegisterEffect(MIX_CHANNEL_POST, smooth, nullptr, &smoother_);
    const auto limit = [](int, void* buffer, int bytes, void* limiter) {
        static_cast<OutputLimiter*>(limiter)->process(
            {static_cast<std::int16_t*>(buffer), bytes / sizeof(std::int16_t)});
    };
    Mix_RegisterEffect(MIX_CHANNEL_POST, limit, nullptr, &limiter_);
}

Speaker::~Speaker() {
    // The effects point at members of this object, so they go first. Music and chunks must be
    // freed while the mixer is still open, which is why they aren't left to the member
    // destructors.
    Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
    stream_.reset();
    channels_.clear();
    decoded_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::play(int id, const std::string& fullPath, double seconds, bool loop, float volume) {
    // A second long sound is decoded whole while the stream is taken.
    if (seconds >= kStreamFromSeconds && canStream()) {
        playStreamed(id, fullPath, loop, volume);
    } else {
        playDecoded(id, fullPath, loop, volume);
    }
}

void Speaker::setVolume(int id, float volume) {
    if (isStreaming(id)) Mix_VolumeMusic(mixerVolume(volume));
    if (const int channel = channelOf(id); channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

void Speaker::setPaused(int id, bool paused) {
    // Resuming needs smoothing as well: the sound comes back in mid-wave.
    smoother_.expectCut();
    if (isStreaming(id)) paused ? Mix_PauseMusic() : Mix_ResumeMusic();
    if (const int channel = channelOf(id); channel >= 0) paused ? Mix_Pause(channel) : Mix_Resume(channel);
}

void Speaker::stop(int id) {
    smoother_.expectCut();
    // Freeing the music also halts it.
    if (isStreaming(id)) stream_.reset();
    if (const int channel = channelOf(id); channel >= 0) {
        // Halted before the entry is cleared, as that may free the samples being played.
        Mix_HaltChannel(channel);
        channels_[channel] = {};
    }
}

// A stream that has played out stays in stream_, so the mixer is asked. It counts paused music as
// playing, so a paused stream keeps its place.
bool Speaker::canStream() const { return !stream_ || !Mix_PlayingMusic(); }

bool Speaker::isStreaming(int id) const { return stream_ && stream_->id == id; }

void Speaker::playStreamed(int id, const std::string& fullPath, bool loop, float volume) {
    stream_ = std::make_unique<Stream>();
    stream_->id = id;
    stream_->music.reset(Mix_LoadMUS(fullPath.c_str()));
    // Set before playing, so that the first buffer already has the right volume.
    Mix_VolumeMusic(mixerVolume(volume));
    if (!stream_->music || Mix_PlayMusic(stream_->music.get(), mixerLoops(loop)) != 0) {
        logError("Cannot play %s: %s", fullPath.c_str(), Mix_GetError());
    }
}

void Speaker::playDecoded(int id, const std::string& fullPath, bool loop, float volume) {
    const std::shared_ptr<Samples> samples = decode(fullPath);
    if (!samples->chunk) return;
    // Marked before trimming, so that this sound is the last candidate to be dropped.
    samples->lastPlayedId = id;

    const int channel = claimChannel();
    channels_[channel] = {id, samples};
    Mix_Volume(channel, mixerVolume(volume));
    Mix_PlayChannel(channel, samples->chunk.get(), mixerLoops(loop));
    trimDecoded();
}

std::shared_ptr<Speaker::Samples> Speaker::decode(const std::string& fullPath) {
    // A failed decode leaves an entry without a chunk, so the file isn't tried and logged again on
    // each play.
    std::shared_ptr<Samples>& samples = decoded_[fullPath];
    if (!samples) {
        samples = std::make_shared<Samples>();
        samples->chunk.reset(Mix_LoadWAV(fullPath.c_str()));
        if (!samples->chunk) logError("Cannot decode %s: %s", fullPath.c_str(), Mix_GetError());
    }
    return samples;
}

// Samples dropped here live on in their channels for as long as they are playing.
void Speaker::trimDecoded() {
    const auto bytesOf = [](const auto& entry) { return entry.second->chunk ? entry.second->chunk->alen : 0; };
    size_t total = 0;
    for (const auto& entry : decoded_) total += bytesOf(entry);
    // Each round drops the least recently played entry. Samples larger than the whole budget are
    // dropped at once too, and play on from their channel.
    while (total > kDecodedBudgetBytes) {
        const auto oldest =
            std::ranges::min_element(decoded_, {}, [](const auto& e) { return e.second->lastPlayedId; });
        total -= bytesOf(*oldest);
        decoded_.erase(oldest);
    }
}

int Speaker::claimChannel() {
    const int count = static_cast<int>(channels_.size());
    int claimed = count;
    // Goes down through all channels, so the lowest free one wins and every finished one releases
    // its samples. With 0 busy and 1 and 2 done, both are cleared and 1 is claimed.
    for (int channel = count - 1; channel >= 0; --channel) {
        if (Mix_Playing(channel)) continue;
        channels_[channel] = {};
        claimed = channel;
    }
    if (claimed == count) {
        channels_.emplace_back();
        // Grows together with channels_, or the indices would no longer match.
        Mix_AllocateChannels(count + 1);
    }
    return claimed;
}

int Speaker::channelOf(int id) const {
    // A finished channel keeps its id until claimChannel clears it, so this may still find a sound
    // that has gone quiet.
    const auto found = std::ranges::find(channels_, id, &Channel::id);
    return found != channels_.end() ? static_cast<int>(found - channels_.begin()) : -1;
}

}  // namespace engine
