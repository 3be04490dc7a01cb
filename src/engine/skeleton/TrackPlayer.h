#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/skeleton/SkeletonClip.h"

namespace engine {

/// One play of an animation on a track. A handle stays harmless after the play is over.
class TrackEntry {
public:
    TrackEntry(std::shared_ptr<const SkeletonClip> clip, bool loops)
        : animation(std::move(clip)), loop(loops), endTime(animation->duration) {}

    const std::shared_ptr<const SkeletonClip> animation;
    const bool loop;
    /// The length of one pass.
    const float endTime;
    /// Seconds played, over all passes; write it to seek.
    double time = 0;
    /// 0 pauses this entry alone.
    float timeScale = 1;

private:
    friend class TrackPlayer;

    bool isFinished() const { return !loop && time >= endTime; }
    /// How many times the clip has wrapped by `atTime`.
    double passAt(double atTime) const;
    float timeInPass(double atTime) const;
    void advance(double seconds);

    /// The time up to which keyed events and completions have been reported.
    std::optional<double> reported_;
    bool applied_ = false;
    bool rewinding_ = false;
    /// While queued: the time of the entry ahead at which this one takes over.
    double takeOverTime_ = 0;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

struct TrackNotice {
    enum class Kind { Start, End, Complete, Event };

    Kind kind = Kind::Start;
    int track = 0;
    /// For Complete: the passes played so far.
    int loopCount = 0;
    const SkeletonEvent* event = nullptr;
};

/// Plays animations on numbered tracks, higher ones over lower ones. Its listener may call anything on it.
class TrackPlayer {
public:
    using Clip = std::shared_ptr<const SkeletonClip>;
    using Listener = std::function<void(const TrackNotice&)>;

    explicit TrackPlayer(Listener listener) : listener_(std::move(listener)) {}

    /// Replaces what plays and what waits on the track. Null for a negative track.
    TrackEntryPtr play(int track, Clip clip, bool loop);
    /// Starts `delay` seconds after the entry ahead ends its pass; at once if that has finished or there is none.
    TrackEntryPtr queue(int track, Clip clip, bool loop, float delay);
    /// The pose stays as it is.
    void clear(int track);
    void clearAll();
    TrackEntryPtr getCurrent(int track) const;
    int getTrackCount() const { return static_cast<int>(tracks_.size()); }

    /// How long `to` cross-fades when it replaces `from`; 0 unless set.
    void setMix(const SkeletonClip* from, const SkeletonClip* to, float seconds) { mixes_[{from, to}] = seconds; }
    float getMix(const SkeletonClip* from, const SkeletonClip* to) const;

    /// The three steps of a frame. Only `report` calls the listener, so what that does to the pose stands.
    void advance(double seconds);
    void apply(SkeletonPose& pose);
    void report();

private:
    struct Track {
        TrackEntryPtr current;
        std::vector<TrackEntryPtr> waiting;
        TrackEntryPtr fadingOut;
        double mixElapsed = 0;
        float mixDuration = 0;
    };

    void start(int track, const TrackEntryPtr& entry);
    void reportEvents(int track, const TrackEntry& entry, std::optional<double> from, double to);
    void reportCompletion(int track, const TrackEntry& entry, std::optional<double> from, double to);
    void moveOn(int track);
    bool isCurrent(int track, const TrackEntry& entry) const { return tracks_[track].current.get() == &entry; }

    Listener listener_;
    /// Never shrinks, so an index outlasts any listener call.
    std::vector<Track> tracks_;
    std::map<std::pair<const SkeletonClip*, const SkeletonClip*>, float> mixes_;
};

}  // namespace engine
