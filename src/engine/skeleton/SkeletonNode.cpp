#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>
#include <optional>
#include <utility>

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

/// The fractions of an upright region, from its bottom left, between which its page may show ink; none when it shows
/// none. Linear filtering spreads ink into the neighbouring texels.
std::optional<std::pair<Vec2, Vec2>> inkedPartOf(const AtlasRegion& region) {
    const Rect& inked = region.page->getInkedRect();
    const Rect onPage(region.origin, region.size);
    const Rect reach(inked.origin - Vec2(1, 1), {inked.size.width + 2, inked.size.height + 2});
    const Rect part = onPage.intersection(reach);
    if (inked.size.width == 0 || part.size.width <= 0 || part.size.height <= 0) return std::nullopt;
    const auto fractionOf = [&](float x, float row) {
        return Vec2((x - onPage.getMinX()) / onPage.size.width, (onPage.getMaxY() - row) / onPage.size.height);
    };
    return std::pair(fractionOf(part.getMinX(), part.getMaxY()), fractionOf(part.getMaxX(), part.getMinY()));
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
        if (!cropToInk(renderer, attachment)) continue;
        const Material material{
            .texture = attachment.region.page, .blend = kBlendPremultiplied, .programState = getProgramState()};
        renderer.drawTriangles(material, vertices_, attachment.triangles, transform, getGlobalZOrder());
    }
}

// A picture put into a slot is often a whole page with wide blank margins, which would cost as much as its ink.
bool SkeletonNode::cropToInk(const Renderer& renderer, const Attachment& attachment) {
    const AtlasRegion& region = attachment.region;
    if (attachment.kind != Attachment::Kind::Region) return true;
    // Stripped of everything, as a slot that the game fills is.
    if (region.size.width == 0 || region.size.height == 0) return false;
    if (region.rotated || !renderer.hasFillShortcuts() || getProgramState()) return true;
    const auto part = inkedPartOf(region);
    if (!part) return false;
    if (part->first == Vec2() && part->second == Vec2(1, 1)) return true;
    Quad quad;
    std::ranges::copy(vertices_, quad.begin());
    quad = partOfQuad(quad, part->first, part->second);
    vertices_.assign(quad.begin(), quad.end());
    return true;
}

Rect SkeletonNode::getBoundingBox() const {
    const Mat4 toParent =
        Mat4::translation({getPositionX(), getPositionY(), 0}) * Mat4::scaling({getScaleX(), getScaleY(), 1});
    return toParent.transformRect(pose_.getBounds());
}

}  // namespace engine
