#pragma once

#include "engine/core/Ref.h"
#include "sound/SoundTemplate.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tavvy {

/// The audio id of no sound.
inline constexpr int kNoSound = -1;

/// The play record of one sound id. It follows only the id's latest sound.
struct ConParam {
    enum class State {
        New,
        Delayed,  ///< counting `delay` down to the start
        Timed,    ///< counting `duration` down to the stop
        Resting,  ///< playing without a limit, or over
    };

    int effectId = kNoSound;
    float duration = 0;
    float delay = 0;
    std::string fileKey = "none";
    bool paused = false;
    bool loop = true;
    State state = State::New;
    float volume = 1;
};

/// Plays sound ids by the rows of a sound table. Failures are silent: `kNoSound`. Engine thread only.
template <class Row>
class TRAudioControllerT : public engine::Ref {
public:
    /// As the music's volume: take the row's.
    static constexpr float kRowVolume = -1;

    TRAudioControllerT() = default;
    ~TRAudioControllerT() override;

    /// Returns the audio id; for a delayed sound, that of the id's previous sound.
    int play(const std::string& soundId);
    /// Plays with these values in place of the row's. A null `row` is looked up.
    int play(const std::string& soundId, float duration, float delay, bool loop, const Row* row, float volume);
    void playBackgroundMusic(const std::string& soundId, float volume = kRowVolume);

    /// Stops the id's latest sound, or cancels its delayed start.
    void stop(const std::string& soundId);
    /// Stops everything but the music.
    void stopAll();

    /// Registers the files of a whole group, such as "Common" or "P005".
    void preload(const std::string& group);
    void preloadOne(const std::string& soundId);
    /// Forgets every record, registered file and place in a file list.
    void unloadAll();

    /// `listener` hears of each id, music included, whose play is accepted.
    void setOnPlay(std::function<void(const std::string& soundId)> listener) { onPlay_ = std::move(listener); }

    /// Picks the id's next file by its play mode. A null `row` is looked up.
    std::string getSoundFilePath(const std::string& soundId, const Row* row);
    /// The id's record, made if need be.
    ConParam* getFreeConParam(const std::string& soundId);
    /// Appends the pieces of `text`, empty ones included.
    static void split(const std::string& text, char separator, std::vector<std::string>& pieces);
    /// Counts delays and durations down.
    void tick(float elapsedSeconds);

private:
    void scheduleTick();
    bool isBlocked(const Row& row) const;
    int pickIndex(const std::string& soundId, const std::string& playMode, int fileCount);

    std::map<std::string, ConParam> conParamMap_;
    std::map<std::string, int> fileUseCountMap_;
    std::map<std::string, int> playIndexMap_;
    bool isTickScheduled_ = false;
    std::function<void(const std::string&)> onPlay_;
};

extern template class TRAudioControllerT<SoundTemplate>;
using SoundController = TRAudioControllerT<SoundTemplate>;

}  // namespace tavvy
