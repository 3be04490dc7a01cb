#pragma once

#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Timeline;

/// One key of a timeline track.
class Keyframe : public Ref {
public:
    virtual RefPtr<Keyframe> clone() const = 0;
    /// The key takes over its track. `frameIndex` is its own index when the play passes it, even within a long step,
    /// and another when the play starts away from it.
    virtual void onEnter(const Timeline& timeline, Node& node, int frameIndex) = 0;
    /// Shows the state `progress` of the way to the next key; most kinds of key just hold.
    virtual void tweenTo(const Keyframe& next, Node& node, float progress) {}

    int index = 0;
    bool tween = true;
    /// Towards the next key; see `easingFromNumber`.
    int easing = 0;
    /// Only stored.
    std::vector<float> easingParameters;
};

/// A key that sets one property of a node through `Self::show`.
template <class Self, class Value>
class ValueFrame : public Keyframe {
public:
    explicit ValueFrame(Value keyed) : value(std::move(keyed)) {}

    RefPtr<Keyframe> clone() const override { return makeRef<Self>(static_cast<const Self&>(*this)); }
    void onEnter(const Timeline&, Node& node, int) override { Self::show(node, value); }

    Value value;
};

Vec2 interpolate(Vec2 from, Vec2 to, float progress);
int interpolate(int from, int to, float progress);
Color3B interpolate(Color3B from, Color3B to, float progress);

/// A value key that glides to the next one.
template <class Self, class Value>
class TweenFrame : public ValueFrame<Self, Value> {
public:
    using ValueFrame<Self, Value>::ValueFrame;

    void tweenTo(const Keyframe& next, Node& node, float progress) override {
        if (const auto* to = dynamic_cast<const Self*>(&next))
            Self::show(node, interpolate(this->value, to->value, progress));
    }
};

struct VisibleFrame : ValueFrame<VisibleFrame, bool> {
    using ValueFrame::ValueFrame;
    static void show(Node& node, bool visible);
};

struct ZOrderFrame : ValueFrame<ZOrderFrame, int> {
    using ValueFrame::ValueFrame;
    static void show(Node& node, int z);
};

/// Gives a sprite the sprite frame of this name, or else the picture file.
struct TextureFrame : ValueFrame<TextureFrame, std::string> {
    using ValueFrame::ValueFrame;
    static void show(Node& node, const std::string& picture);
};

struct PositionFrame : TweenFrame<PositionFrame, Vec2> {
    using TweenFrame::TweenFrame;
    static void show(Node& node, Vec2 position);
};

struct ScaleFrame : TweenFrame<ScaleFrame, Vec2> {
    using TweenFrame::TweenFrame;
    static void show(Node& node, Vec2 scale);
};

struct RotationSkewFrame : TweenFrame<RotationSkewFrame, Vec2> {
    using TweenFrame::TweenFrame;
    static void show(Node& node, Vec2 degrees);
};

struct AnchorPointFrame : TweenFrame<AnchorPointFrame, Vec2> {
    using TweenFrame::TweenFrame;
    static void show(Node& node, Vec2 anchor);
};

struct ColorFrame : TweenFrame<ColorFrame, Color3B> {
    using TweenFrame::TweenFrame;
    static void show(Node& node, Color3B color);
};

struct OpacityFrame : TweenFrame<OpacityFrame, int> {
    using TweenFrame::TweenFrame;
    static void show(Node& node, int opacity);
};

/// Calls its timeline's event callback when the play passes it.
class EventFrame : public Keyframe {
public:
    explicit EventFrame(std::string eventName) : name(std::move(eventName)) {}

    RefPtr<Keyframe> clone() const override { return makeRef<EventFrame>(*this); }
    void onEnter(const Timeline& timeline, Node& node, int frameIndex) override;

    std::string name;
};

/// Tells a node with a timeline of its own what to play. Subclasses know such nodes.
class InnerActionFrame : public Keyframe {
public:
    enum class Type { Loop, Once, SingleFrame };

    Type type = Type::Loop;
    int startIndex = 0;
    int endIndex = 0;
    int singleIndex = 0;
    /// With `entersByName` it stands in for the start and end index.
    std::string section;
    bool entersByName = false;
};

}  // namespace engine
