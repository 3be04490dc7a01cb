/*
 * Reads motions from YAML and builds, for each target and channel, a track that holds either a
 * curve or a list of timed texts. Library first collects the entries of all sources by name, then
 * reads each one when it is asked for or played by another, and keeps the result. Within a motion
 * the length is settled first, then the played motions are laid down in order, and its own lines
 * go on top through mixIn. Targets are checked at the end, and only for motions that are returned.
 */
#include "motion/Motion.h"

#include "core/Color.h"
#include "core/Error.h"
#include "core/Files.h"
#include "core/Workspace.h"
#include "core/Yaml.h"
#include "svg/Parameters.h"

#include <algorithm>

namespace bake {
namespace {

using enum Channel;

// In seconds. It also serves as the limit for the `times` option of a play.
constexpr double kLongestMotion = 600;

const std::map<std::string, std::vector<Channel>> kProperties = {{"x", {X}},
                                                                 {"y", {Y}},
                                                                 {"pos", {X, Y}},
                                                                 {"rot", {Rotation}},
                                                                 {"sx", {ScaleX}},
                                                                 {"sy", {ScaleY}},
                                                                 {"scale", {ScaleX, ScaleY}},
                                                                 {"alpha", {Alpha}},
                                                                 {"color", {Red, Green, Blue}},
                                                                 {"show", {Show}},
                                                                 {"image", {Image}},
                                                                 {"z", {Z}}};

// Compares places in the enum, so the order of Channel matters here, as it does in partOf and
// addLine.
bool isOffset(Channel channel) { return channel <= Rotation; }

// The value that changes nothing: 0 where tracks are added, 1 where they are multiplied.
double restOf(Channel channel) { return isOffset(channel) ? 0 : 1; }

/// YAML would take " #ff0000" for a comment, so such a colour is read with this in place of its "#".
constexpr char kColorMark = '~';

std::string withColorsMarked(std::string text) {
    for (size_t hash = text.find(" #"); hash != text.npos; hash = text.find(" #", hash + 1)) {
        const size_t digits =
            std::min(text.find_first_not_of("0123456789abcdefABCDEF", hash + 2), text.size()) - hash - 2;
        // Wants 3 or 6 hex digits with no letter after them: " #ff0000" is marked, while "
        // #address" stays a comment because an r follows "add". The mark replaces one character by
        // another, so line numbers in errors still fit. At the end of the text the index reads the
        // string's terminating null.
        if ((digits == 3 || digits == 6) && !std::isalpha(static_cast<unsigned char>(text[hash + 2 + digits]))) {
            text[hash + 1] = kColorMark;
        }
    }
    return text;
}

/// One channel's part of a value such as "12", "3,-4" or "#ff0000".
double partOf(const std::string& value, Channel channel) {
    if (channel >= Red && channel <= Blue) {
        const Color color = Color::parse(value.starts_with(kColorMark) ? "#" + value.substr(1) : value);
        return channel == Red ? color.r : channel == Green ? color.g : color.b;
    }
    // A single number serves both axes: "3" gives 3 for X and for Y, while "3,-4" gives 3 and -4.
    const auto parts = toNumbers(value, 1, 2);
    return channel == Y || channel == ScaleY ? parts.back() : parts.front();
}

std::string unescaped(std::string text) {
    for (size_t escape = text.find("\\n"); escape != text.npos; escape = text.find("\\n")) {
        text.replace(escape, 2, "\n");
    }
    return text;
}

std::string scalarOf(const YAML::Node& node) {
    // A key with nothing after it is null, not a scalar, and is refused as well.
    return node.IsScalar() ? node.Scalar() : throw Error("expected a line of values");
}

/// One entry of `play`.
struct Play {
    explicit Play(const std::string& text) {
        const Strings words = split(text);
        name = words.empty() ? "" : words[0];
        // Points at this object's own fields, so the table must not outlive the constructor.
        const std::map<std::string, double*> numbers = {
            {"at", &start}, {"speed", &speed}, {"scale", &strength}, {"times", &times}};
        for (size_t i = 1; i < words.size(); ++i) {
            const Strings option = split(words[i], "=");
            if (words[i] == "loop" || words[i] == "mirror") {
                (words[i] == "loop" ? loops : isMirrored) = true;
            } else if (option.size() == 2 && option[0] == "on") {
                subject = option[1];
            } else if (option.size() == 2 && numbers.contains(option[0])) {
                *numbers.at(option[0]) = toNumber(option[1]);
            } else {
                throw Error("unknown option '" + words[i] + "'");
            }
        }
        // A speed of 0 would make period() divide by zero. The limit on times bounds the number of
        // copies that retimed makes.
        if (speed <= 0 || times <= 0 || times > kLongestMotion) {
            throw Error("speed or times is out of range");
        }
    }

