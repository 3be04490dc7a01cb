#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/CutSmoother.h"
#include "engine/audio/OutputLimiter.h"

namespace engine {

/// The sound card. It makes sounds heard and keeps no account of them: that is `Audio`'s work.
///
/// One long sound at a time is streamed from its file. The others are decoded when they are first played, and kept
/// within a budget, least recently played out first.
class Speaker {
public:
    /// Null, with a log line, when there is no sound card.
    static std::unique_ptr<Speaker> open();
    /// SDL's audio, for whatever plays sound past the mixer too. The sound system's own notes on the devices that it
    /// tries go to the developer's log, not to standard error. False when there is none.
    static bool startAudio();
    ~Speaker();

    void play(int id, const std::string& fullPath, double seconds, bool loop, float volume);
    void setVolume(int id, float volume);
    void setPaused(int id, bool paused);
    void stop(int id);
    void forget(const std::string& fullPath) { decoded_.erase(fullPath); }

private:
    struct Samples;
    struct Stream;

    /// What a mixer channel was last given. It may have run out since.
    struct Channel {
        int id = 0;
        std::shared_ptr<Samples> samples;
    };

    Speaker();

    bool canStream() const;
    bool isStreaming(int id) const;
    void playStreamed(int id, const std::string& fullPath, bool loop, float volume);
    void playDecoded(int id, const std::string& fullPath, bool loop, float volume);
    std::shared_ptr<Samples> decode(const std::string& fullPath);
    void trimDecoded();
    int claimChannel();
    /// -1 when the sound has none.
    int channelOf(int id) const;

    CutSmoother smoother_;
    OutputLimiter limiter_;
    std::unique_ptr<Stream> stream_;
    std::vector<Channel> channels_;
    std::map<std::string, std::shared_ptr<Samples>> decoded_;
};

}  // namespace engine
