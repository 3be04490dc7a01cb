#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/timeline/Timeline.h"
#include "framework/Prelude.h"

namespace engine {
class Json;
}

namespace tavvy {

/// Calls `function` on everything below `node`, parents first, but not on the insides of nested layouts.
void foreachNodeDescendant(const Node* node, const std::function<void(Node*)>& function);

/// The number by which tracks find a node; 0 for none. A node without the mix-in keeps it as its user data.
int getTimelineTag(Node& node);
void setTimelineTag(Node& node, int tag);

/// A layout's timeline. Started on a node, it drives that node's descendants by their tags, or else one chosen target.
class KXActionTimeline : public Timeline {
public:
    /// Of every timeline that a layout plays.
    static constexpr int kLayoutActionTag = 32019;

    /// From the inner "Content" of a document; null if that has no animation, or an incomplete one.
    static KXActionTimeline* createActionTimeline(const Json& content);
    /// Null for a track without "Property" or "Frames".
    static RefPtr<TimelineTrack> readTimeline(const Json& json);

    /// Autoreleased, and without the animation target.
    KXActionTimeline* copy() const;
    ActionPtr clone() const override { return copy(); }
    void startWithTarget(Node* node) override;

    /// Binds to `node` and shows frame 0, whatever the index.
    void gotoFrame(Node* node, int index);
    /// Makes every track drive this node, from the next start.
    void setAnimationTarget(Node* node) { animationTarget_ = node; }
    /// Stops all actions of the descendants that this timeline has tracks for.
    void stopAllNodeAction(const Node* node) const;
    /// Seconds; of the whole timeline for an empty name, and 0 for an unknown one.
    float getAnimationDuration(const std::string& name) const;
    /// Drops the tracks that don't reach into the section, and optionally the keys outside it.
    void removeOtherAnimationTimeline(const std::string& name, bool framesToo);

    /// These edit the position keys. Those that look at a track's node need the timeline to have started.
    KXActionTimeline* setPositionFrameRelative(const Node* node) { return setPositionFrameOffset(node->getPosition()); }
    KXActionTimeline* setPositionFrameOffset(Vec2 offset);
    KXActionTimeline* setPositionFrameOffset(const std::string& nodeName, Vec2 offset);
    KXActionTimeline* setFirstKeyframePosition();
    KXActionTimeline* setLastKeyframePosition(Vec2 position);
    KXActionTimeline* setKeyframePosition(int ordinal, Vec2 position);

private:
    void forEachTrackOf(Node& node, const std::function<void(TimelineTrack&)>& function) const;

    WeakPtr<Node> animationTarget_;
};

}  // namespace tavvy
