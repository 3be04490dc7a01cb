#pragma once

#include "motion/Curve.h"
#include "svg/Document.h"

namespace bake {

enum class Channel { X, Y, Rotation, ScaleX, ScaleY, Alpha, Red, Green, Blue, Show, Image, Z };

/// Whether a channel moves a bone, as against changing how a slot looks.
inline bool isTransform(Channel channel) { return channel <= Channel::ScaleY; }

/// A motion with everything that it plays mixed in. Offsets are in SVG's axes.
struct Motion {
    using Key = std::pair<std::string, Channel>;
    using Switches = std::vector<std::pair<double, std::string>>;

    struct Track {
        Curve curve;        ///< For numbers.
        Switches switches;  ///< For names, in time order.
        std::string place;
        bool isOptional = false;
    };

    bool has(const std::string& target, Channel channel) const { return tracks.contains({target, channel}); }
    /// The constant `rest` if the channel isn't keyed.
    Curve curve(const std::string& target, Channel channel, double rest) const;
    /// Starts at time 0, with `rest` unless there is a key there.
    Switches switches(const std::string& target, Channel channel, const std::string& rest) const;

    std::string name;
    double duration = 0;
    bool keysRest = true;
    std::map<Key, Track> tracks;
    Switches events;
};

/// What the motions of a rig or scene can key.
struct MotionTargets {
    std::function<bool(const std::string& name, Channel)> has;
    /// What `name/*` stands for.
    std::function<Strings(const std::string& name)> below;
};

/// The building blocks that every source can play; none if the content has no such file.
Document::Motions sharedMotions(const Workspace& workspace);

/// The motions that aren't building blocks, in order. Throws `Error`.
std::vector<Motion> readMotions(const std::vector<Document::Motions>& sources, const MotionTargets& targets);

}  // namespace bake
