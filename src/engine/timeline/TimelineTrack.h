#pragma once

#include "engine/core/RefVector.h"
#include "engine/timeline/Keyframes.h"

namespace engine {

/// The keys of one property, and the nodes that they drive. Nodes that have died are passed over.
class TimelineTrack : public Ref {
public:
    explicit TimelineTrack(int actionTag) : actionTag_(actionTag) {}

    /// Has copies of the keys, and no nodes.
    RefPtr<TimelineTrack> clone() const;
    /// Names the nodes that the track is meant for.
    int getActionTag() const { return actionTag_; }

    /// Keeps the keys in the order of their indices.
    void addFrame(RefPtr<Keyframe> frame);
    void removeFramesOutside(int firstIndex, int lastIndex);
    const RefVector<Keyframe>& getFrames() const { return frames_; }

    void bind(Node* node);
    void unbind() { nodes_.clear(); }
    const std::vector<WeakPtr<Node>>& getNodes() const { return nodes_; }

    /// Shows `frame` without passing the keys before it. The first key holds before its index.
    void jumpTo(const Timeline& timeline, int frame);
    /// Enters each key after `from` up to `to`, then shows `to`.
    void advance(const Timeline& timeline, double from, double to);

private:
    size_t countFramesUpTo(double frame) const;
    void enter(const Timeline& timeline, const RefPtr<Keyframe>& key, int frameIndex);
    void tween(double frame);

    int actionTag_;
    RefVector<Keyframe> frames_;
    std::vector<WeakPtr<Node>> nodes_;
};

}  // namespace engine
