#include "engine/skeleton/SkeletonNode.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

/// Takes a copy, because a listener may replace itself.
template <class Listener, class... Args>
void notify(Listener listener, const Args&... args) {
    if (listener) listener(args...);
}

}  // namespace

SkeletonNode::SkeletonNode(SkeletonData::Ptr data)
    : pose_(std::move(data)), tracks_([this](const TrackNotice& notice) { onTrackNotice(notice); }) {}

bool SkeletonNode::setSkin(std::string_view name) {
    const Skin* skin = getSkeletonData()->findSkin(name);
    if (!skin) {
        logError("skeleton has no skin \"%s\"", std::string(name).c_str());
        return false;
    }
    pose_.setSkin(skin);
    return true;
}

TrackPlayer::Clip SkeletonNode::findClip(std::string_view name) const {
    if (const SkeletonClip* clip = getSkeletonData()->findAnimation(name)) return {getSkeletonData(), clip};
    logError("skeleton has no animation \"%s\"", std::string(name).c_str());
    return nullptr;
}

TrackEntryPtr SkeletonNode::setAnimation(int track, std::string_view name, bool loop) {
    const RefPtr<Node> keepAlive(this);
    const TrackPlayer::Clip clip = findClip(name);
    return clip ? tracks_.play(track, clip, loop) : nullptr;
}

TrackEntryPtr SkeletonNode::queueAnimation(int track, std::string_view name, bool loop, float delay) {
    const RefPtr<Node> keepAlive(this);
    const TrackPlayer::Clip clip = findClip(name);
    return clip ? tracks_.queue(track, clip, loop, delay) : nullptr;
}

void SkeletonNode::setMix(std::string_view from, std::string_view to, float seconds) {
    const TrackPlayer::Clip first = findClip(from);
    const TrackPlayer::Clip second = findClip(to);
    if (first && second) tracks_.setMix(first.get(), second.get(), seconds);
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    scheduleUpdate();
    // The node may be drawn before its first update, and must not flash its setup pose.
    applyTracks();
}

void SkeletonNode::advance(double seconds) {
    const RefPtr<Node> keepAlive(this);
    tracks_.advance(seconds * timeScale_);
    applyTracks();
    tracks_.report();
}

void SkeletonNode::applyTracks() {
    tracks_.apply(pose_);
    pose_.updateWorldTransforms();
}

void SkeletonNode::onTrackNotice(const TrackNotice& notice) {
    switch (notice.kind) {
        case TrackNotice::Kind::Start: return notify(onStart_, notice.track);
        case TrackNotice::Kind::End: return notify(onEnd_, notice.track);
        case TrackNotice::Kind::Complete: return notify(onComplete_, notice.track, notice.loopCount);
        case TrackNotice::Kind::Event: return notify(onEvent_, notice.track, *notice.event);
    }
}

Color4B SkeletonNode::vertexColorOf(const Slot& slot) const {
    const Color4F tint(Color4B(getDisplayedColor(), getDisplayedOpacity()));
    const float alpha = tint.a * slot.color.a;
    // Premultiplied colour with no alpha adds its light, so additive slots need no draw call of their own.
    return Color4F(tint.r * slot.color.r * alpha, tint.g * slot.color.g * alpha, tint.b * slot.color.b * alpha,
                   slot.data->additive ? 0 : alpha)
        .toBytes();
}

void SkeletonNode::draw(Renderer& renderer, const Mat4& transform) {
    if (getDisplayedOpacity() == 0) return;
    for (const Slot& slot : pose_.getSlots()) {
        if (!slot.attachment || slot.color.a <= 0) continue;
        const Attachment& attachment = *slot.attachment;
        const Color4B color = vertexColorOf(slot);
        vertices_.clear();
        for (const Vec2 position : pose_.placeVertices(slot)) {
            vertices_.push_back({{position.x, position.y, 0}, color, attachment.texCoords[vertices_.size()]});
        }
        const Material material{
            .texture = attachment.region.page, .blend = kBlendPremultiplied, .programState = getProgramState()};
        renderer.drawTriangles(material, vertices_, attachment.triangles, transform, getGlobalZOrder());
    }
}

Rect SkeletonNode::getBoundingBox() const {
    const Mat4 toParent =
        Mat4::translation({getPositionX(), getPositionY(), 0}) * Mat4::scaling({getScaleX(), getScaleY(), 1});
    return toParent.transformRect(pose_.getBounds());
}

}  // namespace engine
