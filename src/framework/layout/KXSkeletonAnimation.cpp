/*
 * Builds skeleton nodes from shared or freshly read data and drives their tracks, mixes, bound
 * nodes and fades on top of the base node. The static creators answer null when there is no data,
 * while the file constructor falls back to an empty skeleton. Time flows through advance: the base
 * goes first, then bound nodes are moved, then slot fades go on. Start notices feed lastStarted_,
 * which remembers a clip after its track is empty. ownsData_ and the recorded skeleton file decide
 * how a node is cloned.
 */
#include "framework/layout/KXSkeletonAnimation.h"

#include <cmath>

#include "engine/core/Log.h"
#include "framework/layout/KXSkeletonDataCache.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

/// A looping reverse play starts this many passes in, so that it has time to count down.
constexpr double kReversePasses = 10000;
/// It starts just short of the end, which would finish the animation.
constexpr double kReverseMargin = 0.01;

SkeletonData::Ptr readOwnData(const std::string& skeletonFile, const Atlas& atlas, float scale) {
    std::string error;
    SkeletonData::Ptr data = SkeletonData::load(skeletonFile, atlas, error, scale);
    if (!data) logError("%s: %s", skeletonFile.c_str(), error.c_str());
    return data;
}

// Never gives null, since a constructor can't refuse as the creators do; either failure is logged.
SkeletonData::Ptr readOwnDataOrEmpty(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    std::string error;
    const std::unique_ptr<Atlas> atlas = Atlas::load(atlasFile, error);
    if (!atlas) logError("%s: %s", atlasFile.c_str(), error.c_str());
    const SkeletonData::Ptr data = atlas ? readOwnData(skeletonFile, *atlas, scale) : nullptr;
    return data ? data : std::make_shared<SkeletonData>();
}

}  // namespace

KXSkeletonAnimation* KXSkeletonAnimation::createWithData(KXSkeletonData* record) {
    KXSkeletonAnimation* node = record ? createWithData(record->getSkeletonData()) : nullptr;
    if (node) node->record_ = record;
    return node;
}

KXSkeletonAnimation* KXSkeletonAnimation::createWithData(SkeletonData::Ptr data) {
    return data ? autoreleased(makeRef<KXSkeletonAnimation>(std::move(data))) : nullptr;
}

KXSkeletonAnimation* KXSkeletonAnimation::createWithFile(const std::string& name, float scale) {
    return createWithFile(name + ".json", name + ".atlas", scale);
}

KXSkeletonAnimation* KXSkeletonAnimation::createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                         float) {
    return createWithData(KXSkeletonDataCache::getInstance()->addSkeletonData(skeletonFile, atlasFile));
}

KXSkeletonAnimation* KXSkeletonAnimation::createWithFile(const std::string& skeletonFile, const Atlas& atlas,
                                                         float scale) {
    KXSkeletonAnimation* node = createWithData(readOwnData(skeletonFile, atlas, scale));
    if (node) node->ownsData_ = true;
    return node;
}

