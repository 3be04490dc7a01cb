/*
 * Turns the animation part of a layout document into a timeline with named sections and keyframe
 * tracks. `createActionTimeline` checks the outer shape and hands each entry of "Timelines" to
 * `readTimeline`, which picks a reader for the track's property from a table. That reader makes a
 * keyframe with its value; index, tween flag and easing are then filled in alike for every kind.
 * An entry without a property name or a frame array makes the whole load return null, whereas a
 * property missing from the table merely yields an empty track.
 */
#include <algorithm>

#include "engine/io/FileSystem.h"
#include "framework/layout/KXActionTimeline.h"
#include "framework/layout/KXInnerActionFrame.h"
#include "framework/layout/KXLayerJson2x.h"

namespace tavvy {
namespace {

using Values = KXLayerJson2x;
using Key = RefPtr<Keyframe>;

Key readVisibleFrame(const Json& json) { return makeRef<VisibleFrame>(Values::Json_getBool(json, "Value", true)); }

Key readPositionFrame(const Json& json) { return makeRef<PositionFrame>(Values::parseJsonPosition(json)); }

Key readScaleFrame(const Json& json) { return makeRef<ScaleFrame>(Values::parseJsonPosition(json)); }

Key readRotationSkewFrame(const Json& json) { return makeRef<RotationSkewFrame>(Values::parseJsonPosition(json)); }

Key readAnchorPointFrame(const Json& json) { return makeRef<AnchorPointFrame>(Values::parseJsonPosition(json)); }

Key readColorFrame(const Json& json) { return makeRef<ColorFrame>(Values::parseJsonColor(json["Color"])); }

Key readEventFrame(const Json& json) { return makeRef<EventFrame>(json["Value"].asString()); }

Key readAlphaFrame(const Json& json) { return makeRef<OpacityFrame>(json["Value"].asInt(kOpaque)); }

Key readZOrderFrame(const Json& json) { return makeRef<ZOrderFrame>(json["Value"].asInt()); }

Key readTextureFrame(const Json& json) {
    const Json& file = json["TextureFile"];
    const bool isPlainFile = file["Type"].asString() == "Normal";
    return makeRef<TextureFrame>(isPlainFile ? FileSystem::fullPath(file["Path"].asString())
                                             : file["Plist"].asString());
}

// An unknown "InnerActionType" falls to a single frame. With `entersByName` set,
// `KXInnerActionFrame::onEnter` looks `section` up in the nested timeline when the key is reached;
// a playing key without a name runs that whole timeline.
Key readInnerActionFrame(const Json& json) {
    using enum InnerActionFrame::Type;
    const std::string& type = json["InnerActionType"].asString();
    KXInnerActionFrame* frame = KXInnerActionFrame::create();
    frame->type = type == "LoopAction" ? Loop : type == "NoLoopAction" ? Once : SingleFrame;
    frame->singleIndex = json["SingleFrameIndex"].asInt();
    frame->section = json["CurrentAniamtionName"].asString(KXInnerActionFrame::kWholeTimeline);
    frame->entersByName = true;
    return frame;
}

// Points are flattened into one list, x before y: (0.2, 0) and (0.8, 1) become 0.2, 0, 0.8, 1.
// Without easing data the frame keeps the values it was made with.
void readFrameEasingData(Keyframe& frame, const Json& json) {
    if (!json["EasingData"]) return;
    frame.easing = json["EasingData"]["Type"].asInt();
    for (const Json& point : json["Points"]) {
        frame.easingParameters.push_back(point["X"].asFloat());
        frame.easingParameters.push_back(point["Y"].asFloat());
    }
}

struct FrameKind {
    std::string_view property;
    Key (*read)(const Json&);
};

// A new animatable property needs a reader above and a row here; the name must match the file's
// "Property" exactly.
constexpr FrameKind kFrameKinds[] = {
    {"VisibleForFrame", readVisibleFrame},
    {"Position", readPositionFrame},
    {"Scale", readScaleFrame},
    {"RotationSkew", readRotationSkewFrame},
    {"CColor", readColorFrame},
    {"FrameEvent", readEventFrame},
    {"FileData", readTextureFrame},
    {"Alpha", readAlphaFrame},
    {"AnchorPoint", readAnchorPointFrame},
    {"ZOrder", readZOrderFrame},
    {"ActionValue", readInnerActionFrame},
};

}  // namespace

KXActionTimeline* KXActionTimeline::createActionTimeline(const Json& content) {
    const Json& animation = content["Animation"];
    const int frameCount = animation["Duration"].asInt();
    if (frameCount < 1 || !content["AnimationList"].isArray() || !animation["Timelines"].isArray()) return nullptr;

    const auto timeline = makeRef<KXActionTimeline>();
    timeline->setFrameCount(frameCount);
    timeline->setTimeSpeed(animation["Speed"].asFloat(1));
    for (const Json& section : content["AnimationList"]) {
        timeline->addSection(section["Name"].asString(), {section["StartIndex"].asInt(), section["EndIndex"].asInt()});
    }
    for (const Json& json : animation["Timelines"]) {
        RefPtr<TimelineTrack> track = readTimeline(json);
        // Given up as a whole: the half-filled timeline is released with its RefPtr on return.
        if (!track) return nullptr;
        timeline->addTrack(std::move(track));
    }
    return autoreleased(timeline);
}

RefPtr<TimelineTrack> KXActionTimeline::readTimeline(const Json& json) {
    if (!json["Property"].isString() || !json["Frames"].isArray()) return nullptr;
    auto track = makeRef<TimelineTrack>(json["ActionTag"].asInt());
    const auto* kind = std::ranges::find(kFrameKinds, json["Property"].asString(), &FrameKind::property);
    // The track still counts as valid, so one unsupported property doesn't cost the caller the
    // whole timeline.
    if (kind == std::end(kFrameKinds)) return track;

    for (const Json& element : json["Frames"]) {
        Key frame = kind->read(element);
        frame->index = element["FrameIndex"].asInt();
        // A key tweens unless the file says otherwise; a present value other than true turns it
        // off.
        frame->tween = Values::Json_getBool(element, "Tween", true);
        readFrameEasingData(*frame, element);
        track->addFrame(std::move(frame));
    }
    return track;
}

}  // namespace tavvy
