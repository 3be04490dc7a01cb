/*
 * Plays the timeline of a 2.x layout, whole or by section. timeline_ serves as a template: each
 * play method works on a fresh copy, prepares it, attaches it through launch and only then starts
 * it. Trimming or retargeting a copy therefore leaves later plays unaffected. A layout without a
 * timeline answers null and calls no callback.
 */
#include "framework/layout/KXActionTimeline.h"
#include "framework/layout/KXLayerJson2x.h"

namespace tavvy {
namespace {

void playSectionOrAll(KXActionTimeline& timeline, const std::string& name, bool loop) {
    if (name.empty()) return timeline.gotoFrameAndPlay(0, loop);
    timeline.play(name, loop);
}

}  // namespace

KXActionTimeline* KXLayerJson2x::playAllAnimation(bool stopOthers, bool loop, Node* target,
                                                  const OnCreated& onCreated) {
    // The qualified name skips virtual dispatch, so a subclass that overrides playAnimation does
    // not change this method.
    return KXLayerJson2x::playAnimation("", stopOthers, loop, target, onCreated);
}

KXActionTimeline* KXLayerJson2x::playAnimation(const std::string& name, bool stopOthers, bool loop, Node* target,
                                               const OnCreated& onCreated) {
    KXActionTimeline* timeline = copyTimeline();
    if (!timeline) return nullptr;
    launch(timeline, stopOthers, target, onCreated);
    playSectionOrAll(*timeline, name, loop);
    return timeline;
}

KXActionTimeline* KXLayerJson2x::playAnimationOnly(const std::string& name, bool stopOthers, bool loop, Node* target,
                                                   const OnCreated& onCreated) {
    return playAnimationFramesOnly(name, stopOthers, loop, target, onCreated, false);
}

KXActionTimeline* KXLayerJson2x::playAnimationFramesOnly(const std::string& name, bool stopOthers, bool loop,
                                                         Node* target, const OnCreated& onCreated) {
    return playAnimationFramesOnly(name, stopOthers, loop, target, onCreated, true);
}

// playAnimationOnly and the shorter overload both end here, so overriding this one changes both.
// An empty name has no special meaning here, unlike in playAnimation.
KXActionTimeline* KXLayerJson2x::playAnimationFramesOnly(const std::string& name, bool stopOthers, bool loop,
                                                         Node* target, const OnCreated& onCreated, bool framesOnly) {
    KXActionTimeline* timeline = copyTimeline();
    if (!timeline) return nullptr;
    timeline->removeOtherAnimationTimeline(name, framesOnly);
    launch(timeline, stopOthers, target, onCreated);
    timeline->play(name, loop);
    return timeline;
}

KXActionTimeline* KXLayerJson2x::playAnimationRelative(Node* target, const std::string& name, bool stopOthers,
                                                       bool loop, const OnCreated& onCreated) {
    KXActionTimeline* timeline = target ? copyTimeline() : nullptr;
    if (!timeline) return nullptr;
    // This stops all actions on the target, not just those of layouts. launch is then told false,
    // so other animations of the layout keep running.
    if (stopOthers) target->stopAllActions();
    timeline->removeOtherAnimationTimeline(name, true);
    timeline->setPositionFrameRelative(target);
    launch(timeline, false, target, onCreated);
    playSectionOrAll(*timeline, name, loop);
    return timeline;
}

void KXLayerJson2x::stopAllAnimation() { stopAllActionsByTag(KXActionTimeline::kLayoutActionTag); }

float KXLayerJson2x::getAnimationDuration(const std::string& name) const {
    return timeline_ ? timeline_->getAnimationDuration(name) : 0;
}

KXActionTimeline* KXLayerJson2x::copyTimeline() const { return timeline_ ? timeline_->copy() : nullptr; }

// Stopping comes first, or the new timeline would be stopped along with the old ones. timeline_
// can be used unchecked because callers arrive with a copy made from it. The callback runs before
// the caller starts playback, so it can still adjust the timeline.
void KXLayerJson2x::launch(KXActionTimeline* timeline, bool stopOthers, Node* target, const OnCreated& onCreated) {
    if (stopOthers) {
        stopAllAnimation();
        timeline_->stopAllNodeAction(this);
    }
    timeline->setAnimationTarget(target);
    (target ? target : this)->runAction(timeline, KXActionTimeline::kLayoutActionTag);
    if (onCreated) onCreated(timeline);
}

}  // namespace tavvy
