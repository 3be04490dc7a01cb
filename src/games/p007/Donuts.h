#pragma once

#include "app/GameScene.h"
#include "app/PUtils.h"
#include "framework/layout/KXSkeletonAnimation.h"

/// What the steps of the donut game share.
namespace tavvy::donuts {

inline constexpr const char* kIdle = "aniIdle";
inline constexpr int kTrack = 0;
inline constexpr const char* kMagicParticles = "magic.plist";
inline constexpr const char* kNextParticles = "yellowstar.plist";
/// Seconds from the last touch of a step to the next step.
inline constexpr float kLeaveWait = 2.5f;
inline constexpr float kSlideSeconds = 0.5f;
inline constexpr float kFlyHomeSeconds = 0.3f;
/// World points closer than this are the same point, as where a hint starts.
inline constexpr float kSamePointSlop = 0.5f;

inline constexpr const char* kLiftSound = "Common:042";
inline constexpr const char* kPutBackSound = "Common:043";

/// True while the entry is still the one that the skeleton plays on its track: a paused entry counts, a finished one
/// doesn't.
inline bool isStillPlaying(const KXSkeletonAnimation* skeleton, const TrackEntryPtr& entry, int track = kTrack) {
    return skeleton && entry && skeleton->getTracks().getCurrent(track) == entry;
}

/// True while the skeleton plays this animation on its track.
inline bool isPlaying(const KXSkeletonAnimation* skeleton, const char* animation, int track = kTrack) {
    return skeleton && skeleton->getPlayingAnimationName(track) == animation;
}

/// A finished entry has left its track: these two touch an entry only while its skeleton still plays it.
inline void resumeIfPlaying(KXSkeletonAnimation* skeleton, const TrackEntryPtr& entry) {
    if (isStillPlaying(skeleton, entry)) skeleton->resumeAnimation(entry, 1);
}

inline void pauseIfPlaying(KXSkeletonAnimation* skeleton, const TrackEntryPtr& entry) {
    if (isStillPlaying(skeleton, entry)) skeleton->pauseAnimation(entry);
}

/// Disables the scene, bursts stars from its middle and goes on to the next step.
inline void goOn(PBase* scene, GameNumber next) { PUtils::gotoNextScene(scene, next, kNextParticles, kLeaveWait); }

/// A point of the window, such as its width plus a margin, in the space of a node's parent.
inline float windowXInParent(const Node& node, float windowX) {
    return node.getParent() ? node.getParent()->convertToNodeSpace({windowX, 0}).x : windowX;
}

}  // namespace tavvy::donuts
