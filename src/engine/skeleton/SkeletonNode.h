#pragma once

#include <functional>
#include <string_view>

#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/TrackPlayer.h"

namespace engine {

/// Draws a skeleton with its root at the node's origin, and plays its animations while in a scene.
/// The content size is zero. Listeners may be empty, and may change or remove the node.
class SkeletonNode : public Node {
public:
    using TrackListener = std::function<void(int track)>;
    using CompleteListener = std::function<void(int track, int loopCount)>;
    using KeyedEventListener = std::function<void(int track, const SkeletonEvent& event)>;

    explicit SkeletonNode(SkeletonData::Ptr data);

    const SkeletonData::Ptr& getSkeletonData() const { return pose_.getData(); }
    SkeletonPose& getPose() { return pose_; }
    const SkeletonPose& getPose() const { return pose_; }
    TrackPlayer& getTracks() { return tracks_; }
    const TrackPlayer& getTracks() const { return tracks_; }

    /// An unknown name changes nothing, and gives false and a log line.
    bool setSkin(std::string_view name);
    void clearSkin() { pose_.setSkin(nullptr); }
    /// Resets bones, slot colours and attachments; the tracks play on.
    void setToSetupPose() { pose_.setToSetupPose(); }

    /// An unknown name changes nothing, and gives null and a log line.
    TrackEntryPtr setAnimation(int track, std::string_view name, bool loop);
    TrackEntryPtr queueAnimation(int track, std::string_view name, bool loop, float delay = 0);
    void setMix(std::string_view from, std::string_view to, float seconds);
    /// Scales the time of all tracks; negative plays backwards.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    /// The new entry is already current.
    void setStartListener(TrackListener listener) { onStart_ = std::move(listener); }
    void setEndListener(TrackListener listener) { onEnd_ = std::move(listener); }
    /// Called at the end of each pass, while the entry is still current.
    void setCompleteListener(CompleteListener listener) { onComplete_ = std::move(listener); }
    void setEventListener(KeyedEventListener listener) { onEvent_ = std::move(listener); }

    void onEnter() override;
    /// Works with any step, 0 included, also outside a scene.
    void update(float seconds) override { advance(seconds); }
    void draw(Renderer& renderer, const Mat4& transform) override;
    /// The attachments' bounds, scaled and moved but not rotated.
    Rect getBoundingBox() const override;

protected:
    /// The work of `update`, in the precision that very long steps need.
    virtual void advance(double seconds);
    /// Calls the node's listeners.
    virtual void onTrackNotice(const TrackNotice& notice);

private:
    TrackPlayer::Clip findClip(std::string_view name) const;
    void applyTracks();
    Color4B vertexColorOf(const Slot& slot) const;
    /// Cuts a region placed in `vertices_` down to the part that may show ink; false when none does.
    bool cropToInk(const Renderer& renderer, const Attachment& attachment);

    SkeletonPose pose_;
    TrackPlayer tracks_;
    float timeScale_ = 1;
    TrackListener onStart_;
    TrackListener onEnd_;
    CompleteListener onComplete_;
    KeyedEventListener onEvent_;
    /// Kept between draws for its memory.
    std::vector<Vertex> vertices_;
};

}  // namespace engine
