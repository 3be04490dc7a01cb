/*
 * Runs one FFmpeg process for a movie's pictures and another for its sound, and reads each through
 * a pipe on a thread of its own. Pictures go into a short queue guarded by a mutex, from which the
 * game takes them; sound goes straight to SDL's queue for the device. Each destructor kills its
 * process first, because a reader blocked on the pipe can't notice anything else.
 */
#include "host/desktop/overlay/MovieDecoder.h"

#include <SDL.h>

#include <array>

#include "engine/audio/Speaker.h"
#include "engine/core/Log.h"

namespace tavvy {
namespace {

constexpr size_t kFramesAhead = 4;
constexpr size_t kBytesPerPixel = 4;
constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kSamplesPerBuffer = 1024;

std::vector<std::string> decoderCommand(const std::string& file, const std::vector<std::string>& output) {
    // The `file:` prefix keeps FFmpeg from taking a colon in the path for a protocol name, and
    // `-nostdin` keeps it off the game's standard input.
    std::vector<std::string> command{"ffmpeg", "-nostdin", "-loglevel", "quiet", "-i", "file:" + file};
    command.insert(command.end(), output.begin(), output.end());
    command.emplace_back("pipe:1");
    return command;
}

/// A signal that asks the game to end reaches the decoder only through the game, which ends the movie as it ends:
/// until then the movie plays on, and is never taken for one that can't be.
ChildProcess startDecoder(const std::string& file, const std::vector<std::string>& output) {
    return ChildProcess(decoderCommand(file, output), ChildProcess::Group::ItsOwn);
}

std::string fillFilter(int width, int height) {
    // Scales until both sides are covered, then crops the middle: 1920×1080 for a 1000×1000 target
    // becomes 1778×1000, then 1000×1000. The change to RGBA comes before the crop, since formats
    // with shared colour samples would round odd sizes and upset the fixed frame length.
    return engine::format("fps=%d,scale=%d:%d:force_original_aspect_ratio=increase,format=rgba,crop=%d:%d",
                          MovieFrames::kFramesPerSecond, width, height, width, height);
}

SDL_AudioDeviceID openSoundCard() {
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = kChannels;
    wanted.samples = kSamplesPerBuffer;
    if (!engine::Speaker::startAudio()) return 0;
    // With no callback given, samples are supplied through SDL_QueueAudio. With no place for an
    // obtained format, SDL converts from the wanted one where the hardware differs. The device
    // opens paused.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    // Given back here because ~MovieSound returns early when the device is 0.
    if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device;
}

}  // namespace

MovieFrames::MovieFrames(const std::string& file, int width, int height)
    : decoder_(startDecoder(file, {"-an", "-vf", fillFilter(width, height), "-f", "rawvideo"})),
      reader_([this, frameBytes = kBytesPerPixel * width * height](const std::stop_token& stop) {
          decode(frameBytes, stop);
      }) {}

// Frees a reader waiting in `read`. The jthread, declared last, is then destroyed first: it
// requests a stop, which also ends a wait for queue space, and joins while the queue and mutex
// still exist.
MovieFrames::~MovieFrames() { decoder_.kill(); }

bool MovieFrames::take(std::vector<uint8_t>& pixels) {
    const std::scoped_lock lock(mutex_);
    if (frames_.empty()) return false;
    pixels = std::move(frames_.front());
    frames_.pop_front();
    frameTaken_.notify_one();
    return true;
}

bool MovieFrames::isFinished() {
    const std::scoped_lock lock(mutex_);
    // Both are needed: the decoder may have ended with pictures still queued, and an empty queue
    // may just mean that it is slow.
    return decoded_ && frames_.empty();
}

void MovieFrames::decode(size_t frameBytes, const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        std::vector<uint8_t> frame(frameBytes);
        // A short read means the output has ended; an incomplete picture is dropped.
        if (decoder_.read(frame) < frameBytes) break;
        std::unique_lock lock(mutex_);
        frames_.push_back(std::move(frame));
        // Sleeps once four pictures are queued, about 0.13 seconds' worth, until `take` removes
        // one or a stop is requested. Meanwhile the pipe fills up and holds FFmpeg back.
        frameTaken_.wait(lock, stop, [this] { return frames_.size() < kFramesAhead; });
    }
    const std::scoped_lock lock(mutex_);
    decoded_ = true;
}

MovieSound::MovieSound(const std::string& file)
    : decoder_(startDecoder(
          file, {"-vn", "-ar", std::to_string(kSampleRate), "-ac", std::to_string(kChannels), "-f", "s16le"})),
      device_(openSoundCard()) {
    if (device_ == 0) return;
    reader_ = std::jthread([this] {
        std::array<uint8_t, kSamplesPerBuffer * kChannels * sizeof(int16_t)> samples{};
        // The buffer holds 1024 × 2 × 2 = 4096 bytes, about 23 ms. A last, shorter piece is still
        // queued; a read of 0 ends the loop.
        while (const size_t size = decoder_.read(samples)) {
            SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(size));
        }
    });
}

MovieSound::~MovieSound() {
    if (device_ == 0) return;
    decoder_.kill();
    // The thread must be over before the device closes, as it queues to that device.
    reader_.join();
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MovieSound::setPlaying(bool playing) const {
    if (device_ != 0) SDL_PauseAudioDevice(device_, playing ? 0 : 1);
}

}  // namespace tavvy
