#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/actions/Action.h"
#include "engine/timeline/TimelineTrack.h"

namespace engine {

/// An action that plays tracks of keys on the nodes bound to them. Times are counted in frames.
/// It waits until told to play; every `gotoFrame…` shows its frame at once, whether or not a node runs the timeline.
class Timeline : public Action {
public:
    static constexpr int kFramesPerSecond = 60;

    struct Section {
        int startIndex = 0;
        int endIndex = 0;
    };

    using EventCallback = std::function<void(const std::string& event, Node* node)>;

    Timeline() = default;
    /// Copies length, speed, sections and tracks; not the tag, the callbacks, the nodes or the play.
    Timeline(const Timeline& other);

    void setFrameCount(int frames) { frameCount_ = endFrame_ = frames; }
    int getFrameCount() const { return frameCount_; }
    void setTimeSpeed(float speed) { speed_ = speed; }
    float getTimeSpeed() const { return speed_; }

    void addTrack(RefPtr<TimelineTrack> track) { tracks_.push_back(std::move(track)); }
    void removeTrack(const TimelineTrack* track);
    const RefVector<TimelineTrack>& getTracks() const { return tracks_; }

    /// A known name keeps its first section.
    void addSection(const std::string& name, Section section) { sections_.emplace(name, section); }
    const Section* findSection(const std::string& name) const;

    /// An unknown section gives a log line, shows nothing and finishes the timeline.
    void play(const std::string& section, bool loop);
    void gotoFrameAndPlay(int startIndex, bool loop) { gotoFrameAndPlay(startIndex, frameCount_, loop); }
    void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    void gotoFrameAndPause(int index);

    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }

    void setEventCallback(EventCallback callback) { onEvent_ = std::move(callback); }
    /// Called after the last frame has been shown, in every loop.
    void setCompletionCallback(std::function<void()> callback) { onCompletion_ = std::move(callback); }
    void emitEvent(const std::string& event, Node& node) const;

    ActionPtr clone() const override { return makeRef<Timeline>(*this); }
    void step(float seconds) override;
    bool isDone() const override { return !loop_ && frame_ >= endFrame_; }
    void stop() override { ++interruptions_; }

private:
    /// These three return false when a callback has stopped the play or begun another.
    bool jumpTo(int frame);
    bool advanceTo(double frame);
    bool complete();
    template <class Show>
    bool showTracks(Show show);

    int frameCount_ = 0;
    float speed_ = 1;
    RefVector<TimelineTrack> tracks_;
    std::map<std::string, Section> sections_;

    int startFrame_ = 0;
    int endFrame_ = 0;
    double frame_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    unsigned interruptions_ = 0;
    EventCallback onEvent_;
    std::function<void()> onCompletion_;
};

}  // namespace engine