// root_ is never null: a skeleton without a bone called "root" gets a shared default bone instead.
KXSkeletonAnimation::KXSkeletonAnimation(SkeletonData::Ptr data)
    : KXCarrier(std::move(data)), root_(getPose().findBone("root")) {
    static constexpr Bone kAtOrigin;
    if (!root_) root_ = &kAtOrigin;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

KXSkeletonAnimation::KXSkeletonAnimation(const std::string& skeletonFile, const std::string& atlasFile, float scale)
    : KXSkeletonAnimation(readOwnDataOrEmpty(skeletonFile, atlasFile, scale)) {
    skeletonFile_ = skeletonFile;
    atlasFile_ = atlasFile;
    ownsData_ = true;
}

// Dropping the sign takes a node from −1 after reverse play back to 1, and from −0.5 to 0.5. A
// paused node stays at 0 until its time scale is raised.
TrackEntryPtr KXSkeletonAnimation::playAnimation(const std::string& name, bool loop, int track) {
    setTimeScale(std::abs(getTimeScale()));
    return setAnimation(track, name, loop);
}

TrackEntryPtr KXSkeletonAnimation::addAnimation(const std::string& name, bool loop, int track, float delay) {
    return queueAnimation(track, name, loop, delay);
}

// Jumps close to the end, then lets time run backwards. For a clip of 2 seconds a single play
// jumps by 1.99; a loop jumps by 2 × 10000 − 0.01 = 19999.99 and so has about 10000 passes to
// count down. The scale is set to 1 before the jump because playAnimation keeps the old magnitude,
// which could be 0 or 2.
TrackEntryPtr KXSkeletonAnimation::playAnimationReverse(const std::string& name, bool loop) {
    // A listener that runs during the jump may release the node; this reference keeps it alive to
    // the end. The stop methods and advance do the same.
    const RefPtr<Node> keepAlive(this);
    TrackEntryPtr entry = playAnimation(name, loop, 0);
    if (!entry) return nullptr;
    setTimeScale(1);
    advance(entry->endTime * (loop ? kReversePasses : 1) - kReverseMargin);
    setTimeScale(-1);
    return entry;
}

void KXSkeletonAnimation::stopAnimation(int track) {
    const RefPtr<Node> keepAlive(this);
    getTracks().clear(track);
}

void KXSkeletonAnimation::stopAllAnimation() {
    const RefPtr<Node> keepAlive(this);
    getTracks().clearAll();
}

void KXSkeletonAnimation::resumeAnimation(const TrackEntryPtr& entry, float timeScale) {
    if (entry) entry->timeScale = timeScale;
}

void KXSkeletonAnimation::seekAnimation(const TrackEntryPtr& entry, float time) {
    if (entry) entry->time = time;
}

void KXSkeletonAnimation::setAnimationMix(const std::string& from, const std::string& to, float duration, int) {
    setMix(from, to, duration);
}

// Each ordered pair is set, so both directions are covered: three different names give 3 × 2 = 6
// mixes.
void KXSkeletonAnimation::setAnimationMix(const std::vector<std::string>& names, float duration, int) {
    for (const std::string& from : names) {
        for (const std::string& to : names) {
            if (from != to) setMix(from, to, duration);
        }
    }
}

// An empty track counts as completed. The loop flag isn't consulted, so a looping entry counts too
// once its time reaches endTime.
bool KXSkeletonAnimation::isSkeletonAniCompleted(int track) const {
    const TrackEntryPtr entry = getTracks().getCurrent(track);
    return !entry || entry->time >= entry->endTime;
}

bool KXSkeletonAnimation::isAnimationLoop(int track) const {
    const TrackEntryPtr entry = getTracks().getCurrent(track);
    return entry && entry->loop;
}

float KXSkeletonAnimation::getAnimationDuration(const std::string& name) const {
    const SkeletonClip* clip = getAnimation(name);
    return clip ? clip->duration : 0;
}

std::string KXSkeletonAnimation::getPlayingAnimationName(int track) const {
    const TrackEntryPtr entry = getTracks().getCurrent(track);
    return entry ? entry->animation->name : "";
}

std::string KXSkeletonAnimation::getAnimationName(int track) const {
    const auto found = lastStarted_.find(track);
    return found == lastStarted_.end() ? "" : found->second->name;
}

// Gives the first match in timeline order, then key order. timelineIndex counts all the clip's
// timelines, not just those with events: if events sit at index 1 alone, index 0 finds nothing and
// gives −1, as an unknown animation does.
float KXSkeletonAnimation::getAnimationEventTime(const std::string& animation, const std::string& event,
                                                 const char* text, int timelineIndex) const {
    const SkeletonClip* clip = getAnimation(animation);
    for (int i = 0; clip && i < std::ssize(clip->timelines); ++i) {
        const auto* events = std::get_if<EventTimeline>(&clip->timelines[i]);
        if (!events || (timelineIndex != kAllTimelines && timelineIndex != i)) continue;
        for (const SkeletonEvent& key : events->keys) {
            if (key.name == event && (!text || key.text == text)) return key.time;
        }
    }
    return kNoEventTime;
}

void KXSkeletonAnimation::advance(double seconds) {
    const RefPtr<Node> keepAlive(this);
    SkeletonNode::advance(seconds);
    // A binding doesn't retain its node, so those whose node has gone are dropped before the rest
    // are moved.
    std::erase_if(bindings_, [](const Binding& binding) { return !binding.node; });
    for (const Binding& binding : bindings_) moveBoundNode(binding);
    // Fades run on forward time only; a zero or negative step leaves them where they are.
    if (seconds > 0) advanceFades(static_cast<float>(seconds));
}

void KXSkeletonAnimation::onTrackNotice(const TrackNotice& notice) {
    SkeletonNode::onTrackNotice(notice);
    if (notice.kind != TrackNotice::Kind::Start) return;
    // A listener called by the base may have cleared the track already, so the entry is looked up
    // now and tested.
    if (const TrackEntryPtr entry = getTracks().getCurrent(notice.track)) {
        lastStarted_[notice.track] = entry->animation.get();
    }
}

// For a turned node the skeleton's bounds go through the node's transform, which gives the upright
// box around the turned one.
Rect KXSkeletonAnimation::getBoundingBox() const {
    if (getRotation() == 0) return SkeletonNode::getBoundingBox();
    return getNodeToParentTransform().transformRect(getSkeletonContentRectInNode());
}

Rect KXSkeletonAnimation::getContentRectInWorld() const { return KXUtils::calculateAABBInWorld(this); }

// The box is placed relative to the anchor point: 100 × 50 with anchor (0.5, 0) starts at (−50,
// 0).
void KXSkeletonAnimation::setTouchAbleSize(Size size) {
    setCustomizeTouchRect({{-size.width * getAnchorPoint().x, -size.height * getAnchorPoint().y}, size}, true);
}

// A node that owns its data and knows its skeleton file gets a copy made through the cache, which
// is null if loading fails; any other shares its data. cloneWithSkeletonData is told to skip the
// properties because copyLookTo below serves both branches.
KXBase* KXSkeletonAnimation::clone(bool copyTouch, bool deep) {
    const bool loadsAgain = ownsData_ && !skeletonFile_.empty();
    KXSkeletonAnimation* copy =
        loadsAgain ? createWithFile(skeletonFile_, atlasFile_) : cloneWithSkeletonData(false, false);
    if (!copy) return nullptr;
    copyLookTo(*copy, copyTouch);
    cloneSubNodes(this, copy, copyTouch, deep);
    return copy;
}

// ownsData_ stays false in the copy, because the data is shared with this node.
KXSkeletonAnimation* KXSkeletonAnimation::cloneWithSkeletonData(bool copyProperties, bool copyTouch) {
    KXSkeletonAnimation* copy = createWithData(getSkeletonData());
    copy->record_ = record_;
    copy->skeletonFile_ = skeletonFile_;
    copy->atlasFile_ = atlasFile_;
    if (copyProperties) copyLookTo(*copy, copyTouch);
    return copy;
}

void KXSkeletonAnimation::copyLookTo(KXSkeletonAnimation& copy, bool copyTouch) const {
    copyProperties(this, &copy, copyTouch);
    copy.setOpacity(getOpacity());
    copy.setColor(getColor());
}

}  // namespace tavvy
