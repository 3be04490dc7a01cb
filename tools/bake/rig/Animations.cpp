/*
 * Turns motions into the animations array of a skeleton file. animationsJson reads the sources
 * against the rig's bones and slots and gathers which timelines are touched, and animationJson
 * writes the keys of each: switches for attachments, sampled numbers for the rest. A timeline is a
 * target with an index into kProperties, and the sorted set of these pairs decides both what is
 * written and in which order.
 */
#include "rig/Animations.h"

#include "core/Error.h"
#include "motion/Motion.h"

#include <algorithm>

namespace bake {
namespace {

using enum Channel;

/// A kind of timeline, and the channels that feed it.
struct Property {
    std::string name;
    // Their order is that of the numbers in a key. The first one also decides whether the timeline
    // belongs to a bone or a slot.
    std::vector<Channel> channels;
    // Passed on to the sampling; attachments leave it at 0, as their keys come from switches.
    double tolerance = 0;
};

const Property kProperties[] = {{"rotate", {Rotation}, 0.08},       {"translate", {X, Y}, 0.1},
                                {"scale", {ScaleX, ScaleY}, 0.001}, {"color", {Red, Green, Blue, Alpha}, 0.005},
                                {"alpha", {Alpha}, 0.005},          {"attachment", {Show}}};

/// A target, and the index of a property.
using Timeline = std::pair<std::string, size_t>;

std::set<Timeline> timelinesOf(const Motion& motion) {
    std::set<Timeline> timelines;
    for (const auto& [key, track] : motion.tracks) {
        // Searched from the end, so that alpha alone doesn't key the colour.
        size_t index = std::size(kProperties) - 1;
        // The search has no lower bound, so every channel that a track can have must be listed in
        // kProperties. X and Y both end at translate, and the set keeps that once.
        while (std::ranges::count(kProperties[index].channels, key.second) == 0) {
            --index;
        }
        timelines.emplace(key.first, index);
    }
    return timelines;
}

// The name "none" is reserved for an empty slot and is written as null. Any other name must be an
// attachment of the slot, or the error points at the track's place.
Strings attachmentKeys(const Motion& motion, const RigDrawing::Slot& slot) {
    Strings keys;
    for (const auto& [time, name] : motion.switches(slot.name, Show, slot.setup)) {
        if (name != "none" && !slot.find(name)) {
            throw Error(motion.tracks.at({slot.name, Show}).place,
                        "the slot '" + slot.name + "' has no attachment '" + name + "'");
        }
        keys.push_back(json::array({toText(time), name == "none" ? "null" : json::string(name)}));
    }
    return keys;
}

Strings numberKeys(const Motion& motion, const std::string& target, const Property& property, const RigDrawing& rig) {
    std::vector<Curve> curves;
    for (const Channel channel : property.channels) {
        // Alpha rests at the slot's own value, channels up to Rotation at 0, and scales and
        // colours at 1. This leans on the order of the enumerators in Channel.
        const double rest = channel == Alpha ? rig.findSlot(target)->alpha : channel <= Rotation ? 0 : 1;
        const double sign = channel == Y || channel == Rotation ? -1 : 1;  // The skeleton's y points up.
        // Each function owns its curve and sign, because the sampling runs after this loop has
        // ended.
        curves.push_back(
            [curve = motion.curve(target, channel, rest), sign](double time) { return sign * curve(time); });
    }
    Strings keys;
    // A property's channels are sampled together, so each key holds a value for all of them at one
    // time.
    for (const Sample& key : sample(curves, motion.duration, property.tolerance)) {
        // Turns a frame number into a time: if 2 seconds had 60 frames, frame 15 would fall at
        // 0.5.
        Strings parts = {toText(motion.duration * key.frame / framesIn(motion.duration))};
        for (const double value : key.values) {
            parts.push_back(toText(value, 3));
        }
        // A held key is marked by one more element at its end.
        if (key.holds) {
            parts.push_back(json::string("step"));
        }
        keys.push_back(json::array(parts));
    }
    return keys;
}

std::string animationJson(const Motion& motion, const std::set<Timeline>& keyed, const RigDrawing& rig) {
    Strings timelines;
    for (const auto& [target, index] : keyed) {
        const Property& property = kProperties[index];
        const Strings keys = property.channels[0] == Show ? attachmentKeys(motion, *rig.findSlot(target))
                                                          : numberKeys(motion, target, property, rig);
        timelines.push_back(json::object({{isTransform(property.channels[0]) ? "bone" : "slot", json::string(target)},
                                          {"property", json::string(property.name)},
                                          {"keys", json::array(keys)}}));
    }
    Strings events;
    for (const auto& [time, text] : motion.events) {
        // An event past the end is pulled back to it: at 2.1 in a motion of 2 seconds it is
        // written at 2.
        events.push_back(
            json::array({toText(std::min(time, motion.duration)), json::string(text), json::string(text)}));
    }
    if (!events.empty()) {
        timelines.push_back(json::object({{"property", json::string("event")}, {"keys", json::array(events)}}));
    }
    return json::object({{"name", json::string(motion.name)},
                         {"duration", toText(motion.duration)},
                         {"timelines", json::array(timelines)}});
}

// Climbs from each slot's bone towards the root. The ancestor's own slots count too, and a climb
// that runs out of parents leaves the slot out.
Strings slotsBelow(const RigDrawing& rig, const std::string& ancestor) {
    Strings names;
    for (const RigDrawing::Slot& slot : rig.slots) {
        const RigDrawing::Bone* bone = rig.findBone(slot.bone);
        while (bone && bone->name != ancestor) {
            bone = rig.findBone(bone->parent);
        }
        if (bone) {
            names.push_back(slot.name);
        }
    }
    return names;
}

}  // namespace

std::string animationsJson(const RigDrawing& rig, const std::vector<Document::Motions>& sources) {
    const auto has = [&](const std::string& name, Channel channel) {
        // The game counts the root's transform twice, so the root must stay still.
        return isTransform(channel) ? name != "root" && rig.findBone(name) : channel <= Show && rig.findSlot(name);
    };
    const std::vector<Motion> motions =
        readMotions(sources, {has, [&](const std::string& bone) { return slotsBelow(rig, bone); }});
    std::set<Timeline> keyedByAny;
    for (const Motion& motion : motions) {
        keyedByAny.merge(timelinesOf(motion));
    }
    Strings animations;
    for (const Motion& motion : motions) {
        // A motion with keysRest gets the timelines of all motions, even for what it doesn't move
        // itself. If a walk keys an arm, an idle motion with keysRest keys that arm as well.
        animations.push_back(animationJson(motion, motion.keysRest ? keyedByAny : timelinesOf(motion), rig));
    }
    return json::array(animations);
}

}  // namespace bake
