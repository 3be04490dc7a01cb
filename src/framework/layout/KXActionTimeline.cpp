/*
 * Connects a layout's timeline to its nodes and lets callers adapt the animation before or between
 * plays. Starting it matches the tags of descendants against those of the tracks, unless a single
 * target has been chosen. The editing methods write straight into this timeline's own keys, so
 * they last for later plays, and nothing moves on screen until a frame is next shown.
 */
#include "framework/layout/KXActionTimeline.h"

#include <algorithm>
#include <cstdint>

#include "framework/layout/KXLayerJson.h"

namespace tavvy {
namespace {

// The pointers are borrowed from the track, in the order of the key indices.
std::vector<PositionFrame*> positionKeysOf(const TimelineTrack& track) {
    std::vector<PositionFrame*> keys;
    for (Keyframe* frame : track.getFrames()) {
        if (auto* key = dynamic_cast<PositionFrame*>(frame)) keys.push_back(key);
    }
    return keys;
}

void shiftPositionKeys(const TimelineTrack& track, Vec2 offset) {
    for (PositionFrame* key : positionKeysOf(track)) key->value += offset;
}

}  // namespace

void foreachNodeDescendant(const Node* node, const std::function<void(Node*)>& function) {
    // Walks a copy of the child list, so that `function` may add or remove children.
    for (Node* child : RefVector<Node>(node->getChildren())) {
        function(child);
        // The test is on the child, so a nested layout is itself visited, and a layout passed in
        // as `node` still has its children walked.
        if (!dynamic_cast<KXLayerJson*>(child)) foreachNodeDescendant(child, function);
    }
}

int getTimelineTag(Node& node) {
    if (const KXBase* base = KXBase::convertToKXBase(&node)) return base->getAnimationActionTag();
    // The pointer's value is the number; it doesn't point to anything.
    return static_cast<int>(reinterpret_cast<std::intptr_t>(node.getUserData()));
}

void setTimelineTag(Node& node, int tag) {
    if (KXBase* base = KXBase::convertToKXBase(&node)) return base->setAnimationActionTag(tag);
    node.setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(tag)));
}

KXActionTimeline* KXActionTimeline::copy() const {
    const auto twin = makeRef<KXActionTimeline>(*this);
    // The copied object would otherwise share the target. It drives no nodes until it is started.
    twin->setAnimationTarget(nullptr);
    return autoreleased(twin);
}

void KXActionTimeline::startWithTarget(Node* node) {
    for (TimelineTrack* track : getTracks()) {
        // Clearing first keeps a restart from binding a node twice.
        track->unbind();
        if (animationTarget_) track->bind(animationTarget_);
    }
    // A target that has died reads as null here, and the timeline falls back to the tags.
    if (animationTarget_) return;
    foreachNodeDescendant(node, [this](Node* descendant) {
        // Nodes with the same tag share a track, and one node may have several, such as position
        // and scale.
        forEachTrackOf(*descendant, [descendant](TimelineTrack& track) { track.bind(descendant); });
    });
}

void KXActionTimeline::forEachTrackOf(Node& node, const std::function<void(TimelineTrack&)>& function) const {
    const int tag = getTimelineTag(node);
    // Nodes without a tag match nothing, not even a track whose own tag is 0.
    if (tag == 0) return;
    for (TimelineTrack* track : getTracks()) {
        if (track->getActionTag() == tag) function(*track);
    }
}

void KXActionTimeline::gotoFrame(Node* node, int) {
    // Binding has to come first, as the jump shows its frame on whatever nodes are bound then.
    startWithTarget(node);
    gotoFrameAndPause(0);
}

void KXActionTimeline::stopAllNodeAction(const Node* node) const {
    foreachNodeDescendant(node, [this](Node* descendant) {
        // Goes by tags alone, without regard to a chosen animation target.
        forEachTrackOf(*descendant, [descendant](TimelineTrack&) { descendant->stopAllActions(); });
    });
}

float KXActionTimeline::getAnimationDuration(const std::string& name) const {
    const Section whole{0, getFrameCount()};
    const Section* section = name.empty() ? &whole : findSection(name);
    // Also keeps a zero speed out of the division below.
    if (!section || getTimeSpeed() <= 0) return 0;
    const float frames = static_cast<float>(section->endIndex) - static_cast<float>(section->startIndex);
    // A section from 30 to 90 at speed 2 lasts 60 / (60 * 2) = 0.5 seconds.
    return frames / (kFramesPerSecond * getTimeSpeed());
}

void KXActionTimeline::removeOtherAnimationTimeline(const std::string& name, bool framesToo) {
    const Section* section = findSection(name);
    if (!section) return;
    // Iterates a copy, because `removeTrack` changes the timeline's own list.
    for (TimelineTrack* track : RefVector<TimelineTrack>(getTracks())) {
        const RefVector<Keyframe>& frames = track->getFrames();
        if (frames.empty()) continue;
        // The keys are sorted, so the last and first give the track's span. For a section from 20
        // to 40, keys at 0 and 10 lose their track, while keys at 0 and 60 span the section and
        // keep it.
        if (frames.back()->index < section->startIndex || frames.front()->index > section->endIndex) {
            removeTrack(track);
        } else if (framesToo) {
            track->removeFramesOutside(section->startIndex, section->endIndex);
        }
    }
}

KXActionTimeline* KXActionTimeline::setPositionFrameOffset(Vec2 offset) {
    // Offsets add up over repeated calls.
    for (const TimelineTrack* track : getTracks()) shiftPositionKeys(*track, offset);
    return this;
}

KXActionTimeline* KXActionTimeline::setPositionFrameOffset(const std::string& nodeName, Vec2 offset) {
    const auto isNamed = [&nodeName](const Node* node) { return node && node->getName() == nodeName; };
    for (const TimelineTrack* track : getTracks()) {
        // Shifts a matching track once, however many of its nodes bear the name, and this moves
        // all nodes bound to it.
        if (std::ranges::any_of(track->getNodes(), isNamed)) shiftPositionKeys(*track, offset);
    }
    return this;
}

KXActionTimeline* KXActionTimeline::setFirstKeyframePosition() {
    for (const TimelineTrack* track : getTracks()) {
        const std::vector<PositionFrame*> keys = positionKeysOf(*track);
        // If several nodes share the track, the first one bound decides. Tracks with no live first
        // node or no position keys stay as they are.
        const Node* node = track->getNodes().empty() ? nullptr : track->getNodes().front().get();
        if (node && !keys.empty()) keys.front()->value = node->getPosition();
    }
    return this;
}

KXActionTimeline* KXActionTimeline::setLastKeyframePosition(Vec2 position) {
    for (const TimelineTrack* track : getTracks()) {
        const std::vector<PositionFrame*> keys = positionKeysOf(*track);
        // Applies to all tracks with position keys, whichever nodes they drive.
        if (!keys.empty()) keys.back()->value = position;
    }
    return this;
}

KXActionTimeline* KXActionTimeline::setKeyframePosition(int ordinal, Vec2 position) {
    for (const TimelineTrack* track : getTracks()) {
        const std::vector<PositionFrame*> keys = positionKeysOf(*track);
        // `ordinal` counts position keys from 0 and is not a frame index: with keys at 0, 20 and
        // 45, ordinal 1 edits the one at 20. Tracks with too few keys are left alone.
        if (ordinal >= 0 && ordinal < std::ssize(keys)) keys[ordinal]->value = position;
    }
    return this;
}

}  // namespace tavvy