    // Needs `motion`, which readPlays sets only after construction; end(), fill(), clock() and
    // retimed() need it too.
    double period() const { return motion->duration / speed; }
    double end() const { return start + period() * times; }

    void fill(double duration) {
        // Fits a whole number of repeats between `start` and the end by adjusting the speed. A
        // 2-second motion looped over 6.5 seconds from 0 gives 3.25, so it runs 3 times at speed 6
        // / 6.5, about 0.92. A pose has no period and is left alone.
        if (loops && period() > 0 && duration > start) {
            times = std::max(1.0, std::round((duration - start) / period()));
            speed = motion->duration * times / (duration - start);
        }
    }

    /// The played motion's own time. The end of a repeat is the start of the next, but the last one stays at its end.
    Curve clock() const {
        // Captures copies and not `this`, because the curve outlives the Play.
        return [start = start, speed = speed, times = times, length = motion->duration](double time) {
            // Holds the first moment before `start` and the last one after the end.
            const double played = std::clamp((time - start) * speed, 0.0, length * times);
            // With length 2 and times 2, played 2 gives 0, the start of the second repeat, but
            // played 4 gives 2, because the number of lengths taken off stops at 1. The 1e-9 keeps
            // rounding errors from missing a boundary.
            return length > 0 ? played - length * std::min(std::floor(played / length + 1e-9), std::ceil(times) - 1)
                              : 0;
        };
    }

    Motion::Switches retimed(const Motion::Switches& switches) const {
        Motion::Switches result;
        for (int repeat = 0; repeat < times; ++repeat) {
            for (const auto& [time, text] : switches) {
                // With start 1, speed 2 and a 3-second motion, a switch at 1 comes at 1.5 in the
                // first repeat and at 3 in the second.
                result.emplace_back(start + repeat * period() + time / speed, text);
            }
        }
        return result;
    }

    std::string name;
    // Stands in for the target "it" of the played motion.
    std::string subject;
    std::string place;
    // Points into the map of Library, whose elements stay where they are.
    const Motion* motion = nullptr;
    double start = 0, speed = 1, strength = 1, times = 1;
    bool loops = false, isMirrored = false;
};

/// Lays a track over what the motion has so far; one that replaces does so from `start` on.
void mixIn(Motion& motion, const Motion::Key& key, Motion::Track track, double start) {
    // The first track for a key is stored whole, whatever its `start`.
    const auto [entry, isNew] = motion.tracks.emplace(key, track);
    if (isNew) {
        return;
    }
    Motion::Track& mixed = entry->second;
    if (track.curve) {
        // Wraps the curve so far instead of changing it. Offsets add up, so rotations of 10 and 5
        // give 15; scales multiply, so 2 and 1.5 give 3. For other channels the newer track wins
        // from `start` on.
        mixed.curve = [under = mixed.curve, over = track.curve, channel = key.second, start](double time) {
            if (isTransform(channel)) {
                return isOffset(channel) ? under(time) + over(time) : under(time) * over(time);
            }
            return time < start ? under(time) : over(time);
        };
        return;
    }
    // A single switch at time 0 holds for the whole motion and clears all that was there.
    // Otherwise just the stretch from the first to the last new switch is replaced: 1 and 2 laid
    // over 0, 1.5 and 3 leave 0, 1, 2 and 3. The track must have at least one switch, or front()
    // has nothing to return.
    const bool isConstant = track.switches.size() == 1 && track.switches[0].first == 0;
    std::erase_if(mixed.switches, [&](const auto& under) {
        return isConstant ||
               (under.first >= track.switches.front().first && under.first <= track.switches.back().first);
    });
    mixed.switches.insert(mixed.switches.end(), track.switches.begin(), track.switches.end());
    // Stable, so switches at the same time keep their order and Motion::switches can let the last
    // one win.
    std::ranges::stable_sort(mixed.switches, {}, &Motion::Switches::value_type::first);
}

class Library {
public:
    Library(const std::vector<Document::Motions>& sources, const MotionTargets& targets) : targets_(targets) {
        for (const Document::Motions& source : sources) {
            const Yaml yaml = Yaml::parse(withColorsMarked(source.text), source.file, source.firstLine);
            // Null is an empty text, which simply adds no motions.
            if (!yaml.root.IsMap() && !yaml.root.IsNull()) {
                throw Error(yaml.place(yaml.root), "expected motions by name");
            }
            for (const auto& entry : yaml.root) {
                const std::string name = entry.first.Scalar();
                // A later definition replaces an earlier one of the same name, but the name keeps
                // its first place in the order.
                if (entries_.erase(name) == 0) {
                    order_.push_back(name);
                }
                entries_.emplace(
                    name, Entry{{entry.second, yaml.file, yaml.firstLine}, yaml.place(entry.first), source.isLenient});
            }
        }
    }

