#pragma once

#include "motion/Motion.h"

namespace bake {

/// A number that survives the layout reader's cutting to two decimals.
std::string layoutNumber(double value);

/// A layout's animation: the motions one after another, each a named section.
class Timeline {
public:
    /// A node's values as it is placed, in the layout's terms.
    struct Rest {
        Point position;
        Point scale;
        double rotation = 0;
        double alpha = 1;
        bool isVisible = true;
        std::string picture;
        int zOrder = 0;
    };

    explicit Timeline(std::vector<Motion> motions);

    /// Adds the tracks of a node, and returns its action tag: 0 if nothing animates it.
    int animate(const std::string& name, const Rest& rest);
    /// The layout's "Animation" and "AnimationList".
    Members members() const;

private:
    struct Section {
        Motion motion;
        int start = 0;
        int frames = 0;
    };
    struct Key {
        int frame = 0;
        Members value;
        bool tweens = false;
    };
    using Keys = std::vector<Key>;

    void addNumbers(const std::string& name, const char* property, const std::vector<Channel>& channels,
                    double tolerance, const std::vector<double>& rest,
                    const std::function<Members(const std::vector<double>&)>& toValue);
    void addSwitches(const std::string& name, const char* property, Channel channel, const std::string& rest,
                     const std::function<Members(const std::string&)>& toValue);
    void addTrack(const char* property, Keys keys, const Members& rest);

    std::vector<Section> sections_;
    Strings tracks_;
    int lastTag_ = 0;
    Keys events_;
};

}  // namespace bake
