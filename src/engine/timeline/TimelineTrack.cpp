/*
 * Keeps keys sorted by index and applies them to the bound nodes. A jump enters the one key that
 * governs a frame; an advance enters those passed on the way. Both end in `tween`, which blends
 * from the governing key towards its successor.
 */
#include "engine/timeline/TimelineTrack.h"

#include <algorithm>

#include "engine/actions/Easing.h"
#include "engine/scene/Node.h"

namespace engine {

RefPtr<TimelineTrack> TimelineTrack::clone() const {
    auto copy = makeRef<TimelineTrack>(actionTag_);
    for (const Keyframe* frame : frames_) copy->frames_.push_back(frame->clone());
    return copy;
}

void TimelineTrack::addFrame(RefPtr<Keyframe> frame) {
    // A key with an index already present goes behind the earlier ones, and so is the one that
    // governs from there.
    const auto place = frames_.begin() + static_cast<std::ptrdiff_t>(countFramesUpTo(frame->index));
    frames_.insert(place, std::move(frame));
}

void TimelineTrack::removeFramesOutside(int firstIndex, int lastIndex) {
    std::erase_if(frames_,
                  [=](const Keyframe* frame) { return frame->index < firstIndex || frame->index > lastIndex; });
}

void TimelineTrack::bind(Node* node) { nodes_.emplace_back(node); }

void TimelineTrack::jumpTo(const Timeline& timeline, int frame) {
    if (frames_.empty()) return;
    // With keys at 10 and 30, frame 30 counts two and enters the second; frame 5 counts none and
    // is raised to the first.
    enter(timeline, frames_[std::max<size_t>(countFramesUpTo(frame), 1) - 1], frame);
    tween(frame);
}

void TimelineTrack::advance(const Timeline& timeline, double from, double to) {
    // Indexed, here and in `enter`, because an event callback may edit the track.
    for (size_t i = countFramesUpTo(from); i < frames_.size() && frames_[i]->index <= to; ++i) {
        enter(timeline, frames_[i], frames_[i]->index);
    }
    tween(to);
}

size_t TimelineTrack::countFramesUpTo(double frame) const {
    const auto isPast = [frame](const Keyframe* key) { return key->index <= frame; };
    // A binary search, which relies on the sorted order; changing the index of a stored key would
    // break it.
    return std::partition_point(frames_.begin(), frames_.end(), isPast) - frames_.begin();
}

void TimelineTrack::enter(const Timeline& timeline, const RefPtr<Keyframe>& key, int frameIndex) {
    for (size_t i = 0; i < nodes_.size(); ++i) {
        // The strong reference keeps the node alive while a callback runs.
        if (const RefPtr<Node> node = nodes_[i].get()) key->onEnter(timeline, *node, frameIndex);
    }
}

void TimelineTrack::tween(double frame) {
    const size_t passed = countFramesUpTo(frame);
    // Before the first key, from the last one on, and after a key that doesn't tween, the entered
    // value holds.
    if (passed == 0 || passed == frames_.size() || !frames_[passed - 1]->tween) return;

    Keyframe& key = *frames_[passed - 1];
    const Keyframe& next = *frames_[passed];
    // With keys at 10 and 30, frame 15 gives 0.25. The next index lies beyond `frame` and this one
    // doesn't, so the divisor is above zero.
    const double fraction = (frame - key.index) / (static_cast<double>(next.index) - key.index);
    const float progress = applyEasing(easingFromNumber(key.easing), static_cast<float>(fraction));
    for (Node* node : nodes_) {
        if (node) key.tweenTo(next, *node, progress);
    }
}

}  // namespace engine