    std::vector<Motion> animations() {
        std::vector<Motion> result;
        for (const std::string& name : order_) {
            // A name with a leading underscore is for other motions to play and isn't returned
            // itself.
            if (!name.starts_with('_')) {
                // Works on a copy, so the changes below don't reach the stored motion that others
                // may still play.
                Motion& motion = result.emplace_back(resolve(name));
                // A pose has length 0 until here, and gets one second.
                motion.duration = motion.duration > 0 ? motion.duration : 1;
                std::erase_if(motion.tracks,
                              [&](const auto& entry) { return isSkipped(entry.first, entry.second, name); });
            }
        }
        return result;
    }

private:
    struct Entry {
        Yaml yaml;
        std::string place;
        bool isLenient = false;
        // Stays true after reading; resolve looks at `motion` first, so it matters only while the
        // motion is still being read.
        bool isBeingRead = false;
        std::optional<Motion> motion;
    };

    struct Line {
        std::string key;
        KeyList values;
        std::string place;
    };

    bool isSkipped(const Motion::Key& key, const Motion::Track& track, const std::string& animation) const {
        // An unknown target is dropped if its track is optional and is an error otherwise.
        // Checking this late lets a motion with the placeholder "it" be read without complaint, as
        // long as each play that gets returned gives it a real target.
        const bool isKnown = targets_.has(key.first, key.second);
        if (!isKnown && !track.isOptional) {
            throw Error(track.place, "'" + animation + "' keys an unknown " +
                                         (isTransform(key.second) ? "bone" : "slot") + " or node '" + key.first + "'");
        }
        return !isKnown;
    }

    const Motion& resolve(const std::string& name) {
        const auto found = entries_.find(name);
        if (found == entries_.end()) {
            throw Error("unknown motion '" + name + "'");
        }
        Entry& entry = found->second;
        if (!entry.motion) {
            // Reading an entry resolves the motions it plays. Coming back to one that is still
            // being read means a cycle, which would otherwise recurse without end.
            if (std::exchange(entry.isBeingRead, true)) {
                throw Error("the motion '" + name + "' plays itself");
            }
            entry.motion = at(entry.place, [&] { return read(entry); });
            entry.motion->name = name;
        }
        return *entry.motion;
    }

    void readPlays(const YAML::Node& node, const std::string& place, std::vector<Play>& plays) {
        if (node.IsSequence()) {
            // Lists may be nested; their plays are added in reading order.
            for (const YAML::Node& item : node) {
                readPlays(item, place, plays);
            }
        } else if (!node.IsNull()) {
            Play& play = plays.emplace_back(scalarOf(node));
            play.place = place;
            // May read a whole other motion, but that one fills its own list of plays, so the
            // reference `play` stays valid.
            play.motion = &resolve(play.name);
        }
    }

