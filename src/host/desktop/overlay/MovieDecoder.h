#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/desktop/overlay/ChildProcess.h"

namespace tavvy {

/// A movie's pictures, decoded a little ahead by an FFmpeg process, so that the game itself never loads a codec.
class MovieFrames {
public:
    static constexpr int kFramesPerSecond = 30;

    /// The pictures fill `width` × `height`, and are cropped where the shapes differ.
    MovieFrames(const std::string& file, int width, int height);
    ~MovieFrames();

    /// Gives the next picture as RGBA, top row first; false if it isn't decoded yet.
    bool take(std::vector<uint8_t>& pixels);
    /// Every picture has been taken. An unplayable file has none.
    bool isFinished();

private:
    void decode(size_t frameBytes, const std::stop_token& stop);

    ChildProcess decoder_;
    std::mutex mutex_;
    std::condition_variable_any frameTaken_;
    std::deque<std::vector<uint8_t>> frames_;
    bool decoded_ = false;
    std::jthread reader_;
};

/// A movie's sound, on an audio stream of its own. It starts paused, and is silent without a sound card.
class MovieSound {
public:
    explicit MovieSound(const std::string& file);
    ~MovieSound();

    void setPlaying(bool playing) const;

private:
    ChildProcess decoder_;
    uint32_t device_ = 0;
    std::jthread reader_;
};

}  // namespace tavvy
