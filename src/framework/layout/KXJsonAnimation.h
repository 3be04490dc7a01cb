#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "framework/Prelude.h"

namespace tavvy {

/// One animation of a 1.x layout: a ready-made, tagged action for each node. Destroyed nodes are passed over.
class KXJsonAnimation {
public:
    explicit KXJsonAnimation(bool loop) : loop_(loop) {}

    void addTrack(Node* node, ActionPtr action, float duration);

    /// Each node first stops all its actions, or only the one with its track's tag.
    void playAnimation(bool stopAll) const;
    void stopAnimation() const;
    bool isAnimationPlaying() const;
    /// Seconds, of the longest track.
    float getDuration() const { return duration_; }
    bool isLoop() const { return loop_; }

private:
    struct Track {
        WeakPtr<Node> node;
        ActionPtr action;
    };

    std::vector<Track> tracks_;
    float duration_ = 0;
    bool loop_;
};

}  // namespace tavvy