    Motion read(const Entry& entry) {
        Motion motion;
        std::vector<Play> plays;
        std::vector<Line> lines;
        const YAML::Node& root = entry.yaml.root;
        // An entry that isn't a map is short for its `play` value alone.
        if (!root.IsMap()) {
            readPlays(root, entry.place, plays);
        }
        for (const auto& item : root.IsMap() ? root : YAML::Node()) {
            const std::string key = item.first.Scalar();
            const std::string place = entry.yaml.place(item.first);
            at(place, [&] {
                if (key == "time") {
                    motion.duration = toNumber(scalarOf(item.second));
                } else if (key == "rest") {
                    motion.keysRest = item.second.as<bool>();
                } else if (key == "play") {
                    readPlays(item.second, place, plays);
                } else {
                    // Kept for later, since keys without times can't be placed before the length
                    // is known.
                    lines.push_back({key, KeyList(scalarOf(item.second)), place});
                }
            });
        }
        // An explicit time above 0 wins over the length worked out from the content.
        motion.duration = motion.duration > 0 ? motion.duration : naturalLength(plays, lines);
        if (motion.duration > kLongestMotion) {
            throw Error("the motion is too long; times are in seconds");
        }
        // fill needs the final length. Plays come before lines, so the motion's own lines are laid
        // over what it plays.
        for (Play& play : plays) {
            play.fill(motion.duration);
            addPlay(motion, play, entry.isLenient);
        }
        for (const Line& line : lines) {
            at(line.place, [&] { addLine(motion, line, entry.isLenient); });
        }
        std::ranges::stable_sort(motion.events, {}, &Motion::Switches::value_type::first);
        return motion;
    }

    /// 0 for a pose, so that playing one doesn't lengthen a motion.
    static double naturalLength(const std::vector<Play>& plays, const std::vector<Line>& lines) {
        double length = 0;
        double fallback = 0;
        for (const Play& play : plays) {
            // A loop stretches to fit the motion, so it sets the length only if nothing else does.
            // A play that ends at 2 beside a loop of 5 gives 2; the loop alone gives 5.
            double& longest = play.loops ? fallback : length;
            longest = std::max(longest, play.end());
        }
        for (const Line& line : lines) {
            length = std::max(length, line.values.lastTime());
            // Spread keys and waves have no length of their own and ask for one second if nothing
            // else sets it.
            fallback = std::max(fallback, line.values.isSpread() ? 1.0 : 0.0);
        }
        return length > 0 ? length : fallback;
    }

    /// The target on the other side of the body, if there is one.
    std::string twinOf(const std::string& name, Channel channel) const {
        constexpr std::string_view kSides = "lrLR";
        const size_t side = name.empty() ? kSides.npos : kSides.find(name.back());
        // The letters are in pairs, so flipping the lowest bit of the index swaps sides: "armL"
        // becomes "armR". A name like "ball" turns into "balr", which is used only if there is
        // such a target.
        const std::string twin = side == kSides.npos ? name : name.substr(0, name.size() - 1) + kSides[side ^ 1];
        return targets_.has(twin, channel) ? twin : name;
    }

    void addPlay(Motion& motion, const Play& play, bool isLenient) const {
        // Copies each track, because the stored motion may be played again with other options.
        for (auto [key, track] : play.motion->tracks) {
            const Channel channel = key.second;
            track.isOptional |= isLenient;
            track.switches = play.retimed(track.switches);
            if (track.curve) {
                const bool flips = play.isMirrored && (channel == X || channel == Rotation);
                const double gain = isTransform(channel) ? play.strength * (flips ? -1 : 1) : 1;
                // Scales the distance from rest, not the value itself: at strength 0.5 a scale of
                // 1.2 becomes 1.1. Mirroring turns a rotation of 20 into -20.
                track.curve = [curve = track.curve, clock = play.clock(), rest = restOf(channel), gain](double time) {
                    return rest + (curve(clock(time)) - rest) * gain;
                };
            }
            const bool isRenamed = key.first == "it" && !play.subject.empty();
            // A wrong name given with `on=` is then reported at the play and not inside the played
            // motion.
            track.place = isRenamed ? play.place : track.place;
            const auto mixInto = [&, &track = track](const std::string& target, bool isOptional, size_t) {
                // A fresh copy for each target, so that one optional name doesn't make the others
                // optional.
                Motion::Track placed = track;
                placed.isOptional |= isOptional;
                mixIn(motion, {play.isMirrored ? twinOf(target, channel) : target, channel}, placed, play.start);
            };
            forEachTarget(isRenamed ? play.subject : key.first, mixInto);
        }
        // Events are taken over whatever the subject or mirroring; read sorts them at the end.
        std::ranges::move(play.retimed(play.motion->events), std::back_inserter(motion.events));
    }

