/*
 * Lays motions end to end on one frame axis and turns the channels they key for a node into JSON
 * tracks. The constructor fixes where each motion starts; `animate` then gathers a node's keys
 * across the sections, property by property, and hands them to `addTrack`, which writes them under
 * the tag that `animate` has just taken. `members` wraps up what has been gathered, so it comes
 * after the nodes are animated: it throws while events still wait for a track.
 */
#include "scene/Timeline.h"

#include "core/Error.h"
#include "scene/SceneNode.h"

#include <algorithm>

namespace bake {
namespace {

using enum Channel;
using Numbers = std::vector<double>;

Members pairValue(double x, double y) { return {{"X", layoutNumber(x)}, {"Y", layoutNumber(y)}}; }

Members visibility(const std::string& word) {
    if (word != "on" && word != "off") {
        throw Error("a node shows 'on' or 'off', not '" + word + "'");
    }
    return {{"Value", word == "on" ? "true" : "false"}};
}

// The clamp keeps a time past the motion's end on its last frame, so that the key can't land in
// the next motion's section.
int frameOf(double seconds, int frames) {
    return std::clamp(static_cast<int>(std::lround(seconds * kFramesPerSecond)), 0, frames);
}

}  // namespace

std::string layoutNumber(double value) {
    // The reader truncates in single precision, where 0.29 is a little less than that.
    constexpr double kNudge = 0.002;
    // Whole numbers pass unchanged; others are pushed away from zero, so 0.29 becomes 0.292 and
    // -1.5 becomes -1.502, and cutting to two decimals gives back 0.29 and -1.5.
    const double rounded = std::round(value * 100) / 100;
    return toText(rounded == std::round(rounded) ? rounded : rounded + std::copysign(kNudge, rounded));
}

Timeline::Timeline(std::vector<Motion> motions) {
    int start = 0;
    for (Motion& motion : motions) {
        const int frames = framesIn(motion.duration);
        for (const auto& [time, text] : motion.events) {
            // Read before the motion is moved into its section below.
            events_.push_back({start + frameOf(time, frames), {{"Value", json::string(text)}}});
        }
        sections_.push_back({std::move(motion), start, frames});
        // Both end frames belong to a section, so the next one starts a frame later: motions of 30
        // and 20 frames take 0 to 30 and 31 to 51.
        start += frames + 1;
    }
}

int Timeline::animate(const std::string& name, const Rest& rest) {
    const size_t tracksBefore = tracks_.size();
    // Raised before any track is added, because `addTrack` writes this number. A node without
    // tracks uses one up too, so tags may have gaps.
    ++lastTag_;
    // Offsets add to the rest position with y turned over: a rest y of 100 and a motion y of 20
    // give 80. Scale multiplies and rotation adds in the same way.
    addNumbers(name, "Position", {X, Y}, 0.1, {0, 0},
               [&](const Numbers& v) { return pairValue(rest.position.x + v[0], rest.position.y - v[1]); });
    addNumbers(name, "Scale", {ScaleX, ScaleY}, 0.004, {1, 1},
               [&](const Numbers& v) { return pairValue(rest.scale.x * v[0], rest.scale.y * v[1]); });
    addNumbers(name, "RotationSkew", {Rotation}, 0.1, {0},
               [&](const Numbers& v) { return pairValue(rest.rotation + v[0], rest.rotation + v[0]); });
    // Unlike position or scale, a keyed alpha replaces the node's own, which serves just as the
    // rest value.
    addNumbers(name, "Alpha", {Alpha}, 0.005, {rest.alpha}, [](const Numbers& v) {
        return Members{{"Value", toText(toByte(v[0]))}};
    });
    addNumbers(name, "CColor", {Red, Green, Blue}, 0.005, {1, 1, 1}, [](const Numbers& v) {
        return Members{{"Color", colorJson({v[0], v[1], v[2]})}};
    });
    addSwitches(name, "VisibleForFrame", Show, rest.isVisible ? "on" : "off", visibility);
    // `Channel::Image` is written in full because `Image` is also a type.
    addSwitches(name, "FileData", Channel::Image, rest.picture, [](const std::string& path) {
        return Members{{"TextureFile", fileReference(withEnding(path, ".png"))}};
    });
    addSwitches(name, "ZOrder", Z, toText(rest.zOrder), [](const std::string& z) {
        return Members{{"Value", toText(toNumber(z), 0)}};
    });
    // Events need a track, and a track needs a node: the first one animated will do.
    if (tracks_.size() > tracksBefore && !events_.empty()) {
        // The exchange empties `events_`, so later nodes don't write the events again and
        // `members` doesn't throw.
        addTrack("FrameEvent", std::exchange(events_, {}), {{"Value", json::string("")}});
    }
    // Tags start at 1, which leaves 0 free to mean "not animated".
    return tracks_.size() > tracksBefore ? lastTag_ : 0;
}

void Timeline::addNumbers(const std::string& name, const char* property, const std::vector<Channel>& channels,
                          double tolerance, const Numbers& rest,
                          const std::function<Members(const Numbers&)>& toValue) {
    Keys keys;
    for (const auto& [motion, start, frames] : sections_) {
        std::vector<Curve> curves;
        bool isKeyed = false;
        for (const Channel channel : channels) {
            // The size before the push is the channel's index in `rest`. A channel without keys
            // still gets a curve, since it is written together with its keyed partner.
            curves.push_back(motion.curve(name, channel, rest[curves.size()]));
            isKeyed |= motion.has(name, channel);
        }
        if (isKeyed) {
            for (const Sample& key : sample(curves, motion.duration, tolerance)) {
                keys.push_back({start + key.frame, toValue(key.values), !key.holds});
            }
            // Without this the value would slide from the end of one motion into the next. It
            // relies on `sample` giving at least one key.
            keys.back().tweens = false;
        }
    }
    addTrack(property, std::move(keys), toValue(rest));
}

void Timeline::addSwitches(const std::string& name, const char* property, Channel channel, const std::string& rest,
                           const std::function<Members(const std::string&)>& toValue) {
    Keys keys;
    for (const Section& section : sections_) {
        if (section.motion.has(name, channel)) {
            at(section.motion.tracks.at({name, channel}).place, [&] {
                // These keys leave `tweens` false, as words and paths can't be blended.
                for (const auto& [time, text] : section.motion.switches(name, channel, rest)) {
                    keys.push_back({section.start + frameOf(time, section.frames), toValue(text)});
                }
            });
        }
    }
    addTrack(property, std::move(keys), toValue(rest));
}

// Expects keys in frame order, since the first is taken as the earliest. No keys means no track,
// which `animate` notices by counting.
void Timeline::addTrack(const char* property, Keys keys, const Members& rest) {
    if (keys.empty()) {
        return;
    }
    // A track's first key holds before it, so a later section would otherwise show its pose at load.
    if (keys[0].frame > 0 && keys[0].value != rest) {
        // The added key doesn't tween: with a rest x of 10 and a first key of 50 at frame 31, the
        // node stays at 10 and jumps at 31.
        keys.insert(keys.begin(), {0, rest});
    }
    Strings frames;
    // Done after the comparison with `rest`, which needs the bare values.
    for (Key& key : keys) {
        key.value.insert(key.value.begin(),
                         {{"FrameIndex", toText(key.frame)}, {"Tween", key.tweens ? "true" : "false"}});
        frames.push_back(json::object(key.value));
    }
    tracks_.push_back(json::object(
        {{"ActionTag", toText(lastTag_)}, {"Property", json::string(property)}, {"Frames", json::array(frames)}}));
}

Members Timeline::members() const {
    if (!events_.empty()) {
        throw Error("a scene's events need a motion that keys some node");
    }
    Strings list;
    // Ends as the last section's final frame, which is the whole animation's duration; without
    // motions it stays 0.
    int end = 0;
    for (const auto& [motion, start, frames] : sections_) {
        end = start + frames;
        list.push_back(json::object(
            {{"Name", json::string(motion.name)}, {"StartIndex", toText(start)}, {"EndIndex", toText(end)}}));
    }
    return {
        {"Animation", json::object({{"Duration", toText(end)}, {"Speed", "1"}, {"Timelines", json::array(tracks_)}})},
        {"AnimationList", json::array(list)}};
}

}  // namespace bake
