/*
 * Turns elapsed seconds into frames and has the tracks show them, with completion and looping at
 * the end of the range. Callbacks run in the middle of this and may start, pause or stop the play.
 * All such calls raise `interruptions_`, and code that runs callbacks compares the counter before
 * and after, backing out if it has changed.
 */
#include "engine/timeline/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

/// Steps of one frame's time must land on whole frames, however they were rounded.
double snapped(double frame) {
    // 29.9996 becomes 30, while 29.99 stays. Left just below 30, the frame would miss a key at 30
    // until the next step.
    constexpr double kTolerance = 1e-3;
    const double whole = std::round(frame);
    return std::abs(frame - whole) < kTolerance ? whole : frame;
}

}  // namespace

// A copy starts without the tag and the duration.
Timeline::Timeline(const Timeline& other)  // NOLINT(bugprone-copy-constructor-init)
    : Action(),                            // NOLINT(readability-redundant-member-init)
      frameCount_(other.frameCount_),
      speed_(other.speed_),
      sections_(other.sections_),
      endFrame_(frameCount_) {
    // The keys are cloned as well, so editing them in one timeline leaves the other alone.
    for (const TimelineTrack* track : other.tracks_) tracks_.push_back(track->clone());
}

void Timeline::removeTrack(const TimelineTrack* track) {
    std::erase_if(tracks_, [track](const TimelineTrack* own) { return own == track; });
}

const Timeline::Section* Timeline::findSection(const std::string& name) const {
    const auto found = sections_.find(name);
    return found == sections_.end() ? nullptr : &found->second;
}

void Timeline::play(const std::string& section, bool loop) {
    if (const Section* range = findSection(section)) return gotoFrameAndPlay(range->startIndex, range->endIndex, loop);

    logError("timeline has no section \"%s\"", section.c_str());
    ++interruptions_;
    playing_ = loop_ = false;
    // With looping off, standing on the end frame makes `isDone` true.
    frame_ = endFrame_;
}

void Timeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
    startFrame_ = startIndex;
    // A range that ends before it starts shrinks to its first frame: 20 to 10 plays as 20 to 20.
    endFrame_ = std::max(startIndex, endIndex);
    loop_ = loop;
    playing_ = true;
    ++interruptions_;
    // Comes last, because an event callback may begin another play in here, whose state must not
    // be overwritten.
    jumpTo(startIndex);
}

void Timeline::gotoFrameAndPause(int index) {
    playing_ = false;
    ++interruptions_;
    jumpTo(index);
}

void Timeline::emitEvent(const std::string& event, Node& node) const {
    // Calls a copy, since the callback may replace itself while it runs.
    if (const EventCallback callback = onEvent_) callback(event, &node);
}

void Timeline::step(float seconds) {
    if (!playing_ || speed_ <= 0) return;
    const double target = snapped(frame_ + static_cast<double>(seconds) * speed_ * kFramesPerSecond);
    // The end frame is shown before completion, even if the step overshoots it.
    if (!advanceTo(std::min<double>(target, endFrame_)) || target < endFrame_) return;

    // Set before the completion callback, which may start a new play.
    playing_ = loop_;
    // The overshoot, back in seconds: 3 frames at speed 1 are 0.05 s.
    if (!loop_) setSpareTime(static_cast<float>((target - endFrame_) / (speed_ * kFramesPerSecond)));
    if (!complete() || !loop_ || !jumpTo(startFrame_)) return;
    const double length = static_cast<double>(endFrame_) - startFrame_;
    // Looping over 10 to 40, a target of 47 is 7 too far and continues at 17. A longer overshoot
    // drops whole rounds, with one completion call for the step. An empty range has no remainder
    // to take.
    if (length > 0) advanceTo(startFrame_ + std::fmod(target - endFrame_, length));
}

template <class Show>
bool Timeline::showTracks(Show show) {
    // A callback may release the last other reference to the timeline.
    const RefPtr<Timeline> keepAlive(this);
    const unsigned before = interruptions_;
    // Indexed, with the size read anew, because callbacks may add or remove tracks.
    for (size_t i = 0; i < tracks_.size() && interruptions_ == before; ++i) {
        const RefPtr<TimelineTrack> track = tracks_[i];
        show(*track);
    }
    return interruptions_ == before;
}

bool Timeline::jumpTo(int frame) {
    frame_ = frame;
    return showTracks([&](TimelineTrack& track) { track.jumpTo(*this, frame); });
}

bool Timeline::advanceTo(double frame) {
    // `frame_` changes before the tracks run, so a jump made by a callback keeps its own frame.
    const double from = std::exchange(frame_, frame);
    return showTracks([&](TimelineTrack& track) { track.advance(*this, from, frame); });
}

bool Timeline::complete() {
    const unsigned before = interruptions_;
    if (const auto callback = onCompletion_) callback();
    return interruptions_ == before;
}

}  // namespace engine