    void forEachTarget(const std::string& list,
                       const std::function<void(const std::string&, bool isOptional, size_t order)>& visit) const {
        for (size_t order = 0; std::string name : split(list, ", ")) {
            // A "?" in a name marks it as optional and isn't part of the name.
            const bool isOptional = std::erase(name, '?') > 0;
            const Strings below = name.ends_with("/*") ? targets_.below(name.substr(0, name.size() - 2)) : Strings();
            // If nothing lies below, the name is visited as written, so that isSkipped can report
            // it.
            for (const std::string& target : below.empty() ? Strings{name} : below) {
                visit(target, isOptional, order);
            }
            ++order;
        }
    }

    void addLine(Motion& motion, const Line& line, bool isLenient) const {
        if (line.key == "event") {
            for (const auto& [time, text] : line.values.timedTexts(motion.duration)) {
                motion.events.emplace_back(time, unescaped(text));
            }
            return;
        }
        // Splits at the last dot, so a target's name may hold dots itself: "arm.l.rot" keys
        // "arm.l". Without a dot, npos + 1 wraps to 0 and the whole key is looked up, but the
        // check below still refuses it.
        const size_t dot = line.key.rfind('.');
        const auto property = kProperties.find(line.key.substr(dot + 1));
        if (dot == line.key.npos || property == kProperties.end()) {
            throw Error("unknown key '" + line.key + "'");
        }
        forEachTarget(line.key.substr(0, dot), [&](const std::string& target, bool isOptional, size_t order) {
            for (const Channel channel : property->second) {
                Motion::Track track{nullptr, {}, line.place, isOptional || isLenient};
                // Channels from Show on hold texts that switch at a time; those before it have
                // curves.
                if (channel >= Show) {
                    track.switches = line.values.timedTexts(motion.duration);
                } else {
                    // Each channel takes its own part of the same text, so a "pos" line gives one
                    // curve for X and one for Y.
                    const auto number = [&](const std::string& value) { return partOf(value, channel); };
                    track.curve = line.values.curve(motion.duration, number, restOf(channel), order);
                }
                mixIn(motion, {target, channel}, track, 0);
            }
        });
    }

    // Held by reference, so the targets must outlive the Library.
    const MotionTargets& targets_;
    std::map<std::string, Entry> entries_;
    Strings order_;
};

}  // namespace

Curve Motion::curve(const std::string& target, Channel channel, double rest) const {
    return has(target, channel) ? tracks.at({target, channel}).curve : [rest](double) { return rest; };
}

Motion::Switches Motion::switches(const std::string& target, Channel channel, const std::string& rest) const {
    Switches result = {{0, rest}};
    for (const auto& key : has(target, channel) ? tracks.at({target, channel}).switches : Switches()) {
        // A key no later than the one before replaces its text, so the list starts at 0 and its
        // times strictly rise. With rest r, the keys 0:a 1:b 1:c give 0:a and 1:c. Keys past the
        // duration are dropped, with a little room for rounding.
        if (key.first <= result.back().first) {
            result.back().second = key.second;
        } else if (key.first <= duration + 1e-6) {
            result.push_back(key);
        }
    }
    return result;
}

Document::Motions sharedMotions(const Workspace& workspace) {
    const fs::path file = workspace.paths().content / "shared/motions.yaml";
    // Without the file the text is empty, which Library reads as no motions. The palette's values
    // are put in before the text is parsed as YAML.
    return {fs::exists(file) ? Parameters::palette(workspace).substitute(readFile(file)) : "", file.string()};
}

std::vector<Motion> readMotions(const std::vector<Document::Motions>& sources, const MotionTargets& targets) {
    // The Library is gone after this line; the returned motions own their data, and their curves
    // hold copies.
    return Library(sources, targets).animations();
}

}  // namespace bake
