/*
 * Turns the keyframe tracks of a 1.x layout document into engine actions, then plays, stops and
 * queries them by animation name. readAnimation builds one KXJsonAnimation and stores it in
 * animations_, which the other methods read through findAnimation. An unknown name does nothing,
 * or answers zero or false. Tracks refer to nodes by name, so the nodes must be registered before
 * an animation is read.
 */
#include <algorithm>

#include "engine/actions/Actions.h"
#include "framework/layout/KXLayerJson1x.h"

namespace tavvy {
namespace {

constexpr float kDefaultUnitSeconds = 0.1f;

// The four changes run side by side over the same seconds, under one easing. A frame without scale
// or opacity gets scale 1 and kOpaque, not the values of the frame before it.
ActionPtr moveIntoFrame(const Json& frame, float seconds, Vec2 origin) {
    const Vec2 position{frame["positionx"].asFloat(), frame["positiony"].asFloat()};
    return ease(easingFromNumber(frame["tweenType"].asInt()),
                parallel(moveTo(seconds, origin + position), rotateTo(seconds, frame["rotation"].asFloat()),
                         scaleTo(seconds, frame["scalex"].asFloat(1), frame["scaley"].asFloat(1)),
                         fadeTo(seconds, frame["opacity"].asInt(kOpaque))));
}

}  // namespace

void KXLayerJson1x::readAnimation(const Json& json) {
    if (!json["name"].isString() || json["actionnodelist"].size() == 0) return;
    const float unitSeconds = json["unittime"].asFloat(kDefaultUnitSeconds);
    KXJsonAnimation animation(Json_getBool(json, "loop", false));

    for (const Json& track : json["actionnodelist"]) {
        Node* node = track["name"].isString() ? getSubNode(track["name"].asString()) : nullptr;
        if (!node || !node->getParent() || track["actionframelist"].size() == 0) continue;

        std::vector<ActionPtr> steps;
        float time = 0;
        for (const Json& frame : track["actionframelist"]) {
            // A step lasts from the previous frame's time to its own. With a unit of 0.1 and the
            // frame ids 0, 5 and 15, the steps take 0, 0.5 and 1 seconds: the first jumps straight
            // to its pose, and the track ends at 1.5.
            const float previous = std::exchange(time, static_cast<float>(frame["frameid"].asInt()) * unitSeconds);
            steps.push_back(moveIntoFrame(frame, std::max(time - previous, 0.f), originOfChildren(*node->getParent())));
        }
        const ActionPtr pass = sequence(std::move(steps));
        animation.addTrack(node, tagged(track["ActionTag"].asInt(), animation.isLoop() ? repeatForever(pass) : pass),
                           time);
    }
    // A later animation of the same name replaces the earlier one.
    animations_.insert_or_assign(json["name"].asString(), std::move(animation));
}

const KXJsonAnimation* KXLayerJson1x::findAnimation(const std::string& name) const {
    const auto found = animations_.find(name);
    return found == animations_.end() ? nullptr : &found->second;
}

KXActionTimeline* KXLayerJson1x::playAllAnimation(bool stopOthers, bool, Node*, const OnCreated&) {
    for (const auto& [name, animation] : animations_) playAnimation(name, stopOthers, true);
    return nullptr;
}

// The loop flag, target and callback go unused: looping was settled by the file in readAnimation,
// and there is no KXActionTimeline to hand out, hence the null.
KXActionTimeline* KXLayerJson1x::playAnimation(const std::string& name, bool stopOthers, bool, Node*,
                                               const OnCreated&) {
    if (const KXJsonAnimation* animation = findAnimation(name)) animation->playAnimation(stopOthers);
    return nullptr;
}

void KXLayerJson1x::stopAnimation(const std::string& name) {
    if (const KXJsonAnimation* animation = findAnimation(name)) animation->stopAnimation();
}

void KXLayerJson1x::stopAllAnimation() {
    for (const auto& [name, animation] : animations_) stopAnimation(name);
}

float KXLayerJson1x::getAnimationDuration(const std::string& name) const {
    const KXJsonAnimation* animation = findAnimation(name);
    return animation ? animation->getDuration() : 0;
}

bool KXLayerJson1x::isAnimationLoop(const std::string& name) const {
    const KXJsonAnimation* animation = findAnimation(name);
    return animation && animation->isLoop();
}

bool KXLayerJson1x::isAnimationPlaying(const std::string& name) const {
    const KXJsonAnimation* animation = findAnimation(name);
    return animation && animation->isAnimationPlaying();
}

}  // namespace tavvy
